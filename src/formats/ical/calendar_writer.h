// Turns the calendar records into iCalendar text. Dates, durations and rules are not checked for form.
#pragma once

#include "formats/ical/calendar.h"
#include "formats/ical/calendar_fields.h"
#include "foundation/status.h"

#include <span>
#include <string>
#include <vector>

namespace corvane {

/// The text to store on a server: the one built from the fields, or calendarData with the changes of the fields.
Result<std::string> writeCalendar(const Calendar& calendar);

/// The same with a METHOD, which a text on a server must not have (RFC 4791 section 4.1).
Result<std::string> exportCalendar(const Calendar& calendar);

/// Appends nothing for a zone that is not set.
void writeTimeZoneBlock(std::string& out, const CalendarObject& zone);

// The pieces of the text, which the writing of an edited text shares.

/// The lines of a field; none for an empty one.
std::vector<ContentLine> fieldLines(std::string_view name, FieldKind kind, std::string_view value,
                                    std::string_view parameters = {});
std::vector<ContentLine> fieldLines(std::string_view name, FieldKind kind, int number,
                                    std::string_view parameters = {});
/// A local date-time without a zone is put in the one of that TZID.
std::vector<ContentLine> fieldLines(std::string_view name, FieldKind kind, const CalendarTime& time,
                                    std::string_view tzid = {});
void appendContentLines(std::string& out, std::span<const ContentLine> lines);

/// Fails for an alarm that cannot be written.
Status checkAlarm(const CalendarAlarm& alarm);
/// Appends nothing for one without an action.
Status writeAlarm(std::string& out, const CalendarAlarm& alarm);
/// The STANDARD or DAYLIGHT block; nothing for one that is not set.
void writeObservance(std::string& out, std::string_view name, const ZoneObservance& observance);

} // namespace corvane
