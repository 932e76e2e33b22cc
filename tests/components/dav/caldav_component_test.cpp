/*
 * Drives the CalDAV component through a host object that sets and reads properties, calls methods
 * and collects the reported events. Every test starts with a new host, so state is carried only
 * between the steps of one test. The tests follow that state: what the defaults are, what an
 * import or a Reset replaces, which edits reach the exported text, and which values and indexes
 * are refused.
 */
#include "support/hosts/caldav.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The first event has a URL and an alarm and the second has neither, so a value left over from the
// first shows after both are read.
const std::string twoEvents =
    calendarLines({"BEGIN:VCALENDAR", "PRODID:-//Them//EN", "VERSION:2.0", "BEGIN:VEVENT", "UID:one", "SUMMARY:First",
                   "URL:https://elsewhere.example/steal", "BEGIN:VALARM", "TRIGGER:-PT5M", "ACTION:DISPLAY",
                   "DESCRIPTION:Soon", "END:VALARM", "END:VEVENT", "BEGIN:VEVENT", "UID:two", "SUMMARY:Second",
                   "DTSTART;TZID=Europe/Paris:20240101T100000", "END:VEVENT", "END:VCALENDAR"});

TEST(CalDavComponent, StartsWithTheDefaults) {
    CalDavHost caldav;
    EXPECT_EQ(caldav.integer(CORVANE_CALDAV_PROP_REPORT_FILTER_RETURN_CALENDAR_DATA), 1);
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_LOCK_TYPE), "write");
    EXPECT_EQ(caldav.integer(CORVANE_CALDAV_PROP_TIMEOUT), 60);
    EXPECT_EQ(caldav.integer(CORVANE_CALDAV_PROP_EVENT_TYPE), 0);
    EXPECT_EQ(caldav.config("Version"), "2.0");
    EXPECT_EQ(caldav.config("ProductId"), "Veldmark Corvane CALDAV/S Component - www.veldmark.example");
    // The setting is a boolean: it takes yes and reads back as 1.
    caldav.config("ExpandRecurringEvents=yes");
    EXPECT_EQ(caldav.config("ExpandRecurringEvents"), "1");
    // Setting this is ignored. It reports the PRODID of text that was read, so it stays empty
    // until an import.
    caldav.config("ServerProductId=mine");
    EXPECT_EQ(caldav.config("ServerProductId"), "");
    // The number is kept as given and not reduced to 0 or 1, so the reset below has something to
    // restore.
    caldav.set(CORVANE_CALDAV_PROP_REPORT_FILTER_RETURN_CALENDAR_DATA, 5);
    EXPECT_EQ(caldav.integer(CORVANE_CALDAV_PROP_REPORT_FILTER_RETURN_CALENDAR_DATA), 5);
    // Gives Reset a cookie to clear.
    ASSERT_EQ(caldav.call(CORVANE_CALDAV_METHOD_ADD_COOKIE, "session", "s1"), success);
    EXPECT_EQ(caldav.call(CORVANE_CALDAV_METHOD_RESET), success);
    EXPECT_EQ(caldav.config("ExpandRecurringEvents"), "0");
    EXPECT_EQ(caldav.integer(CORVANE_CALDAV_PROP_REPORT_FILTER_RETURN_CALENDAR_DATA), 1);
    // Reset starts the HTTP state afresh, cookies included.
    EXPECT_EQ(caldav.integer(CORVANE_CALDAV_PROP_COOKIE_COUNT), 0);
}

TEST(CalDavComponent, ImportsEachComponentAndReportsNoEarlierRequest) {
    CalDavHost caldav;
    // Stands for an earlier request; the import must clear it.
    caldav.set(CORVANE_CALDAV_PROP_ETAG, "\"old\"");
    ASSERT_EQ(caldav.importText(twoEvents), success);
    // Nothing of a request belongs to an imported text.
    EXPECT_THAT(caldav.details, ElementsAre("|||First", "|||Second"));
    // With two separate events the fields end up holding the last one read.
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_UID), "two");
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_ETAG), "");
    // The first event's URL must not linger, since the second has none.
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_URL), "");
    EXPECT_EQ(caldav.config("ServerProductId"), "-//Them//EN");

    // The URL property is the component's, and is reported as such.
    ASSERT_EQ(caldav.importText(twoEvents.substr(0, twoEvents.find("BEGIN:VEVENT\r\nUID:two")) + "END:VCALENDAR\r\n"),
              success);
    // The text was cut before the second event and closed again, so now the event with the URL and
    // the alarm is the last one read.
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_URL), "https://elsewhere.example/steal");
    EXPECT_EQ(caldav.integer(CORVANE_CALDAV_PROP_ALARM_COUNT), 1);
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_ALARM_TRIGGER), "-PT5M");

    // Neither component is closed, so the import must fail, and with a message as well as a code.
    const Outcome broken = caldav.importText("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n");
    EXPECT_NE(broken.code, CORVANE_OK);
    EXPECT_FALSE(broken.text.empty());
}

TEST(CalDavComponent, AnExportHasAMethodThatTheKeptTextDoesNotGet) {
    CalDavHost caldav;
    ASSERT_EQ(caldav.importText(twoEvents), success);
    const std::string exported = caldav.exported();
    EXPECT_THAT(exported, HasSubstr("BEGIN:VCALENDAR\r\nMETHOD:REQUEST\r\nPRODID:-//Them//EN\r\n"));
    EXPECT_THAT(exported, HasSubstr("SUMMARY:First"));
    // A repeated export gives the same text, so METHOD is added to the output alone and does not
    // pile up.
    EXPECT_EQ(caldav.exported(), exported);
}

TEST(CalDavComponent, EveryEditOfTheObjectShowsInTheKeptText) {
    const std::string kept =
        calendarLines({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "UID:one", "SUMMARY:Kept",
                       "DTSTART;TZID=Europe/Paris:20240101T100000", "BEGIN:VALARM", "TRIGGER:-PT5M", "ACTION:DISPLAY",
                       "DESCRIPTION:Soon", "END:VALARM", "END:VEVENT", "END:VCALENDAR"});
    // One property to set, and a line that the next export must then contain.
    struct Edit {
        int property;
        Value value;
        std::string written;
    } edits[] = {
        {CORVANE_CALDAV_PROP_SUMMARY, "Changed", "SUMMARY:Changed"},
        {CORVANE_CALDAV_PROP_ALARM_TRIGGER, "-PT1H", "TRIGGER:-PT1H"},
        {CORVANE_CALDAV_PROP_ALARM_ACTION, CORVANE_CALDAV_ALARM_AUDIO, "ACTION:AUDIO"},
        {CORVANE_CALDAV_PROP_START_DATE, "20240102T100000", "DTSTART;TZID=Europe/Paris:20240102T100000"},
        {CORVANE_CALDAV_PROP_TIMEZONE_ID, "Europe/Paris", "TZID:Europe/Paris"},
        {CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_COUNT, 1, "X-ROOM:R1"},
    };
    // Each edit gets its own host and import, so no earlier edit can supply the line that is
    // looked for.
    for (const Edit& edit : edits) {
        CalDavHost caldav;
        ASSERT_EQ(caldav.importText(kept), success);
        const std::string unchanged = caldav.exported();
        // The display name and the report filter are not part of the calendar object, so setting
        // them must leave the export exactly as it was.
        caldav.set(CORVANE_CALDAV_PROP_DISPLAY_NAME, "Not an edit");
        caldav.set(CORVANE_CALDAV_PROP_REPORT_FILTER_START_DATE, "20240101T000000Z");
        EXPECT_EQ(caldav.exported(), unchanged);
        caldav.set(edit.property, edit.value);
        // The count only makes room for an entry. There is a line to write once it has a name and
        // a value.
        if (edit.property == CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_COUNT) {
            caldav.set(CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_NAME, "X-ROOM");
            caldav.set(CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_VALUE, "R1");
        }
        EXPECT_THAT(caldav.exported(), HasSubstr(edit.written)) << edit.property;
    }
}

TEST(CalDavComponent, CustomPropertiesOutliveImportsAndResets) {
    CalDavHost caldav;
    ASSERT_EQ(caldav.call(CORVANE_CALDAV_METHOD_ADD_CUSTOM_PROPERTY, "X-ROOM", "R1"), success);
    ASSERT_EQ(caldav.importText(twoEvents), success);
    EXPECT_EQ(caldav.call(CORVANE_CALDAV_METHOD_RESET), success);
    // The property was added by the host, so neither the import nor the reset takes it away.
    ASSERT_EQ(caldav.integer(CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_COUNT), 1);
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_NAME, 0), "X-ROOM");
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_ATTRIBUTES, 0), "");
    // After the reset the object is built from its fields, and the custom property comes last in
    // the event.
    caldav.set(CORVANE_CALDAV_PROP_SUMMARY, "Built");
    const std::string exported = caldav.exported();
    EXPECT_THAT(exported, HasSubstr("SUMMARY:Built\r\n"));
    EXPECT_THAT(exported, HasSubstr("\r\nX-ROOM:R1\r\nEND:VEVENT\r\n"));
}

TEST(CalDavComponent, RefusesBadIndexesAndValues) {
    CalDavHost caldav;
    caldav.set(CORVANE_CALDAV_PROP_ALARM_COUNT, 2);
    // Two alarms make 0 and 1 valid. A new alarm reads as empty text and action 0, without an
    // error.
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_ALARM_TRIGGER, 1), "");
    EXPECT_EQ(caldav.integer(CORVANE_CALDAV_PROP_ALARM_ACTION, 1), 0);
    EXPECT_EQ(caldav.lastError(), success);
    // The value alone looks like that of a blank alarm; only the last error or checkIndex tells
    // that the index is out of bounds.
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_ALARM_TRIGGER, 2), "");
    const Outcome badAlarm{CORVANE_ERR_INVALID_INDEX, "Invalid AlarmIndex (out of bounds)."};
    EXPECT_EQ(caldav.lastError(), badAlarm);
    EXPECT_EQ(caldav.checkIndex(CORVANE_CALDAV_PROP_ALARM_TRIGGER, 2), CORVANE_ERR_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(caldav.trySet(CORVANE_CALDAV_PROP_ALARM_ACTION, 4, 0).code, CORVANE_ERR_INVALID_ENUMERATION);
    // A negative count is taken as zero and removes the alarms, instead of being refused.
    caldav.set(CORVANE_CALDAV_PROP_ALARM_COUNT, -5);
    EXPECT_EQ(caldav.integer(CORVANE_CALDAV_PROP_ALARM_COUNT), 0);

    caldav.set(CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_COUNT, 3);
    // Indexes start at 0, so with three entries 3 is the first one past the end.
    EXPECT_EQ(caldav.trySet(CORVANE_CALDAV_PROP_CUSTOM_PROPERTY_NAME, "X-A", 3),
              (Outcome{CORVANE_ERR_INVALID_INDEX, "Invalid CustomProperty index."}));

    EXPECT_EQ(caldav.trySet(CORVANE_CALDAV_PROP_EVENT_TYPE, 4),
              (Outcome{CORVANE_ERR_INVALID_ENUMERATION, "Invalid value for EventType."}));
    EXPECT_EQ(caldav.trySet(CORVANE_CALDAV_PROP_EVENT_TYPE, -1).code, CORVANE_ERR_INVALID_ENUMERATION);
    // The report filter has one more choice than the event type: it takes 4, which was refused
    // above, and stops at 5.
    caldav.set(CORVANE_CALDAV_PROP_REPORT_FILTER_EVENT_TYPE, 4);
    EXPECT_EQ(caldav.trySet(CORVANE_CALDAV_PROP_REPORT_FILTER_EVENT_TYPE, 5),
              (Outcome{CORVANE_ERR_INVALID_ENUMERATION, "Invalid EventType."}));
    // The host can read these two but not set them.
    EXPECT_EQ(caldav.trySet(CORVANE_CALDAV_PROP_URL, "x").code, -1);
    EXPECT_EQ(caldav.trySet(CORVANE_CALDAV_PROP_FREE_BUSY_COUNT, 1).code, -1);

    caldav.set(CORVANE_CALDAV_PROP_EVENT_TYPE, CORVANE_CALDAV_VFREEBUSY);
    // The error names the event type and not the connection, so the type is checked before the
    // server is contacted.
    EXPECT_EQ(caldav.call(CORVANE_CALDAV_METHOD_PUT_CALENDAR_EVENT, "http://127.0.0.1:1/x.ics"),
              (Outcome{CORVANE_ERR_INVALID_ENUMERATION, "You cannot Put VFREEBUSY events."}));
}

} // namespace
} // namespace corvane::test
