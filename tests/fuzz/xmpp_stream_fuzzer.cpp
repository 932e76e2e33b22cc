// A server's XMPP stream reads the same however it is cut into pieces: the same outcome and the same header,
// stanzas and end, each with the same text and the same secrets.
#include "fuzz/fuzz.h"

#include "components/messaging/xmpp/xmpp_stream_parser.h"
#include "foundation/text/ascii.h"

#include <string>

namespace {

using namespace corvane;

std::string readInPieces(std::string_view input, std::size_t pieceSize) {
    XmppStreamParser parser(XmppStreamParser::Role::Reader);
    std::string log;
    Status status;
    while (!input.empty() && status.ok()) {
        status = parser.feed(std::string(takeFront(input, pieceSize)));
        while (parser.hasItem()) {
            const XmppStreamItem item = parser.takeItem();
            append(log, {std::to_string(static_cast<int>(item.kind)), " ", item.namespaceUri, " ", item.localName, " ",
                         item.text, "\n"});
            for (const auto& [name, value] : item.attributes)
                append(log, {name, "=", value, "\n"});
            for (const SecretSpan& secret : item.secrets)
                append(log, {"secret ", std::to_string(secret.offset), " ", std::to_string(secret.length), "\n"});
        }
    }
    return concat({std::to_string(status.code()), "\n", log});
}

} // namespace

CORVANE_FUZZ(input) {
    const std::size_t pieceSize = fuzz::takeByte(input) % 13 + 1;
    const std::string whole = readInPieces(input, input.size() + 1);
    fuzz::require(readInPieces(input, pieceSize) == whole, "the pieces do not change what is read");
}
