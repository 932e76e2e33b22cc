// The scheme with which a URI starts (RFC 3986 section 3.1).
#pragma once

#include "foundation/text/ascii.h"

#include <string_view>

namespace corvane {

/// Takes the scheme and its colon off the text. Empty, with the text as it was, for a relative reference.
inline std::string_view takeScheme(std::string_view& text) {
    static constexpr ByteSet schemeBytes = lettersAndDigits | ByteSet("+-.");
    const std::size_t length = schemeBytes.span(text);
    const bool hasScheme = length != 0 && asciiLetters.contains(text.front()) && text.substr(length).starts_with(':');
    return hasScheme ? takeUntil(text, ':') : std::string_view();
}

} // namespace corvane
