#include "formats/mime/dot_stuffing.h"

#include "foundation/codecs/japanese.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

namespace corvane {

std::string dotStuffText(std::string_view text) {
    static constexpr ByteSet lineBytes = ~ByteSet(crlf);
    std::string stuffed;
    stuffed.reserve(text.size());
    while (!text.empty()) {
        const std::string_view line = text.substr(0, lineBytes.span(text));
        append(stuffed, {line.starts_with('.') ? "." : "", line});
        text.remove_prefix(line.size());
        if (!text.empty()) {
            stuffed += crlf;
            text.remove_prefix(text.starts_with(crlf) ? crlf.size() : 1);
        }
    }
    return stuffed;
}

std::string encodeMessageText(std::string_view text, CharsetMode mode) {
    return mode == CharsetMode::Japanese ? dotStuffText(convertShiftJisToIso2022Jp(text)) : dotStuffText(text);
}

} // namespace corvane
