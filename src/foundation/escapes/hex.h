// Bytes as pairs of hexadecimal digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

enum class LetterCase { Lower, Upper };

constexpr char hexDigit(unsigned value, LetterCase letterCase) {
    return (letterCase == LetterCase::Lower ? "0123456789abcdef" : "0123456789ABCDEF")[value];
}

constexpr std::optional<unsigned> hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

/// The byte that the first two characters spell, if they are hex digits.
std::optional<char> hexPairValue(std::string_view text);

void appendHex(std::string& out, char byte, LetterCase letterCase);
std::string encodeHex(std::string_view bytes, LetterCase letterCase = LetterCase::Lower);

/// A pair that is not two hex digits gives 0xFF.
void appendHexDecoded(std::string& out, std::string_view hexText);

} // namespace corvane
