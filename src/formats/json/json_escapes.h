// The backslash escapes of JSON strings (RFC 8259 section 7).
#pragma once

#include "foundation/text/ascii.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace corvane {

/// The length of the run of bytes that are neither a quote nor a backslash, eight bytes at a time where the machine
/// reads words with the first byte lowest.
inline std::size_t plainJsonStringLength(std::string_view text) {
    std::size_t length = 0;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101'0101'0101'0101;
        constexpr std::uint64_t highBits = ones << 7;
        // A byte of the word is zero when the subtraction borrows through it. A false mark can only follow a true
        // one, so the lowest mark is the first byte that ends the run.
        const auto zeroBytes = [](std::uint64_t word) { return (word - ones) & ~word & highBits; };
        for (std::uint64_t word = 0; text.size() - length >= sizeof(word); length += sizeof(word)) {
            std::memcpy(&word, text.data() + length, sizeof(word));
            if (const std::uint64_t ends = zeroBytes(word ^ (ones * '"')) | zeroBytes(word ^ (ones * '\\')); ends != 0)
                return length + static_cast<std::size_t>(std::countr_zero(ends)) / 8;
        }
    }
    constexpr ByteSet plainBytes = ~ByteSet("\"\\");
    return length + plainBytes.span(text.substr(length));
}

/// Where the content of a string that starts the text ends: at its closing quote, else at the end of the text, or one
/// byte past it when the text ends in a backslash.
inline std::size_t jsonStringLength(std::string_view text) {
    std::size_t length = 0;
    while (length < text.size()) {
        length += plainJsonStringLength(text.substr(length));
        if (length == text.size() || text[length] == '"')
            break;
        length += 2; // A backslash and the byte that it protects.
    }
    return length;
}

/// Appends the content of a string with its escapes decoded, to UTF-8. An unknown or malformed escape and a lone
/// surrogate stay as written; so does U+0000, which would end the text for the host.
void appendJsonUnescaped(std::string& out, std::string_view content);

} // namespace corvane
