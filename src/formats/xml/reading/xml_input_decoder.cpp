/*
 * Decodes the input piece by piece, so a UTF-16 unit, a surrogate pair or a byte-order mark may be
 * split between calls: the incomplete part waits in a member for the next piece. Text that has to
 * change is rebuilt in buffer_. Until pastLead_ is set, the result also passes through
 * withoutLeadingMark().
 */
#include "formats/xml/reading/xml_input_decoder.h"

#include "foundation/text/utf8.h"

#include <climits>
#include <utility>

namespace corvane {
namespace {

constexpr char32_t swappedByteOrderMark = 0xFFFE;
constexpr char32_t replacementCharacter = 0xFFFD;

} // namespace

std::string_view XmlInputDecoder::decode(std::string_view bytes, XmlEncoding encoding) {
    const std::string_view text =
        isUtf16(encoding) ? fromUtf16(bytes, encoding == XmlEncoding::Utf16BigEndian) : withoutNulBytes(bytes);
    return pastLead_ ? text : withoutLeadingMark(text);
}

std::string_view XmlInputDecoder::finish() {
    return std::exchange(pastLead_, true) ? std::string_view() : lead_;
}

std::string_view XmlInputDecoder::fromUtf16(std::string_view bytes, bool bigEndian) {
    buffer_.clear();
    for (const unsigned char byte : bytes) {
        const std::optional<unsigned char> first = std::exchange(firstByte_, std::nullopt);
        if (first)
            appendUnit(bigEndian != swapped_ ? *first << CHAR_BIT | byte : byte << CHAR_BIT | *first);
        else
            firstByte_ = byte;
    }
    return buffer_;
}

void XmlInputDecoder::appendUnit(char32_t unit) {
    // Only the first unit is checked: FE FF read as little-endian gives 0xFFFE, so the mark is
    // dropped and later byte pairs are joined the other way round.
    if (!std::exchange(pastFirstUnit_, true) && unit == swappedByteOrderMark) {
        swapped_ = true;
        return;
    }
    if (const char32_t high = std::exchange(highSurrogate_, 0)) {
        if (isLowSurrogate(unit))
            return appendUtf8(buffer_, joinSurrogates(high, unit));
        // The unit that failed to complete the pair is still handled below.
        appendUtf8(buffer_, replacementCharacter);
    }
    if (isHighSurrogate(unit))
        highSurrogate_ = unit;
    else if (unit != 0)
        appendUtf8(buffer_, isLowSurrogate(unit) ? replacementCharacter : unit);
}

std::string_view XmlInputDecoder::withoutNulBytes(std::string_view text) {
    if (text.find('\0') == std::string_view::npos)
        return text;
    buffer_ = text;
    std::erase(buffer_, '\0');
    return buffer_;
}

std::string_view XmlInputDecoder::withoutLeadingMark(std::string_view text) {
    // A mark split into EF and BB BF 3C is joined in lead_, and only 3C goes out; a short piece
    // that cannot begin a mark is returned at once.
    if (!lead_.empty() || text.size() < utf8ByteOrderMark.size()) {
        lead_ += text;
        text = lead_;
        if (text.size() < utf8ByteOrderMark.size() && utf8ByteOrderMark.starts_with(text))
            return {};
    }
    pastLead_ = true;
    return withoutByteOrderMark(text);
}

} // namespace corvane
