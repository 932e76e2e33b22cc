/*
 * Runs the CalDAV client against Xandikos and Radicale and checks what the servers stored. Events
 * are put by one CalDavHost, fetched back through a separate HTTPS host and read by Python's
 * icalendar, so the client's own parser doesn't vouch for its own output. The scenarios share one
 * collection and run in a fixed order: createPutChangeAndGet comes first, since it may have to
 * create the collection and its queries count on finding few events.
 */
#include "support/hosts/caldav.h"
#include "support/peers/calendar_servers.h"
#include "support/process.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::UnorderedElementsAre;

/// What Python finds in a calendar text: the properties of its events and alarms, decoded.
std::string readByPython(const std::string& text) {
    // Properties are printed in the order of the list in the script, so their order in the text
    // doesn't matter. The !r applies to the decoded value as well, which is why the expected
    // strings have quotes and show a line break as a backslash and an n.
    return python(R"(
import sys, icalendar
for component in icalendar.Calendar.from_ical(sys.stdin.buffer.read()).walk():
    if component.name in ('VEVENT', 'VALARM'):
        values = ((name, component.decoded(name)) for name in ('SUMMARY', 'DESCRIPTION', 'TRIGGER') if name in component)
        print(component.name, *(f'{name}={value.decode() if isinstance(value, bytes) else value!r}'
                                for name, value in values))
)",
                  text);
}

/// A calendar as a host describes it through the properties.
void describeEvent(CalDavHost& caldav, const std::string& uid, const std::string& summary) {
    caldav.set(CORVANE_CALDAV_PROP_UID, uid);
    caldav.set(CORVANE_CALDAV_PROP_SUMMARY, summary);
    caldav.set(CORVANE_CALDAV_PROP_DESCRIPTION, "First line\r\nSecond line & more");
    caldav.set(CORVANE_CALDAV_PROP_TIMESTAMP, "20240101T000000Z");
    caldav.set(CORVANE_CALDAV_PROP_START_DATE, "20240110T100000Z");
    caldav.set(CORVANE_CALDAV_PROP_END_DATE, "20240110T110000Z");
    // The count comes first; the index 0 in the lines below then addresses that one alarm.
    caldav.set(CORVANE_CALDAV_PROP_ALARM_COUNT, 1);
    caldav.set(CORVANE_CALDAV_PROP_ALARM_ACTION, CORVANE_CALDAV_ALARM_DISPLAY, 0);
    caldav.set(CORVANE_CALDAV_PROP_ALARM_TRIGGER, "-PT15M", 0);
    caldav.set(CORVANE_CALDAV_PROP_ALARM_MESSAGE, "Soon", 0);
}

/// The text stored at the URL, as another client fetches it.
std::string fetched(const std::string& url) {
    HttpsHost https;
    return https.fetch(url);
}

/// What Python finds in the events of a calendar text: the properties that an edit of another must leave alone.
std::string eventsReadByPython(const std::string& text) {
    // icalendar gives a lone ATTENDEE as a single value and several as a list, so the script wraps
    // the lone one. A missing property prints as None, and FREQ prints as a list, ['WEEKLY'].
    return python(R"(
import sys, icalendar
for event in icalendar.Calendar.from_ical(sys.stdin.buffer.read()).walk('VEVENT'):
    attendees = event.get('ATTENDEE', [])
    attendees = attendees if isinstance(attendees, list) else [attendees]
    print(event['SUMMARY'], event['SUMMARY'].params.get('LANGUAGE'), 'RECURRENCE-ID' in event,
          event.get('RRULE', {}).get('FREQ'), event.get('X-FOO'), event.get('COMMENT'),
          *(f"{a}:{a.params.get('CN')}:{a.params.get('PARTSTAT')}" for a in attendees))
)",
                  text);
}

/// A weekly series with one moved instance, whose master is fetched, changed and put back.
void editASeries(const std::string& collection) {
    const std::string url = collection + "series.ics";
    // Both events have the same UID. The RECURRENCE-ID ties the second to the occurrence of 8
    // January, which it moves from 10:00 to 12:00, and EXDATE takes out that of 15 January. The
    // language, the attendee's parameters, COMMENT and X-FOO are there to be found again after the
    // edits.
    const std::string series =
        calendarLines({"BEGIN:VCALENDAR",
                       "PRODID:-//Other//EN",
                       "VERSION:2.0",
                       "BEGIN:VEVENT",
                       "UID:series@test",
                       "DTSTAMP:20240101T000000Z",
                       "DTSTART:20240101T100000Z",
                       "DTEND:20240101T110000Z",
                       "RRULE:FREQ=WEEKLY;COUNT=10",
                       "EXDATE:20240115T100000Z",
                       "SUMMARY;LANGUAGE=en:Weekly",
                       "ORGANIZER;CN=Ann:mailto:ann@example.org",
                       "ATTENDEE;CN=Bob;ROLE=REQ-PARTICIPANT;PARTSTAT=ACCEPTED;RSVP=TRUE:mailto:bob@example.org",
                       "COMMENT:Bring slides",
                       "X-FOO;X-P=1:bar",
                       "END:VEVENT",
                       "BEGIN:VEVENT",
                       "UID:series@test",
                       "DTSTAMP:20240101T000000Z",
                       "RECURRENCE-ID:20240108T100000Z",
                       "DTSTART:20240108T120000Z",
                       "DTEND:20240108T130000Z",
                       "SUMMARY:Moved",
                       "END:VEVENT",
                       "END:VCALENDAR"});
    CalDavHost writer;
    ASSERT_EQ(writer.importText(series), success);
    ASSERT_EQ(writer.call(CORVANE_CALDAV_METHOD_PUT_CALENDAR_EVENT, url), success);

    // The master that was read, its summary changed and put back, leaves the rest of the series as it was.
    const auto changeSummary = [&](CalDavHost& editor, const std::string& from, const std::string& to) {
        // The summary and the rule show that the host holds the master: the moved instance would
        // give "Moved" and no rule.
        EXPECT_EQ(editor.text(CORVANE_CALDAV_PROP_SUMMARY), from);
        EXPECT_EQ(editor.text(CORVANE_CALDAV_PROP_RECURRENCE_RULE), "FREQ=WEEKLY;COUNT=10");
        editor.set(CORVANE_CALDAV_PROP_SUMMARY, to);
        ASSERT_EQ(editor.call(CORVANE_CALDAV_METHOD_PUT_CALENDAR_EVENT, url), success);
        EXPECT_EQ(eventsReadByPython(fetched(url)),
                  to + " en False ['WEEKLY'] bar Bring slides mailto:bob@example.org:Bob:ACCEPTED\n"
                       "Moved None True None None None\n");
    };
    CalDavHost fetcher;
    ASSERT_EQ(fetcher.call(CORVANE_CALDAV_METHOD_GET_CALENDAR_EVENT, url), success);
    changeSummary(fetcher, "Weekly", "Daily");

    // The second edit loads the event through a report on the collection instead of a GET on its
    // URL. It expects "Daily", so it depends on the first edit having been stored.
    CalDavHost reporter;
    reporter.set(CORVANE_CALDAV_PROP_DEPTH, CORVANE_CALDAV_DEPTH_1);
    reporter.set(CORVANE_CALDAV_PROP_REPORT_FILTER_UID, "series@test");
    ASSERT_EQ(reporter.call(CORVANE_CALDAV_METHOD_GET_CALENDAR_REPORT, collection), success);
    changeSummary(reporter, "Daily", "Monthly");
}

/// A built event at 09:00 in a zone an hour ahead of UTC is found at 08:00 UTC.
void putAZonedEvent(const std::string& collection) {
    CalDavHost caldav;
    caldav.set(CORVANE_CALDAV_PROP_UID, "zoned@test");
    caldav.set(CORVANE_CALDAV_PROP_SUMMARY, "Zoned");
    caldav.set(CORVANE_CALDAV_PROP_TIMESTAMP, "20240101T000000Z");
    caldav.set(CORVANE_CALDAV_PROP_TIMEZONE_ID, "Test/Plus-One");
    caldav.set(CORVANE_CALDAV_PROP_TIMEZONE_STD_START, "19700101T000000");
    // Equal offsets before and after the start mean a fixed zone without a change of clocks. The
    // start and end dates below have no Z and are therefore local to it.
    caldav.set(CORVANE_CALDAV_PROP_TIMEZONE_STD_OFFSET_FROM, "+0100");
    caldav.set(CORVANE_CALDAV_PROP_TIMEZONE_STD_OFFSET_TO, "+0100");
    caldav.set(CORVANE_CALDAV_PROP_START_DATE, "20270110T090000");
    caldav.set(CORVANE_CALDAV_PROP_END_DATE, "20270110T093000");
    ASSERT_EQ(caldav.call(CORVANE_CALDAV_METHOD_PUT_CALENDAR_EVENT, collection + "zoned.ics"), success);

    CalDavHost query;
    query.set(CORVANE_CALDAV_PROP_DEPTH, CORVANE_CALDAV_DEPTH_1);
    // The event runs from 08:00 to 08:30 UTC, so this range of twenty minutes meets it. Had the
    // zone been lost and 09:00 been read as UTC, the query would find nothing.
    query.set(CORVANE_CALDAV_PROP_REPORT_FILTER_START_DATE, "20270110T080000Z");
    query.set(CORVANE_CALDAV_PROP_REPORT_FILTER_END_DATE, "20270110T082000Z");
    ASSERT_EQ(query.call(CORVANE_CALDAV_METHOD_GET_CALENDAR_REPORT, collection), success);
    EXPECT_THAT(query.details, ElementsAre(HasSubstr("zoned.ics|HTTP/1.1 200 OK|")));
}

// Tells whether the server already offers the calendar or the test has to create it.
enum class Collection { Exists, Create };

void createPutChangeAndGet(const std::string& collection, Collection kind) {
    CalDavHost caldav;
    // The ampersand and angle brackets have to be escaped in the XML of the request that creates
    // the calendar.
    caldav.set(CORVANE_CALDAV_PROP_DISPLAY_NAME, "Work & <play>");
    if (kind == Collection::Create) {
        ASSERT_EQ(caldav.call(CORVANE_CALDAV_METHOD_CREATE_CALENDAR, collection), success);
    }
    const std::string url = collection + "one.ics";

    describeEvent(caldav, "one@test", "Meeting");
    ASSERT_EQ(caldav.call(CORVANE_CALDAV_METHOD_PUT_CALENDAR_EVENT, url), success);
    EXPECT_NE(caldav.text(CORVANE_CALDAV_PROP_ETAG), "");
    // Python writes a negative timedelta as whole days back plus seconds forward: -15 minutes is
    // -1 day and 86400 - 900 = 85500 seconds. The hour set further down gives 86400 - 3600 =
    // 82800.
    EXPECT_EQ(readByPython(fetched(url)),
              "VEVENT SUMMARY='Meeting' DESCRIPTION='First line\\nSecond line & more'\n"
              "VALARM DESCRIPTION='Soon' TRIGGER=datetime.timedelta(days=-1, seconds=85500)\n");

    CalDavHost reader;
    ASSERT_EQ(reader.call(CORVANE_CALDAV_METHOD_GET_CALENDAR_EVENT, url), success);
    EXPECT_EQ(reader.text(CORVANE_CALDAV_PROP_SUMMARY), "Meeting");
    EXPECT_EQ(reader.text(CORVANE_CALDAV_PROP_ALARM_TRIGGER, 0), "-PT15M");
    // One property is changed on a host that got the rest from the server, so the summary and
    // description must survive the round trip.
    reader.set(CORVANE_CALDAV_PROP_ALARM_TRIGGER, "-PT1H", 0);
    ASSERT_EQ(reader.call(CORVANE_CALDAV_METHOD_PUT_CALENDAR_EVENT, url), success);
    EXPECT_EQ(readByPython(fetched(url)),
              "VEVENT SUMMARY='Meeting' DESCRIPTION='First line\\nSecond line & more'\n"
              "VALARM DESCRIPTION='Soon' TRIGGER=datetime.timedelta(days=-1, seconds=82800)\n");

    // An import that is exported on its way reaches the server without a METHOD.
    CalDavHost importer;
    ASSERT_EQ(importer.importText(fetched(url)), success);
    EXPECT_THAT(importer.exported(), HasSubstr("METHOD:REQUEST"));
    // CalDAV doesn't allow a METHOD in a stored event, so the one that exporting shows must not
    // get into what is put.
    ASSERT_EQ(importer.call(CORVANE_CALDAV_METHOD_PUT_CALENDAR_EVENT, url), success);
    EXPECT_THAT(fetched(url), Not(HasSubstr("METHOD")));

    // Queries by time range and by UID, with an event that links elsewhere.
    caldav.set(CORVANE_CALDAV_PROP_ALARM_COUNT, 0);
    describeEvent(caldav, "two@test", "Linked");
    // Replaces the January dates that describeEvent() has just set, so that the range query below
    // can tell this event from one@test.
    caldav.set(CORVANE_CALDAV_PROP_START_DATE, "20240210T100000Z");
    caldav.set(CORVANE_CALDAV_PROP_END_DATE, "20240210T110000Z");
    // This URL is a property of the event. The report must keep it apart from the address of the
    // resource, two.ics, and both are checked below.
    caldav.call(CORVANE_CALDAV_METHOD_ADD_CUSTOM_PROPERTY, "URL", "https://elsewhere.example/two");
    ASSERT_EQ(caldav.call(CORVANE_CALDAV_METHOD_PUT_CALENDAR_EVENT, collection + "two.ics"), success);
    const std::string twoTag = caldav.text(CORVANE_CALDAV_PROP_ETAG);

    CalDavHost query;
    query.set(CORVANE_CALDAV_PROP_DEPTH, CORVANE_CALDAV_DEPTH_1);
    query.set(CORVANE_CALDAV_PROP_REPORT_FILTER_START_DATE, "20240201T000000Z");
    query.set(CORVANE_CALDAV_PROP_REPORT_FILTER_END_DATE, "20240301T000000Z");
    ASSERT_EQ(query.call(CORVANE_CALDAV_METHOD_GET_CALENDAR_REPORT, collection), success);
    ASSERT_EQ(query.details.size(), 1u);
    EXPECT_THAT(query.details[0], HasSubstr("two.ics|HTTP/1.1 200 OK|" + twoTag + "|Linked"));
    EXPECT_EQ(query.text(CORVANE_CALDAV_PROP_URL), "https://elsewhere.example/two");

    // The list still holds the first report's entry, and the size check below is for the second
    // alone. Emptying the two dates leaves the UID as the filter; otherwise the February range
    // would exclude one@test.
    query.details.clear();
    query.set(CORVANE_CALDAV_PROP_REPORT_FILTER_START_DATE, "");
    query.set(CORVANE_CALDAV_PROP_REPORT_FILTER_END_DATE, "");
    query.set(CORVANE_CALDAV_PROP_REPORT_FILTER_UID, "one@test");
    ASSERT_EQ(query.call(CORVANE_CALDAV_METHOD_GET_CALENDAR_REPORT, collection), success);
    ASSERT_EQ(query.details.size(), 1u);
    // The quote is the start of the ETag, whose value isn't compared: other hosts have put this
    // event again since caldav read its tag.
    EXPECT_THAT(query.details[0], HasSubstr("one.ics|HTTP/1.1 200 OK|\""));
    EXPECT_THAT(query.details[0], HasSubstr("|Meeting"));
}

TEST(CalDavServers, Xandikos) {
    const Xandikos server;
    // The order matters. The February query in createPutChangeAndGet() expects a single event,
    // while the series that editASeries() stores also occurs on 5, 12, 19 and 26 February.
    createPutChangeAndGet(server.calendarUrl(), Collection::Exists);
    editASeries(server.calendarUrl());
    putAZonedEvent(server.calendarUrl());
}

TEST(CalDavServers, Radicale) {
    const Radicale server;
    // The slash at the end is needed because the scenarios append file names such as one.ics
    // directly.
    createPutChangeAndGet(server.url("work/"), Collection::Create);
    editASeries(server.url("work/"));
    putAZonedEvent(server.url("work/"));
}

} // namespace
} // namespace corvane::test
