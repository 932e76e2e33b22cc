// Turns the calendar records into iCalendar text. Dates, durations and rules are not checked for form.
#pragma once

#include "formats/ical/calendar.h"
#include "foundation/status.h"

#include <string>

namespace corvane {

/// The text to store on a server: calendarData, or else one built from the fields.
Result<std::string> writeCalendar(const Calendar& calendar);

/// The same with a METHOD, which a text on a server must not have (RFC 4791 section 4.1).
Result<std::string> exportCalendar(const Calendar& calendar);

/// Appends nothing for a zone that is not set.
void writeTimeZoneBlock(std::string& out, const CalendarObject& zone);

} // namespace corvane
