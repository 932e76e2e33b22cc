/*
 * Turns the host's texts into header values ready to be sent. Each public encoder tries the
 * Japanese path first, then the named character set, and otherwise leaves the bytes as they are
 * and only folds or quotes them. Free text is split into runs, so that plain words stay readable,
 * while an address list is encoded name by name and folded afterwards. Line breaks become spaces
 * on each of these paths, before or during folding.
 */
#include "formats/mime/headers/header_encoding.h"

#include "formats/mime/headers/encoded_words.h"
#include "formats/mime/headers/header_folding.h"
#include "formats/mime/headers/japanese_headers.h"
#include "formats/mime/headers/mailbox.h"
#include "foundation/escapes/quoting.h"
#include "foundation/text/ascii.h"

#include <vector>

namespace corvane {
namespace {

bool isJapanese(std::string_view text, HeaderCharset charset) {
    return charset.mode != CharsetMode::Plain && !isAscii(text);
}

bool needsNamedCharset(std::string_view text, HeaderCharset charset) {
    return !charset.name.empty() && needsEncodedWords(text);
}

/// Neighbouring words that are all encoded, or all plain. Decoders drop the white space between two encoded words, so
/// the blanks inside a run must be encoded with it.
struct Run {
    /// The blanks that part it from the run before; empty for the first.
    std::string_view separator;
    // The last run also holds the blanks at the end of the line, and the first those at its start.
    std::string_view text;
    bool encoded;
};

// Cuts "ab é ü cd" into "ab", "é ü" and "cd", with a space as separator of the second and third. A
// line of blanks alone gives no runs.
std::vector<Run> splitIntoRuns(std::string_view line) {
    std::vector<Run> runs;
    std::size_t runStart = 0;
    std::size_t wordEnd = 0;
    for (std::size_t at = headerBlanks.span(line); at < line.size(); at += headerBlanks.span(line.substr(at))) {
        const std::string_view word = line.substr(at, headerWordBytes.span(line.substr(at)));
        const bool encoded = needsEncodedWords(word);
        if (runs.empty()) {
            // The text of a new run reaches to the end of the line for now, and is cut back once a
            // word of the other kind turns up.
            runs.push_back({{}, line, encoded});
        } else if (encoded != runs.back().encoded) {
            // `wordEnd` is still the end of the word before this one, so the blanks between go to
            // the separator and not to the run.
            runs.back().text = line.substr(runStart, wordEnd - runStart);
            runs.push_back({line.substr(wordEnd, at - wordEnd), line.substr(at), encoded});
            runStart = at;
        }
        at += word.size();
        wordEnd = at;
    }
    return runs;
}

std::string encodeNamedCharsetValue(std::string_view line, int foldLength, std::string_view charset) {
    // RFC 2047 allows 76 bytes on a line with encoded words, and the first line also holds the header's name.
    constexpr std::size_t lineLimit = 64;
    std::string value;
    // The separator stays outside the encoded words. It is next to a plain run, where decoders
    // keep white space.
    for (const Run& run : splitIntoRuns(line))
        appendFolding(value, run.separator,
                      run.encoded ? encodeBase64Words(run.text, charset, spaceFold)
                                  : foldHeaderText(run.text, foldLength),
                      lineLimit);
    return value;
}

std::string encodeMailbox(std::string_view text, std::string_view charset) {
    const Mailbox mailbox = parseMailbox(text);
    // Bytes that need encoding may stand outside the name, and then the mailbox is written without
    // encoded words.
    if (!needsEncodedWords(mailbox.name))
        return mailbox.format(CharsetMode::Plain);
    return concat({encodeBase64Words(mailbox.displayName(CharsetMode::Plain), charset, " "), " ",
                   mailbox.address.empty() ? "" : concat({"<", mailbox.address, ">"})});
}

// Everything between the rewritten pieces, commas included, is copied byte for byte. `copied`
// marks how far that has got, which works only while the pieces are views into `text` and come in
// its order.
std::string encodeNamedCharsetList(std::string_view text, std::string_view charset) {
    std::string list;
    const char* copied = text.data();
    for (const AddressPiece& piece : splitAddressList(text, CharsetMode::Plain)) {
        if (!needsEncodedWords(piece.text))
            continue;
        list.append(copied, piece.text.data());
        // An encoded word must not touch the comma before it.
        if (!list.empty() && !isBlankOrControl(list.back()))
            list += ' ';
        list += encodeMailbox(piece.text, charset);
        copied = piece.text.data() + piece.text.size();
    }
    return list.append(copied, text.data() + text.size());
}

} // namespace

bool needsEncodedWords(std::string_view text) {
    static constexpr ByteSet plainBytes = visibleBytes | ByteSet(headerWhitespace);
    // The span stops at the first byte outside the set, so an empty text needs nothing.
    return plainBytes.span(text) < text.size();
}

std::string encodeHeaderValue(std::string_view text, int foldLength, HeaderCharset charset) {
    if (isJapanese(text, charset))
        return encodeJapaneseValue(onOneLine(text), foldLength);
    if (needsNamedCharset(text, charset))
        return encodeNamedCharsetValue(onOneLine(text), foldLength, charset.name);
    return foldHeaderText(text, foldLength);
}

std::string encodeAddressHeader(std::string_view text, int foldLength, HeaderCharset charset) {
    if (isJapanese(text, charset))
        return foldHeaderList(encodeJapaneseNames(onOneLine(text)), foldLength);
    if (needsNamedCharset(text, charset))
        return foldHeaderList(encodeNamedCharsetList(text, charset.name), foldLength);
    return foldHeaderList(text, foldLength);
}

std::string encodeHeaderParameter(std::string_view name, std::string_view value, HeaderCharset charset) {
    const std::string line = onOneLine(value);
    if (charset.mode == CharsetMode::Japanese && !isAscii(line))
        return encodeJapaneseParameter(name, line);
    // Base64 text holds neither quotes nor backslashes, so it can stand between quotes without
    // escaping. The plain value below needs appendQuoted() for that.
    if (!charset.name.empty() && !isAscii(line))
        return concat({" ", name, "=\"", encodeBase64Words(line, charset.name, spaceFold), "\""});
    std::string parameter = concat({" ", name, "="});
    appendQuoted(parameter, line);
    return parameter;
}

} // namespace corvane
