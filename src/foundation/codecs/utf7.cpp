/*
 * Converts text to and from UTF-7 by way of UTF-16BE units. The encoder copies directly writable
 * units as ASCII and gathers the others into base64 runs; the decoder rebuilds the units and then
 * converts them to the target charset. An open run outlives a call of `convert`, so pieces must
 * come in order, and the last one closes it. The two free functions at the end choose the charset
 * and convert a whole text.
 */
#include "foundation/codecs/utf7.h"

#include "foundation/text/ascii.h"
#include "foundation/text/utf8.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr std::string_view utf16Charset = "UTF-16BE";
constexpr std::size_t unitSize = 2;
constexpr char runEnd = '-';

constexpr char shiftCharacter(Utf7Form form) {
    return form == Utf7Form::Modified ? '&' : '+';
}

// The shift character counts as direct in both forms; the encoder marks it by writing "-" behind
// it.
bool isDirect(char c, Utf7Form form) {
    static constexpr ByteSet plain = lettersAndDigits | ByteSet("'(),-./:? \t\r\n+");
    static constexpr ByteSet modified = ByteSet::range(' ', '~');
    return (form == Utf7Form::Modified ? modified : plain).contains(c);
}

void appendUnit(std::string& units, char ascii) {
    units += {'\0', ascii};
}

Status convertPiece(std::optional<CharsetConverter>& converter, std::string_view piece, bool isLast, std::string& out) {
    // The converter is empty if the charset could not be opened, so a bad charset shows up here
    // and not in the constructor.
    const bool converted = converter && converter->convert(piece, out) && (!isLast || converter->finish(out));
    return converted ? Status() : fail(CORVANE_ERR_UNCONVERTIBLE);
}

} // namespace

Utf7Encoder::Utf7Encoder(Utf7Form form, std::string_view charset)
    : form_(form), toUtf16_(CharsetConverter::open(charset, utf16Charset)) {}

Status Utf7Encoder::convert(std::string_view& input, bool isLast, std::string& out) {
    if (input.find('\0') != std::string_view::npos)
        return fail(CORVANE_ERR_UNCONVERTIBLE);
    std::string units;
    CORVANE_TRY(convertPiece(toUtf16_, std::exchange(input, {}), isLast, units));

    for (std::string_view rest = units; !rest.empty();) {
        const std::string_view unit = takeFront(rest, unitSize);
        // A high byte other than zero means the unit is not ASCII. Both halves of a surrogate pair
        // take this path.
        if (unit[0] != '\0' || !isDirect(unit[1], form_)) {
            addToRun(unit, out);
            continue;
        }
        // The run has to end before a direct character, which could otherwise be read as more
        // base64.
        closeRun(out);
        out += unit[1];
        if (unit[1] == shiftCharacter(form_))
            out += runEnd;
    }
    if (isLast)
        closeRun(out);
    return {};
}

void Utf7Encoder::addToRun(std::string_view unit, std::string& out) {
    // Three units make two whole groups of base64.
    constexpr std::size_t wholeGroups = 3 * unitSize;
    if (!std::exchange(inRun_, true))
        out += shiftCharacter(form_);
    pending_ += unit;
    // Six bytes make eight base64 characters without padding. Writing after one or two units would
    // put padded groups into the middle of a run.
    if (pending_.size() == wholeGroups)
        writePending(out);
}

void Utf7Encoder::writePending(std::string& out) {
    // At the end of a run one or two units may be left, or none. The unit 0x00E9 encodes to "AOk="
    // and is written as "AOk", so the plain form of the whole run is "+AOk-".
    std::string text = encodeBase64(std::exchange(pending_, {}));
    if (form_ == Utf7Form::Modified)
        std::ranges::replace(text, '/', ',');
    out += trim(text, "=");
}

void Utf7Encoder::closeRun(std::string& out) {
    if (std::exchange(inRun_, false)) {
        writePending(out);
        out += runEnd;
    }
}

Utf7Decoder::Utf7Decoder(Utf7Form form, std::string_view charset)
    : form_(form), fromUtf16_(CharsetConverter::open(utf16Charset, charset)) {}

Status Utf7Decoder::convert(std::string_view& input, bool isLast, std::string& out) {
    constexpr char sevenBits = 0x7F;
    std::string units;
    for (const char c : std::exchange(input, {}))
        CORVANE_TRY(take(static_cast<char>(c & sevenBits), units));
    // A run that is still open at the end of the text is closed as if "-" followed.
    if (isLast && run_)
        CORVANE_TRY(closeRun(units));
    return convertPiece(fromUtf16_, units, isLast, out);
}

Status Utf7Decoder::take(char c, std::string& units) {
    if (!run_) {
        if (c == shiftCharacter(form_))
            run_ = Run();
        else
            appendUnit(units, c);
    } else if (const auto sextet = base64Value(c == ',' && form_ == Utf7Form::Modified ? '/' : c)) {
        run_->isEmpty = false;
        run_->joiner.add(*sextet, run_->bytes);
        // A sextet completes at most one byte, so the size cannot jump past two.
        if (run_->bytes.size() == unitSize)
            units += std::exchange(run_->bytes, {});
    } else if (c == runEnd || form_ == Utf7Form::Plain) {
        // Closing comes first, so that the units of the run precede `c`. The "-" itself is
        // dropped; in the plain form another character outside base64 ends the run too and is
        // kept.
        CORVANE_TRY(closeRun(units));
        if (c != runEnd)
            appendUnit(units, c);
    }
    return {};
}

Status Utf7Decoder::closeRun(std::string& units) {
    // A byte left over is half a unit: "+AO-" holds 12 bits, which make one byte, and fails. Spare
    // bits that fill no byte are ignored.
    if (!run_->bytes.empty())
        return fail(CORVANE_ERR_UNCONVERTIBLE);
    // "+-" stands for "+" itself, and "&-" for "&" in the modified form.
    if (run_->isEmpty)
        appendUnit(units, shiftCharacter(form_));
    run_.reset();
    return {};
}

Result<std::string> encodeUtf7(std::string_view text, Utf7Form form, int codePage) {
    std::string_view charset = charsetOfCodePage(codePage);
    if (charset.empty())
        charset = isValidUtf8(text) ? utf8Charset : latin1Charset;
    return convertWhole(Utf7Encoder(form, charset), text);
}

Result<std::string> decodeUtf7(std::string_view text, Utf7Form form, int codePage) {
    if (const std::string_view charset = charsetOfCodePage(codePage); !charset.empty())
        return convertWhole(Utf7Decoder(form, charset), text);
    Result<std::string> latin1 = convertWhole(Utf7Decoder(form, latin1Charset), text);
    // The bytes C3 A9 would be read back as UTF-8, so that text is decoded again to UTF-8. A lone
    // E9 is not valid UTF-8 and stays ISO-8859-1. A failed first attempt also leads to the second,
    // since the text may hold characters outside ISO-8859-1.
    if (latin1.ok() && (isAscii(*latin1) || !isValidUtf8(*latin1)))
        return latin1;
    return convertWhole(Utf7Decoder(form, utf8Charset), text);
}

} // namespace corvane
