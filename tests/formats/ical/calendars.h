// What the tests of the iCalendar reader and writer share.
#pragma once

#include "formats/ical/calendar_reader.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

#include <stdexcept>

namespace corvane::test {

/// The lines, each ended by CR LF.
inline std::string linesOf(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const std::string_view line : lines)
        append(text, {line, crlf});
    return text;
}

inline std::string eventWith(std::initializer_list<std::string_view> lines) {
    return linesOf({"BEGIN:VCALENDAR", "BEGIN:VEVENT"}) + linesOf(lines) + linesOf({"END:VEVENT", "END:VCALENDAR"});
}

/// The main item and the time zone of a text. Throws when it cannot be parsed.
inline Calendar readCalendar(std::string_view text) {
    const auto document = CalendarDocument::parse(text);
    if (document.failed())
        throw std::runtime_error(document.status().description());
    Calendar calendar;
    calendar.timeZone = readTimeZone(document->calendar()).value_or(CalendarObject());
    calendar.item = readComponent(mainCalendarItem(document->calendar()));
    return calendar;
}

} // namespace corvane::test
