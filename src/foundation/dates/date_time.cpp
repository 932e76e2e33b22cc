#include "foundation/dates/date_time.h"

#include <ctime>

namespace corvane {
namespace {

constexpr int firstTmYear = 1900;

DateTime toDateTime(const std::tm& fields) {
    return {.year = fields.tm_year + firstTmYear,
            .month = fields.tm_mon + 1,
            .day = fields.tm_mday,
            .hour = fields.tm_hour,
            .minute = fields.tm_min,
            .second = fields.tm_sec,
            .weekday = fields.tm_wday};
}

} // namespace

std::int64_t secondsSinceEpoch(const DateTime& utc) {
    std::tm fields{};
    fields.tm_year = utc.year - firstTmYear;
    fields.tm_mon = utc.month - 1;
    fields.tm_mday = utc.day;
    fields.tm_hour = utc.hour;
    fields.tm_min = utc.minute;
    fields.tm_sec = utc.second;
    return timegm(&fields);
}

DateTime localDateTime(std::int64_t secondsSinceEpoch) {
    // On its own, localtime_r would not notice that the host has changed TZ.
    tzset();
    const std::time_t time = secondsSinceEpoch;
    std::tm fields{};
    localtime_r(&time, &fields);
    return toDateTime(fields);
}

DateTime utcDateTime(std::int64_t secondsSinceEpoch) {
    const std::time_t time = secondsSinceEpoch;
    std::tm fields{};
    gmtime_r(&time, &fields);
    return toDateTime(fields);
}

} // namespace corvane
