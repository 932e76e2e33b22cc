/*
 * Feeds whole CalDAV answers to CalendarReportReader and compares what reaches a listener with the
 * resources expected. The reader works on a listener and a vector of prefix and URI pairs that the
 * caller owns; it hands finished responses to the one and appends the bindings it meets to the
 * other. The listener can end a read by returning a failure. Neither vector is emptied between
 * reads, so results add up when a reader is used again.
 */
#include "components/dav/caldav/calendar_report_reader.h"
#include "support/status.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {

// Found by argument-dependent lookup, so that a failed expectation shows the resource.
void PrintTo(const CalendarResource& resource, std::ostream* out) {
    *out << "{" << resource.href << " | " << resource.status << " | " << resource.etag << " | " << resource.calendarData
         << "}";
}

namespace test {
namespace {

// Copies each resource before it decides whether to stop, so the resource that triggers the stop
// is kept too.
struct Collected final : CalendarResourceListener {
    Status onCalendarResource(const CalendarResource& resource) override {
        resources.push_back(resource);
        // The size is at least 1 here, so a stopAfter of 0 matches no call and lets the whole
        // answer through.
        if (resources.size() == stopAfter)
            return fail(CORVANE_ERR_INTERRUPTED, "Interrupted.");
        return {};
    }

    std::vector<CalendarResource> resources;
    std::size_t stopAfter = 0;
};

// The form that Radicale answers in: DAV: as the default namespace, the calendar data escaped.
constexpr std::string_view answer = R"(<?xml version='1.0' encoding='utf-8'?>
<multistatus xmlns="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav">
  <response>
    <href> /cal/a&amp;b.ics </href>
    <propstat>
      <prop><C:calendar-data/><x:other xmlns:x="urn:x"><href>/not/this</href></x:other></prop>
      <status>HTTP/1.1 404 Not Found</status>
    </propstat>
    <propstat>
      <prop>
        <getetag>"e&quot;1"</getetag>
        <C:calendar-data>BEGIN:VCALENDAR&#13;
SUMMARY:Caf&#233; &lt;b&gt;<![CDATA[ & ]]>
END:VCALENDAR</C:calendar-data>
      </prop>
      <status>HTTP/1.1 200 OK</status>
    </propstat>
  </response>
  <x:wrapped xmlns:x="urn:x"><response><href>/nested</href></response></x:wrapped>
  <D:response xmlns:D="DAV:"><D:href>/gone.ics</D:href><D:status>HTTP/1.1 404 Not Found</D:status></D:response>
  <response><href>/refused.ics</href>
    <propstat><prop><getetag>"x"</getetag></prop><status>HTTP/1.1 403 Forbidden</status></propstat>
  </response>
</multistatus>)";

TEST(CalendarReportReader, ReportsEachResponseWithWhatItsSucceedingPropstatHolds) {
    Collected collected;
    std::vector<DavNamespace> namespaces = {{"C", "urn:ietf:params:xml:ns:caldav"}};
    CalendarReportReader reader(collected, namespaces);
    ASSERT_OK(reader.read(answer));
    // The first href loses its outer blanks, and the href inside x:other does not replace it. Its
    // data comes from the 200 propstat although a 404 one stands before it. The response inside
    // x:wrapped is no child of the multistatus and is not reported. The refused resource keeps its
    // status but loses the etag "x", since that stood in a 403 propstat.
    const std::vector<CalendarResource> expected = {
        {"/cal/a&b.ics", "HTTP/1.1 200 OK", "\"e\"1\"", "BEGIN:VCALENDAR\r\nSUMMARY:Caf\xC3\xA9 <b> & \nEND:VCALENDAR"},
        {"/gone.ics", "HTTP/1.1 404 Not Found", "", ""},
        {"/refused.ics", "HTTP/1.1 403 Forbidden", "", ""},
    };
    EXPECT_EQ(collected.resources, expected);
    // A URI gets one entry: C was there before the read, and D adds nothing because the empty
    // prefix already holds DAV:.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"C", "urn:ietf:params:xml:ns:caldav"}, {"", "DAV:"}, {"x", "urn:x"}};
    ASSERT_EQ(namespaces.size(), pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i)
        EXPECT_EQ(std::make_pair(namespaces[i].prefix, namespaces[i].uri), pairs[i]);
}

TEST(CalendarReportReader, FailsForWhatIsNoMultistatusAndKeepsWhatCameBeforeAFailure) {
    // The fourth body is cut after the first complete response, so one resource is reported before
    // the unclosed multistatus fails the read. In the last body no response is ever closed, hence
    // 0.
    struct Case {
        std::string_view body;
        int code;
        std::size_t reported;
    } cases[] = {
        {"<prop xmlns='DAV:'/>", CORVANE_ERR_CALDAV_UNRECOGNIZED_RESPONSE, 0},
        {"<multistatus/>", CORVANE_ERR_CALDAV_UNRECOGNIZED_RESPONSE, 0},
        {"", CORVANE_ERR_CALDAV_UNRECOGNIZED_RESPONSE, 0},
        {answer.substr(0, answer.find("<x:wrapped")), CORVANE_ERR_XML_UNCLOSED_ELEMENTS, 1},
        {"<multistatus xmlns='DAV:'><response></multistatus>", CORVANE_ERR_XML_UNBALANCED_TAG, 0},
    };
    for (const Case& each : cases) {
        Collected collected;
        std::vector<DavNamespace> namespaces;
        CalendarReportReader reader(collected, namespaces);
        EXPECT_EQ(outcomeOf(reader.read(each.body)).code, each.code) << each.body;
        EXPECT_EQ(collected.resources.size(), each.reported) << each.body;
    }

    Collected stopping;
    std::vector<DavNamespace> namespaces;
    stopping.stopAfter = 1;
    CalendarReportReader reader(stopping, namespaces);
    EXPECT_EQ(outcomeOf(reader.read(answer)), (Outcome{CORVANE_ERR_INTERRUPTED, "Interrupted."}));
    EXPECT_EQ(stopping.resources.size(), 1u);
    // The reader starts afresh.
    stopping.stopAfter = 0;
    EXPECT_OK(reader.read(answer));
    // One resource from the stopped read plus three from the full one.
    EXPECT_EQ(stopping.resources.size(), 4u);
}

} // namespace
} // namespace test
} // namespace corvane
