#include "formats/smpp/message_parts.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr unsigned char gsmEscape = 0x1B;

/// The end of a part that begins at `start` and may reach `end`, moved back to the end of a character.
std::size_t characterEnd(std::string_view message, std::size_t start, std::size_t end, MessageCoding coding) {
    if (end >= message.size())
        return end;
    if (coding == MessageCoding::Gsm7) {
        // An escape's octet is told from an ordinary one only by reading from the start of the part.
        std::size_t at = start;
        while (at < end)
            at += static_cast<unsigned char>(message[at]) == gsmEscape ? 2 : 1;
        return at > end && end - 1 > start ? end - 1 : end;
    }
    if (coding == MessageCoding::Ucs2 && end - start >= 4) {
        const auto high = static_cast<unsigned char>(message[end - 2]);
        if (high >= 0xD8 && high <= 0xDB)
            return end - 2;
    }
    return end;
}

} // namespace

MessageCoding messageCodingOf(int dataCoding) {
    // The general groups of 3GPP TS 23.038 name the alphabet in bits 3 and 2, unless bit 5 says the text is
    // compressed; below 0x10 the values are SMPP's own.
    if (dataCoding >= 0x10 && dataCoding <= 0x7F && (dataCoding & 0x20) == 0) {
        const int alphabet = dataCoding & 0x0C;
        return alphabet == 0x00 ? MessageCoding::Gsm7 : alphabet == 0x08 ? MessageCoding::Ucs2 : MessageCoding::Octets;
    }
    if (dataCoding == 0 || (dataCoding >= 0xC0 && dataCoding <= 0xDF) ||
        (dataCoding >= 0xF0 && dataCoding <= 0xFF && (dataCoding & 0x04) == 0))
        return MessageCoding::Gsm7;
    if (dataCoding == 0x08 || (dataCoding >= 0xE0 && dataCoding <= 0xEF))
        return MessageCoding::Ucs2;
    return MessageCoding::Octets;
}

std::vector<std::size_t> messagePartEnds(std::string_view message, std::size_t partSize, MessageCoding coding) {
    std::vector<std::size_t> ends;
    for (std::size_t start = 0; start < message.size(); start = ends.back())
        ends.push_back(characterEnd(message, start, std::min(message.size(), start + partSize), coding));
    return ends;
}

} // namespace corvane
