#include "formats/mime/headers/header_decoding.h"

#include "formats/mime/headers/header_folding.h"
#include "foundation/codecs/japanese.h"
#include "foundation/text/ascii.h"
#include "foundation/text/base64.h"
#include "foundation/text/line_ends.h"
#include "foundation/text/quoted_printable.h"
#include "platform/charset.h"

#include <optional>

namespace corvane {
namespace {

constexpr std::size_t npos = std::string_view::npos;

struct EncodedWord {
    std::size_t start;
    std::size_t end;
    std::string_view charset;
    bool isBase64;
    std::string_view payload;
};

/// The first word from a position on. With `onlyCharset`, words in other character sets are passed over.
std::optional<EncodedWord> findWord(std::string_view text, std::size_t from, std::string_view onlyCharset) {
    for (std::size_t start = text.find("=?", from); start != npos; start = text.find("=?", start + 1)) {
        std::string_view rest = text.substr(start + 2);
        const std::string_view charset = takeUntil(rest, '?');
        const bool isBase64 = startsWithNoCase(rest, "B?");
        if ((!isBase64 && !startsWithNoCase(rest, "Q?")) ||
            (!onlyCharset.empty() && !equalsNoCase(charset, onlyCharset)))
            continue;
        rest.remove_prefix(2);
        const std::size_t length = rest.find("?=");
        if (length == npos)
            break;
        return EncodedWord{start, text.size() - rest.size() + length + 2, charset, isBase64, rest.substr(0, length)};
    }
    return std::nullopt;
}

std::string decodeWord(const EncodedWord& word) {
    return word.isBase64 ? decodeBase64(word.payload) : decodeQEncoding(word.payload);
}

bool isWhitespace(std::string_view text) {
    return text.find_first_not_of(headerWhitespace) == npos;
}

/// Appends the text up to the end of its last word, and gives the rest. Neighbouring words of one character set are
/// converted together, since senders cut characters in two.
std::string_view appendWords(std::string& out, std::string_view text, std::string_view onlyCharset, auto convert) {
    std::size_t done = 0;
    std::string bytes;
    std::string_view charset;
    const auto flush = [&] {
        if (!bytes.empty())
            out += convert(std::exchange(bytes, {}), charset);
    };
    while (const std::optional<EncodedWord> word = findWord(text, done, onlyCharset)) {
        const std::string_view gap = text.substr(done, word->start - done);
        const bool followsWord = done > 0 && isWhitespace(gap);
        if (!followsWord || !equalsNoCase(word->charset, charset))
            flush();
        if (!followsWord)
            out += gap;
        bytes += decodeWord(*word);
        charset = word->charset;
        done = word->end;
    }
    flush();
    return text.substr(done);
}

} // namespace

std::string convertToCodePage(std::string bytes, std::string_view charset, int codePage) {
    const std::string_view target = charsetOfCodePage(codePage);
    if (charset.empty() || target.empty())
        return bytes;
    return convertCharset(bytes, charset, target).value_or(std::move(bytes));
}

std::string decodeWords(std::string_view text, int codePage) {
    std::string decoded;
    const std::string_view rest =
        appendWords(decoded, text, {}, [codePage](std::string bytes, std::string_view charset) {
            // A language may follow the name (RFC 2231 section 5).
            return convertToCodePage(std::move(bytes), takeUntil(charset, '*'), codePage);
        });
    if (rest.size() == text.size() || !isWhitespace(rest))
        decoded += rest;
    return decoded;
}

std::string unfoldAndDecode(std::string_view text, int codePage) {
    std::string unfolded;
    for (std::size_t fold = text.find(crlf); fold != npos; fold = text.find(crlf)) {
        unfolded += text.substr(0, fold);
        const std::size_t next = text.find_first_not_of(" \t", fold + crlf.size());
        text = next == npos ? std::string_view() : text.substr(next - 1);
    }
    unfolded += text;
    return decodeWords(unfolded, codePage);
}

std::string decodeEncodedWords(std::string_view text) {
    std::string decoded;
    const std::string_view rest =
        appendWords(decoded, text, "ISO-2022-JP",
                    [](std::string_view bytes, std::string_view) { return convertIso2022JpToShiftJis(bytes); });
    decoded += rest;
    return decoded;
}

} // namespace corvane
