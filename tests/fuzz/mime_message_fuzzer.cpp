// Any bytes as a received message: its parts lie inside it, in order, and can be decoded.
#include "formats/mime/message_decoder.h"
#include "formats/mime/part_bodies.h"
#include "fuzz/fuzz.h"

using namespace corvane;

CORVANE_FUZZ(input) {
    MimeMessage message{.settings = {.spaceAroundBoundary = true, .ignoreInvalidQpEncoding = true},
                        .source = std::string(input)};
    decodeMessage(message).ignore();

    std::int64_t end = 0;
    for (int index = 0; index < std::ssize(message.parts); ++index) {
        const Attachment& part = message.parts[index];
        if (part.bodyLength != 0) {
            fuzz::require(part.bodyLength > 0 && part.bodyOffset >= end, "bodies follow each other");
            end = part.bodyOffset + part.bodyLength;
        }
        fuzz::require(end <= std::ssize(input), "a body lies inside the message");
        fuzz::require(decodePart(message, index).ok(), "lenient decoding succeeds");
    }
}
