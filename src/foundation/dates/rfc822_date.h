// The dates of mail and news headers (RFC 822 section 5): "Tue, 15 Nov 1994 08:12:31 GMT". The weekday, the seconds and
// the zone may be missing; the year has four digits, and names are case-sensitive.
#pragma once

#include "foundation/status.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

/// Seconds since 1970.
Result<std::int64_t> parseRfc822Date(std::string_view text);

/// A moment in that form, in GMT and without a zero before the day.
std::string formatRfc822Date(std::int64_t secondsSinceEpoch);

/// A date's moment in local time, as "11/15/1994 08:12:31".
Result<std::string> convertRfc822Date(std::string_view text);

} // namespace corvane
