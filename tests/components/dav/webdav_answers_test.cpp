/*
 * Plays scripted HTTP answers to a WebDAV host and checks the lists, events and error outcomes
 * that result. A listing fills the resource list, while a property request fills the property and
 * namespace lists, which also supply the body of the next property request. The order of exchanges
 * within a test therefore matters. Responses are handled one after another as the XML is read, so
 * events may have fired before a later part of the answer fails. The last two tests cover requests
 * that go out twice because of authentication.
 */
#include "support/files.h"
#include "support/hosts/webdav.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

const std::string notFound = "HTTP/1.1 404 Not Found";

// GoogleTest builds a new fixture for each test, so settings, handlers and lists last from one
// exchange to the next but not beyond the test.
class WebDavAnswers : public testing::Test {
protected:
    WebDavHost dav;
};

// Three responses give two entries, as "/none" has no propstat.
TEST_F(WebDavAnswers, AListingGivesOneEntryForEachResponseWithAPropstat) {
    // Apache writes the href with its entities, and puts the properties it lacks in a 404 propstat, first at times.
    const std::string answer = multistatus(
        "<D:response><D:href>/dav/a&amp;b%20c.txt</D:href>"
        "<D:propstat><D:prop><D:getcontentlanguage/></D:prop><D:status>" +
        notFound +
        "</D:status></D:propstat>"
        "<D:propstat><D:prop><D:displayname>caf&#233; &amp; co</D:displayname><D:getcontentlength>12"
        "</D:getcontentlength></D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>" +
        davResponse("/dav/", "<D:displayname>dav</D:displayname>") + "<D:response><D:href>/none</D:href></D:response>");
    std::vector<std::string> events;
    dav.on(CORVANE_WEBDAV_EVENT_RESOURCE_ENTRY,
           [&](const HostEvent& event) { events.push_back(event.text(0) + "|" + event.text(1)); });
    dav.set(CORVANE_WEBDAV_PROP_DEPTH, CORVANE_WEBDAV_DEPTH_1);
    std::string request;
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_LIST_DIRECTORY, answer, &request), success);
    EXPECT_THAT(request, StartsWith("PROPFIND /dav/ HTTP/1.1\r\n"));
    // The &amp; in the href is decoded but %20 stays, because the one belongs to XML and the other
    // to the URL. The name and length come from the 200 propstat although the 404 one stands
    // first; "/dav/" has no length, so its last field is empty.
    EXPECT_THAT(dav.resources(), ElementsAre("/dav/a&b%20c.txt|caf\xC3\xA9 & co|12", "/dav/|dav|"));
    EXPECT_THAT(events, ElementsAre("/dav/a&b%20c.txt|caf\xC3\xA9 & co", "/dav/|dav"));
    // Two entries have the indexes 0 and 1, so 2 is the first one refused.
    EXPECT_EQ(dav.checkIndex(CORVANE_WEBDAV_PROP_RESOURCE_URI, 2), CORVANE_ERR_INDEX_OUT_OF_RANGE);

    // A property request leaves the listing alone.
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, multistatus("")), success);
    EXPECT_EQ(dav.integer(CORVANE_WEBDAV_PROP_RESOURCE_COUNT), 2);
}

// The same prefix stands for urn:a in the first response and urn:b in the second, so a property
// has to be tied to the URI and not to its prefix.
TEST_F(WebDavAnswers, PropertiesCarryTheNamespaceThatTheirAnswerBoundThemTo) {
    // Apache binds ns1 to another URI in each response, and lp1 to DAV: beside D.
    const std::string answer = multistatus(
        R"(<D:response xmlns:ns1="urn:a"><D:href>/a</D:href><D:propstat><D:prop><ns1:color>red</ns1:color>)"
        "</D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>"
        R"(<D:response xmlns:ns1="urn:b" xmlns:lp1="DAV:"><D:href>/b</D:href><D:propstat><D:prop>)"
        R"(<ns1:color a="x&gt;y">blue &lt;<i/></ns1:color><lp1:getetag>"e1"</lp1:getetag></D:prop>)"
        "<D:status>HTTP/1.1 200 OK</D:status></D:propstat><D:propstat><D:prop><ns1:size/></D:prop><D:status>" +
        notFound + "</D:status><D:responsedescription>gone</D:responsedescription></D:propstat></D:response>");
    std::vector<std::string> responses;
    dav.on(CORVANE_WEBDAV_EVENT_RESOURCE_PROPERTY,
           [&](const HostEvent& event) { responses.push_back(event.text(0) + " " + event.text(1)); });
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, answer), success);
    // The list holds the properties of the last response; the red color of "/a" is gone by now and
    // could be seen only while its event ran. Values keep their markup, so &lt; and the i element
    // stay as written. The last field is the reason from the status line, followed by the response
    // description where there is one.
    EXPECT_THAT(dav.properties(),
                ElementsAre("color|urn:b|blue &lt;<i/>|OK", "getetag|DAV:|\"e1\"|OK", "size|urn:b||Not Found: gone"));
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_PROPERTY_ATTR, 0), "a=\"x&gt;y\"");
    // Unlike the properties, namespaces gather over the responses, one entry for each URI. That is
    // why ns1 appears twice, while lp1 is missing: DAV: is already known through D.
    EXPECT_THAT(dav.namespaces(), ElementsAre("D=DAV:", "ns1=urn:a", "ns1=urn:b"));
    ASSERT_EQ(responses.size(), 2U);
    // The text of the event is the response as XML that can be parsed alone, so the D binding,
    // declared on the multistatus, is added to its start tag.
    EXPECT_THAT(responses[0], StartsWith(R"(/a <D:response xmlns:D="DAV:" xmlns:ns1="urn:a"><D:href>/a</D:href>)"));

    // A double quote in an attribute value stays inside the rebuilt one.
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_FIND_PROPERTIES,
                           multistatus(davResponse("/c", R"(<x:q xmlns:x="urn:q" a='say "hi"'/>)"))),
              success);
    // The value came in single quotes and is rebuilt in double ones, so its own double quotes must
    // become &quot;. The xmlns:x declaration is not counted as an attribute.
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_PROPERTY_ATTR, 0), R"(a="say &quot;hi&quot;")");
    // The exchange for "/c" replaced the property list, so the first answer is read again for the
    // lookups below.
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, answer), success);

    // The names of the lists can be read with their namespace.
    EXPECT_EQ(dav.call(CORVANE_WEBDAV_METHOD_GET_PROPERTY, "DAV:getetag"), success);
    EXPECT_EQ(dav.answer(), "\"e1\"");
    // A name is the URI with the local name directly after it, here "urn:b" and "size". The
    // property is found although its propstat was a 404 and its value is empty.
    EXPECT_EQ(dav.call(CORVANE_WEBDAV_METHOD_GET_PROPERTY, "urn:bsize"), success);
    // Both urn:a and getetag occur in the answer, but not together, so the lookup has to match the
    // pair.
    EXPECT_EQ(dav.call(CORVANE_WEBDAV_METHOD_GET_PROPERTY, "urn:agetetag"),
              (Outcome{CORVANE_ERR_DAV_NO_SUCH_PROPERTY, "No such property."}));
}

TEST_F(WebDavAnswers, TheNextRequestIsBuiltFromTheListsThatTheAnswerLeft) {
    const std::string answer =
        multistatus(R"(<D:response xmlns:ns1="urn:x"><D:href>/a</D:href><D:propstat><D:prop><ns1:color>red)"
                    "</ns1:color><D:getetag/></D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>",
                    R"( xmlns="urn:default")");
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, answer), success);
    std::string request;
    // The body is made from the lists before this empty answer is read, and nothing was set by
    // hand in between.
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, multistatus(""), &request), success);
    // The value "red" is left out, since a propfind asks by name. The default binding to
    // urn:default is not declared either, and both names carry a prefix.
    EXPECT_EQ(bodyOf(request), R"(<?xml version="1.0" encoding="utf-8"?><D:propfind xmlns:D="DAV:" )"
                               R"(xmlns:ns1="urn:x"><D:prop><ns1:color/><D:getetag/></D:prop></D:propfind>)");
}

TEST_F(WebDavAnswers, ANamespaceWithAReferenceIsKnownByTheNameItStandsFor) {
    const std::string answer =
        multistatus(davResponse("/a", "<x:color>red</x:color><getetag xmlns='urn:d&#38;e'>e1</getetag><y:z/>"),
                    R"( xmlns:x="urn:a&amp;b" xmlns:y="urn:t&#9;u&#10;v")");
    std::vector<std::string> responses;
    dav.on(CORVANE_WEBDAV_EVENT_RESOURCE_PROPERTY, [&](const HostEvent& event) { responses.push_back(event.text(1)); });
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, answer), success);
    // References in a declaration are resolved before the URI is stored: "urn:t&#9;u&#10;v" holds
    // a real TAB and line feed. The getetag element declares its own default namespace, which
    // gives the entry with the empty prefix.
    EXPECT_THAT(dav.namespaces(), ElementsAre("D=DAV:", "x=urn:a&b", "y=urn:t\tu\nv", "=urn:d&e"));
    // Lookups take the resolved URI, so the caller writes a plain & here.
    EXPECT_EQ(dav.call(CORVANE_WEBDAV_METHOD_GET_PROPERTY, "urn:a&bcolor"), success);
    EXPECT_EQ(dav.answer(), "red");
    EXPECT_EQ(dav.call(CORVANE_WEBDAV_METHOD_GET_PROPERTY, "urn:d&egetetag"), success);
    ASSERT_EQ(responses.size(), 1U);
    // The stored URI is escaped again for the event, or the start tag would not be well-formed.
    EXPECT_THAT(responses[0],
                StartsWith(R"(<D:response xmlns:D="DAV:" xmlns:x="urn:a&amp;b" xmlns:y="urn:t&#9;u&#10;v">)"));

    std::string request;
    ASSERT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, multistatus(""), &request), success);
    // A TAB or a line feed goes as a reference, since a parser would read it in a value as a blank.
    EXPECT_THAT(bodyOf(request), HasSubstr(R"( xmlns:x="urn:a&amp;b" xmlns:y="urn:t&#9;u&#10;v">)"));
    EXPECT_THAT(bodyOf(request), HasSubstr("<x:color/>"));
}

TEST_F(WebDavAnswers, AMalformedOrCutMultistatusFailsAndKeepsWhatWasRead) {
    const std::string first = davResponse("/a", "<D:getetag>e1</D:getetag>");
    // Ends inside the second response, with the multistatus still open; the answers below either
    // stop there or add an end tag that matches no open element.
    const std::string body =
        R"(<?xml version="1.0"?><D:multistatus xmlns:D="DAV:">)" + first + "<D:response><D:href>/b</D:href>";
    const std::string answers[] = {
        httpResponse("207 Multi-Status\r\nContent-Type: text/xml", body),
        httpResponse("207 Multi-Status\r\nContent-Type: text/xml", body + "</D:prop></D:multistatus>"),
    };
    for (const std::string& answer : answers) {
        std::vector<std::string> hrefs;
        // The handler refers to the vector of this turn, so each turn sets its own.
        dav.on(CORVANE_WEBDAV_EVENT_RESOURCE_PROPERTY, [&](const HostEvent& event) { hrefs.push_back(event.text(0)); });
        const Outcome outcome = dav.exchange(CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, answer);
        EXPECT_NE(outcome.code, CORVANE_OK) << answer;
        EXPECT_FALSE(outcome.text.empty());
        // "/a" was complete before the error, so its event has fired; "/b" was never closed and
        // gives none.
        EXPECT_THAT(hrefs, ElementsAre("/a"));
    }
    const Outcome listing = dav.exchange(CORVANE_WEBDAV_METHOD_LIST_DIRECTORY, answers[0]);
    EXPECT_NE(listing.code, CORVANE_OK);
    // A listing shows the name and the length, and "/a" has neither, so both fields are empty.
    EXPECT_THAT(dav.resources(), ElementsAre("/a||"));

    // A 207 without a multistatus is none either; a 200 with another body is left alone.
    const Outcome none{CORVANE_ERR_XML_NO_TREE, "The 207 answer holds no DAV:multistatus element."};
    EXPECT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, httpResponse("207 Multi-Status")), none);
    EXPECT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, httpResponse("207 Multi-Status", "<a/>")), none);
    EXPECT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, httpResponse("200 OK", "<html>")), success);
}

TEST_F(WebDavAnswers, AnInterruptEndsALongListing) {
    std::string responses;
    for (int i = 0; i < 2000; ++i)
        responses += davResponse("/dav/" + std::to_string(i), "");
    dav.on(CORVANE_WEBDAV_EVENT_RESOURCE_ENTRY, [&](const HostEvent& event) {
        // The numbers start at 0, so this is the eleventh entry. The call comes from inside the
        // handler, while the answer is still being read.
        if (event.text(0) == "/dav/10")
            dav.call(CORVANE_WEBDAV_METHOD_INTERRUPT);
    });
    EXPECT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_LIST_DIRECTORY, multistatus(responses)), interrupted);
    // The entries 0 to 10 remain: an entry is in the list before its event fires, and none follows
    // the interrupt.
    EXPECT_EQ(dav.integer(CORVANE_WEBDAV_PROP_RESOURCE_COUNT), 11);
}

TEST_F(WebDavAnswers, OnlyASuccessfulAnswerIsRead) {
    // An authentication retry: the challenge's body must not reach the lists.
    const std::string challenge = httpResponse("401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"dav\"",
                                               multistatus(davResponse("/wrong", "<D:x/>")));
    // Sized in advance, because the server writes through pointers to the two elements and growth
    // would move them.
    std::vector<std::string> requests(2);
    // The answers are used in order: the 401 for the first request and the multistatus for the
    // repeated one.
    const ScriptedPeer server(
        {answerWith(challenge, &requests[0]), answerWith(multistatus(davResponse("/right", "<D:y/>")), &requests[1])});
    dav.set(CORVANE_WEBDAV_PROP_USER, "ann");
    dav.set(CORVANE_WEBDAV_PROP_PASSWORD, "secret");
    dav.set(CORVANE_WEBDAV_PROP_AUTH_SCHEME, CORVANE_AUTH_DIGEST);
    std::vector<std::string> hrefs;
    dav.on(CORVANE_WEBDAV_EVENT_RESOURCE_PROPERTY, [&](const HostEvent& event) { hrefs.push_back(event.text(0)); });
    ASSERT_EQ(dav.call(CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, urlOf(server)), success);
    EXPECT_THAT(hrefs, ElementsAre("/right"));
    EXPECT_THAT(dav.properties(), ElementsAre("y|DAV:||OK"));

    // The body is broken XML, yet the status gives the error code, which shows that the body was
    // not parsed.
    EXPECT_EQ(dav.exchange(CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, httpResponse("500 Oops", "<D:multistatus")).code,
              CORVANE_ERR_HTTP_STATUS);
    // Property y of the previous answer is gone too, so a failed request does not leave old
    // results behind.
    EXPECT_THAT(dav.properties(), IsEmpty());
}

TEST_F(WebDavAnswers, AHeldBackBodyIsSentWhenNoChallengeComes) {
    // With Digest the first request waits for a challenge; a server that answers at once gets the body after all.
    const TempDir folder;
    dav.set(CORVANE_WEBDAV_PROP_LOCAL_FILE, folder.write("up", "payload"));
    dav.set(CORVANE_WEBDAV_PROP_USER, "ann");
    dav.set(CORVANE_WEBDAV_PROP_PASSWORD, "secret");
    dav.set(CORVANE_WEBDAV_PROP_AUTH_SCHEME, CORVANE_AUTH_DIGEST);
    // Each method is paired with the text that its full request must end with. The property list
    // is empty, so FindProperties asks for allprop.
    const std::pair<int, std::string> cases[] = {
        {CORVANE_WEBDAV_METHOD_PUT_RESOURCE, "payload"},
        {CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, "<allprop/></propfind>"},
    };
    for (const auto& [method, body] : cases) {
        std::vector<std::string> requests(2);
        // Each call needs two answers, one for the request without a body and one for the request
        // that carries it.
        const ScriptedPeer server(
            {answerWith(multistatus(""), &requests[0]), answerWith(multistatus(""), &requests[1])});
        ASSERT_EQ(dav.call(method, urlOf(server)), success) << body;
        // Ending at the blank line means that the headers went out alone.
        EXPECT_THAT(requests[0], testing::EndsWith("\r\n\r\n")) << body;
        EXPECT_THAT(requests[1], testing::EndsWith(body));
    }
}

} // namespace
} // namespace corvane::test
