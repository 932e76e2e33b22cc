// A date and a time of day as they are written, and their conversion to and from a point in time.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace corvane {

inline constexpr std::array<std::string_view, 12> monthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct DateTime {
    int year = 0;
    /// From 1.
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    /// From 0 for Sunday. Known only in a date that was made from a point in time.
    int weekday = 0;
};

/// Seconds since 1970 of a date in UTC. A field beyond its range carries into the next.
std::int64_t secondsSinceEpoch(const DateTime& utc);

/// That moment in the time zone of the process.
DateTime localDateTime(std::int64_t secondsSinceEpoch);
DateTime utcDateTime(std::int64_t secondsSinceEpoch);

} // namespace corvane
