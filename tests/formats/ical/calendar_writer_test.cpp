/*
 * Checks the iCalendar writer in three ways: by writing back what the reader read, by letting
 * Python's icalendar module decode the output, and by looking for exact lines in it. A Calendar is
 * either filled in by hand or comes from readCalendar; in the second case its dates also carry the
 * parameters they were read with, which the writer adapts when a date is changed. The remaining
 * tests cover folding, line breaks inside values, refusals, and the METHOD line that only an
 * export adds.
 */
#include "formats/ical/calendars.h"

#include "formats/ical/calendar_writer.h"
#include "foundation/text/ascii.h"
#include "foundation/text/utf8.h"
#include "support/process.h"
#include "support/status.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::HasSubstr;

// A failure turns into its description, so a comparison prints the reason instead of reading the
// value of a failed result.
std::string textOf(const Result<std::string>& result) {
    return result.ok() ? *result : result.status().description();
}

/// What Python finds in a calendar: each component with its properties, their parameters and their decoded values.
std::string readByPython(const Calendar& calendar) {
    // The script stops on any component that icalendar read with errors. Strings are shown through
    // repr, which keeps a line break visible as \n on one line; dates and durations are shown by
    // their dt, and other values in their iCalendar form. Properties that repeat get a line each.
    return python(R"(
import sys, icalendar
for component in icalendar.Calendar.from_ical(sys.stdin.buffer.read()).walk():
    assert not component.errors, component.errors
    print(component.name)
    for name, values in component.items():
        for value in values if isinstance(values, list) else [values]:
            shown = repr(str(value)) if isinstance(value, str) else getattr(value, 'dt', None) or value.to_ical()
            shown = shown.decode() if isinstance(shown, bytes) else shown
            print('', name, *(f'{key}={text}' for key, text in value.params.items()), shown)
)",
                  textOf(writeCalendar(calendar)));
}

// All the fields are filled whatever the action, so that the tests show which of them the writer
// leaves out for each action. The blanks around the attachment type must be gone in the output.
CalendarAlarm alarmWith(AlarmAction action) {
    CalendarAlarm alarm;
    alarm.action = action;
    alarm.trigger.set("-PT15M");
    alarm.summary = "Soon";
    alarm.description = "Get up, go";
    alarm.attendee = "mailto:ann@example.org";
    alarm.attachment = "https://example.org/bell";
    alarm.attachmentType = " audio/basic ";
    return alarm;
}

TEST(CalendarWriter, WritesEveryPropertyInItsPlace) {
    // The text lists the properties in the order in which the writer puts them, since the result
    // has to match byte for byte.
    const std::string zone =
        linesOf({"BEGIN:VTIMEZONE", "TZID:Paris", "LAST-MODIFIED:20200101T000000Z", "TZURL:https://example.org/paris",
                 "BEGIN:STANDARD", "DTSTART:19701025T030000", "RRULE:FREQ=YEARLY;BYMONTH=10", "TZOFFSETFROM:+0200",
                 "TZOFFSETTO:+0100", "TZNAME:CET", "END:STANDARD", "BEGIN:DAYLIGHT", "TZNAME:CEST", "END:DAYLIGHT",
                 "END:VTIMEZONE"});
    // There is no PRODID or VERSION line, because readCalendar fills in only the zone and the
    // item, and the writer adds neither for an empty field. Parameter values with a colon or
    // semicolon must get their quotes back. The reader joins the two RDATE and the two EXDATE
    // lines into one value each, yet every line has to return with its own parameters.
    const std::string text = "BEGIN:VCALENDAR\r\n" + zone +
                             linesOf({"BEGIN:VEVENT",
                                      "UID:1",
                                      "DTSTAMP:20240101T000001Z",
                                      R"(DTSTART;TZID="(UTC+01:00) Paris":20240101T100000)",
                                      "ATTENDEE:mailto:ann@example.org",
                                      "ATTENDEE:mailto:bob@example.org",
                                      "CATEGORIES:work,travel",
                                      "CLASS:PRIVATE",
                                      "COMPLETED:20240101T000002Z",
                                      "CREATED:20240101T000003Z",
                                      R"(DESCRIPTION:a\, b\; c\n\\)",
                                      "DURATION:PT1H",
                                      "DUE;VALUE=DATE:20240102",
                                      "DTEND;VALUE=DATE:20240103",
                                      "LAST-MODIFIED:20240101T000004Z",
                                      "LOCATION:Café",
                                      "ORGANIZER:mailto:cy@example.org",
                                      "PRIORITY:1",
                                      "RDATE;VALUE=DATE:20240104,20240105",
                                      "RDATE;VALUE=PERIOD:20240106T100000Z/PT1H",
                                      "EXDATE;TZID=Paris:20240107T100000",
                                      "EXDATE:20240108T090000Z",
                                      "EXRULE:FREQ=MONTHLY",
                                      "RECURRENCE-ID;RANGE=THISANDFUTURE:20240109T090000Z",
                                      "RRULE:FREQ=WEEKLY;BYDAY=MO,TU",
                                      "SEQUENCE:2",
                                      "STATUS:CONFIRMED",
                                      "SUMMARY:Review",
                                      "TRANSP:OPAQUE",
                                      "URL:https://example.org/1",
                                      "BEGIN:VALARM",
                                      "TRIGGER;RELATED=END:-PT5M",
                                      "DURATION:PT1M",
                                      "REPEAT:3",
                                      "ACTION:AUDIO",
                                      R"(ATTACH;FMTTYPE="audio/ogg;codecs=opus":https://example.org/bell)",
                                      "END:VALARM",
                                      "END:VEVENT",
                                      "END:VCALENDAR"});
    EXPECT_EQ(textOf(writeCalendar(readCalendar(text))), text);
}

TEST(CalendarWriter, PythonReadsTheValuesThatWereSet) {
    Calendar calendar;
    calendar.productId = "-//Test//EN";
    calendar.version = "2.0";
    calendar.timeZone.tzid = "Test/Zone";
    calendar.timeZone.standard = {"19701025T030000", "", "+0200", "+0100", "CET"};
    calendar.item.dtStart.set("20240229");
    // Empty entries and blanks around the addresses are dropped, so this list gives two ATTENDEE
    // lines.
    calendar.item.attendees = "mailto:a@x,, mailto:b@x ,";
    // The semicolon is bare and the comma already escaped. Python decodes both to plain
    // characters, so the existing backslash was not escaped a second time.
    calendar.item.summary = R"(Café; tea\, cake)";
    // Four alarms go in and three come out: the one with the action None is not written.
    for (const auto action : {AlarmAction::None, AlarmAction::Audio, AlarmAction::Display, AlarmAction::Email})
        calendar.item.alarms.push_back(alarmWith(action));
    // X-EMPTY has no value and does not appear in the output.
    calendar.customProperties = {{"X-ROOM", "X-FLOOR=2", "12"}, {"X-EMPTY", "", ""}};

    // A number that names no type is written as an event rather than refused.
    const std::pair<CalendarItemType, std::string> types[] = {{CalendarItemType::Event, "VEVENT"},
                                                              {CalendarItemType::Todo, "VTODO"},
                                                              {CalendarItemType::Journal, "VJOURNAL"},
                                                              {CalendarItemType{-1}, "VEVENT"}};
    for (const auto& [type, name] : types) {
        calendar.item.eventType = type;
        // PRIORITY and SEQUENCE appear as 0 although they were never set, while the zone's empty
        // rule gives no RRULE line. Python prints minus 15 minutes as -1 day, 23:45:00. An audio
        // alarm carries just its attachment, a display alarm just its description, and an email
        // alarm all of the fields.
        EXPECT_EQ(readByPython(calendar), R"(VCALENDAR
 PRODID '-//Test//EN'
 VERSION '2.0'
VTIMEZONE
 TZID 'Test/Zone'
STANDARD
 DTSTART 1970-10-25 03:00:00
 TZOFFSETFROM +0200
 TZOFFSETTO +0100
 TZNAME 'CET'
)" + name + R"(
 DTSTART VALUE=DATE 2024-02-29
 ATTENDEE 'mailto:a@x'
 ATTENDEE 'mailto:b@x'
 PRIORITY 0
 SEQUENCE 0
 SUMMARY 'Café; tea, cake'
 X-ROOM X-FLOOR=2 '12'
VALARM
 TRIGGER -1 day, 23:45:00
 ACTION 'AUDIO'
 ATTACH FMTTYPE=audio/basic 'https://example.org/bell'
VALARM
 TRIGGER -1 day, 23:45:00
 ACTION 'DISPLAY'
 DESCRIPTION 'Get up, go'
VALARM
 TRIGGER -1 day, 23:45:00
 ACTION 'EMAIL'
 SUMMARY 'Soon'
 DESCRIPTION 'Get up, go'
 ATTENDEE 'mailto:ann@example.org'
 ATTACH FMTTYPE=audio/basic 'https://example.org/bell'
)");
    }
}

TEST(CalendarWriter, NoLineBreakStartsAProperty) {
    Calendar calendar;
    // CR LF, LF and CR each become one escaped \n. Written raw, the second line would close the
    // event early.
    calendar.item.description = "one\r\nEND:VEVENT\ntwo\rthree";
    // A name and its parameters cannot hold an escaped break, so there the breaks are removed,
    // giving X-A and X-B=cd. In the value the break is escaped, so UID:f does not become a
    // property.
    calendar.customProperties = {{" X-\r\nA", "X-B=c\nd", "e\nUID:f"}};
    EXPECT_EQ(readByPython(calendar), R"(VCALENDAR
VEVENT
 DESCRIPTION 'one\nEND:VEVENT\ntwo\nthree'
 PRIORITY 0
 SEQUENCE 0
 X-A X-B=cd 'e\nUID:f'
)");
}

TEST(CalendarWriter, FoldsLongLinesBetweenCharacters) {
    Calendar calendar;
    calendar.item.summary = "x" + std::string(20, 'y');
    // Sixty times three bytes make 180, too long for one line, so the description has to be
    // folded.
    for (int i = 0; i < 60; ++i)
        calendar.item.description += "\xC3\xA9-";
    const std::string text = textOf(writeCalendar(calendar));
    // Each line is tested as it stands, before unfolding: at most 75 bytes and its CR, and valid
    // UTF-8 by itself, which a fold between the two bytes of é would break.
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view line = takeUntil(rest, '\n');
        EXPECT_LE(line.size(), 76u) << line; // with its CR
        EXPECT_TRUE(isValidUtf8(line)) << line;
    }
    std::string description;
    for (int i = 0; i < 60; ++i)
        description += "\xC3\xA9-";
    // Once Python has joined the lines, the text must be back without an added or lost character.
    EXPECT_THAT(readByPython(calendar), HasSubstr(" DESCRIPTION '" + description + "'"));
    EXPECT_THAT(readByPython(calendar), HasSubstr(" SUMMARY 'xyyyyyyyyyyyyyyyyyyyy'"));
}

TEST(CalendarWriter, AZonedEventStaysInItsZoneWhenMoved) {
    Calendar calendar = readCalendar(eventWith({"DTSTART;TZID=Europe/Paris:20240101T100000"}));
    // Setting a new time replaces the value alone; the zone read with the old one stays. Python's
    // offset of +02:00 proves it, being the summer time of Paris.
    calendar.item.dtStart.set("20240701T110000");
    EXPECT_THAT(readByPython(calendar), HasSubstr("DTSTART TZID=Europe/Paris 2024-07-01 11:00:00+02:00"));
}

TEST(CalendarWriter, AnEditedDateGetsTheParametersOfItsForm) {
    // Each case reads a line, sets the field that the member pointer selects, and names the line
    // expected in its place.
    const struct {
        std::string_view read;
        CalendarTime CalendarItem::*field;
        std::string_view set, written;
    } cases[] = {
        {"DTEND;TZID=P:20240101T100000", &CalendarItem::dtEnd, "20240102T100000Z", "DTEND:20240102T100000Z"},
        {"DTEND;TZID=P:20240101T100000", &CalendarItem::dtEnd, "20240102", "DTEND;VALUE=DATE:20240102"},
        {"DUE;VALUE=DATE:20240101", &CalendarItem::due, "20240102T100000", "DUE:20240102T100000"},
        {"RDATE;TZID=P:20240101T100000", &CalendarItem::rDate, "20240102T100000/PT1H",
         "RDATE;VALUE=PERIOD;TZID=P:20240102T100000/PT1H"},
        {"EXDATE;TZID=P:20240101T100000\nEXDATE;TZID=Q:20240102T100000", &CalendarItem::exDates,
         "20240102T100000,20240103T100000", "EXDATE;TZID=Q:20240102T100000\r\nEXDATE;TZID=P:20240103T100000"},
    };
    for (const auto& [read, field, set, written] : cases) {
        Calendar calendar = readCalendar(eventWith({read}));
        (calendar.item.*field).set(set);
        // The line ends on both sides make the match cover whole lines, so an extra parameter or
        // value cannot pass unnoticed.
        EXPECT_THAT(textOf(writeCalendar(calendar)), HasSubstr(concat({crlf, written, crlf})));
    }

    Calendar calendar =
        readCalendar(eventWith({"BEGIN:VALARM", "ACTION:AUDIO", "TRIGGER;RELATED=END:PT0S", "END:VALARM"}));
    // RELATED holds for a duration, so it survives the change to another one, but it is dropped
    // once the trigger becomes a fixed time.
    calendar.item.alarms[0].trigger.set("-PT5M");
    EXPECT_THAT(textOf(writeCalendar(calendar)), HasSubstr("TRIGGER;RELATED=END:-PT5M"));
    calendar.item.alarms[0].trigger.set("20240101T090000Z");
    EXPECT_THAT(textOf(writeCalendar(calendar)), HasSubstr("TRIGGER;VALUE=DATE-TIME:20240101T090000Z"));
}

TEST(CalendarWriter, DoesNotRepeatHugeParametersForEachValue) {
    // The line has about 26,000 bytes: 10,000 for the zone and 16 for each of 1000 dates.
    // Repeating the zone for each date would give over ten million, far beyond the bound of twice
    // the input.
    std::string line = "EXDATE;TZID=" + std::string(10'000, 'z') + ":";
    for (int i = 0; i < 1000; ++i)
        line += "20240101T100000,";
    EXPECT_LT(textOf(writeCalendar(readCalendar(eventWith({line})))).size(), 2 * line.size());
}

TEST(CalendarWriter, RefusesWhatCannotBeStored) {
    // Each edit starts from a calendar with one display alarm that has a trigger and neither
    // repeat nor duration, so the edit alone accounts for the refusal.
    const auto outcomeAfter = [](const auto& edit) {
        Calendar calendar;
        calendar.item.alarms = {alarmWith(AlarmAction::Display)};
        edit(calendar.item);
        return outcomeOf(writeCalendar(calendar));
    };
    const Outcome unpaired{703, "AlarmDuration and AlarmRepeat must both have a value, or both be 0."};
    EXPECT_EQ(outcomeAfter([](CalendarItem& item) { item.alarms[0].repeat = 1; }), unpaired);
    EXPECT_EQ(outcomeAfter([](CalendarItem& item) { item.alarms[0].duration = "PT1M"; }), unpaired);
    EXPECT_EQ(outcomeAfter([](CalendarItem& item) { item.alarms[0].trigger.set(""); }),
              (Outcome{702, "An AlarmTrigger is required for each alarm."}));
    // Unlike an unknown item type, which is written as an event, an unknown alarm action is
    // refused.
    EXPECT_EQ(outcomeAfter([](CalendarItem& item) { item.alarms[0].action = AlarmAction{4}; }),
              (Outcome{222, "Invalid enumeration."}));
    // Free/busy items can be read but not written.
    EXPECT_EQ(outcomeAfter([](CalendarItem& item) { item.eventType = CalendarItemType::FreeBusy; }),
              (Outcome{222, "You cannot Put VFREEBUSY events."}));
}

TEST(CalendarWriter, OnlyAnExportHasAMethod) {
    Calendar calendar;
    calendar.version = "2.0";
    // METHOD comes after the calendar's own properties and ahead of its first component.
    EXPECT_THAT(textOf(exportCalendar(calendar)), HasSubstr("VERSION:2.0\r\nMETHOD:REQUEST\r\nBEGIN:VEVENT"));

    // Neither METHOD here is a property: the first is part of a value, and the second, after a
    // blank, continues the folded line above it. The export must therefore still add its own,
    // right after BEGIN:VCALENDAR.
    const std::string rest = linesOf({"X-NOTE:METHOD:A", " METHOD:B", "END:VCALENDAR"});
    // Once calendarData is set, it is the text that goes out in place of the fields; writeCalendar
    // returns it unchanged.
    calendar.calendarData = "BEGIN:VCALENDAR\r\n" + rest;
    EXPECT_EQ(textOf(exportCalendar(calendar)), "BEGIN:VCALENDAR\r\nMETHOD:REQUEST\r\n" + rest);
    EXPECT_EQ(textOf(writeCalendar(calendar)), "BEGIN:VCALENDAR\r\n" + rest);

    // A METHOD that is already there is kept, so the export changes nothing.
    calendar.calendarData = linesOf({"BEGIN:VCALENDAR", "METHOD:CANCEL", "END:VCALENDAR"});
    EXPECT_EQ(textOf(exportCalendar(calendar)), calendar.calendarData);

    // BEGIN:VCALENDAR counts only as a line of its own, not inside another property's value, so
    // there is no place to insert METHOD.
    calendar.calendarData = "X-NOTE:BEGIN:VCALENDAR";
    EXPECT_EQ(outcomeOf(exportCalendar(calendar)),
              (Outcome{704, "Unable to export this calendar. Missing BEGIN:VCALENDAR."}));
}

} // namespace
} // namespace corvane::test
