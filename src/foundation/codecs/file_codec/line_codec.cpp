/*
 * Cuts the input into lines for the decoders built on it, and holds back an unfinished line until
 * its end arrives.
 */
#include "foundation/codecs/file_codec/line_codec.h"

#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

namespace corvane {

Status LineCodec::convert(std::string_view& input, bool isLast, std::string& out) {
    constexpr std::size_t maxStretch = 1024;
    // Makes room for a CR LF after a full stretch, so that a line of exactly 1024 bytes still
    // comes whole.
    constexpr std::size_t lookahead = maxStretch + crlf.size();
    while (!input.empty()) {
        const bool hasLineEnd = contains(input.substr(0, lookahead), "\n");
        const bool endsLine = hasLineEnd || input.size() < lookahead;
        if (endsLine && !hasLineEnd && !isLast)
            return {};
        const std::string_view text = endsLine ? takeLine(input) : takeFront(input, maxStretch);
        CORVANE_TRY(convertLine({text, std::exchange(atLineStart_, endsLine), endsLine}, out));
    }
    return isLast ? checkEnd() : Status();
}

} // namespace corvane
