// Text as hosts hold it: single bytes, or Shift_JIS in the Japanese mode.
#pragma once

#include "foundation/codecs/japanese.h"
#include "foundation/text/charset_mode.h"

#include <string_view>

namespace corvane {

/// How many bytes at the start of a text, which is not empty, belong together.
inline std::size_t characterLength(std::string_view text, CharsetMode mode) {
    return mode != CharsetMode::Plain && text.size() > 1 && isShiftJisLead(text.front()) ? 2 : 1;
}

} // namespace corvane
