#include "formats/mime/headers/encoded_words.h"

#include "formats/mime/headers/header_folding.h"
#include "foundation/escapes/base64.h"
#include "foundation/text/ascii.h"
#include "platform/charset.h"

#include <algorithm>

namespace corvane {
namespace {

/// What the name of the character set and the base64 text may take together.
constexpr std::size_t wordRoom = 64;
constexpr std::size_t longestCharacter = 4;

std::size_t bytesPerWord(std::string_view charset) {
    // A word cut from ISO-2022 text would lack the escape sequence that says what its bytes mean.
    if (charset.size() >= wordRoom || startsWithNoCase(charset, "ISO-2022"))
        return std::string_view::npos;
    return std::max(base64Capacity(wordRoom - charset.size()), longestCharacter);
}

/// The longest start of the text, up to `limit` bytes, that ends with a whole character; `limit` when none is valid.
std::size_t wholeCharacters(std::string_view text, std::size_t limit, std::string_view charset) {
    if (text.size() <= limit)
        return text.size();
    for (std::size_t cut = 0; cut < longestCharacter; ++cut)
        if (convertCharset(text.substr(0, limit - cut), charset, "UTF-16BE"))
            return limit - cut;
    return limit;
}

} // namespace

std::string encodeBase64Words(std::string_view text, std::string_view charset, std::string_view separator) {
    const std::string label = onOneLine(charset);
    std::string words;
    while (!text.empty()) {
        const std::size_t length = wholeCharacters(text, bytesPerWord(charset), charset);
        append(words,
               {words.empty() ? "" : separator, "=?", label, "?B?", encodeBase64(takeFront(text, length)), "?="});
    }
    return words;
}

} // namespace corvane
