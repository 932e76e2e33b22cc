/*
 * Converts text piece by piece as it streams through. Where a piece may end inside a sequence, the
 * codec leaves that tail in `input` to be completed, while the hex decoder keeps a lone digit in a
 * field instead. On the last piece nothing is held back.
 */
#include "foundation/codecs/file_codec/text_codecs.h"

#include "foundation/escapes/hex.h"
#include "foundation/escapes/percent_encoding.h"
#include "foundation/escapes/xml_escape.h"
#include "foundation/text/line_ends.h"

#include <algorithm>

namespace corvane {
namespace {

/// Takes the input but for a sequence that the next piece may complete: one that starts with one of `openers` and has
/// not reached `maxLength` yet.
std::string_view takeDecided(std::string_view& input, bool isLast, const ByteSet& openers, std::size_t maxLength) {
    // Looks at the last `maxLength` - 1 bytes, from the end backwards. With "%" and 3, "ab%4"
    // yields "ab" and keeps "%4", while "a%41" is taken whole.
    for (std::size_t held = 1; !isLast && held < maxLength && held <= input.size(); ++held)
        if (openers.contains(input[input.size() - held]))
            return takeFront(input, input.size() - held);
    return std::exchange(input, {});
}

} // namespace

Status LineEndReplacer::convert(std::string_view& input, bool isLast, std::string& out) {
    static constexpr ByteSet carriageReturn("\r");
    // A CR at the very end waits, as the next piece may start with its LF.
    std::string_view text = takeDecided(input, isLast, carriageReturn, crlf.size());
    while (contains(text, "\n"))
        append(out, {takeLine(text), lineEnd_});
    out += text;
    return {};
}

Status UrlEncoder::convert(std::string_view& input, bool /*isLast*/, std::string& out) {
    appendUrlEncoded(out, std::exchange(input, {}), formSafeBytes);
    return {};
}

Status UrlDecoder::convert(std::string_view& input, bool isLast, std::string& out) {
    constexpr std::size_t escapeLength = 3;
    static constexpr ByteSet percent("%");
    out += urlDecode(takeDecided(input, isLast, percent, escapeLength));
    return {};
}

Status HexEncoder::convert(std::string_view& input, bool /*isLast*/, std::string& out) {
    out += encodeHex(std::exchange(input, {}));
    return {};
}

Status HexDecoder::convert(std::string_view& input, bool /*isLast*/, std::string& out) {
    for (const char c : std::exchange(input, {})) {
        const std::optional<unsigned> digit = hexDigitValue(c);
        // A line feed clears a digit that has no partner, and other bytes do not: "4 1" gives 'A',
        // but "4\n1" gives nothing.
        if (digit && highDigit_)
            out += static_cast<char>(*std::exchange(highDigit_, std::nullopt) << 4 | *digit);
        else if (digit || c == '\n')
            highDigit_ = digit;
    }
    return {};
}

Status EntityEncoder::convert(std::string_view& input, bool isLast, std::string& out) {
    constexpr std::size_t maxUtf8Length = 4;
    static constexpr ByteSet utf8Leads = ByteSet::range(0xC0, 0xFF);
    // A lead byte among the last three is held back even if its character is complete, which only
    // delays it.
    appendXmlEscaped(out, takeDecided(input, isLast, utf8Leads, maxUtf8Length),
                     {.carriageReturn = false, .keepControls = true});
    return {};
}

Status EntityDecoder::convert(std::string_view& input, bool isLast, std::string& out) {
    // Zeros could make a reference as long as the input. One that is longer than this stays as written.
    constexpr std::size_t maxReferenceLength = 32;
    for (;;) {
        out += takeFront(input, input.find('&'));
        // From here `input` is empty or starts with "&". A short rest waits for more bytes unless
        // this is the last piece.
        if (input.size() < (isLast ? 1 : maxReferenceLength))
            return {};
        // Stops before the next "&", which may open a reference of its own: "&amp&lt;" is taken as
        // "&amp" and then "&lt;".
        const std::size_t length = std::min(input.find('&', 1), maxReferenceLength);
        appendXmlUnescaped(out, takeFront(input, length), EntityCase::Any);
    }
}

} // namespace corvane
