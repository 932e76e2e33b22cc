// Any bytes as the texts of a message: its headers end only where the body starts, and its data only at the last dot.
#include "components/mail/smtp/message_headers.h"
#include "formats/mime/message_data_writer.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "fuzz/fuzz.h"

using namespace corvane;

namespace {

void checkHeaders(std::string_view text, int foldLength, HeaderCharset charset) {
    MessageFields fields;
    for (std::string* field : {&fields.sender, &fields.id, &fields.readReceiptTo, &fields.otherHeaders})
        *field = text;
    fields.from = encodeAddressHeader(text, foldLength, {.mode = charset.mode});
    fields.subject = encodeHeaderValue(text, foldLength, {.mode = charset.mode});
    fields.addresses.setRecipients(text, RecipientType::To, charset.mode);

    for (const MessageHeader& header : buildMessageHeaders(fields, {foldLength, charset})) {
        fuzz::require(!hasLineBreak(header.name), "a name is on one line");
        for (std::string_view rest = header.value; !rest.empty();) {
            fuzz::require(!hasLineBreak(takeLine(rest)), "a value has no lone CR");
            fuzz::require(rest.empty() || isBlank(rest.front()), "a value goes on only in folds");
        }
        fuzz::require(!header.value.ends_with('\n'), "a value does not end the block");
    }
}

std::string writeData(std::string_view text, std::size_t pieceSize, Stuffing stuffing) {
    std::string data(crlf);
    MemorySink sink(data);
    MessageDataWriter writer(sink);
    while (!text.empty())
        writer.write(takeFront(text, pieceSize), stuffing).ignore();
    writer.finish().ignore();
    return data;
}

} // namespace

CORVANE_FUZZ(input) {
    const HeaderCharset charsets[] = {{}, {.name = "utf-8"}, {.mode = CharsetMode::Japanese}};
    const HeaderCharset charset = charsets[fuzz::takeByte(input) % std::size(charsets)];
    const auto foldLength = static_cast<int>(fuzz::takeByte(input));
    checkHeaders(input, foldLength, charset);

    for (const Stuffing stuffing : {Stuffing::EveryLeadingDot, Stuffing::LoneDotOnly}) {
        const std::string data = writeData(input, input.size(), stuffing);
        fuzz::require(data.find(endOfMessageData) == data.size() - endOfMessageData.size(), "the data ends once");
        fuzz::require(data == writeData(input, 1, stuffing), "the cuts between pieces do not show");
    }
}
