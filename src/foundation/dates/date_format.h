// Dates written by a pattern of letters, and read from the fourteen digits that FTP uses (RFC 3659 section 2.3).
#pragma once

#include "foundation/dates/date_time.h"

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

/// Replaces these runs in the pattern, and copies all others:
///
///     yy yyyy   year             h hh   hour, 1 to 12     s ss   second
///     M MM MMM  month, its name  H HH   hour, 0 to 23     tt     AM or PM
///     d dd      day              m mm   minute
///
/// A doubled letter pads with a zero; "y", "yyy" and "t" count as the next longer run.
std::string formatDate(std::string_view pattern, const DateTime& date);

/// Cuts YYYYMMDDhhmmss into its numbers without judging them; nothing when the text is shorter.
std::optional<DateTime> parseCompactDate(std::string_view text);

} // namespace corvane
