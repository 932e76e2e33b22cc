/*
 * Checks that calendar text goes back to the server with only the edited lines changed. Text comes
 * in through an import, a Get or a report, properties are set, and putBody returns what a Put then
 * sends. The expected body is made from the original by changed(), so a line that moves, is folded
 * anew or loses a parameter fails the comparison. The last test has no text to keep and checks how
 * an object built from its fields writes its times.
 */
#include "support/hosts/caldav.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const std::string bobLine =
    "ATTENDEE;CN=Bob;ROLE=REQ-PARTICIPANT;PARTSTAT=ACCEPTED;RSVP=TRUE:mailto:bo\r\n b@example.org\r\n";
const std::string cyLine = "ATTENDEE;CN=Cy;PARTSTAT=DECLINED:mailto:cy@example.org\r\n";
// Folded after 74 characters as well, in the middle of a word; removing the field must take both
// lines.
const std::string descriptionLines =
    "DESCRIPTION:A long description that goes on and on so that the line is fol\r\n ded in two\r\n";

/// A weekly series with one moved instance, as a server keeps it.
const std::string series =
    calendarLines({"BEGIN:VCALENDAR",
                   "PRODID:-//Server//EN",
                   "VERSION:2.0",
                   "X-WR-CALNAME:Work",
                   "BEGIN:VTIMEZONE",
                   "TZID:Europe/Paris",
                   "BEGIN:STANDARD",
                   "DTSTART:19701025T030000",
                   "TZOFFSETFROM:+0200",
                   "TZOFFSETTO:+0100",
                   "END:STANDARD",
                   "END:VTIMEZONE",
                   "BEGIN:VEVENT",
                   "UID:series@x",
                   "DTSTAMP:20240101T000000Z",
                   "DTSTART;TZID=Europe/Paris:20240101T100000",
                   "DTEND;TZID=Europe/Paris:20240101T110000",
                   "RRULE:FREQ=WEEKLY;COUNT=10",
                   "EXDATE;TZID=Europe/Paris:20240115T100000",
                   "SUMMARY;LANGUAGE=en:Weekly"}) +
    descriptionLines + "ORGANIZER;CN=Ann:mailto:ann@example.org\r\n" + bobLine + cyLine +
    calendarLines({"GEO:48.85;2.35", "COMMENT:Bring slides", "X-FOO;X-P=1:bar", "BEGIN:VALARM", "TRIGGER:-PT15M",
                   "ACTION:DISPLAY", "DESCRIPTION:Soon", "X-WR-ALARMUID:a1", "END:VALARM", "END:VEVENT", "BEGIN:VEVENT",
                   "UID:series@x", "RECURRENCE-ID;TZID=Europe/Paris:20240108T100000",
                   "DTSTART;TZID=Europe/Paris:20240108T120000", "SUMMARY:Moved", "END:VEVENT", "END:VCALENDAR"});

std::string bodyOf(const std::string& request) {
    // The request must contain the empty line that ends its headers; the four characters of that
    // separator are skipped.
    return request.substr(request.find("\r\n\r\n") + 4);
}

// Sends a Put and returns the body that the server received. If the Put fails, its description
// comes back instead, so the comparison shows the reason. It can be called again after more edits,
// because a Put leaves the kept text in place.
std::string putBody(CalDavHost& caldav) {
    std::string request;
    const Outcome outcome = caldav.exchange(CORVANE_CALDAV_METHOD_PUT_CALENDAR_EVENT, httpResponse("201 Created"),
                                            &request, "/cal/series.ics");
    return outcome == success ? bodyOf(request) : outcome.description();
}

/// The text with each piece replaced once.
std::string changed(std::string text, const std::vector<std::pair<std::string, std::string>>& changes) {
    // The pieces are replaced in order, each at its first match in the text as changed so far.
    // Where a line occurs in both events, the first match is the one in the master.
    for (const auto& [from, to] : changes) {
        const std::size_t at = text.find(from);
        // A missing piece is a mistake in the test. Without the throw the expectation would
        // silently stay unchanged, and an edit that had no effect would pass.
        if (at == std::string::npos)
            throw std::logic_error("not in the text: " + from);
        text.replace(at, from.size(), to);
    }
    return text;
}

TEST(CalDavEdits, AFetchedSeriesGoesBackWholeWithTheEditOfItsMaster) {
    CalDavHost caldav;
    // The first argument of the response carries a header line after the status, which gives the
    // event its ETag.
    ASSERT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_GET_CALENDAR_EVENT, httpResponse("200 OK\r\nETag: \"s1\"", series),
                              nullptr, "/cal/series.ics"),
              success);
    // Each component is reported, and then the fields hold the series, not the moved instance.
    EXPECT_THAT(caldav.details, ElementsAre(HasSubstr("|Weekly"), HasSubstr("|Moved")));
    // The moved instance was read last, so the fields must have gone back to the component that
    // has no RECURRENCE-ID.
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_SUMMARY), "Weekly");
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_RECURRENCE_RULE), "FREQ=WEEKLY;COUNT=10");
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_RECURRENCE_ID), "");

    caldav.set(CORVANE_CALDAV_PROP_SUMMARY, "Daily");
    // The value changes and its LANGUAGE parameter stays. The moved instance keeps its own
    // summary.
    EXPECT_EQ(putBody(caldav), changed(series, {{"SUMMARY;LANGUAGE=en:Weekly", "SUMMARY;LANGUAGE=en:Daily"}}));
    // An export adds METHOD, whereas the body of the Put above equals the series without it.
    EXPECT_THAT(caldav.exported(), HasSubstr("BEGIN:VCALENDAR\r\nMETHOD:REQUEST\r\nPRODID:-//Server//EN\r\n"));
    EXPECT_THAT(caldav.exported(), HasSubstr("SUMMARY;LANGUAGE=en:Daily\r\n"));
}

TEST(CalDavEdits, AReportedSeriesGoesBackAsTheServerSentIt) {
    const std::string answer = multistatusResponse(
        "<D:response><D:href>/cal/series.ics</D:href><D:propstat><D:prop><D:getetag>\"s1\"</D:getetag>"
        "<C:calendar-data>" +
        series + "</C:calendar-data></D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>");
    CalDavHost caldav;
    ASSERT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_GET_CALENDAR_REPORT, answer), success);
    // Nothing has been edited yet, so the text must match to the byte. XML parsing can turn CRLF
    // into a bare LF, and the body must have CRLF all the same.
    EXPECT_EQ(putBody(caldav), series);
    caldav.set(CORVANE_CALDAV_PROP_SUMMARY, "Daily");
    EXPECT_EQ(putBody(caldav), changed(series, {{"SUMMARY;LANGUAGE=en:Weekly", "SUMMARY;LANGUAGE=en:Daily"}}));
}

// A field that has no line yet gets one after the event's last property and before its alarm, so
// LOCATION and PRIORITY follow X-FOO. A changed date keeps its TZID, but a new organizer does not
// take over the CN of the old one. An added exception date gets a line of its own with the zone of
// the existing one. The long description shows the folding: 12 characters of name and colon and 63
// of text fill 75, and the other 7 go on the next line.
TEST(CalDavEdits, AnEditChangesOnlyTheLinesOfItsField) {
    const struct Edit {
        int property;
        Value value;
        // Pieces for changed(); an empty list means that the body must equal the series. Attendees
        // are matched by address: naming Bob and Cy again leaves their lines alone, while the list
        // of Cy and Dee removes Bob's line, keeps Cy's with its parameters and adds a plain one
        // for Dee.
        std::vector<std::pair<std::string, std::string>> changes;
        // Needed for the custom property. GEO and COMMENT have no field of their own and take 0
        // and 1, so X-FOO is 2. For the same reason a count of 2 removes X-FOO and keeps the
        // others.
        int index = 0;
    } edits[] = {
        {CORVANE_CALDAV_PROP_SUMMARY, "Weekly", {}},
        {CORVANE_CALDAV_PROP_START_DATE, "20240101T100000", {}},
        {CORVANE_CALDAV_PROP_ATTENDEES, "mailto:bob@example.org, mailto:cy@example.org", {}},
        {CORVANE_CALDAV_PROP_DESCRIPTION, "", {{descriptionLines, ""}}},
        {CORVANE_CALDAV_PROP_DESCRIPTION,
         std::string(70, 'a'),
         {{descriptionLines, "DESCRIPTION:" + std::string(63, 'a') + "\r\n " + std::string(7, 'a') + "\r\n"}}},
        {CORVANE_CALDAV_PROP_LOCATION, "Room 1", {{"X-FOO;X-P=1:bar\r\n", "X-FOO;X-P=1:bar\r\nLOCATION:Room 1\r\n"}}},
        {CORVANE_CALDAV_PROP_ATTENDEES,
         "mailto:cy@example.org,mailto:dee@example.org",
         {{bobLine + cyLine, cyLine + "ATTENDEE:mailto:dee@example.org\r\n"}}},
        {CORVANE_CALDAV_PROP_ORGANIZER,
         "mailto:dee@example.org",
         {{"ORGANIZER;CN=Ann:mailto:ann@example.org", "ORGANIZER:mailto:dee@example.org"}}},
        {CORVANE_CALDAV_PROP_START_DATE,
         "20240101T090000",
         {{"DTSTART;TZID=Europe/Paris:20240101T100000", "DTSTART;TZID=Europe/Paris:20240101T090000"}}},
        {CORVANE_CALDAV_PROP_RECURRENCE_EXCEPTION_DATES,
         "20240115T100000,20240122T100000",
         {{"EXDATE;TZID=Europe/Paris:20240115T100000\r\n",
           "EXDATE;TZID=Europe/Paris:20240115T100000\r\nEXDATE;TZID=Europe/Paris:20240122T100000\r\n"}}},
        {CORVANE_CALDAV_PROP_RECURRENCE_RULE, "", {{"RRULE:FREQ=WEEKLY;COUNT=10\r\n", ""}}},
        {CORVANE_CALDAV_PROP_PRIORITY, 1, {{"X-FOO;X-P=1:bar\r\n", "X-FOO;X-P=1:bar\r\nPRIORITY:1\r\n"}}},
        {CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_VALUE, "baz", {{"X-FOO;X-P=1:bar", "X-FOO;X-P=1:baz"}}, 2},
        {CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_COUNT, 2, {{"X-FOO;X-P=1:bar\r\n", ""}}},
        {CORVANE_CALDAV_PROP_ALARM_TRIGGER, "-PT30M", {{"TRIGGER:-PT15M", "TRIGGER:-PT30M"}}},
        {CORVANE_CALDAV_PROP_ALARM_COUNT,
         0,
         {{calendarLines({"BEGIN:VALARM", "TRIGGER:-PT15M", "ACTION:DISPLAY", "DESCRIPTION:Soon", "X-WR-ALARMUID:a1",
                          "END:VALARM"}),
           ""}}},
        // An alarm without an action is not written.
        {CORVANE_CALDAV_PROP_ALARM_COUNT, 2, {}},
        {CORVANE_CALDAV_PROP_EVENT_TYPE,
         CORVANE_CALDAV_VTODO,
         {{"BEGIN:VEVENT\r\nUID:series@x\r\nDTSTAMP", "BEGIN:VTODO\r\nUID:series@x\r\nDTSTAMP"},
          {"END:VALARM\r\nEND:VEVENT", "END:VALARM\r\nEND:VTODO"}}},
        {CORVANE_CALDAV_PROP_TIMEZONE_STD_NAME,
         "CET",
         {{"TZOFFSETTO:+0100\r\n", "TZOFFSETTO:+0100\r\nTZNAME:CET\r\n"}}},
        {CORVANE_CALDAV_PROP_TIMEZONE_DST_OFFSET_TO,
         "+0200",
         {{"END:STANDARD\r\n", "END:STANDARD\r\nBEGIN:DAYLIGHT\r\nTZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\n"}}},
    };
    // Some edits reach further than one line. A new event type renames both the BEGIN and the END
    // of the master but not of the moved instance, and a daylight offset alone creates a DAYLIGHT
    // section after the STANDARD one.
    for (const Edit& edit : edits) {
        // A new host and import for each row, so that edits do not add up.
        CalDavHost caldav;
        ASSERT_EQ(caldav.importText(series), success);
        caldav.set(edit.property, edit.value, edit.index);
        EXPECT_EQ(putBody(caldav), changed(series, edit.changes)) << edit.property;
    }
}

TEST(CalDavEdits, EveryPropertySetToTheValueThatItHasChangesNothing) {
    // Chosen so that a value written back carelessly would lose something: categories on two
    // lines, exception dates partly in a zone and partly in UTC, a date and periods with a VALUE
    // parameter, an escaped comma, and quoted parameters that contain commas, colons and
    // semicolons. A property gives only its value as text, so the parameters can survive only if
    // the original lines are kept.
    const std::string full = calendarLines({"BEGIN:VCALENDAR",
                                            "VERSION:2.0",
                                            "BEGIN:VTIMEZONE",
                                            "TZID:Europe/Paris",
                                            "LAST-MODIFIED:20200101T000000Z",
                                            "TZURL:http://tz.example/paris",
                                            "BEGIN:STANDARD",
                                            "DTSTART:19701025T030000",
                                            "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU",
                                            "TZOFFSETFROM:+0200",
                                            "TZOFFSETTO:+0100",
                                            "TZNAME:CET",
                                            "END:STANDARD",
                                            "BEGIN:DAYLIGHT",
                                            "DTSTART:19700329T020000",
                                            "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU",
                                            "TZOFFSETFROM:+0100",
                                            "TZOFFSETTO:+0200",
                                            "TZNAME:CEST",
                                            "END:DAYLIGHT",
                                            "END:VTIMEZONE",
                                            "BEGIN:VTODO",
                                            "UID:u@x",
                                            "DTSTAMP:20240101T000000Z",
                                            "DTSTART;TZID=Europe/Paris:20240101T100000",
                                            "ATTENDEE;CN=\"Doe, Jane\";X-Q=\"a:b;c\":mailto:jane@x",
                                            "ATTENDEE:mailto:bob@x",
                                            "CATEGORIES:A,B",
                                            "CATEGORIES:C",
                                            "CLASS:PUBLIC",
                                            "COMPLETED:20240102T000000Z",
                                            "CREATED:20231201T000000Z",
                                            "DESCRIPTION;LANGUAGE=en;ALTREP=\"cid:x\":Desc\\, with a comma",
                                            "DURATION:PT1H",
                                            "DUE;TZID=Europe/Paris:20240103T100000",
                                            "DTEND;VALUE=DATE:20240102",
                                            "LAST-MODIFIED:20240101T000000Z",
                                            "LOCATION;LANGUAGE=fr:Salle 1",
                                            "ORGANIZER;CN=Ann;SENT-BY=\"mailto:s@x\":mailto:ann@x",
                                            "PRIORITY:5",
                                            "RDATE;VALUE=PERIOD:20240201T100000Z/PT1H,20240202T100000Z/PT1H",
                                            "EXDATE;TZID=Europe/Paris:20240108T100000,20240115T100000",
                                            "EXDATE:20240122T090000Z",
                                            "EXRULE:FREQ=MONTHLY",
                                            "RECURRENCE-ID;TZID=Europe/Paris:20240101T100000",
                                            "RRULE:FREQ=WEEKLY",
                                            "SEQUENCE:2",
                                            "STATUS:NEEDS-ACTION",
                                            "SUMMARY;LANGUAGE=en:Sum",
                                            "TRANSP:OPAQUE",
                                            "X-A;P=\"q:r\":v",
                                            "BEGIN:VALARM",
                                            "ACTION:EMAIL",
                                            "TRIGGER;RELATED=END:-PT5M",
                                            "DURATION:PT5M",
                                            "REPEAT:2",
                                            "SUMMARY:Subject",
                                            "DESCRIPTION:Body",
                                            "ATTENDEE;CN=Z:mailto:z@x",
                                            "ATTACH;FMTTYPE=text/plain;X-K=1:http://a.example/b",
                                            "END:VALARM",
                                            "END:VTODO",
                                            "END:VCALENDAR"});
    // Properties that are read and set as text. A new one that can be set on the object has to be
    // added here or to the numbers below, or this test does not cover it.
    const int texts[] = {
        CORVANE_CALDAV_PROP_ALARM_ATTACHMENT,
        CORVANE_CALDAV_PROP_ALARM_ATTACHMENT_TYPE,
        CORVANE_CALDAV_PROP_ALARM_DURATION,
        CORVANE_CALDAV_PROP_ALARM_MESSAGE,
        CORVANE_CALDAV_PROP_ALARM_RECIPIENT,
        CORVANE_CALDAV_PROP_ALARM_SUBJECT,
        CORVANE_CALDAV_PROP_ALARM_TRIGGER,
        CORVANE_CALDAV_PROP_ATTENDEES,
        CORVANE_CALDAV_PROP_CATEGORIES,
        CORVANE_CALDAV_PROP_CLASSIFICATION,
        CORVANE_CALDAV_PROP_COMPLETED,
        CORVANE_CALDAV_PROP_CREATED,
        CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_ATTRIBUTES,
        CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_NAME,
        CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_VALUE,
        CORVANE_CALDAV_PROP_DESCRIPTION,
        CORVANE_CALDAV_PROP_DURATION,
        CORVANE_CALDAV_PROP_END_DATE,
        CORVANE_CALDAV_PROP_LAST_MODIFIED,
        CORVANE_CALDAV_PROP_LOCATION,
        CORVANE_CALDAV_PROP_ORGANIZER,
        CORVANE_CALDAV_PROP_RECURRENCE_DATES,
        CORVANE_CALDAV_PROP_RECURRENCE_EXCEPTION_DATES,
        CORVANE_CALDAV_PROP_RECURRENCE_EXCEPTION_RULE,
        CORVANE_CALDAV_PROP_RECURRENCE_ID,
        CORVANE_CALDAV_PROP_RECURRENCE_RULE,
        CORVANE_CALDAV_PROP_START_DATE,
        CORVANE_CALDAV_PROP_STATUS,
        CORVANE_CALDAV_PROP_SUMMARY,
        CORVANE_CALDAV_PROP_TIMESTAMP,
        CORVANE_CALDAV_PROP_TIMEZONE_DST_NAME,
        CORVANE_CALDAV_PROP_TIMEZONE_DST_OFFSET_FROM,
        CORVANE_CALDAV_PROP_TIMEZONE_DST_OFFSET_TO,
        CORVANE_CALDAV_PROP_TIMEZONE_DST_RULE,
        CORVANE_CALDAV_PROP_TIMEZONE_DST_START,
        CORVANE_CALDAV_PROP_TIMEZONE_LAST_MODIFIED,
        CORVANE_CALDAV_PROP_TIMEZONE_STD_NAME,
        CORVANE_CALDAV_PROP_TIMEZONE_STD_OFFSET_FROM,
        CORVANE_CALDAV_PROP_TIMEZONE_STD_OFFSET_TO,
        CORVANE_CALDAV_PROP_TIMEZONE_STD_RULE,
        CORVANE_CALDAV_PROP_TIMEZONE_STD_START,
        CORVANE_CALDAV_PROP_TIMEZONE_ID,
        CORVANE_CALDAV_PROP_TIMEZONE_URL,
        CORVANE_CALDAV_PROP_TRANSPARENCY,
        CORVANE_CALDAV_PROP_UID,
    };
    // The counts belong here too: setting a count to what it already is must not drop or rewrite
    // the entries.
    const int numbers[] = {CORVANE_CALDAV_PROP_ALARM_COUNT,  CORVANE_CALDAV_PROP_ALARM_ACTION,
                           CORVANE_CALDAV_PROP_ALARM_REPEAT, CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_COUNT,
                           CORVANE_CALDAV_PROP_EVENT_TYPE,   CORVANE_CALDAV_PROP_PRIORITY,
                           CORVANE_CALDAV_PROP_SEQUENCE};
    // Each property is read and set on its own import, so a failure points to that property alone.
    // The assertion returns from this lambda only, so after a failed import the loops still go on
    // to the other properties.
    const auto check = [&](int property, bool number) {
        CalDavHost caldav;
        ASSERT_EQ(caldav.importText(full), success);
        if (number)
            caldav.set(property, caldav.integer(property));
        else
            caldav.set(property, caldav.text(property));
        EXPECT_EQ(putBody(caldav), full) << property;
    };
    for (const int property : texts)
        check(property, false);
    for (const int property : numbers)
        check(property, true);
    CalDavHost caldav;
    ASSERT_EQ(caldav.importText(full), success);
    // The due date is set through Config, as a bare time. The DUE line in the text also has a
    // TZID, which must stay.
    ASSERT_EQ(caldav.call(CORVANE_CALDAV_METHOD_CONFIG, "DueDate=20240103T100000"), success);
    EXPECT_EQ(putBody(caldav), full);
}

TEST(CalDavEdits, ANewAlarmIsAddedAndAnIncompleteOneRefused) {
    CalDavHost caldav;
    ASSERT_EQ(caldav.importText(series), success);
    // The first alarm came with the text, so index 1 is the new, blank one.
    caldav.set(CORVANE_CALDAV_PROP_ALARM_COUNT, 2);
    caldav.set(CORVANE_CALDAV_PROP_ALARM_ACTION, CORVANE_CALDAV_ALARM_AUDIO, 1);
    // Once it has an action, the alarm is meant to be written, and then a missing trigger is an
    // error. With neither it would simply be left out. The helper returns the code and the message
    // in place of the calendar text.
    EXPECT_EQ(caldav.exported(), "702 An AlarmTrigger is required for each alarm.");
    caldav.set(CORVANE_CALDAV_PROP_ALARM_TRIGGER, "-PT1H", 1);
    // The new alarm follows the existing one, and its trigger is written before its action
    // although the action was set first.
    EXPECT_EQ(
        putBody(caldav),
        changed(series, {{"END:VALARM\r\nEND:VEVENT",
                          "END:VALARM\r\nBEGIN:VALARM\r\nTRIGGER:-PT1H\r\nACTION:AUDIO\r\nEND:VALARM\r\nEND:VEVENT"}}));
}

TEST(CalDavEdits, UnmodelledPropertiesAreCustomOnesOfTheObjectRead) {
    CalDavHost caldav;
    // Added before the import, so it keeps index 0 and those found in the text come after it.
    ASSERT_EQ(caldav.call(CORVANE_CALDAV_METHOD_ADD_CUSTOM_PROPERTY, "X-ROOM", "R1"), success);
    ASSERT_EQ(caldav.importText(series), success);
    std::vector<std::string> custom;
    for (int i = 0; i < caldav.integer(CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_COUNT); ++i)
        custom.push_back(caldav.text(CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_NAME, i) + "|" +
                         caldav.text(CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_ATTRIBUTES, i) + "|" +
                         caldav.text(CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_VALUE, i));
    // A property without a field of its own counts as custom even if its name has no X- in front,
    // as GEO and COMMENT show. Parameters are reported apart from the value.
    EXPECT_THAT(custom, ElementsAre("X-ROOM||R1", "GEO||48.85;2.35", "COMMENT||Bring slides", "X-FOO|X-P=1|bar"));
    // The host's own was not in the text, and stays out of it; one added now goes in.
    EXPECT_EQ(putBody(caldav), series);
    ASSERT_EQ(caldav.call(CORVANE_CALDAV_METHOD_ADD_CUSTOM_PROPERTY, "X-DESK", "D4"), success);
    EXPECT_EQ(putBody(caldav), changed(series, {{"X-FOO;X-P=1:bar\r\n", "X-FOO;X-P=1:bar\r\nX-DESK:D4\r\n"}}));

    // Those of the object read go with it; the host's stay.
    ASSERT_EQ(
        caldav.importText(calendarLines({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "UID:b", "END:VEVENT", "END:VCALENDAR"})),
        success);
    // X-ROOM and X-DESK are left. GEO, COMMENT and X-FOO went with the series, so X-DESK moves up
    // to index 1.
    EXPECT_EQ(caldav.integer(CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_COUNT), 2);
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_NAME, 1), "X-DESK");
}

TEST(CalDavEdits, TheLocalTimesOfABuiltObjectAreInItsZone) {
    CalDavHost caldav;
    caldav.set(CORVANE_CALDAV_PROP_UID, "z@x");
    // This zone is what the local times below refer to; its definition is written into the body as
    // well.
    caldav.set(CORVANE_CALDAV_PROP_TIMEZONE_ID, "Europe/Berlin");
    caldav.set(CORVANE_CALDAV_PROP_TIMEZONE_STD_START, "19701025T030000");
    caldav.set(CORVANE_CALDAV_PROP_TIMEZONE_STD_OFFSET_FROM, "+0200");
    caldav.set(CORVANE_CALDAV_PROP_TIMEZONE_STD_OFFSET_TO, "+0100");
    caldav.set(CORVANE_CALDAV_PROP_START_DATE, "20270110T090000");
    // The Z marks UTC, so this time must not get a TZID, unlike the start date.
    caldav.set(CORVANE_CALDAV_PROP_END_DATE, "20270110T100000Z");
    // A plain date and a period need different VALUE parameters, so this one list becomes two
    // RDATE lines. Only the period has a time of day, and so only it gets the zone.
    caldav.set(CORVANE_CALDAV_PROP_RECURRENCE_DATES, "20270111,20270112T090000/PT1H");
    // Split for the same reason: the local time goes on a line with the TZID and the UTC time on
    // one without.
    caldav.set(CORVANE_CALDAV_PROP_RECURRENCE_EXCEPTION_DATES, "20270113T090000,20270114T080000Z");
    caldav.set(CORVANE_CALDAV_PROP_RECURRENCE_ID, "20270115T090000");
    const std::string body = putBody(caldav);
    // The line breaks at both ends make each entry match a whole line, so a parameter too many or
    // a second value on the line would fail.
    for (const std::string line :
         {"\r\nDTSTART;TZID=Europe/Berlin:20270110T090000\r\n", "\r\nDTEND:20270110T100000Z\r\n",
          "\r\nRDATE;VALUE=DATE:20270111\r\n", "\r\nRDATE;VALUE=PERIOD;TZID=Europe/Berlin:20270112T090000/PT1H\r\n",
          "\r\nEXDATE;TZID=Europe/Berlin:20270113T090000\r\n", "\r\nEXDATE:20270114T080000Z\r\n",
          "\r\nRECURRENCE-ID;TZID=Europe/Berlin:20270115T090000\r\n", "\r\nTZID:Europe/Berlin\r\n"})
        EXPECT_THAT(body, HasSubstr(line));
}

} // namespace
} // namespace corvane::test
