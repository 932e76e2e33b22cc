#include "foundation/text/utf8.h"

#include <bit>

namespace corvane {
namespace {

constexpr std::size_t encodedLength(char32_t codePoint) {
    if (codePoint < 0x80)
        return 1;
    if (codePoint < 0x800)
        return 2;
    return codePoint < 0x10000 ? 3 : 4;
}

} // namespace

std::optional<Utf8Character> firstUtf8Character(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    if (length == 0)
        return Utf8Character{lead, 1};
    if (length == 1 || length > 4 || length > text.size())
        return std::nullopt;

    char32_t codePoint = lead & (0x7F >> length);
    for (const char c : text.substr(1, length - 1)) {
        if (!isUtf8Continuation(c))
            return std::nullopt;
        codePoint = codePoint << 6 | (c & 0x3F);
    }
    if (!isScalarValue(codePoint) || encodedLength(codePoint) != length)
        return std::nullopt;
    return Utf8Character{codePoint, length};
}

bool isValidUtf8(std::string_view text) {
    while (const auto character = firstUtf8Character(text))
        text.remove_prefix(character->length);
    return text.empty();
}

void appendUtf8(std::string& out, char32_t codePoint) {
    const std::size_t length = encodedLength(codePoint);
    std::size_t shift = 6 * (length - 1);
    const char32_t leadMark = length == 1 ? 0 : 0xFF00 >> length;
    out += static_cast<char>(leadMark | codePoint >> shift);
    while (shift != 0) {
        shift -= 6;
        out += static_cast<char>(0x80 | (codePoint >> shift & 0x3F));
    }
}

std::string_view withoutByteOrderMark(std::string_view text) {
    return text.starts_with(utf8ByteOrderMark) ? text.substr(utf8ByteOrderMark.size()) : text;
}

} // namespace corvane
