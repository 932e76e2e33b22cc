#include "foundation/dates/rfc822_date.h"

#include "foundation/dates/date_format.h"
#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr ByteSet separators(" ,:");
constexpr ByteSet tokenBytes = ~separators;
constexpr std::array<std::string_view, 7> weekdayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

struct NamedZone {
    std::string_view name;
    int hours;
};

constexpr NamedZone namedZones[] = {
    {"", 0},     {"UT", 0},   {"UTC", 0},  {"GMT", 0},  {"EDT", -4}, {"EST", -5},
    {"CDT", -5}, {"CST", -6}, {"MDT", -6}, {"MST", -7}, {"PDT", -7}, {"PST", -8},
};

/// From -12 to +12 hours, with the signs that RFC 822 gives them, although the military's own are the opposite.
constexpr std::string_view militaryZones = "MLKIHGFEDCBAZNOPQRSTUVWXY";
constexpr int firstMilitaryHours = -12;
/// As hhmm.
constexpr int largestZone = 1400;
constexpr int minutesPerHour = 60;
constexpr int leapSecond = 60;

std::string_view takeToken(std::string_view& text) {
    text.remove_prefix(separators.span(text));
    return takeFront(text, tokenBytes.span(text));
}

std::string_view peekToken(std::string_view text) {
    return takeToken(text);
}

std::optional<int> numberIn(std::string_view token, int least, int most) {
    skipPrefix(token, "+");
    const std::optional<std::int64_t> number = parseCount(token);
    if (!number || *number < least || *number > most)
        return std::nullopt;
    return static_cast<int>(*number);
}

std::optional<int> monthNumber(std::string_view name) {
    const auto* found = std::find(monthNames.begin(), monthNames.end(), name);
    return found == monthNames.end() ? std::nullopt : std::optional<int>(found - monthNames.begin() + 1);
}

std::optional<int> takeSeconds(std::string_view& text) {
    // Without its colon, a number is still told from a zone by its length.
    const std::string_view next = peekToken(text);
    const bool present = text.starts_with(':') || (next.size() <= 2 && parseCount(next));
    return present ? numberIn(takeToken(text), 0, leapSecond) : 0;
}

/// Takes all that stands before the zone.
std::optional<DateTime> takeDateTime(std::string_view& text) {
    if (std::find(weekdayNames.begin(), weekdayNames.end(), peekToken(text)) != weekdayNames.end())
        takeToken(text);
    const std::optional<int> day = numberIn(takeToken(text), 1, 31);
    const std::optional<int> month = monthNumber(takeToken(text));
    const std::string_view yearText = takeToken(text);
    const std::optional<int> year = numberIn(yearText, 1900, 9999);
    const std::optional<int> hour = numberIn(takeToken(text), 0, 24);
    const std::optional<int> minute = numberIn(takeToken(text), 0, 59);
    const std::optional<int> second = takeSeconds(text);
    if (!day || !month || !year || yearText.size() != 4 || !hour || !minute || !second)
        return std::nullopt;
    return DateTime{*year, *month, *day, *hour, *minute, *second};
}

/// "+hhmm", "-hhmm" or "hhmm", in minutes.
std::optional<int> parseNumericZone(std::string_view zone) {
    const bool behind = skipPrefix(zone, "-");
    if (!behind)
        skipPrefix(zone, "+");
    const std::optional<std::int64_t> digits = parseCount(zone);
    if (zone.size() != 4 || !digits || *digits > largestZone)
        return std::nullopt;
    const int minutes = leadingInt(zone.substr(0, 2)) * minutesPerHour + leadingInt(zone.substr(2));
    return behind ? -minutes : minutes;
}

/// How many minutes the zone is ahead of UTC.
std::optional<int> parseZone(std::string_view zone) {
    for (const auto& [name, hours] : namedZones) {
        if (zone == name)
            return hours * minutesPerHour;
    }
    if (zone.size() == 1 && contains(militaryZones, zone))
        return (firstMilitaryHours + static_cast<int>(militaryZones.find(zone))) * minutesPerHour;
    return parseNumericZone(zone);
}

} // namespace

Result<std::int64_t> parseRfc822Date(std::string_view text) {
    std::optional<DateTime> date = takeDateTime(text);
    if (!date)
        return fail(CORVANE_ERR_INVALID_DATE, "Input date is not RFC822 compliant.");
    const std::optional<int> zoneMinutes = parseZone(takeToken(text));
    if (!zoneMinutes)
        return fail(CORVANE_ERR_INVALID_DATE, "Invalid offset or timezone abbreviation.");
    date->minute -= *zoneMinutes;
    return secondsSinceEpoch(*date);
}

std::string formatRfc822Date(std::int64_t secondsSinceEpoch) {
    const DateTime utc = utcDateTime(secondsSinceEpoch);
    return concat({weekdayNames[utc.weekday], ", ", formatDate("d MMM yyyy HH:mm:ss", utc), " GMT"});
}

Result<std::string> convertRfc822Date(std::string_view text) {
    const Result<std::int64_t> time = parseRfc822Date(text);
    CORVANE_TRY(time);
    return formatDate("MM/dd/yyyy HH:mm:ss", localDateTime(*time));
}

} // namespace corvane
