// A calendar with one item, as plain records. Texts are in their iCalendar form (RFC 5545), escapes included, and an
// empty one stands for a property that is not there.
#pragma once

#include "formats/ical/calendar_time.h"
#include "formats/ical/content_line.h"

#include <optional>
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

/// A further property of the item: one that the host adds, or one of the item read that no field holds.
struct CustomProperty : ContentLine {
    /// Where the line stands in the text read; none for one of the host's.
    std::optional<std::size_t> origin;

    bool operator==(const CustomProperty&) const = default;
};

/// What a text held when it was read, against which the fields tell what the host has changed since.
struct ReadCalendar {
    /// Which of the text's events, to-dos, journal entries and free/busy answers the item is.
    std::size_t itemIndex = 0;
    CalendarItem item;
    CalendarObject timeZone;
    std::vector<CustomProperty> customProperties;
};

struct Calendar {
    std::string productId;
    std::string version;
    CalendarObject timeZone;
    CalendarItem item;
    std::vector<CustomProperty> customProperties;
    /// The text that all this was read from, or empty for an object built from nothing. It is sent and exported with
    /// the changes of the fields since, and nothing else changed.
    std::string calendarData;
    ReadCalendar asRead;

    /// The fields of an item read, and its properties that no field holds in place of those of the last one read.
    /// The host's custom properties stay.
    void takeItem(CalendarItem read, std::vector<CustomProperty> unmodelled) {
        item = std::move(read);
        std::erase_if(customProperties, [](const CustomProperty& property) { return property.origin.has_value(); });
        customProperties.insert(customProperties.end(), unmodelled.begin(), unmodelled.end());
    }
    /// Keeps the text that the fields hold now, their item being the one at that index.
    void keepText(std::string text, std::size_t itemIndex) {
        calendarData = std::move(text);
        asRead = {itemIndex, item, timeZone, customProperties};
    }
};

} // namespace corvane
