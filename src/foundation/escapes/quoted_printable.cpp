/*
 * Writes single "=XX" escapes and decodes texts that hold them. decodeQuotedPrintable() does the
 * scanning; the other two decoders add a line end after it or replace underscores before it.
 */
#include "foundation/escapes/quoted_printable.h"

#include "foundation/escapes/hex.h"
#include "foundation/text/line_ends.h"

#include <algorithm>

namespace corvane {

void appendQuotedPrintableEscape(std::string& out, char byte) {
    out += '=';
    appendHex(out, byte, LetterCase::Upper);
}

std::string decodeQuotedPrintable(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '=') {
            decoded += text[at];
        } else if (const std::optional<char> byte = hexPairValue(text.substr(at + 1))) {
            decoded += *byte;
            at += 2;
        } else if (at + 1 < text.size()) {
            // Copies the "=" with the character after it and steps over both, so that a second "="
            // starts no escape: "==41" stays "==41".
            decoded += text.substr(at++, 2);
        }
    }
    return decoded;
}

std::string decodeQuotedPrintableLine(std::string_view line) {
    std::string decoded = decodeQuotedPrintable(line);
    if (!line.ends_with('='))
        decoded += crlf;
    return decoded;
}

std::string decodeQEncoding(std::string_view text) {
    std::string spaced(text);
    // This must come before the decoding, or an underscore written as "=5F" would turn into a
    // blank as well.
    std::replace(spaced.begin(), spaced.end(), '_', ' ');
    return decodeQuotedPrintable(spaced);
}

} // namespace corvane
