// IMAP responses as a server may send them: lines, and after a line that ends in "{n}" n octets of anything. Each
// response reads into values without a fault whatever its nesting, and each literal stands among them whole; every
// list among the values of an untagged response then reads as an envelope and as a body structure.
#include "fuzz/fuzz.h"

#include "components/mail/imap/imap_message_reader.h"
#include "components/mail/imap/imap_response.h"

#include <string>
#include <vector>

namespace {

using namespace corvane;

bool holds(const std::vector<ImapValue>& values, const std::string& literal) {
    std::vector<const std::vector<ImapValue>*> open{&values};
    while (!open.empty()) {
        const std::vector<ImapValue>* list = open.back();
        open.pop_back();
        for (const ImapValue& value : *list) {
            if (value.kind == ImapValue::Kind::String && value.text == literal)
                return true;
            if (value.isList())
                open.push_back(&value.items);
        }
    }
    return false;
}

} // namespace

CORVANE_FUZZ(input) {
    while (!input.empty()) {
        ImapResponse response;
        std::vector<std::string> literals;
        for (;;) {
            const std::size_t end = input.find("\r\n");
            const std::string_view line = input.substr(0, end);
            input.remove_prefix(end == std::string_view::npos ? input.size() : end + 2);
            response.addLine(line);
            const Result<std::optional<std::uint64_t>> announced = announcedLiteral(line);
            if (announced.failed() || !announced->has_value() || **announced > input.size())
                break;
            literals.emplace_back(input.substr(0, **announced));
            input.remove_prefix(**announced);
            response.addLiteral(literals.back());
        }
        const std::vector<ImapValue> values = response.parse();
        for (const std::string& literal : literals)
            fuzz::require(holds(values, literal), "each literal stands among the values");
        const std::optional<UntaggedResponse> untagged = readUntagged(response);
        fuzz::require(!untagged || response.firstLine().starts_with("* "), "untagged lines begin with \"* \"");
        if (!untagged)
            continue;
        for (const ImapValue& value : untagged->values) {
            for (const ImapValue& item : value.items) {
                AddressList recipients;
                readEnvelope(item, {}, recipients);
                readBodyStructure(item, {.decodeWords = true, .japanese = true, .codePage = 65001});
                item.rendered();
            }
        }
    }
}
