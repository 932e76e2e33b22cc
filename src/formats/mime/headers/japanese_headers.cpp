#include "formats/mime/headers/japanese_headers.h"

#include "formats/mime/headers/address_tokens.h"
#include "formats/mime/headers/header_folding.h"
#include "formats/mime/headers/local_text.h"
#include "formats/mime/headers/mailbox.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

namespace corvane {
namespace {

constexpr CharsetMode japanese = CharsetMode::Japanese;
constexpr std::string_view tabFold = "\r\n\t";

/// Writes free text word by word, a word being what stands between blanks. A word is cut into chunks of about the
/// limit, and a full chunk ends its line.
class ValueWriter {
public:
    explicit ValueWriter(int foldLength)
        : limit_(static_cast<std::size_t>(foldLength > wordOverhead ? foldLength - wordOverhead : leastLimit)) {}

    void add(std::string_view gap, std::string_view word) {
        if (word.empty())
            value_ += gap;
        else if (isAscii(word) && !needsCutting(word))
            addPlain(gap, word);
        else
            addEncoded(gap, word);
    }

    std::string take() { return std::move(value_); }

private:
    /// How much of a line goes to the header's name and to what encoding adds.
    static constexpr int wordOverhead = 50;
    static constexpr int leastLimit = 10;
    /// Short chunks never end a line, but servers take only 998 bytes on one (RFC 5322 section 2.1.1).
    static constexpr std::size_t longestLine = 900;

    /// Only encoded words can be folded without gaining a blank, so a long ASCII word is encoded too.
    bool needsCutting(std::string_view word) const {
        while (!word.empty())
            if (takeUntil(word, ',').size() > limit_)
                return true;
        return false;
    }

    void addPlain(std::string_view gap, std::string_view word) {
        appendAfter(gap, word);
        const std::size_t lastChunk = word.substr(0, word.size() - 1).rfind(',') + 1;
        lineIsFull_ = word.size() - lastChunk >= limit_;
        afterEncodedWord_ = false;
    }

    void addEncoded(std::string_view gap, std::string_view word) {
        while (!word.empty()) {
            const std::string_view chunk = takeChunk(word);
            // Decoders drop the white space between two encoded words, so the text's own goes into the second.
            if (afterEncodedWord_)
                appendAfter(lineIsFull_ ? "\t" : " ", encodeIso2022JpWord(concat({gap, chunk})));
            else
                appendAfter(gap, encodeIso2022JpWord(chunk));
            gap = {};
            lineIsFull_ = chunk.size() >= limit_;
            afterEncodedWord_ = true;
        }
    }

    void appendAfter(std::string_view gap, std::string_view text) {
        if (lineIsFull_)
            append(value_, {crlf, gap, text});
        else
            appendFolding(value_, gap, text, longestLine);
    }

    /// A chunk that has just reached the limit still takes a double-byte character, and any chunk takes a comma.
    std::string_view takeChunk(std::string_view& word) const {
        std::size_t length = 0;
        while (length < word.size()) {
            const std::size_t next = characterLength(word.substr(length), japanese);
            const bool isComma = word[length] == ',';
            if (!isComma && length >= limit_ + next - 1)
                break;
            length += next;
            if (isComma && length >= limit_)
                break;
        }
        return takeFront(word, length);
    }

    std::size_t limit_;
    std::string value_;
    bool lineIsFull_ = false;
    bool afterEncodedWord_ = false;
};

/// A stretch of an address list that is encoded or left alone as a whole.
struct ListWord {
    std::string_view text;
    /// What it says, if it is part of a name and not ASCII.
    std::string japaneseName;
};

/// Takes one separator, one address in angle brackets, or all up to the next of these.
ListWord takeListWord(std::string_view& list) {
    static constexpr ByteSet separators = headerBlanks | ByteSet(",;:()");
    if (separators.contains(list.front()))
        return {takeFront(list, 1), {}};
    if (list.front() == '<')
        return {takeAddressToken(list, japanese).text, {}};

    const std::string_view start = list;
    std::string name;
    bool isAddress = false;
    while (!list.empty() && !separators.contains(list.front()) && list.front() != '<') {
        const AddressToken token = takeAddressToken(list, japanese);
        name += token.content;
        isAddress = isAddress || token.startsDomain();
    }
    const bool staysPlain = isAddress || isAscii(name);
    return {start.substr(0, start.size() - list.size()), staysPlain ? "" : Mailbox{name, {}}.displayName(japanese)};
}

/// Takes the Japanese words at the start of a list, with the blanks between them, and gives what they say.
std::string takeJapaneseName(std::string_view& list) {
    std::string name;
    std::string_view gap;
    for (std::string_view rest = list; !rest.empty(); gap = takeFront(rest, headerBlanks.span(rest))) {
        const ListWord word = takeListWord(rest);
        if (word.japaneseName.empty())
            break;
        append(name, {gap, word.japaneseName});
        list = rest;
    }
    return name;
}

} // namespace

std::string encodeJapaneseValue(std::string_view text, int foldLength) {
    ValueWriter writer(foldLength);
    while (!text.empty()) {
        const std::string_view gap = takeFront(text, headerBlanks.span(text));
        writer.add(gap, takeFront(text, headerWordBytes.span(text)));
    }
    return writer.take();
}

std::string encodeJapaneseNames(std::string_view list) {
    std::string encoded;
    while (!list.empty()) {
        const std::string name = takeJapaneseName(list);
        if (name.empty()) {
            encoded += takeListWord(list).text;
            continue;
        }
        // An encoded word may touch nothing but the parentheses of its comment (RFC 2047 section 5).
        const bool touchesBefore = !encoded.empty() && !isBlank(encoded.back()) && encoded.back() != '(';
        const bool touchesAfter = !list.empty() && !isBlank(list.front()) && list.front() != ')';
        append(encoded, {touchesBefore ? " " : "", encodeIso2022JpWord(name), touchesAfter ? " " : ""});
    }
    return encoded;
}

std::string encodeJapaneseParameter(std::string_view name, std::string_view value) {
    // The first word shares its line with the parameter's name.
    constexpr std::size_t firstWordBytes = 36;
    constexpr std::size_t laterWordBytes = 46;

    std::string words;
    while (!value.empty()) {
        const std::size_t wanted = std::min(words.empty() ? firstWordBytes : laterWordBytes, value.size());
        std::size_t length = 0;
        while (length < wanted)
            length += characterLength(value.substr(length), japanese);
        append(words, {words.empty() ? "" : tabFold, encodeIso2022JpWord(takeFront(value, length))});
    }
    return concat({tabFold, name, "=\"", words, "\""});
}

} // namespace corvane
