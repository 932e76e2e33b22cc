#include "formats/mime/dot_stuffing.h"

#include "foundation/codecs/japanese.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

#include <algorithm>

namespace corvane {

void DotStuffer::append(std::string& out, std::string_view piece, Stuffing stuffing) {
    while (!piece.empty()) {
        // Two searches for one byte each are several times faster than one search for either.
        std::string_view throughLf = takeFront(piece, std::min(piece.find('\n'), piece.size()) + 1);
        while (!throughLf.empty()) {
            const std::size_t lfPosition = throughLf.size() - (throughLf.ends_with('\n') ? 1 : 0);
            appendText(out, takeFront(throughLf, std::min(throughLf.find('\r'), lfPosition)), stuffing);
            if (!throughLf.empty())
                appendLineBreak(out, takeFront(throughLf, 1).front());
        }
    }
}

void DotStuffer::appendText(std::string& out, std::string_view text, Stuffing stuffing) {
    if (text.empty())
        return;
    const bool hasLeadingDot =
        text.front() == '.' && (position_ == Position::LineStart || position_ == Position::AfterCr);
    const bool doubles = hasLeadingDot && stuffing == Stuffing::EveryLeadingDot;
    if (doubles)
        out += '.';
    out += text;
    position_ = hasLeadingDot && !doubles && text.size() == 1 ? Position::AfterSingleDot : Position::InLine;
}

void DotStuffer::appendLineBreak(std::string& out, char lineBreak) {
    if (position_ == Position::AfterSingleDot)
        out += '.';
    if (position_ != Position::AfterCr || lineBreak == '\r')
        out += crlf;
    position_ = lineBreak == '\r' ? Position::AfterCr : Position::LineStart;
}

std::string dotStuffText(std::string_view text) {
    std::string stuffed;
    stuffed.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t dot = 0; (dot = text.find('.', dot)) != std::string_view::npos; ++dot) {
        if (dot != 0 && !isLineBreak(text[dot - 1]))
            continue;
        append(stuffed, {text.substr(copied, dot - copied), "."});
        copied = dot;
    }
    stuffed += text.substr(copied);
    return stuffed;
}

std::string encodeMessageText(std::string_view text, CharsetMode mode) {
    return mode == CharsetMode::Japanese ? dotStuffText(convertShiftJisToIso2022Jp(text)) : dotStuffText(text);
}

} // namespace corvane
