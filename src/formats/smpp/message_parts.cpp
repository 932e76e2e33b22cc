#include "formats/smpp/message_parts.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr unsigned char gsmEscape = 0x1B;

/// The data_coding values of SMPP 3.4 section 5.2.19 and the coding groups of 3GPP TS 23.038 section 4.
constexpr int smscDefaultAlphabet = 0x00;
constexpr int ucs2 = 0x08;
constexpr int generalGroupsFirst = 0x10;
constexpr int generalGroupsLast = 0x7F;
constexpr int generalGroupCompressed = 0x20;
constexpr int generalGroupAlphabet = 0x0C;
constexpr int generalGroupGsm7 = 0x00;
constexpr int generalGroupUcs2 = 0x08;
constexpr int indicationGroupsFirst = 0xC0;
constexpr int indicationGroupsLast = 0xDF;
constexpr int ucs2IndicationFirst = 0xE0;
constexpr int ucs2IndicationLast = 0xEF;
constexpr int classGroupFirst = 0xF0;
constexpr int classGroupLast = 0xFF;
constexpr int classGroupEightBit = 0x04;

/// The first octet of a UTF-16 high surrogate, D800 to DBFF (RFC 2781 section 2.2).
constexpr bool startsHighSurrogate(unsigned char octet) {
    return octet >= 0xD8 && octet <= 0xDB;
}

constexpr bool within(int value, int first, int last) {
    return value >= first && value <= last;
}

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
        if (startsHighSurrogate(static_cast<unsigned char>(message[end - 2])))
            return end - 2;
    }
    return end;
}

} // namespace

MessageCoding messageCodingOf(int dataCoding) {
    // The general groups name the alphabet in two bits, unless another says that the text is compressed; below them
    // the values are SMPP's own.
    if (within(dataCoding, generalGroupsFirst, generalGroupsLast) && (dataCoding & generalGroupCompressed) == 0) {
        const int alphabet = dataCoding & generalGroupAlphabet;
        return alphabet == generalGroupGsm7   ? MessageCoding::Gsm7
               : alphabet == generalGroupUcs2 ? MessageCoding::Ucs2
                                              : MessageCoding::Octets;
    }
    if (dataCoding == smscDefaultAlphabet || within(dataCoding, indicationGroupsFirst, indicationGroupsLast) ||
        (within(dataCoding, classGroupFirst, classGroupLast) && (dataCoding & classGroupEightBit) == 0))
        return MessageCoding::Gsm7;
    if (dataCoding == ucs2 || within(dataCoding, ucs2IndicationFirst, ucs2IndicationLast))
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
