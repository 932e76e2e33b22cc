/*
 * Feeds the iCalendar reader with calendars produced by Python's icalendar module and with
 * handwritten texts, and checks the fields that come out. A text is first parsed into a
 * CalendarDocument, which alone decides whether it is well formed; the zone, the items and their
 * free/busy lines are then read from its component tree. The readCalendar helper does both steps
 * for the main item and the zone, and throws on a parse failure. Text values are expected to stay
 * escaped as they stand in the calendar. The tests need Python with icalendar, and xmllint, on the
 * machine.
 */
#include "formats/ical/calendars.h"

#include "support/process.h"
#include "support/status.h"

namespace corvane::test {
namespace {

// The long uid, summary and CN make Python fold its lines, so the values come back right only if
// unfolding works. The CN and TZID hold colons, commas and semicolons inside quotes, where none of
// them may end the parameter or the property.
TEST(CalendarReader, ReadsWhatPythonWrites) {
    const std::string text = python(R"(
import datetime, sys, icalendar
event = icalendar.Event()
event.add('uid', 'u' * 200)
event.add('summary', '日本語' * 30 + ' Café')
event.add('description', 'one, two;\nthree')
event.add('dtstart', datetime.datetime(2024, 1, 1, 10), {'TZID': '(UTC+01:00) Paris; Madrid'})
event.add('attendee', 'mailto:ann@example.org', {'CN': 'Lee, Ann: <' + 'x' * 80 + '>'})
event.add('attendee', 'mailto:bob@example.org')
event.add('priority', 5)
alarm = icalendar.Alarm()
alarm.add('action', 'AUDIO')
alarm.add('trigger', datetime.timedelta(minutes=-15))
alarm.add('attach', 'https://example.org/bell', {'FMTTYPE': 'audio/basic'})
event.add_component(alarm)
calendar = icalendar.Calendar()
calendar.add_component(event)
sys.stdout.buffer.write(calendar.to_ical())
)");
    std::string summary;
    for (int i = 0; i < 30; ++i)
        summary += "日本語";
    // The same calendar without its carriage returns must read alike, as many files end their
    // lines with LF alone.
    std::string withLfEnds = text;
    std::erase(withLfEnds, '\r');

    for (const std::string& form : {text, withLfEnds}) {
        const CalendarItem item = readCalendar(form).item;
        EXPECT_EQ(item.uid, std::string(200, 'u'));
        EXPECT_EQ(item.summary, summary + " Café");
        // The line break stays the two characters \n and the backslashes remain: the reader hands
        // on the escaped form.
        EXPECT_EQ(item.description, R"(one\, two\;\nthree)");
        // The text holds only the value; the TZID parameter is not part of it.
        EXPECT_EQ(item.dtStart.text(), "20240101T100000");
        EXPECT_EQ(item.attendees, "mailto:ann@example.org,mailto:bob@example.org");
        EXPECT_EQ(item.priority, 5);
        ASSERT_EQ(item.alarms.size(), 1U);
        EXPECT_EQ(item.alarms[0].action, AlarmAction::Audio);
        EXPECT_EQ(item.alarms[0].trigger.text(), "-PT15M");
        EXPECT_EQ(item.alarms[0].attachment, "https://example.org/bell");
        EXPECT_EQ(item.alarms[0].attachmentType, "audio/basic");
    }
}

TEST(CalendarReader, ReadsPythonsZonesToDosAndJournals) {
    // The script puts a zone in front of a to-do and a journal, so the zone must be found by
    // readTimeZone and kept out of the items.
    const auto document = CalendarDocument::parse(python(R"(
import datetime, sys, icalendar
zone = icalendar.Timezone()
zone.add('tzid', 'Europe/Paris')
zone.add('tzurl', 'https://example.org/paris')
for kind, start, offsets, name in ((icalendar.TimezoneStandard, 10, (2, 1), 'CET'),
                                   (icalendar.TimezoneDaylight, 3, (1, 2), 'CEST')):
    part = kind()
    part.add('dtstart', datetime.datetime(1970, start, 25, 3))
    part.add('rrule', {'freq': 'yearly', 'bymonth': start, 'byday': '-1SU'})
    part.add('tzoffsetfrom', datetime.timedelta(hours=offsets[0]))
    part.add('tzoffsetto', datetime.timedelta(hours=offsets[1]))
    part.add('tzname', name)
    zone.add_component(part)
todo = icalendar.Todo()
todo.add('due', datetime.date(2024, 3, 1))
todo.add('categories', ['a', 'b'])
todo.add('categories', ['c'])
alarm = icalendar.Alarm()
alarm.add('action', 'DISPLAY')
alarm.add('trigger', datetime.datetime(2024, 2, 29, 9, tzinfo=datetime.timezone.utc))
alarm.add('description', 'Due, soon')
todo.add_component(alarm)
journal = icalendar.Journal()
journal.add('description', 'Notes')
calendar = icalendar.Calendar()
for component in (zone, todo, journal):
    calendar.add_component(component)
sys.stdout.buffer.write(calendar.to_ical())
)"));
    ASSERT_OK(document);
    // An empty object stands in for a missing zone, so that a failure shows as unequal text rather
    // than as access to an empty optional.
    const CalendarObject zone = readTimeZone(document->calendar()).value_or(CalendarObject());
    EXPECT_EQ(zone.tzid + "|" + zone.url, "Europe/Paris|https://example.org/paris");
    // The order is start, rule, offset before, offset after and name. Standard time thus goes from
    // +0200 to +0100, and daylight time the other way.
    EXPECT_EQ(zone.standard,
              (ZoneObservance{"19701025T030000", "FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10", "+0200", "+0100", "CET"}));
    EXPECT_EQ(zone.daylight,
              (ZoneObservance{"19700325T030000", "FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3", "+0100", "+0200", "CEST"}));

    const auto items = calendarItems(document->calendar());
    ASSERT_EQ(items.size(), 2U);
    const CalendarItem todo = readComponent(items[0]);
    EXPECT_EQ(todo.eventType, CalendarItemType::Todo);
    EXPECT_EQ(todo.due.text(), "20240301");
    // Python writes one CATEGORIES line for each add call; the reader joins a,b and c into one
    // list.
    EXPECT_EQ(todo.categories, "a,b,c");
    ASSERT_EQ(todo.alarms.size(), 1U);
    EXPECT_EQ(todo.alarms[0].action, AlarmAction::Display);
    EXPECT_EQ(todo.alarms[0].trigger.text(), "20240229T090000Z");
    EXPECT_EQ(todo.alarms[0].description, R"(Due\, soon)");
    const CalendarItem journal = readComponent(items[1]);
    EXPECT_EQ(journal.eventType, CalendarItemType::Journal);
    EXPECT_EQ(journal.description, "Notes");
}

TEST(CalendarReader, UnfoldsAnywhereAndIgnoresCase) {
    // The text starts with a byte order mark and has an empty line. One fold splits the name
    // SUMMARY, another the two bytes of é, so lines must be joined as bytes before they are
    // decoded. A fold removes just one blank, which is why the second blank before "noir"
    // survives. LOCATION without a colon reads as an empty value.
    const CalendarItem item =
        readCalendar("\xEF\xBB\xBF" +
                     linesOf({"begin:vcalendar", "", "Begin:vTodo", "sum", "\tmary:Caf\xC3", " \xA9", "  noir",
                              "location", "begin:valarm", "action:email", "end:VALARM", "BEGIN:VALARM",
                              "ACTION:PROCEDURE", "END:VALARM", "END:VTODO", "end:vcalendar"}))
            .item;
    EXPECT_EQ(item.eventType, CalendarItemType::Todo);
    EXPECT_EQ(item.summary, "Café noir");
    EXPECT_EQ(item.location, "");
    ASSERT_EQ(item.alarms.size(), 2U);
    EXPECT_EQ(item.alarms[0].action, AlarmAction::Email);
    // An action outside the known ones gives None, and the alarm is still listed.
    EXPECT_EQ(item.alarms[1].action, AlarmAction::None);
}

TEST(CalendarReader, JoinsListsAndTakesTheFirstOfAnythingElse) {
    // The alarm stands ahead of the event's own lines, so a reader that mixed the levels would
    // take "alarm" as the summary and as an attendee. Of the two SUMMARY lines the first wins,
    // while CATEGORIES, RDATE and EXDATE collect the values of all their lines.
    const CalendarItem item =
        readCalendar(eventWith({"BEGIN:VALARM", "SUMMARY:alarm", "ATTENDEE:alarm", "END:VALARM", "SUMMARY:first",
                                "SUMMARY:second", "CATEGORIES:a,b", "CATEGORIES:c", "RDATE:20240101", "RDATE:20240102",
                                "EXDATE:20240103", "EXDATE:20240104"}))
            .item;
    EXPECT_EQ(item.summary, "first");
    EXPECT_EQ(item.attendees, "");
    EXPECT_EQ(item.categories, "a,b,c");
    EXPECT_EQ(item.rDate.text(), "20240101,20240102");
    EXPECT_EQ(item.exDates.text(), "20240103,20240104");
}

TEST(CalendarReader, ListsTheItemsAndTheirFreeBusyLines) {
    const auto document = CalendarDocument::parse(
        linesOf({"BEGIN:VCALENDAR", "BEGIN:VFREEBUSY", "FREEBUSY;fbtype=\"BUSY\":19970308T160000Z/PT8H30M",
                 "FREEBUSY:19970309T160000Z/PT3H", "END:VFREEBUSY", "BEGIN:X-OTHER", "END:X-OTHER", "BEGIN:VEVENT",
                 "END:VEVENT", "END:VCALENDAR"}));
    ASSERT_OK(document);
    EXPECT_FALSE(readTimeZone(document->calendar()));
    // The event is chosen as the main item although the free/busy component comes before it.
    EXPECT_EQ(mainCalendarItem(document->calendar()).name(), "VEVENT");

    // Of the three components X-OTHER is left out, and the other two keep the order of the text.
    const auto items = calendarItems(document->calendar());
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(readComponent(items[0]).eventType, CalendarItemType::FreeBusy);
    const auto lines = readFreeBusy(items[0]);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].type + " " + lines[0].periods, "BUSY 19970308T160000Z/PT8H30M");
    // A line without FBTYPE has an empty type, so nothing stands before the blank. The line above
    // shows that the parameter's name matches in any case and that its value loses the quotes.
    EXPECT_EQ(lines[1].type + " " + lines[1].periods, " 19970309T160000Z/PT3H");
}

TEST(CalendarReader, ReadsTheFirstPartOfEachKindInAZone) {
    // URL is taken here where Python's zone had TZURL. The second STANDARD part must not overwrite
    // the first, so the name stays CET.
    const CalendarObject zone =
        readCalendar(linesOf({"BEGIN:VCALENDAR", "BEGIN:VTIMEZONE", "TZID:Paris", "URL:https://example.org/paris",
                              "BEGIN:STANDARD", "TZNAME:CET", "END:STANDARD", "BEGIN:STANDARD", "TZNAME:WET",
                              "END:STANDARD", "END:VTIMEZONE", "END:VCALENDAR"}))
            .timeZone;
    EXPECT_EQ(zone.tzid, "Paris");
    EXPECT_EQ(zone.url, "https://example.org/paris");
    EXPECT_EQ(zone.standard.name, "CET");
    EXPECT_FALSE(zone.daylight.isSet());
}

TEST(CalendarReader, RefusesCutAndUnbalancedTexts) {
    // The loop opens 257 components and closes none. The code expected is the one for depth, 213,
    // not 206 for a text that ends inside a component, so the depth has to be checked while
    // reading.
    std::string deep;
    for (int level = 0; level <= 256; ++level)
        deep += "BEGIN:X\n";
    // 206 is for a text that ends with components open, 201 for an END that does not match the
    // open component or has none, and 204 for a text that is no calendar at all.
    const std::pair<std::string, int> cases[] = {
        {"BEGIN:VCALENDAR\nBEGIN:VEVENT\nEND:VEVENT\n", 206},
        {"BEGIN:VCALENDAR\nBEGIN:VEVENT\nEND:VCALENDAR\n", 201},
        {"END:VCALENDAR\n", 201},
        {"<html>Not found</html>", 204},
        {deep, 213},
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(CalendarDocument::parse(text).status().code(), code) << text;

    const std::string whole = eventWith({"SUMMARY:cut"});
    // The longest cut lacks the final R of END:VCALENDAR. The loop stops there, because a text
    // that misses only its last line end is not among the cuts that must fail.
    for (std::size_t length = 1; length < whole.size() - crlf.size(); ++length)
        EXPECT_TRUE(CalendarDocument::parse(whole.substr(0, length)).failed()) << whole.substr(0, length);
}

TEST(CalendarReader, RendersWellFormedXmlForTracing) {
    // The CN holds a semicolon and angle brackets and the value an ampersand, so xmllint can parse
    // the output only when attributes and text are escaped.
    const auto document = CalendarDocument::parse(eventWith({R"(ORGANIZER;CN="Lee; <Ann>";ROLE=A B:A & B)"}));
    ASSERT_OK(document);
    const Command query{"xmllint", "--xpath", "concat(//VEVENT/ORGANIZER/@CN, '|', //@ROLE, '|', //ORGANIZER)", "-"};
    EXPECT_EQ(trim(run(query, document->toXml())), "Lee; <Ann>|A B|A & B");
    // A single component must render as a document of its own, which the same query can search.
    EXPECT_EQ(trim(run(query, mainCalendarItem(document->calendar()).toXml())), "Lee; <Ann>|A B|A & B");
}

} // namespace
} // namespace corvane::test
