// UTF-8 (RFC 3629).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

inline constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";
inline constexpr char32_t maxCodePoint = 0x10FFFF;

constexpr bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

constexpr char32_t joinSurrogates(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

/// Whether the number is that of a character, which a surrogate is not.
constexpr bool isScalarValue(char32_t codePoint) {
    return codePoint <= maxCodePoint && !isHighSurrogate(codePoint) && !isLowSurrogate(codePoint);
}

constexpr bool isUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

struct Utf8Character {
    char32_t codePoint;
    std::size_t length;
};

/// The character at the start of the text, if a whole and valid one stands there.
std::optional<Utf8Character> firstUtf8Character(std::string_view text);
bool isValidUtf8(std::string_view text);

void appendUtf8(std::string& out, char32_t codePoint);

std::string_view withoutByteOrderMark(std::string_view text);

} // namespace corvane
