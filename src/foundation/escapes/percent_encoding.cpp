/*
 * Writes bytes as "%XX" and reads them back. The caller's ByteSet decides which bytes stay, and
 * the two encoders differ only in their treatment of "%".
 */
#include "foundation/escapes/percent_encoding.h"

#include "foundation/escapes/hex.h"

namespace corvane {

void appendUrlEncoded(std::string& out, std::string_view text, const ByteSet& safe) {
    for (const char c : text) {
        if (safe.contains(c)) {
            out += c;
        } else {
            out += '%';
            appendHex(out, c, LetterCase::Upper);
        }
    }
}

void appendUrlEncodedKeepingEscapes(std::string& out, std::string_view text, const ByteSet& safe) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // In "%41%" the first "%" stays and the last becomes "%25". The digits of a kept escape
        // are judged on their own turns, so `safe` must contain them for the escape to survive.
        if (safe.contains(c) || (c == '%' && hexPairValue(text.substr(at + 1)))) {
            out += c;
        } else {
            out += '%';
            appendHex(out, c, LetterCase::Upper);
        }
    }
}

std::string urlDecode(std::string_view text, PlusSign plus) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // A decoded byte is not looked at again, so "%2541" gives "%41", and "%2B" gives a plus
        // sign whatever `plus` says.
        if (const auto escaped = c == '%' ? hexPairValue(text.substr(at + 1)) : std::nullopt) {
            decoded += *escaped;
            at += 2;
        } else {
            decoded += c == '+' && plus == PlusSign::IsBlank ? ' ' : c;
        }
    }
    return decoded;
}

} // namespace corvane
