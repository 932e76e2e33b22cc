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

/// Takes what follows an "=" off the input. False, with the input as it was, when that is no escape or soft break.
bool takeEscape(std::string_view& input, std::string& out) {
    if (input.empty() || takeLineEnd(input))
        return true;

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
        if (input.size() < (isLast ? 1 : lookahead))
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
