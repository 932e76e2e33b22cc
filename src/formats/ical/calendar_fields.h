// Which property goes with which field of the calendar records. The reader and the writer both follow these tables, the
// writer in their order.
#pragma once

#include "formats/ical/calendar.h"

#include <array>
#include <string_view>
#include <variant>

namespace corvane {

enum class FieldKind {
    /// The first line of that name counts.
    Single,
    /// The same, and it is prose, in which "," and ";" need escapes.
    Text,
    /// The same, and its parameters tell of the one whom it names.
    Address,
    /// Every line counts. The values are written on one line.
    List,
    /// Every line counts. Each value is written on a line of its own.
    LineEach
};

template <typename Record>
struct CalendarField {
    std::string_view name;
    std::variant<std::string Record::*, int Record::*, CalendarTime Record::*> member;
    FieldKind kind = FieldKind::Single;
};

inline constexpr CalendarField<CalendarItem> itemFields[] = {
    {"UID", &CalendarItem::uid},
    {"DTSTAMP", &CalendarItem::dtStamp},
    {"DTSTART", &CalendarItem::dtStart},
    {"ATTENDEE", &CalendarItem::attendees, FieldKind::LineEach},
    {"CATEGORIES", &CalendarItem::categories, FieldKind::List},
    {"CLASS", &CalendarItem::classification},
    {"COMPLETED", &CalendarItem::completed},
    {"CREATED", &CalendarItem::created},
    {"DESCRIPTION", &CalendarItem::description, FieldKind::Text},
    {"DURATION", &CalendarItem::duration},
    {"DUE", &CalendarItem::due},
    {"DTEND", &CalendarItem::dtEnd},
    {"LAST-MODIFIED", &CalendarItem::lastModified},
    {"LOCATION", &CalendarItem::location, FieldKind::Text},
    {"ORGANIZER", &CalendarItem::organizer, FieldKind::Address},
    {"PRIORITY", &CalendarItem::priority},
    {"RDATE", &CalendarItem::rDate, FieldKind::List},
    {"EXDATE", &CalendarItem::exDates, FieldKind::LineEach},
    {"EXRULE", &CalendarItem::exRule},
    {"RECURRENCE-ID", &CalendarItem::recurrenceId},
    {"RRULE", &CalendarItem::rRule},
    {"SEQUENCE", &CalendarItem::sequence},
    {"STATUS", &CalendarItem::status},
    {"SUMMARY", &CalendarItem::summary, FieldKind::Text},
    {"TRANSP", &CalendarItem::transp},
    {"URL", &CalendarItem::url},
};

inline constexpr CalendarField<CalendarObject> zoneFields[] = {
    {"TZID", &CalendarObject::tzid},
    {"LAST-MODIFIED", &CalendarObject::lastModified},
    {"TZURL", &CalendarObject::url},
};

inline constexpr CalendarField<ZoneObservance> observanceFields[] = {
    {"DTSTART", &ZoneObservance::start},
    {"RRULE", &ZoneObservance::rule},
    {"TZOFFSETFROM", &ZoneObservance::offsetFrom},
    {"TZOFFSETTO", &ZoneObservance::offsetTo},
    {"TZNAME", &ZoneObservance::name},
};

/// By CalendarItemType.
inline constexpr std::array<std::string_view, 4> itemTypeNames = {"VEVENT", "VTODO", "VJOURNAL", "VFREEBUSY"};
/// By AlarmAction.
inline constexpr std::array<std::string_view, 4> alarmActionNames = {"", "AUDIO", "DISPLAY", "EMAIL"};

} // namespace corvane
