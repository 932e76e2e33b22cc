/*
 * Turns received header values into local text. findWord() locates the encoded words, and
 * appendWords() gathers the bytes of neighbouring words before it converts them, while
 * decodeWords() decides about the text behind the last word. Unfolding runs before decoding, so a
 * word is searched for in the joined text. The Japanese path shares only findWord() and hands
 * whole words to its own decoders.
 */
#include "formats/mime/headers/header_decoding.h"

#include "formats/mime/headers/header_folding.h"
#include "foundation/codecs/japanese.h"
#include "foundation/escapes/base64.h"
#include "foundation/escapes/quoted_printable.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "platform/charset.h"

#include <optional>

namespace corvane {
namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr std::string_view wordStart = "=?";
constexpr std::string_view wordEnd = "?=";

struct EncodedWord {
    std::size_t start;
    std::size_t end;
    std::string_view charset;
    bool isBase64;
    std::string_view payload;
};

/// The first word from a position on. With `onlyCharset`, words in other character sets are passed over.
std::optional<EncodedWord> findWord(std::string_view text, std::size_t from, std::string_view onlyCharset = {}) {
    for (std::size_t start = text.find(wordStart, from); start != npos; start = text.find(wordStart, start + 1)) {
        std::string_view rest = text.substr(start + wordStart.size());
        const std::string_view charset = takeUntil(rest, '?');
        const bool isBase64 = startsWithNoCase(rest, "B?");
        if ((!isBase64 && !startsWithNoCase(rest, "Q?")) ||
            (!onlyCharset.empty() && !equalsNoCase(charset, onlyCharset)))
            continue;
        // The search for the end must begin behind this "?". In "=?x?Q?=41?=" the "?=" right after
        // the Q would otherwise pass for the end of the word.
        takeUntil(rest, '?');
        const std::size_t length = rest.find(wordEnd);
        // With no "?=" from here on, a later word could not be closed either.
        if (length == npos)
            break;
        const std::string_view payload = takeFront(rest, length);
        // What is left begins at the "?=", so its distance from the end of the text gives the
        // position of that mark.
        return EncodedWord{start, text.size() - rest.size() + wordEnd.size(), charset, isBase64, payload};
    }
    return std::nullopt;
}

std::string decodeWord(const EncodedWord& word) {
    return word.isBase64 ? decodeBase64(word.payload) : decodeQEncoding(word.payload);
}

bool isWhitespace(std::string_view text) {
    // An empty text counts as white space too, so words that touch are neighbours.
    return text.find_first_not_of(headerWhitespace) == npos;
}

/// Appends the text up to the end of its last word, and gives the rest. Neighbouring words of one character set are
/// converted together, since senders cut characters in two.
std::string_view appendWords(std::string& out, std::string_view text, int codePage) {
    std::size_t done = 0;
    std::string bytes;
    std::string_view charset;
    const auto flush = [&] {
        // A language may follow the name (RFC 2231 section 5).
        if (!bytes.empty())
            out += convertToCodePage(std::exchange(bytes, {}), charset.substr(0, charset.find('*')), codePage);
    };
    while (const std::optional<EncodedWord> word = findWord(text, done)) {
        const std::string_view gap = text.substr(done, word->start - done);
        const bool followsWord = done > 0 && isWhitespace(gap);
        // The flush must come before the gap is written and before `charset` changes, because the
        // gathered bytes belong in front of the gap and are still in the old character set.
        // Between two words the gap is dropped even when their character sets differ.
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
    // The bytes are moved from only when the conversion gave nothing, so a failure returns them
    // unchanged.
    return convertCharset(bytes, charset, target).value_or(std::move(bytes));
}

std::string decodeWords(std::string_view text, int codePage) {
    std::string decoded;
    const std::string_view rest = appendWords(decoded, text, codePage);
    // Equal sizes mean that no word was found. The text is then kept even if it is all white
    // space.
    if (rest.size() == text.size() || !isWhitespace(rest))
        decoded += rest;
    return decoded;
}

std::string unfoldAndDecode(std::string_view text, int codePage) {
    std::string unfolded;
    for (std::size_t fold = text.find(crlf); fold != npos; fold = text.find(crlf)) {
        unfolded += text.substr(0, fold);
        // For "a", CR LF, space, tab, "b" the text goes on at the tab. Without a blank behind the
        // CR LF, the LF is the byte that stays.
        const std::size_t next = text.find_first_not_of(" \t", fold + crlf.size());
        text = next == npos ? std::string_view() : text.substr(next - 1);
    }
    unfolded += text;
    return decodeWords(unfolded, codePage);
}

std::string decodeEncodedWords(std::string_view text) {
    std::string decoded;
    while (const std::optional<EncodedWord> word = findWord(text, 0, "ISO-2022-JP")) {
        decoded += takeFront(text, word->start);
        const std::string_view whole = takeFront(text, word->end - word->start);
        decoded += word->isBase64 ? decodeIso2022JpBWord(whole) : decodeIso2022JpQWord(whole);
        // White space is dropped only in front of another "=?". At the end of the text it stays.
        if (const std::size_t next = text.find_first_not_of(headerWhitespace);
            next != npos && text.substr(next).starts_with(wordStart))
            text.remove_prefix(next);
    }
    return decoded.append(text);
}

} // namespace corvane
