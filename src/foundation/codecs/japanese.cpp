/*
 * Converts text between Shift_JIS and ISO-2022-JP, and wraps the latter as mail header words. Both
 * codecs carry `inKanji_` from one piece of input to the next, so an object serves one text from
 * its first piece to its last. The encoder turns double bytes and half-width katakana into
 * two-byte JIS X 0208 codes and switches modes with escapes; the decoder follows the escapes back.
 * The word functions put base64 or Q encoding around these conversions.
 */
#include "foundation/codecs/japanese.h"

#include "foundation/escapes/quoted_printable.h"
#include "foundation/text/ascii.h"
#include "foundation/text/byte_order.h"
#include "foundation/text/line_ends.h"

namespace corvane {
namespace {

constexpr char escape = '\x1B';
constexpr std::string_view escapeToAscii = "\x1B(B";
constexpr std::string_view escapeToKanji = "\x1B$B";
constexpr std::string_view wordStart = "=?ISO-2022-JP?B?";
constexpr std::string_view wordEnd = "?=";

constexpr unsigned firstKatakana = 0xA1;
constexpr char voicedMark = '\xDE';
constexpr char semiVoicedMark = '\xDF';
constexpr ByteSet halfWidthKatakana = ByteSet::range(firstKatakana, 0xDF);
constexpr ByteSet trailBytes = ByteSet::range(0x40, 0xFC);

/// The JIS X 0208 codes of the half-width katakana, in their order.
constexpr std::uint16_t fullWidthKatakana[] = {
    0x2123, 0x2156, 0x2157, 0x2122, 0x2126, 0x2572, 0x2521, 0x2523, 0x2525, 0x2527, 0x2529, 0x2563, 0x2565,
    0x2567, 0x2543, 0x213C, 0x2522, 0x2524, 0x2526, 0x2528, 0x252A, 0x252B, 0x252D, 0x252F, 0x2531, 0x2533,
    0x2535, 0x2537, 0x2539, 0x253B, 0x253D, 0x253F, 0x2541, 0x2544, 0x2546, 0x2548, 0x254A, 0x254B, 0x254C,
    0x254D, 0x254E, 0x254F, 0x2552, 0x2555, 0x2558, 0x255B, 0x255E, 0x255F, 0x2560, 0x2561, 0x2562, 0x2564,
    0x2566, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x256D, 0x256F, 0x2573, 0x212B, 0x212C,
};

/// Takes a half-width katakana off the input, with the sound mark behind it if the two make one character.
std::uint16_t takeKatakana(std::string_view& input) {
    constexpr char kanaU = '\xB3';
    constexpr std::uint16_t voicedU = 0x2574;
    static constexpr ByteSet kaToTo = ByteSet::range(0xB6, 0xC4);
    static constexpr ByteSet haToHo = ByteSet::range(0xCA, 0xCE);

    const char kana = takeFront(input, 1).front();
    // The cast keeps the byte from being negative where char is signed. The caller has checked
    // that it is in `halfWidthKatakana`, so 0xB6 gives index 21 and 0x252B.
    const std::uint16_t plain = fullWidthKatakana[static_cast<unsigned char>(kana) - firstKatakana];
    std::uint16_t jis = plain;
    // JIS X 0208 puts the voiced form right behind the plain one, and the semi-voiced form behind
    // that: 0xCA is 0x254F, with 0xDE 0x2550 and with 0xDF 0x2551. The voiced form of 0xB3 stands
    // apart and needs its own code.
    if (input.starts_with(voicedMark) && kana == kanaU)
        jis = voicedU;
    else if (input.starts_with(voicedMark) && (kaToTo.contains(kana) || haToHo.contains(kana)))
        jis += 1;
    else if (input.starts_with(semiVoicedMark) && haToHo.contains(kana))
        jis += 2;

    // A changed code means that the mark was used up. Otherwise it stays in the input and becomes
    // a character of its own.
    if (jis != plain)
        input.remove_prefix(1);
    return jis;
}

// Shift_JIS folds two rows of JIS X 0208 into each lead byte, and its trail bytes step over 0x7F.
std::uint16_t jisFromShiftJis(unsigned char lead, unsigned char trail) {
    // Lead 0x82 gives 0x24, the even row of its pair, and trail 0xA0 lies in that half, so the
    // result is 0x2422. Leads from 0xE0 on need the larger offset because 0xA0 to 0xDF are no lead
    // bytes.
    const int evenRow = 2 * (lead - (lead < 0xA0 ? 0x70 : 0xB0));
    if (trail >= 0x9F)
        return static_cast<std::uint16_t>(evenRow << 8 | (trail - 0x7E));
    return static_cast<std::uint16_t>((evenRow - 1) << 8 | (trail - (trail < 0x80 ? 0x1F : 0x20)));
}

// The inverse of `jisFromShiftJis`: row 0x24 and cell 0x22 give 0x82 0xA0. Row 0x5E reaches lead
// 0x9F, and row 0x5F goes on at 0xE0.
void appendShiftJis(std::string& out, unsigned char row, unsigned char cell) {
    out += static_cast<char>((row + 1) / 2 + (row < 0x5F ? 0x70 : 0xB0));
    if (row % 2 == 0)
        out += static_cast<char>(cell + 0x7E);
    else
        out += static_cast<char>(cell + (cell < 0x60 ? 0x1F : 0x20));
}

std::string_view encodedTextOf(std::string_view word) {
    // The frame is cut off by length and not compared, which serves Q words too, as their start is
    // equally long. For a word under 18 bytes the subtraction would wrap.
    const std::size_t frame = wordStart.size() + wordEnd.size();
    return word.size() < frame ? std::string_view() : word.substr(wordStart.size(), word.size() - frame);
}

} // namespace

Status Iso2022JpEncoder::convert(std::string_view& input, bool isLast, std::string& out) {
    // A lead byte and its trail, or a katakana and its sound mark.
    constexpr std::size_t lookahead = 2;
    while (input.size() >= (isLast ? 1 : lookahead)) {
        if (isShiftJisLead(input.front())) {
            takeDoubleByte(input, out);
        } else if (halfWidthKatakana.contains(input.front())) {
            appendKanji(takeKatakana(input), out);
        } else {
            // Line breaks come this way as well, so the output is back in ASCII before a line
            // ends, as ISO-2022-JP demands.
            leaveKanji(out);
            out += takeFront(input, 1);
        }
    }
    if (isLast)
        leaveKanji(out);
    return {};
}

void Iso2022JpEncoder::takeDoubleByte(std::string_view& input, std::string& out) {
    // Only the lead byte is dropped, so the line break survives. Testing the size first keeps
    // `input[1]` in range.
    if (input.size() == 1 || isLineBreak(input[1]))
        return input.remove_prefix(1);
    const std::string_view pair = takeFront(input, 2);
    if (trailBytes.contains(pair[1]))
        appendKanji(jisFromShiftJis(pair[0], pair[1]), out);
    else
        out += pair;
}

void Iso2022JpEncoder::appendKanji(std::uint16_t jis, std::string& out) {
    if (!std::exchange(inKanji_, true))
        out += escapeToKanji;
    appendBigEndian(out, jis);
}

void Iso2022JpEncoder::leaveKanji(std::string& out) {
    if (std::exchange(inKanji_, false))
        out += escapeToAscii;
}

Status Iso2022JpDecoder::convert(std::string_view& input, bool isLast, std::string& out) {
    // Three bytes are a whole escape sequence, so none is split between two pieces.
    while (input.size() >= (isLast ? 1 : escapeToKanji.size())) {
        const char byte = takeFront(input, 1).front();
        if (byte == escape) {
            const std::string_view kind = takeFront(input, 1);
            inKanji_ = kind == "$" || kind == "K";
            // These two have one more byte, which is dropped unread; "K" has none.
            if (kind == "$" || kind == "(")
                takeFront(input, 1);
        } else if (!inKanji_ || isLineBreak(byte)) {
            // A line break resets the mode, so a lost escape to ASCII spoils no more than its own
            // line.
            inKanji_ = false;
            out += byte;
        } else if (!input.empty() && input.front() != escape && !isLineBreak(input.front())) {
            // A first byte with no partner is dropped, and the escape or line break behind it
            // stays in the input.
            appendShiftJis(out, byte, takeFront(input, 1).front());
        }
    }
    return {};
}

std::string convertShiftJisToIso2022Jp(std::string_view text) {
    // The result is used unchecked because `convert` returns success on every path.
    return std::move(*convertWhole(Iso2022JpEncoder(), text));
}

std::string convertIso2022JpToShiftJis(std::string_view text) {
    return std::move(*convertWhole(Iso2022JpDecoder(), text));
}

std::string encodeIso2022JpWord(std::string_view text, Base64Lines lines) {
    constexpr std::size_t lineLength = 64;
    const std::string converted = convertShiftJisToIso2022Jp(text);
    std::string word(wordStart);
    if (lines == Base64Lines::Broken)
        appendBase64Lines(word, converted, lineLength);
    else
        appendBase64(word, converted);
    word += wordEnd;
    return word;
}

std::string decodeIso2022JpBWord(std::string_view word) {
    return convertIso2022JpToShiftJis(decodeBase64(encodedTextOf(word)));
}

std::string decodeIso2022JpQWord(std::string_view word) {
    const std::string_view text = encodedTextOf(word);
    // Q text holds no bare "?", so an earlier "?=" ends the word and the rest is ignored. Without
    // one, `substr` keeps everything.
    return convertIso2022JpToShiftJis(decodeQEncoding(text.substr(0, text.find(wordEnd))));
}

} // namespace corvane
