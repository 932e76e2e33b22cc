/*
 * Writes and reads uuencoded text, in which the first character of a data line gives its count of
 * bytes. The encoder sends the "begin" line on its first call and the closing lines with the last
 * piece. The decoder moves through its states line by line, passes the header to its handler, and
 * judges by the state it ends in whether the text was complete.
 */
#include "foundation/codecs/file_codec/uuencode.h"

#include "foundation/codecs/codec_error.h"
#include "foundation/escapes/base64.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

namespace corvane {
namespace {

constexpr std::string_view beginWord = "begin ";
constexpr std::string_view endWord = "end";
/// Stands for 0 in place of the blank, which mail may strip from the end of a line.
constexpr char zero = '`';

// A full line of 45 bytes thus starts with 'M', which is 32 + 45.
char characterOf(std::size_t sextet) {
    return sextet == 0 ? zero : static_cast<char>(' ' + sextet);
}

unsigned sextetOf(char c) {
    constexpr unsigned sixBits = 0x3F;
    // The mask makes the grave accent 0, just like the blank: 96 - 32 is 64, whose low six bits
    // are 0.
    return static_cast<unsigned>(c - ' ') & sixBits;
}

/// The groups are those of base64, in another alphabet.
void appendDataLine(std::string& out, std::string_view bytes) {
    out += characterOf(bytes.size());
    for (const char c : encodeBase64(bytes))
        out += characterOf(base64Value(c).value_or(0));
    out += crlf;
}

UuHeader parseBeginLine(std::string_view line) {
    constexpr std::size_t maxModeLength = 11;
    static constexpr ByteSet octalDigits = ByteSet::range('0', '7');
    line.remove_prefix(beginWord.size());
    // The whole run of digits leaves `line`, even those beyond the 11 that are kept, so that none
    // of them slips into the name.
    const std::string_view mode = takeFront(line, octalDigits.span(line));
    return {mode.substr(0, maxModeLength), trim(line, " \r")};
}

} // namespace

UuEncoder::UuEncoder(const UuHeader& header) : beginLine_(concat({beginWord, header.mode, " ", header.name})) {
    // A line break in the mode or name would split the "begin" line. This must run before the
    // line's own CR LF is added.
    std::erase_if(beginLine_, isLineBreak);
    beginLine_ += crlf;
}

bool UuEncoder::startsDataLine(char c) {
    return c >= characterOf(1) && c <= characterOf(bytesPerLine);
}

Status UuEncoder::convert(std::string_view& input, bool isLast, std::string& out) {
    out += std::exchange(beginLine_, {});
    // Before the last piece only full lines go out, so that no data line but the final one can be
    // short.
    while (input.size() >= (isLast ? 1 : bytesPerLine))
        appendDataLine(out, takeFront(input, bytesPerLine));
    if (isLast) {
        appendDataLine(out, {});
        append(out, {endWord, crlf});
    }
    return {};
}

Status UuDecoder::convertLine(const Line& line, std::string& out) {
    // Later stretches of a long line are dropped. Even a count of 63 needs just 85 characters,
    // well within the first stretch.
    if (!line.startsLine)
        return {};
    if (state_ == State::BeforeBegin) {
        if (!line.text.starts_with(beginWord))
            return {};
        state_ = State::InData;
        return onHeader_(parseBeginLine(line.text));
    }

    // After the line with count 0, the next line ends the text whatever it says.
    if (state_ != State::InData || line.text == endWord)
        state_ = State::Ended;
    else if (isData(line.text))
        decodeData(line.text, out);
    return {};
}

Status UuDecoder::checkEnd() const {
    if (state_ == State::BeforeBegin)
        return codecFailure(CORVANE_ERR_UU_NO_BEGIN);
    if (state_ == State::InData)
        return codecFailure(CORVANE_ERR_UU_SHORT);
    return state_ == State::BeforeEnd ? codecFailure(CORVANE_ERR_UU_NO_END) : Status();
}

bool UuDecoder::isData(std::string_view line) const {
    static constexpr ByteSet alphabet = ByteSet::range(' ', zero);
    if (line.empty())
        return false;
    if (checking_ == UuChecking::Lenient)
        return true;

    const std::size_t count = sextetOf(line.front());
    // A count of 45 asks for 1 + 47 / 3 * 4 = 61 characters. Once a short line has been seen, a
    // count of 0 passes at other lengths too.
    const bool lengthFits = line.size() == 1 + (count + 2) / 3 * 4 && line.front() != ' ';
    return (lengthFits || (count == 0 && sawShortLine_)) && alphabet.span(line) == line.size();
}

void UuDecoder::decodeData(std::string_view line, std::string& out) {
    const std::size_t count = sextetOf(line.front());
    if (count == 0)
        state_ = State::BeforeEnd;
    if (!firstCount_)
        firstCount_ = count;
    sawShortLine_ = sawShortLine_ || count < *firstCount_;

    SextetJoiner joiner;
    const std::size_t end = out.size() + count;
    // Characters missing at the end of the line are read as 0, which restores blanks that were
    // stripped on the way.
    for (std::size_t at = 1; out.size() < end; ++at)
        joiner.add(at < line.size() ? sextetOf(line[at]) : 0, out);
}

} // namespace corvane
