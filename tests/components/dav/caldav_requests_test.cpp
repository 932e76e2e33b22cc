/*
 * Drives the CalDAV component through CalDavHost against scripted peers and checks the request
 * text that went out, the events and properties that came of the answer, and the outcome. Most
 * tests pass one canned answer to exchange, which can also hand back the request; tests that need
 * several connections, a proxy or no server at all use call instead. A host keeps its state
 * between calls, so the order inside a test matters: a fetch or import supplies the object that a
 * later PUT writes, and a LOCK leaves the token that COPY and UNLOCK send.
 */
#include "support/hosts/caldav.h"
#include "support/process.h"
#include "support/tree.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// Shared by the tests that compare a PUT body with it byte for byte. It holds what a rebuild could
// lose: a foreign PRODID, an escaped line break, a date with a VALUE parameter and an alarm with a
// DESCRIPTION of its own. It has neither URL nor METHOD, so either one in a body was added by the
// component.
const std::string stored =
    calendarLines({"BEGIN:VCALENDAR", "PRODID:-//Server//EN", "VERSION:2.0", "BEGIN:VEVENT", "UID:a1", "SUMMARY:Stored",
                   "DESCRIPTION:two\\nlines", "DTSTART;VALUE=DATE:20240301", "BEGIN:VALARM", "TRIGGER:-PT5M",
                   "ACTION:DISPLAY", "DESCRIPTION:Soon", "END:VALARM", "END:VEVENT", "END:VCALENDAR"});

// Works on requests and responses alike. The text must contain the blank line that ends the
// headers: without it, npos + 4 wraps round to 3 and the result is the message less its first
// three characters.
std::string bodyOf(const std::string& request) {
    return request.substr(request.find("\r\n\r\n") + 4);
}

// Builds one response element for multistatusResponse to wrap. The arguments go in unescaped, so
// they must already be valid as XML text. The report test below cuts off the opening tags by their
// length, so a change to how this string begins must be made there too.
std::string calendarResponse(const std::string& href, const std::string& etag, const std::string& data,
                             const std::string& status = "HTTP/1.1 200 OK") {
    return "<D:response><D:href>" + href + "</D:href><D:propstat><D:prop><D:getetag>" + etag +
           "</D:getetag><C:calendar-data>" + data + "</C:calendar-data></D:prop><D:status>" + status +
           "</D:status></D:propstat></D:response>";
}

// Follows one object through fetch, unchanged PUT, edited PUT, export and import on a single host.
// Each step relies on the state the one before it left.
TEST(CalDavRequests, PutsAFetchedObjectBackAsItCameUntilItIsEdited) {
    CalDavHost caldav;
    caldav.set(CORVANE_CALDAV_PROP_PROXY_SERVER, "");
    ASSERT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_GET_CALENDAR_EVENT,
                              httpResponse("200 OK\r\nETag: \"g1\"\r\nContent-Type: text/calendar", stored), nullptr,
                              "/cal/a1.ics"),
              success);
    // The recorded form is URL, status, entity tag and summary, joined by bars. Only a substring
    // is compared because the URL begins with the address of the test's own server.
    EXPECT_THAT(caldav.details, ElementsAre(HasSubstr("/cal/a1.ics|HTTP/1.1 200 OK|\"g1\"|Stored")));
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_ETAG), "\"g1\"");
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_START_DATE), "20240301");
    // Without a URL property of its own, the object's URL is the one it was fetched from.
    EXPECT_THAT(caldav.text(CORVANE_CALDAV_PROP_URL),
                testing::AllOf(StartsWith("http://"), testing::EndsWith("/cal/a1.ics")));

    std::string request;
    ASSERT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_PUT_CALENDAR_EVENT, httpResponse("204 No Content\r\nETag: \"p1\""),
                              &request),
              success);
    // An unedited object must go back exactly as it came, with the server's PRODID and the
    // original order of properties.
    EXPECT_EQ(bodyOf(request), stored);
    EXPECT_THAT(request, HasSubstr("\r\nContent-Type: text/calendar\r\n"));
    // The entity tag of the PUT answer replaces the "g1" of the fetch.
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_ETAG), "\"p1\"");

    // Only the alarm changes; the rest goes back as it was read, the date with its VALUE.
    caldav.set(CORVANE_CALDAV_PROP_ALARM_TRIGGER, "-PT30M", 0);
    ASSERT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_PUT_CALENDAR_EVENT, httpResponse("201 Created"), &request),
              success);
    // After an edit the properties are checked one at a time, so their order in the rebuilt text
    // is left open.
    const std::string built = bodyOf(request);
    EXPECT_THAT(built, HasSubstr("TRIGGER:-PT30M\r\n"));
    EXPECT_THAT(built, HasSubstr("DTSTART;VALUE=DATE:20240301\r\n"));
    // The backslash and the n must survive as two characters. Escaping them again or turning them
    // into a real line break would change the description on the server.
    EXPECT_THAT(built, HasSubstr("DESCRIPTION:two\\nlines\r\n"));
    EXPECT_THAT(built, HasSubstr("UID:a1\r\n"));
    // This answer had no ETag header, so the property must read empty and not keep "p1" from the
    // earlier PUT, which no longer describes the stored object.
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_ETAG), "");

    // An export is no reason for the stored object to have a METHOD.
    EXPECT_THAT(caldav.exported(), HasSubstr("METHOD:REQUEST"));
    ASSERT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_PUT_CALENDAR_EVENT, httpResponse("201 Created"), &request),
              success);
    EXPECT_THAT(bodyOf(request), Not(HasSubstr("METHOD")));
    // Importing replaces the edited object, so the alarm is back at -PT5M. The export that follows
    // must not mark the object as changed, or the last PUT would send rebuilt text in place of the
    // original.
    ASSERT_EQ(caldav.importText(stored), success);
    EXPECT_THAT(caldav.exported(), HasSubstr("METHOD:REQUEST"));
    ASSERT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_PUT_CALENDAR_EVENT, httpResponse("201 Created"), &request),
              success);
    EXPECT_EQ(bodyOf(request), stored);
}

// One report covers the shapes a resource can take here: a component with its own URL, two events
// in one resource, a response with two propstats, and a resource with nothing but a status.
TEST(CalDavRequests, ReportsEachResourceWithItsHrefAndEtag) {
    const std::string linked = calendarLines({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "UID:b", "SUMMARY:Linked",
                                              "URL:https://elsewhere.example/", "END:VEVENT", "END:VCALENDAR"});
    // Two events share a UID, the second being an override with a RECURRENCE-ID. They must give
    // two entries with the same href and entity tag, while the time zone gives none.
    const std::string twice =
        calendarLines({"BEGIN:VCALENDAR", "BEGIN:VTIMEZONE", "TZID:Z", "END:VTIMEZONE", "BEGIN:VEVENT", "UID:c",
                       "SUMMARY:Weekly", "END:VEVENT", "BEGIN:VEVENT", "UID:c", "SUMMARY:Moved",
                       "RECURRENCE-ID:20240108", "END:VEVENT", "END:VCALENDAR"});
    // The response for c.ics is joined from two pieces. The first opens it and reports
    // calendar-data as 404; the second is a calendarResponse with an empty href whose first 20 + 9
    // characters, the opening tags and the closing href tag, are cut off. Its 200 propstat thus
    // continues the same response. The response for gone.ics has a status directly under it and no
    // propstat.
    const std::string answer =
        multistatusResponse(calendarResponse("/cal/b.ics", "\"eb\"", linked) +
                            "<D:response><D:href>/cal/c.ics</D:href><D:propstat><D:prop><C:calendar-data/>"
                            "</D:prop><D:status>HTTP/1.1 404 Not Found</D:status></D:propstat>" +
                            calendarResponse("", "\"ec\"", twice)
                                .substr(std::string("<D:response><D:href>").size() + std::string("</D:href>").size()) +
                            "<D:response><D:href>/cal/gone.ics</D:href><D:status>HTTP/1.1 404 Not Found</D:status>"
                            "</D:response>");
    CalDavHost caldav;
    std::string request;
    caldav.set(CORVANE_CALDAV_PROP_DEPTH, CORVANE_CALDAV_DEPTH_1);
    caldav.set(CORVANE_CALDAV_PROP_REPORT_FILTER_UID, "b&c");
    // An ETag header is spliced in right after the status line. It belongs to the answer as a
    // whole and must not turn up in any entry, least of all in that of gone.ics, which has no tag
    // of its own.
    ASSERT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_GET_CALENDAR_REPORT,
                              answer.substr(0, answer.find("\r\n") + 2) + "ETag: \"collection\"\r\n" +
                                  answer.substr(answer.find("\r\n") + 2),
                              &request),
              success);
    EXPECT_THAT(request, StartsWith("REPORT /cal/ HTTP/1.1\r\n"));
    EXPECT_THAT(request, HasSubstr("\r\nDepth: 1\r\n"));
    EXPECT_THAT(request, HasSubstr("\r\nContent-Type: text/xml; charset=\"utf-8\"\r\n"));
    // The ampersand of the filter must be escaped, or the request would not be well-formed XML.
    EXPECT_THAT(bodyOf(request), HasSubstr("<C:text-match>b&amp;c</C:text-match>"));
    // For c.ics the 200 propstat counts and the 404 one leaves no entry. The last entry ends in
    // two empty fields, so the tag and summary of the resource before it are not carried over. The
    // entry for b.ics shows its href, not the URL property inside its data.
    EXPECT_THAT(caldav.details,
                ElementsAre("/cal/b.ics|HTTP/1.1 200 OK|\"eb\"|Linked", "/cal/c.ics|HTTP/1.1 200 OK|\"ec\"|Weekly",
                            "/cal/c.ics|HTTP/1.1 200 OK|\"ec\"|Moved", "/cal/gone.ics|HTTP/1.1 404 Not Found||"));
    // After a report the property keeps the href of the last resource.
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_URL), "/cal/gone.ics");
}

TEST(CalDavRequests, OnlyAUrlPropertyOfTheComponentIsWrittenBack) {
    const std::string linked = calendarLines({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "UID:b", "SUMMARY:Linked",
                                              "URL:https://elsewhere.example/", "END:VEVENT", "END:VCALENDAR"});
    // The second member is the URL line expected in the PUT body; an empty one means that the body
    // may hold no URL at all.
    const std::pair<std::string, std::string> cases[] = {{linked, "URL:https://elsewhere.example/\r\n"}, {stored, ""}};
    for (const auto& [data, written] : cases) {
        // A new host for each case keeps the URL of the linked event from reaching the case
        // without one.
        CalDavHost caldav;
        ASSERT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_GET_CALENDAR_REPORT,
                                  multistatusResponse(calendarResponse("/cal/b.ics", "\"eb\"", data))),
                  success);
        std::string request;
        ASSERT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_PUT_CALENDAR_EVENT, httpResponse("201 Created"), &request),
                  success);
        const std::string body = bodyOf(request);
        // The href read from the report serves as the URL property of the host, but it is no part
        // of the calendar object and must not be written into it.
        EXPECT_THAT(body, Not(HasSubstr("/cal/b.ics")));
        if (written.empty())
            EXPECT_THAT(body, Not(HasSubstr("URL")));
        else
            EXPECT_THAT(body, HasSubstr(written));
    }
}

// An empty body still counts as success and is only reported through the error event, whereas
// broken or foreign XML fails the call itself.
TEST(CalDavRequests, AReportAnswerThatIsEmptyCutOrNoMultistatusSaysSo) {
    CalDavHost caldav;
    std::vector<Outcome> errors;
    caldav.on(CORVANE_CALDAV_EVENT_ERROR, [&](const HostEvent& event) { errors.push_back(event.outcome()); });
    EXPECT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_GET_CALENDAR_REPORT, httpResponse("207 Multi-Status")), success);
    EXPECT_THAT(errors, ElementsAre(Outcome{CORVANE_ERR_CALDAV_EMPTY_CALENDAR, "Calendar is empty."}));

    const std::string whole = multistatusResponse(calendarResponse("/cal/b.ics", "\"eb\"", stored));
    const std::string cut = whole.substr(0, whole.size() - 10);
    // The shortened body is wrapped as a new answer, because the headers of the first one were
    // written for the longer body. What ends early is then the XML and not the transfer.
    const std::string cutAnswer = httpResponse("207 Multi-Status", bodyOf(cut));
    // Two bodies stop before their elements are closed. The one between them is well-formed but
    // has a root other than multistatus, which gives a different code.
    const std::pair<std::string, int> cases[] = {
        {cutAnswer, CORVANE_ERR_XML_UNCLOSED_ELEMENTS},
        {httpResponse("207 Multi-Status", "<error xmlns='DAV:'/>"), CORVANE_ERR_CALDAV_UNRECOGNIZED_RESPONSE},
        {httpResponse("207 Multi-Status", "<D:multistatus xmlns:D='DAV:'><D:response>"),
         CORVANE_ERR_XML_UNCLOSED_ELEMENTS},
    };
    for (const auto& [response, code] : cases) {
        caldav.details.clear();
        const Outcome outcome = caldav.exchange(CORVANE_CALDAV_METHOD_GET_CALENDAR_REPORT, response);
        EXPECT_EQ(outcome.code, code) << response;
        EXPECT_FALSE(outcome.text.empty());
        // The stored last error must agree with what the call returned, in code and in text.
        EXPECT_EQ(caldav.lastError(), outcome);
    }
}

// Five resources are offered and the interrupt comes during the second, so the other three must
// never be reported.
TEST(CalDavRequests, AnInterruptOrAnotherRequestFromAnEventDoesNotDisturbAReport) {
    // With calendar data, and with entity tags alone.
    for (const std::string& data : {stored, std::string()}) {
        std::string responses;
        for (int i = 0; i < 5; ++i) {
            const std::string href = "/cal/" + std::to_string(i) + ".ics";
            responses += data.empty() ? "<D:response><D:href>" + href +
                                            "</D:href><D:propstat><D:prop><D:getetag>\"e\"</D:getetag></D:prop>"
                                            "<D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>"
                                      : calendarResponse(href, "\"e\"", data);
        }
        const std::string answer = multistatusResponse(responses);

        CalDavHost caldav;
        Outcome nested;
        // This handler takes the place of the host's own recording, so details holds only the URLs
        // pushed here.
        caldav.on(CORVANE_CALDAV_EVENT_EVENT_DETAILS, [&](const HostEvent&) {
            caldav.details.push_back(caldav.text(CORVANE_CALDAV_PROP_URL));
            // The nested request has to be turned away as busy while the report runs, before any
            // connection is tried, and must leave the report's current URL and remaining entries
            // alone.
            nested = caldav.call(CORVANE_CALDAV_METHOD_GET_CALENDAR_EVENT, "http://127.0.0.1:1/");
            // The size is 1 in the first event and 2 in the second, so the interrupt is sent once,
            // after the second URL is recorded.
            if (caldav.details.size() == 2)
                caldav.call(CORVANE_CALDAV_METHOD_INTERRUPT);
        });
        EXPECT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_GET_CALENDAR_REPORT, answer), interrupted);
        EXPECT_EQ(nested, busy);
        EXPECT_THAT(caldav.details, ElementsAre("/cal/0.ics", "/cal/1.ics"));
    }
}

TEST(CalDavRequests, ReadsFreeBusyAnswersAsCalendars) {
    const std::string periods =
        calendarLines({"BEGIN:VCALENDAR", "BEGIN:VFREEBUSY", "DTSTART:20240101T000000Z",
                       "FREEBUSY;FBTYPE=BUSY:20240101T100000Z/PT1H,20240101T150000Z/PT30M",
                       "FREEBUSY;FBTYPE=BUSY-TENTATIVE:20240102T100000Z/PT1H", "END:VFREEBUSY", "END:VCALENDAR"});
    CalDavHost caldav;
    std::string request;
    // Nothing is sent, so no server is needed.
    EXPECT_EQ(caldav.call(CORVANE_CALDAV_METHOD_GET_FREE_BUSY_REPORT, "http://127.0.0.1:1/"),
              (Outcome{CORVANE_ERR_CALDAV_REPORT_FILTER,
                       "You must set a ReportFilterStartDate before requesting a Free/Busy report."}));

    caldav.set(CORVANE_CALDAV_PROP_REPORT_FILTER_START_DATE, "20240101T000000Z");
    // The number of free/busy entries is taken while the details event runs. The expected 2 shows
    // that all of them were delivered before it.
    caldav.on(CORVANE_CALDAV_EVENT_EVENT_DETAILS, [&](const HostEvent& event) {
        caldav.details.push_back(event.text(0) + "|" + event.text(1) + "|" + std::to_string(caldav.freeBusy.size()));
    });
    ASSERT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_GET_FREE_BUSY_REPORT,
                              httpResponse("200 OK\r\nContent-Type: text/calendar", periods), &request),
              success);
    EXPECT_THAT(bodyOf(request), HasSubstr("<C:free-busy-query"));
    // A property with several periods stays one entry with its ranges unsplit, so three periods in
    // two FREEBUSY lines give a count of 2.
    EXPECT_THAT(caldav.freeBusy, ElementsAre("BUSY|20240101T100000Z/PT1H,20240101T150000Z/PT30M",
                                             "BUSY-TENTATIVE|20240102T100000Z/PT1H"));
    ASSERT_EQ(caldav.details.size(), 1u);
    EXPECT_THAT(caldav.details[0], HasSubstr("/cal/|HTTP/1.1 200 OK|2"));
    EXPECT_THAT(caldav.text(CORVANE_CALDAV_PROP_URL), testing::EndsWith("/cal/"));
    EXPECT_EQ(caldav.integer(CORVANE_CALDAV_PROP_FREE_BUSY_COUNT), 2);
    // Indexes start at zero, so 1 is the second entry.
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_FREE_BUSY_TYPE, 1), "BUSY-TENTATIVE");
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_FREE_BUSY_RANGE, 1), "20240102T100000Z/PT1H");

    // A multistatus is no calendar, and the failure says that it came. Other text that is no calendar fails as such.
    const std::string multistatus = multistatusResponse(calendarResponse("/cal/a1.ics", "\"e1\"", periods));
    EXPECT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_GET_FREE_BUSY_REPORT, multistatus),
              (Outcome{CORVANE_ERR_XML_MARKUP, "The server sent a multistatus response where a calendar was due."}));
    EXPECT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_GET_FREE_BUSY_REPORT,
                              httpResponse("200 OK\r\nContent-Type: text/html", "<html><body>busy</body></html>")),
              (Outcome{CORVANE_ERR_XML_MARKUP, "Invalid XML markup."}));
}

TEST(CalDavRequests, CreatesCalendarsAndTakesA207AsARefusal) {
    CalDavHost caldav;
    caldav.set(CORVANE_CALDAV_PROP_DISPLAY_NAME, "Work & play");
    caldav.set(CORVANE_CALDAV_PROP_DESCRIPTION, "Meetings & more");
    std::string request;
    ASSERT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_CREATE_CALENDAR, httpResponse("201 Created"), &request), success);
    EXPECT_THAT(request, StartsWith("MKCALENDAR /cal/ HTTP/1.1\r\n"));
    EXPECT_THAT(bodyOf(request), HasSubstr("<D:displayname>Work &amp; play</D:displayname>"));
    EXPECT_THAT(bodyOf(request),
                HasSubstr("<C:calendar-description xml:lang=\"en\">Meetings &amp; more</C:calendar-description>"));

    // A 207 is a success for a report, but for MKCALENDAR and DELETE it means that some part was
    // refused. The status line becomes the error text.
    const Outcome refused{CORVANE_ERR_DAV_STATUS, "HTTP/1.1 207 Multi-Status"};
    EXPECT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_CREATE_CALENDAR, multistatusResponse("")), refused);
    EXPECT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_DELETE_EVENT, multistatusResponse("")), refused);

    ASSERT_EQ(
        caldav.exchange(CORVANE_CALDAV_METHOD_DELETE_EVENT, httpResponse("204 No Content\r\nETag: \"d\""), &request),
        success);
    EXPECT_THAT(request, StartsWith("DELETE /cal/ HTTP/1.1\r\n"));
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_ETAG), "\"d\"");
    ASSERT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_GET_CALENDAR_OPTIONS,
                              httpResponse("200 OK\r\nDAV: 1, calendar-access"), &request),
              success);
    EXPECT_THAT(request, StartsWith("OPTIONS /cal/ HTTP/1.1\r\n"));
    // OPTIONS has no body, and the content type of the XML sent earlier on this host must not
    // linger.
    EXPECT_THAT(request, Not(HasSubstr("Content-Type")));
}

// Runs the built example as a separate process, so its arguments, output and exit code are tested
// as a user meets them.
TEST(CalDavRequests, TheExampleListsEvents) {
    std::string request;
    const ScriptedPeer server(
        answerWith(multistatusResponse(calendarResponse("/cal/a1.ics", "\"e\"", stored)), &request));
    EXPECT_EQ(
        run({buildPath("examples/caldav_report"), urlOf(server, "/cal/"), "20240301T000000Z", "20240302T000000Z"}),
        "/cal/a1.ics Stored\n");
    // The two arguments after the URL must arrive as the start and end of the time range.
    EXPECT_THAT(bodyOf(request), HasSubstr(R"(<C:time-range start="20240301T000000Z" end="20240302T000000Z"/>)"));
    // Without arguments the example must exit with 2 and print its usage on the error stream.
    Process usage({buildPath("examples/caldav_report")});
    EXPECT_EQ(usage.wait(), 2);
    EXPECT_THAT(usage.errors(), HasSubstr("usage:"));
}

TEST(CalDavRequests, LocksCopiesAndUnlocks) {
    // The token in the body is surrounded by line breaks and spaces, and the Lock-Token header has
    // it in angle brackets. The property must hold the bare token all the same.
    const std::string granted =
        R"(<?xml version="1.0"?><D:prop xmlns:D="DAV:"><D:lockdiscovery><D:activelock><D:locktype><D:write/>)"
        R"(</D:locktype><D:lockscope><D:exclusive/></D:lockscope><D:owner><D:href>me</D:href></D:owner>)"
        R"(<D:timeout>Second-600</D:timeout><D:locktoken><D:href>
          opaquelocktoken:t1
        </D:href></D:locktoken></D:activelock></D:lockdiscovery></D:prop>)";
    CalDavHost caldav;
    caldav.set(CORVANE_CALDAV_PROP_LOCK_OWNER, "<&>");
    caldav.set(CORVANE_CALDAV_PROP_LOCK_TIMEOUT, 600);
    std::string request;
    ASSERT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_LOCK_CALENDAR,
                              httpResponse("201 Created\r\nLock-Token: <opaquelocktoken:t1>", granted), &request),
              success);
    EXPECT_THAT(request, StartsWith("LOCK /cal/ HTTP/1.1\r\n"));
    EXPECT_THAT(request, HasSubstr("\r\nTimeout: Second-600\r\n"));
    EXPECT_THAT(bodyOf(request), HasSubstr("<D:href>&lt;&amp;&gt;</D:href>"));
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_LOCK_TOKEN), "opaquelocktoken:t1");
    EXPECT_EQ(caldav.integer(CORVANE_CALDAV_PROP_LOCK_TIMEOUT), 600);

    ASSERT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_COPY_EVENT, httpResponse("201 Created"), &request), success);
    // The token kept from the LOCK goes out with the COPY without being set again, here in the
    // bracketed list form of the If header.
    EXPECT_THAT(request, HasSubstr("\r\nIf: (<opaquelocktoken:t1>)\r\n"));
    // The substring matches any length that begins with the digit 1, not just a length of one.
    EXPECT_THAT(request, Not(HasSubstr("Content-Length: 1")));

    caldav.set(CORVANE_CALDAV_PROP_OTHER_HEADERS, "X-Extra: 1");
    ASSERT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_UNLOCK_CALENDAR, httpResponse("204 No Content"), &request),
              success);
    EXPECT_THAT(request, HasSubstr("\r\nLock-Token: <opaquelocktoken:t1>\r\n"));
    EXPECT_THAT(request, Not(HasSubstr("X-Extra")));
    // A successful unlock clears the token, so that later requests do not present a lock that is
    // gone.
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_LOCK_TOKEN), "");
}

// The first answer accepts the request without asking for credentials. The component must then
// send the body in a further request and not take that 201 as the end of the PUT.
TEST(CalDavRequests, ABodyHeldBackForAChallengeThatNeverComesIsSentAfterAll) {
    CalDavHost caldav;
    caldav.config("PostDataAfterNegotiate=true");
    caldav.set(CORVANE_CALDAV_PROP_AUTH_SCHEME, CORVANE_AUTH_DIGEST);
    caldav.set(CORVANE_CALDAV_PROP_USER, "ann");
    caldav.set(CORVANE_CALDAV_PROP_PASSWORD, "secret");
    ASSERT_EQ(caldav.importText(stored), success);
    caldav.set(CORVANE_CALDAV_PROP_TIMEOUT, 10);
    std::vector<std::string> requests;
    // Makes a script that records the request and sends the given answer. The answer is captured
    // by copy because the script runs after this call has returned; requests is captured by
    // reference and is declared before the server so that it outlives it.
    const auto answer = [&](const std::string& response) {
        return [&, response](Wire& client) {
            requests.push_back(readRequest(client));
            client.send(response);
        };
    };
    // The first answer closes the connection, so the second script serves a new one.
    const ScriptedPeer server(
        std::vector<ScriptedPeer::Script>{answer(httpResponse("201 Created\r\nConnection: close")),
                                          answer(httpResponse("204 No Content\r\nETag: \"p\""))});
    ASSERT_EQ(caldav.call(CORVANE_CALDAV_METHOD_PUT_CALENDAR_EVENT, urlOf(server, "/cal/a1.ics")), success);
    ASSERT_FALSE(requests.empty());
    // Only the last request has to carry the calendar. The entity tag checked next occurs in the
    // second answer alone, which shows that the PUT ended with that exchange.
    EXPECT_EQ(bodyOf(requests.back()), stored);
    EXPECT_EQ(caldav.text(CORVANE_CALDAV_PROP_ETAG), "\"p\"");
}

TEST(CalDavRequests, OnlyAStoredCalendarGoesToAProxyWithoutCacheControl) {
    CalDavHost caldav;
    ASSERT_EQ(caldav.importText(stored), success);
    std::string put;
    std::string options;
    const ScriptedPeer proxy(std::vector<ScriptedPeer::Script>{answerWith(httpResponse("201 Created"), &put),
                                                               answerWith(httpResponse("200 OK"), &options)});
    caldav.set(CORVANE_CALDAV_PROP_PROXY_SERVER, "127.0.0.1");
    caldav.set(CORVANE_CALDAV_PROP_PROXY_PORT, proxy.port());
    caldav.set(CORVANE_CALDAV_PROP_PROXY_SSL, CORVANE_PROXY_SSL_NEVER);
    // Each script serves one connection. Without keep-alive the second request opens its own and
    // so reaches the second script.
    caldav.config("KeepAlive=false");
    ASSERT_EQ(caldav.call(CORVANE_CALDAV_METHOD_PUT_CALENDAR_EVENT, "http://calendar.example/a1.ics"), success);
    ASSERT_EQ(caldav.call(CORVANE_CALDAV_METHOD_GET_CALENDAR_OPTIONS, "http://calendar.example/"), success);
    // A proxy is given the whole URL in the request line, so the name calendar.example need not
    // resolve.
    EXPECT_THAT(put, StartsWith("PUT http://calendar.example/a1.ics HTTP/1.1\r\n"));
    EXPECT_THAT(put, Not(HasSubstr("Cache-Control")));
    EXPECT_THAT(options, HasSubstr("\r\nCache-Control: no-cache\r\n"));
}

// The limit of 20 is far below the length of either answer. Both must still be parsed in full, and
// the fetched object must be kept whole for the PUT.
TEST(CalDavRequests, ReadsWholeAnswersWhateverTheLimitOfKeptData) {
    CalDavHost caldav;
    caldav.config("TransferredDataLimit=20");
    ASSERT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_GET_CALENDAR_REPORT,
                              multistatusResponse(calendarResponse("/cal/a1.ics", "\"e\"", stored))),
              success);
    EXPECT_THAT(caldav.details, ElementsAre("/cal/a1.ics|HTTP/1.1 200 OK|\"e\"|Stored"));
    ASSERT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_GET_CALENDAR_EVENT, httpResponse("200 OK", stored)), success);
    std::string request;
    ASSERT_EQ(caldav.exchange(CORVANE_CALDAV_METHOD_PUT_CALENDAR_EVENT, httpResponse("201 Created"), &request),
              success);
    EXPECT_EQ(bodyOf(request), stored);
}

TEST(CalDavRequests, EachXmlBodyIsShownBeforeItGoesOut) {
    CalDavHost caldav;
    caldav.set(CORVANE_CALDAV_PROP_DISPLAY_NAME, "Work");
    // The free/busy report below is refused without a start date.
    caldav.set(CORVANE_CALDAV_PROP_REPORT_FILTER_START_DATE, "20240101T000000Z");
    std::vector<std::string> sending;
    // Keeps only the events whose first value is 0, which are those for outgoing data, and joins
    // their other values into one string for comparison.
    caldav.on(CORVANE_CALDAV_EVENT_TRANSFER, [&](const HostEvent& event) {
        if (event.integer(0) == 0)
            sending.push_back(std::to_string(event.integer64(1)) + "|" + std::to_string(event.integer(2)) + "|" +
                              event.bytes(3));
    });
    const std::pair<int, std::string> requests[] = {
        {CORVANE_CALDAV_METHOD_CREATE_CALENDAR, httpResponse("201 Created")},
        {CORVANE_CALDAV_METHOD_GET_CALENDAR_REPORT, multistatusResponse("")},
        {CORVANE_CALDAV_METHOD_GET_FREE_BUSY_REPORT,
         httpResponse("200 OK",
                      calendarLines({"BEGIN:VCALENDAR", "BEGIN:VFREEBUSY", "END:VFREEBUSY", "END:VCALENDAR"}))},
    };
    for (const auto& [method, answer] : requests) {
        sending.clear();
        std::string request;
        ASSERT_EQ(caldav.exchange(method, answer, &request), success) << method;
        ASSERT_FALSE(sending.empty()) << method;
        // Only the first event is compared: it must hold the complete body, with both numbers at
        // zero. More events may follow it.
        EXPECT_EQ(sending.front(), "0|0|" + bodyOf(request)) << method;
    }
}

// Importing needs no server, so the trace is tested without any HTTP traffic. The trace holds the
// whole calendar as XML, while the details event passes only the component, beginning at VEVENT.
TEST(CalDavRequests, TracesEachCalendarAsXml) {
    CalDavHost caldav;
    caldav.config("DebugTrace=true");
    std::vector<std::string> traced;
    std::vector<std::string> data;
    caldav.on(CORVANE_CALDAV_EVENT_TRANSFER, [&](const HostEvent& event) {
        // The value 2 picks out the trace entries from the other transfer events.
        if (event.integer(0) == 2)
            traced.push_back(event.bytes(3));
    });
    caldav.on(CORVANE_CALDAV_EVENT_EVENT_DETAILS, [&](const HostEvent& event) { data.push_back(event.text(3)); });
    ASSERT_EQ(caldav.importText(stored), success);
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_THAT(traced[0], HasSubstr("<VCALENDAR>"));
    EXPECT_THAT(traced[0], HasSubstr("<SUMMARY>Stored</SUMMARY>"));
    ASSERT_EQ(data.size(), 1u);
    EXPECT_THAT(data[0], StartsWith("<VEVENT>"));
}

} // namespace
} // namespace corvane::test
