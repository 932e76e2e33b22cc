// Where a long short message is cut into parts. A part never ends inside a character: not between the two octets of
// a GSM escape (3GPP TS 23.038 section 6.2.1.1), nor between the halves of a UTF-16 surrogate pair (RFC 2781).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace corvane {

/// How the octets of a message make its characters.
enum class MessageCoding {
    /// One character an octet, or data that has no characters.
    Octets,
    /// The GSM 7-bit default alphabet, a septet an octet, where 0x1B escapes the octet after it.
    Gsm7,
    /// UCS2, read as UTF-16 most significant octet first.
    Ucs2,
};

/// The coding that a data_coding (SMPP 3.4 section 5.2.19, and 3GPP TS 23.038 section 4) names.
MessageCoding messageCodingOf(int dataCoding);

/// The end of each part, in order, when no part is longer than `partSize` octets.
std::vector<std::size_t> messagePartEnds(std::string_view message, std::size_t partSize, MessageCoding coding);

} // namespace corvane
