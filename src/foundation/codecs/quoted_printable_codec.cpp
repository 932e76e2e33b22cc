#include "foundation/codecs/quoted_printable_codec.h"

#include "foundation/escapes/hex.h"
#include "foundation/escapes/quoted_printable.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

namespace corvane {
namespace {

/// Without the "=" of a soft line break.
constexpr std::size_t maxColumns = 75;
constexpr std::size_t escapeWidth = 3;

constexpr ByteSet literalBytes = visibleBytes.without("=");
constexpr ByteSet undecodedBytes = ~ByteSet("=\r\n");

/// Mail systems may add blanks to the end of a line, also behind the "=" of a soft line break (RFC 2045 section 6.7).
/// A longer run of them pads no soft break.
constexpr std::size_t maxPadding = 998;

/// The blanks at the front of what follows an "=", up to one more than may pad a soft break.
std::size_t paddingLength(std::string_view afterEqualsSign) {
    return ByteSet(" \t").span(afterEqualsSign.substr(0, maxPadding + 1));
}

/// Takes what follows an "=" off the input. False, with the input as it was, when that is no escape or soft break.
bool takeEscape(std::string_view& input, std::string& out) {
    const std::size_t padding = paddingLength(input);
    if (std::string_view rest = input.substr(padding); padding <= maxPadding && (rest.empty() || takeLineEnd(rest))) {
        input = rest;
        return true;
    }

    // Some senders put a soft break between an "=" and its digits.
    std::string_view digits = input;
    if (skipPrefix(digits, "=") && !takeLineEnd(digits))
        return false;
    const std::optional<char> byte = hexPairValue(digits);
    if (!byte)
        return false;
    out += *byte;
    input = digits.substr(2);
    return true;
}

} // namespace

Status QuotedPrintableEncoder::convert(std::string_view& input, bool isLast, std::string& out) {
    // A blank and the CR LF that would make it the last of its line.
    constexpr std::size_t lookahead = 3;
    while (input.size() >= (isLast ? 1 : lookahead)) {
        makeRoom(1, out);
        if (takeLineEnd(input)) {
            out += crlf;
            column_ = 0;
            continue;
        }

        const char byte = takeFront(input, 1).front();
        const bool endsLine = input.empty() || input.starts_with('\n') || input.starts_with(crlf);
        if (literalBytes.contains(byte) || (isBlank(byte) && !endsLine)) {
            out += byte;
            ++column_;
        } else {
            makeRoom(escapeWidth, out);
            appendQuotedPrintableEscape(out, byte);
            // An escaped blank ends its line. Counting it could put a soft break before that line end.
            column_ += isBlank(byte) ? 0 : escapeWidth;
        }
    }
    return {};
}

void QuotedPrintableEncoder::makeRoom(std::size_t width, std::string& out) {
    if (column_ + width > maxColumns) {
        append(out, {"=", crlf});
        column_ = 0;
    }
}

Status QuotedPrintableDecoder::convert(std::string_view& input, bool isLast, std::string& out) {
    constexpr std::size_t lookahead = std::string_view("==\r\nXX").size();
    for (;;) {
        out += takeFront(input, undecodedBytes.span(input));
        const std::size_t padding = input.starts_with('=') ? paddingLength(input.substr(1)) : 0;
        if (input.size() < (isLast ? 1 : lookahead + padding))
            return {};

        if (takeLineEnd(input)) {
            out += crlf;
        } else if (takeFront(input, 1) == "\r") {
            out += '\r';
        } else if (!takeEscape(input, out)) {
            if (badEscapes_ == BadEscapes::Refuse)
                return fail(CORVANE_ERR_QUOTED_PRINTABLE);
            append(out, {"=", takeFront(input, 1)});
        }
    }
}

} // namespace corvane
