// A calendar with one item, as plain records. Texts are in their iCalendar form (RFC 5545), escapes included, and an
// empty one stands for a property that is not there.
#pragma once

#include "formats/ical/calendar_time.h"
#include "formats/ical/content_line.h"

#include <string>
#include <vector>

namespace corvane {

enum class AlarmAction { None = 0, Audio = 1, Display = 2, Email = 3 };

/// A VALARM. One without an action is not written.
struct CalendarAlarm {
    AlarmAction action = AlarmAction::None;
    CalendarTime trigger{CalendarTime::Type::Duration};
    /// The time between repetitions.
    std::string duration;
    int repeat = 0;
    std::string summary;
    std::string description;
    std::string attendee;
    std::string attachment;
    std::string attachmentType;
};

/// The STANDARD or the DAYLIGHT part of a time zone.
struct ZoneObservance {
    std::string start;
    std::string rule;
    std::string offsetFrom;
    std::string offsetTo;
    std::string name;

    bool operator==(const ZoneObservance&) const = default;
    bool isSet() const { return *this != ZoneObservance(); }
};

/// A VTIMEZONE.
struct CalendarObject {
    std::string tzid;
    std::string lastModified;
    std::string url;
    ZoneObservance standard;
    ZoneObservance daylight;
    /// A zone that was read counts as set, even with nothing in it.
    bool wasRead = false;

    bool operator==(const CalendarObject&) const = default;
    bool isSet() const { return *this != CalendarObject(); }
};

enum class CalendarItemType { Event = 0, Todo = 1, Journal = 2, FreeBusy = 3 };

struct CalendarItem {
    CalendarItemType eventType = CalendarItemType::Event;
    std::string uid;
    std::string dtStamp;
    CalendarTime dtStart;
    /// Joined by commas, like categories, rDate and exDates.
    std::string attendees;
    std::string categories;
    std::string classification;
    std::string completed;
    std::string created;
    std::string description;
    std::string duration;
    CalendarTime due;
    CalendarTime dtEnd;
    std::string lastModified;
    std::string location;
    std::string organizer;
    int priority = 0;
    CalendarTime rDate;
    CalendarTime exDates;
    std::string exRule;
    CalendarTime recurrenceId;
    std::string rRule;
    int sequence = 0;
    std::string status;
    std::string summary;
    std::string transp;
    std::string url;
    std::vector<CalendarAlarm> alarms;
};

struct Calendar {
    std::string productId;
    std::string version;
    CalendarObject timeZone;
    CalendarItem item;
    /// Further properties of the item. They are written, but never read.
    std::vector<ContentLine> customProperties;
    /// The text that all this was read from. Until an edit empties it, it is sent and exported in place of the fields.
    std::string calendarData;
};

} // namespace corvane
