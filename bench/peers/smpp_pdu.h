// SMPP PDUs as the benchmark's own centre and raw client write and read them (SMPP 3.4 section 3.2): a header of four
// big-endian numbers, then the body.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace corvane::bench::smpp {

inline constexpr std::size_t headerLength = 16;
inline constexpr std::uint32_t response = 0x80000000;
inline constexpr std::uint32_t bindTransceiver = 0x09;
inline constexpr std::uint32_t submitSm = 0x04;
inline constexpr std::uint32_t deliverSm = 0x05;
inline constexpr std::uint32_t unbind = 0x06;
inline constexpr std::uint32_t enquireLink = 0x15;

struct Pdu {
    std::uint32_t id;
    std::uint32_t status;
    std::uint32_t sequence;
    std::string_view body;
    /// Of the whole PDU, header included.
    std::size_t length;
};

inline void appendNumber(std::string& out, std::uint32_t value, int octets = 4) {
    for (int shift = (octets - 1) * 8; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

inline std::uint32_t numberAt(std::string_view bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = offset; i < offset + 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

inline void appendPdu(std::string& out, std::uint32_t id, std::uint32_t status, std::uint32_t sequence,
                      std::string_view body) {
    appendNumber(out, static_cast<std::uint32_t>(headerLength + body.size()));
    appendNumber(out, id);
    appendNumber(out, status);
    appendNumber(out, sequence);
    out += body;
}

/// The first whole PDU of the bytes, if they hold one. Throws at a length that no PDU has.
inline std::optional<Pdu> firstPdu(std::string_view bytes) {
    if (bytes.size() < headerLength)
        return std::nullopt;
    const std::uint32_t length = numberAt(bytes, 0);
    if (length < headerLength)
        throw std::runtime_error("an SMPP PDU of " + std::to_string(length) + " bytes");
    if (bytes.size() < length)
        return std::nullopt;
    return Pdu{numberAt(bytes, 4), numberAt(bytes, 8), numberAt(bytes, 12),
               bytes.substr(headerLength, length - headerLength), length};
}

/// The text up to the first NUL: a C-Octet String such as a message id.
inline std::string_view cString(std::string_view body) {
    return body.substr(0, body.find('\0'));
}

/// A short_message field: its length in one octet, then its octets.
inline void appendShortMessage(std::string& out, std::string_view text) {
    out += static_cast<char>(text.size());
    out += text;
}

} // namespace corvane::bench::smpp
