// The readers of short texts stay inside them, escaping can be undone, and lines do not depend on how bytes arrive.
#include "foundation/codecs/japanese.h"
#include "foundation/engine/config_request.h"
#include "foundation/escapes/percent_encoding.h"
#include "foundation/escapes/quoted_printable.h"
#include "foundation/escapes/quoting.h"
#include "foundation/escapes/xml_escape.h"
#include "foundation/text/line_buffer.h"
#include "foundation/text/pair_list.h"
#include "foundation/text/tokenizer.h"
#include "foundation/text/utf8.h"
#include "fuzz/fuzz.h"

using namespace corvane;
using fuzz::require;

namespace {

std::vector<std::string> linesOf(std::string_view stream, std::size_t pieceSize, bool anyLineEnding) {
    LineBuffer buffer(16);
    buffer.setEol("\r\n");
    buffer.setAnyLineEnding(anyLineEnding);
    std::vector<std::string> lines;
    while (!stream.empty()) {
        const std::span<char> space = buffer.writeSpace();
        buffer.commit(takeFront(stream, std::min(pieceSize, space.size())).copy(space.data(), space.size()));
        while (const auto line = buffer.nextLine())
            lines.emplace_back(*line);
        if (buffer.full())
            lines.emplace_back(buffer.takePartialLine());
    }
    return lines;
}

void checkEscapes(std::string_view text) {
    std::string url;
    appendUrlEncoded(url, text, formSafeBytes);
    require(urlDecode(url) == text, "percent-encoding can be undone");

    std::string quoted;
    appendQuoted(quoted, text);
    std::string_view rest = quoted;
    require(takeQuoted(rest) == text && rest.empty(), "quoting can be undone");

    std::string xml;
    std::string unescaped;
    appendXmlEscaped(xml, text, {.keepControls = true});
    appendXmlUnescaped(unescaped, xml);
    require(isValidUtf8(xml) && (unescaped == text || !isValidUtf8(text)), "XML escapes can be undone");
}

} // namespace

CORVANE_FUZZ(input) {
    std::string unescaped;
    appendXmlUnescaped(unescaped, input);
    for (const std::string& decoded : {unescaped, urlDecode(input), decodeBase64(input), decodeQEncoding(input),
                                       decodeIso2022JpBWord(input), decodeIso2022JpQWord(input)})
        require(decoded.size() <= input.size(), "decoding never lengthens a text");
    ConfigRequest::parse(input).valueAsInt64();
    splitPairList(input);

    checkEscapes(input);
    for (const bool anyLineEnding : {false, true})
        require(linesOf(input, 1, anyLineEnding) == linesOf(input, input.size(), anyLineEnding), "pieces do not show");
}
