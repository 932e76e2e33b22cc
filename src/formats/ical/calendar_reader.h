// Fills the calendar records from parsed iCalendar text. What is missing reads as empty or 0.
#pragma once

#include "formats/ical/calendar.h"
#include "formats/ical/calendar_component.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvane {

/// The events, to-dos, journal entries and free/busy answers of a VCALENDAR, in the order of the text.
std::vector<CalendarComponent> calendarItems(const CalendarComponent& calendar);
/// The one that an import takes: the first event, or else the first to-do, and so on.
CalendarComponent mainCalendarItem(const CalendarComponent& calendar);
/// The one of several that a host edits: the last without a RECURRENCE-ID, which is a whole series or an item of its
/// own rather than one changed instance of a series; or else the last.
std::size_t editedItemIndex(std::span<const CalendarComponent> items);

CalendarItem readComponent(const CalendarComponent& item);
/// The properties of the item that no field holds, in their order.
std::vector<CustomProperty> readUnmodelledProperties(const CalendarComponent& item);

/// The first time zone of a VCALENDAR, with its first STANDARD and first DAYLIGHT part.
std::optional<CalendarObject> readTimeZone(const CalendarComponent& calendar);

struct FreeBusyLine {
    std::string type;
    std::string periods;
};

std::vector<FreeBusyLine> readFreeBusy(const CalendarComponent& item);

} // namespace corvane
