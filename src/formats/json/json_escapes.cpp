#include "formats/json/json_escapes.h"

#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"
#include "foundation/text/utf8.h"

#include <optional>

namespace corvane {
namespace {

constexpr std::string_view escapeLetters = "\"\\/bfnrt";
constexpr std::string_view escapedBytes = "\"\\/\b\f\n\r\t";

constexpr std::size_t letterEscapeLength = 2;
constexpr std::string_view unitPrefix = "\\u";
constexpr std::size_t unitDigits = 4;

/// Takes the escape of one UTF-16 code unit off the text.
std::optional<char32_t> takeCodeUnit(std::string_view& text) {
    if (!text.starts_with(unitPrefix) || text.size() < unitPrefix.size() + unitDigits)
        return std::nullopt;
    const auto unit = parseCount(text.substr(unitPrefix.size(), unitDigits), Radix::Hex);
    if (!unit)
        return std::nullopt;
    text.remove_prefix(unitPrefix.size() + unitDigits);
    return static_cast<char32_t>(*unit);
}

/// Takes the escape at the start of the text off it, if it stands for a character.
std::optional<char32_t> takeEscape(std::string_view& text) {
    if (text.size() < letterEscapeLength)
        return std::nullopt;
    if (const std::size_t letter = escapeLetters.find(text[1]); letter != std::string_view::npos) {
        text.remove_prefix(letterEscapeLength);
        return escapedBytes[letter];
    }

    std::string_view rest = text;
    char32_t codePoint = takeCodeUnit(rest).value_or(0);
    if (isHighSurrogate(codePoint)) {
        if (const char32_t low = takeCodeUnit(rest).value_or(0); isLowSurrogate(low))
            codePoint = joinSurrogates(codePoint, low);
    }
    if (codePoint == 0 || !isScalarValue(codePoint))
        return std::nullopt;
    text = rest;
    return codePoint;
}

} // namespace

void appendJsonUnescaped(std::string& out, std::string_view content) {
    for (std::size_t plain = 0; (plain = content.find('\\')) != std::string_view::npos;) {
        out += takeFront(content, plain);
        if (const auto character = takeEscape(content))
            appendUtf8(out, *character);
        else
            out += takeFront(content, 1);
    }
    out += content;
}

} // namespace corvane
