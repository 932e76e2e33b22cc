#include "formats/mime/headers/header_encoding.h"

#include "formats/mime/headers/encoded_words.h"
#include "formats/mime/headers/header_folding.h"
#include "formats/mime/headers/mailbox.h"
#include "foundation/codecs/japanese.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "foundation/text/quoting.h"

#include <vector>

namespace corvane {
namespace {

bool isJapanese(std::string_view text, HeaderCharset charset) {
    return charset.mode != CharsetMode::Plain && !isAscii(text);
}

bool getsEncoded(std::string_view text, HeaderCharset charset) {
    return isJapanese(text, charset) || (!charset.name.empty() && needsEncodedWords(text));
}

/// Neighbouring words that are all encoded, or all plain. Decoders drop the white space between two encoded words, so
/// the blanks inside a run must be encoded with it.
struct Run {
    /// The one blank that parts it from the run before; empty for the first.
    std::string_view separator;
    std::string_view text;
    bool encoded;
};

std::vector<Run> splitIntoRuns(std::string_view line, auto mustEncode) {
    static constexpr ByteSet blanks(" \t");
    static constexpr ByteSet wordBytes = ~blanks;
    std::vector<Run> runs;
    std::size_t runStart = 0;
    for (std::size_t at = blanks.span(line); at < line.size(); at += blanks.span(line.substr(at))) {
        const std::string_view word = line.substr(at, wordBytes.span(line.substr(at)));
        const bool encoded = mustEncode(word);
        if (runs.empty()) {
            runs.push_back({{}, line, encoded});
        } else if (encoded != runs.back().encoded) {
            runs.back().text = line.substr(runStart, at - 1 - runStart);
            runs.push_back({line.substr(at - 1, 1), line.substr(at), encoded});
            runStart = at;
        }
        at += word.size();
    }
    return runs;
}

/// Every run starts a line, which keeps the lines with encoded words short.
std::string encodeNamedCharsetValue(std::string_view line, int foldLength, std::string_view charset) {
    std::string value;
    for (const Run& run : splitIntoRuns(line, needsEncodedWords)) {
        append(value, {run.separator.empty() ? "" : crlf, run.separator});
        value += run.encoded ? encodeBase64Words(run.text, charset, spaceFold) : foldHeaderText(run.text, foldLength);
    }
    return value;
}

/// How many bytes of Shift_JIS go into one word, so that the word fits a line.
std::size_t japaneseWordBytes(int foldLength) {
    constexpr int wordOverhead = 50;
    constexpr int forShortLines = 10;
    return static_cast<std::size_t>(foldLength > wordOverhead ? foldLength - wordOverhead : forShortLines);
}

std::string encodeJapaneseValue(std::string_view line, int foldLength) {
    const std::size_t wordBytes = japaneseWordBytes(foldLength);
    const auto mustEncode = [wordBytes](std::string_view word) { return !isAscii(word) || word.size() > wordBytes; };
    std::string value;
    std::size_t bytesOnLine = 0;
    for (const Run& run : splitIntoRuns(line, mustEncode)) {
        if (bytesOnLine >= wordBytes) {
            value += crlf;
            bytesOnLine = 0;
        }
        value += run.separator;
        value += run.encoded ? encodeJapaneseWords(run.text, wordBytes + 1, wordBytes + 1)
                             : foldHeaderText(run.text, foldLength);
        bytesOnLine += run.text.size();
    }
    return value;
}

std::string encodeMailbox(std::string_view text, HeaderCharset charset) {
    const Mailbox mailbox = parseMailbox(text, charset.mode);
    const std::string name = mailbox.displayName(charset.mode);
    if (!getsEncoded(name, charset))
        return mailbox.format(charset.mode);
    const std::string words =
        isJapanese(name, charset) ? encodeIso2022JpWord(name) : encodeBase64Words(name, charset.name, " ");
    return concat({words, " ", mailbox.address.empty() ? "" : concat({"<", mailbox.address, ">"})});
}

} // namespace

bool needsEncodedWords(std::string_view text) {
    static constexpr ByteSet plainBytes = ByteSet::range('!', '~') | ByteSet(headerWhitespace);
    return plainBytes.span(text) < text.size();
}

std::string encodeHeaderValue(std::string_view text, int foldLength, HeaderCharset charset) {
    if (isJapanese(text, charset))
        return encodeJapaneseValue(onOneLine(text), foldLength);
    if (getsEncoded(text, charset))
        return encodeNamedCharsetValue(onOneLine(text), foldLength, charset.name);
    return foldHeaderText(text, foldLength);
}

std::string encodeAddressHeader(std::string_view text, int foldLength, HeaderCharset charset) {
    std::string list;
    const char* copied = text.data();
    for (const AddressPiece& piece : splitAddressList(text, charset.mode)) {
        if (!getsEncoded(piece.text, charset))
            continue;
        list.append(copied, piece.text.data());
        // An encoded word must not touch the comma before it.
        if (!list.empty() && !isBlankOrControl(list.back()))
            list += ' ';
        list += encodeMailbox(piece.text, charset);
        copied = piece.text.data() + piece.text.size();
    }
    list.append(copied, text.data() + text.size());
    return foldHeaderList(list, foldLength);
}

std::string encodeHeaderParameter(std::string_view name, std::string_view value, HeaderCharset charset) {
    // The first Japanese word shares its line with the parameter's name.
    constexpr std::size_t firstWordBytes = 36;
    constexpr std::size_t laterWordBytes = 46;

    const std::string line = onOneLine(value);
    if (charset.mode == CharsetMode::Japanese && !isAscii(line))
        return concat({"\r\n\t", name, "=\"", encodeJapaneseWords(line, firstWordBytes, laterWordBytes), "\""});
    if (!charset.name.empty() && !isAscii(line))
        return concat({" ", name, "=\"", encodeBase64Words(line, charset.name, spaceFold), "\""});
    std::string parameter = concat({" ", name, "="});
    appendQuoted(parameter, line);
    return parameter;
}

} // namespace corvane
