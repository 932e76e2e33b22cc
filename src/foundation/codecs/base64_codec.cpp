#include "foundation/codecs/base64_codec.h"

#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

namespace corvane {

Status Base64Encoder::convert(std::string_view& input, bool isLast, std::string& out) {
    constexpr std::size_t bytesPerLine = lineLength / 4 * 3;
    while (input.size() >= bytesPerLine || (isLast && !input.empty())) {
        if (std::exchange(started_, true) && lines_ == Base64Lines::Broken)
            out += crlf;
        appendBase64(out, takeFront(input, bytesPerLine));
    }
    return {};
}

Status Base64Decoder::convert(std::string_view& input, bool /*isLast*/, std::string& out) {
    while (!input.empty()) {
        joiner_.addBase64(takeFront(input, input.find('=')), out);
        if (skipPrefix(input, "="))
            joiner_ = {};
    }
    return {};
}

} // namespace corvane
