#include "foundation/dates/date_time.h"

#include <ctime>

namespace corvane {
namespace {

constexpr int firstTmYear = 1900;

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
    return {
        fields.tm_year + firstTmYear, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec};
}

} // namespace corvane
