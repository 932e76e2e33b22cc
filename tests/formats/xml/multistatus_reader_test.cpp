/*
 * Runs WebDAV multistatus answers through MultistatusReader and checks what it puts in the lists
 * and what it hands to its listener. An answer goes through begin, then feed for each piece, then
 * finish. In Properties mode a response reaches onResponse as XML and its properties go to the
 * lists; in Listing mode a found resource reaches onResource instead. Most tests go through read,
 * which runs each answer twice to show that the size of the pieces makes no difference.
 */
#include "formats/xml/multistatus/multistatus_reader.h"
#include "support/status.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Response {
    std::string href;
    std::string xml;
};

// Accepts everything it is given, so a failure in an outcome comes from the reader and not from
// its listener.
class Recorder final : public MultistatusListener {
public:
    Status onResponse(std::string_view href, std::string_view xml) override {
        // The views are copied into strings, so the record does not depend on how long the reader
        // keeps its buffers.
        responses.push_back({std::string(href), std::string(xml)});
        return {};
    }
    Status onResource(const DavResource& resource) override {
        resources.push_back(resource);
        return {};
    }

    std::vector<Response> responses;
    std::vector<DavResource> resources;
};

// Each run gets its own lists and recorder, so the two runs in read cannot mix their results.
struct Reading {
    MultistatusLists lists;
    Recorder recorder;
    Outcome outcome;
};

/// Reads an answer whole and in pieces of one byte, which must come out the same.
Reading read(std::string_view answer, MultistatusMode mode) {
    Reading whole;
    Reading bytewise;
    for (Reading* reading : {&whole, &bytewise}) {
        MultistatusReader reader(reading->lists, reading->recorder);
        reader.begin(mode);
        Status status;
        if (reading == &whole) {
            status = reader.feed(std::string(answer));
        } else {
            // Pieces of one byte put a break inside every tag, entity and attribute. The loop
            // stops at the first failure, so that status is the one kept.
            for (std::size_t at = 0; at < answer.size() && status.ok(); ++at)
                status = reader.feed(std::string(answer.substr(at, 1)));
        }
        // finish is called only when every piece was accepted. It is the step that can tell a
        // complete answer from one that simply stopped.
        if (status.ok())
            status = reader.finish();
        reading->outcome = outcomeOf(status);
    }
    // The code and the text of an error must both match, so neither may depend on how the answer
    // was cut up.
    EXPECT_EQ(whole.outcome, bytewise.outcome);
    EXPECT_EQ(whole.recorder.responses.size(), bytewise.recorder.responses.size());
    for (std::size_t index = 0; index < whole.recorder.responses.size(); ++index)
        EXPECT_EQ(whole.recorder.responses[index].xml, bytewise.recorder.responses[index].xml);
    EXPECT_EQ(whole.lists.properties.size(), bytewise.lists.properties.size());
    return whole;
}

// As a server answers that binds DAV: to two prefixes and ns1 to another URI in each response.
constexpr std::string_view twoResponses =
    R"(<?xml version="1.0" encoding="utf-8"?>)"
    R"(<D:multistatus xmlns:D="DAV:" xmlns:ns0="DAV:">)"
    R"(<D:response xmlns:lp1="DAV:" xmlns:ns1="urn:first">)"
    R"(<D:href>/a&amp;b.txt</D:href>)"
    R"(<D:propstat><D:prop><ns1:color>red</ns1:color></D:prop>)"
    R"(<D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>)"
    R"(<D:response xmlns:lp1="DAV:" xmlns:ns1="urn:second">)"
    R"(<D:href>/caf&#233;</D:href>)"
    R"(<D:propstat><D:prop><lp1:getetag>"e1"</lp1:getetag><ns1:color a='x"&gt;y'>bl<b>u</b>e</ns1:color>)"
    R"(<ns1:empty/></D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat>)"
    R"(<D:propstat><D:prop><D:displayname/></D:prop><D:status>HTTP/1.1 404 Not Found</D:status>)"
    R"(<D:responsedescription>no such &lt;name&gt;</D:responsedescription></D:propstat>)"
    R"(</D:response></D:multistatus>)";

TEST(MultistatusReader, readsPropertiesWithTheNamespacesTheAnswerBound) {
    const Reading reading = read(twoResponses, MultistatusMode::Properties);
    EXPECT_EQ(reading.outcome, success);
    ASSERT_EQ(reading.recorder.responses.size(), 2u);
    EXPECT_EQ(reading.recorder.responses[0].href, "/a&b.txt");
    // The href is handed over decoded: &#233; becomes the two UTF-8 bytes C3 A9.
    EXPECT_EQ(reading.recorder.responses[1].href, "/caf\xC3\xA9");

    const auto& properties = reading.lists.properties;
    // All four come from the second response. The first one's "red" is gone, so the list holds one
    // response at a time and a listener has to use it during onResponse.
    ASSERT_EQ(properties.size(), 4u);
    EXPECT_EQ(properties[0].name, "getetag");
    EXPECT_EQ(properties[0].namespaceUri, "DAV:");
    EXPECT_EQ(properties[0].value, "\"e1\"");
    // Only the reason phrase of "HTTP/1.1 200 OK" is kept. Where the propstat has a description,
    // it follows after a colon, as in the last property.
    EXPECT_EQ(properties[0].status, "OK");
    // The value is the content exactly, though an attribute holds ">"; the attribute's quote is escaped.
    EXPECT_EQ(properties[1].name, "color");
    EXPECT_EQ(properties[1].namespaceUri, "urn:second");
    EXPECT_EQ(properties[1].value, "bl<b>u</b>e");
    EXPECT_EQ(properties[1].attributes, "a=\"x&quot;&gt;y\"");
    EXPECT_EQ(properties[2].name, "empty");
    EXPECT_EQ(properties[2].value, "");
    EXPECT_EQ(properties[3].name, "displayname");
    EXPECT_EQ(properties[3].status, "Not Found: no such <name>");

    // The namespaces come once each, under the first prefix that bound them.
    std::vector<std::string> pairs;
    // Unlike the properties, this list spans the whole answer: urn:first from the first response
    // is still there. ns0 and lp1 are absent because DAV: was already listed under D, while ns1
    // comes twice for its two URIs.
    for (const DavNamespace& pair : reading.lists.namespaces)
        pairs.push_back(pair.prefix + "=" + pair.uri);
    EXPECT_THAT(pairs, ElementsAre("D=DAV:", "ns1=urn:first", "ns1=urn:second"));
}

TEST(MultistatusReader, handsOutEachResponseAsADocumentOfItsOwn) {
    const Reading reading = read(twoResponses, MultistatusMode::Properties);
    ASSERT_EQ(reading.recorder.responses.size(), 2u);
    const std::string& xml = reading.recorder.responses[1].xml;
    // The start tag also gets the declarations made on the enclosing multistatus. Without them the
    // prefix D would be unbound once the response stands alone.
    EXPECT_THAT(xml, testing::StartsWith(R"(<D:response xmlns:D="DAV:" xmlns:ns0="DAV:" xmlns:lp1="DAV:" )"
                                         R"(xmlns:ns1="urn:second">)"));
    EXPECT_THAT(xml, testing::EndsWith("</D:response>"));
    // The body is passed on as it was written, with the character reference still in place, though
    // the href argument is decoded.
    EXPECT_THAT(xml, HasSubstr("<D:href>/caf&#233;</D:href>"));
    XmlParser parser;
    EXPECT_OK(parser.parse(xml));
}

TEST(MultistatusReader, listsOneEntryPerResponseWhateverThePropstats) {
    constexpr std::string_view answer =
        R"(<multistatus xmlns="DAV:"><response><href>/d/a%20b&amp;c</href>)"
        R"(<propstat><prop><getcontentlength/><displayname/></prop><status>HTTP/1.1 404 Not Found</status></propstat>)"
        R"(<propstat><prop><displayname>a b&amp;c &#233;</displayname><getcontenttype>text/plain</getcontenttype>)"
        R"(<getlastmodified>Mon, 28 Dec 2026 10:00:00 GMT</getlastmodified></prop>)"
        R"(<status>HTTP/1.1 200 OK</status></propstat></response>)"
        R"(<response><href>/d/none</href><status>HTTP/1.1 404 Not Found</status></response>)"
        R"(<response><href><![CDATA[/d/x&amp;]]></href><propstat><prop><getcontentlanguage>en</getcontentlanguage>)"
        R"(</prop></propstat>trailing</response></multistatus>)";
    // Of the three responses, the second has a 404 of its own and gives no entry. The third counts
    // although its propstat has no status, and the loose text "trailing" does it no harm.
    const Reading reading = read(answer, MultistatusMode::Listing);
    EXPECT_EQ(reading.outcome, success);
    ASSERT_EQ(reading.recorder.resources.size(), 2u);
    const DavResource& first = reading.recorder.resources[0];
    // XML entities are decoded but percent escapes are not: &amp; becomes "&" and %20 stays.
    EXPECT_EQ(first.href, "/d/a%20b&c");
    // The 404 propstat names displayname too, but empty; the value comes from the 200 propstat.
    EXPECT_EQ(first.displayName, "a b&c \xC3\xA9");
    EXPECT_EQ(first.contentType, "text/plain");
    EXPECT_EQ(first.lastModified, "Mon, 28 Dec 2026 10:00:00 GMT");
    EXPECT_EQ(first.contentLength, "");
    // Inside CDATA nothing is an entity, so the five characters of &amp; remain.
    EXPECT_EQ(reading.recorder.resources[1].href, "/d/x&amp;");
    EXPECT_EQ(reading.recorder.resources[1].contentLanguage, "en");
    EXPECT_TRUE(reading.recorder.responses.empty());
}

TEST(MultistatusReader, failsForACutOrMalformedAnswerAndKeepsWhatWasRead) {
    const std::string whole(twoResponses);
    // The first response starts at offset 85, so a search from 100 finds the second. The cut text
    // holds one whole response and leaves multistatus open.
    const std::string cut = whole.substr(0, whole.find("<D:response", 100));
    const Reading reading = read(cut, MultistatusMode::Properties);
    EXPECT_NE(reading.outcome.code, 0);
    EXPECT_FALSE(reading.outcome.text.empty());
    // The response that was complete before the cut has already been handed out, and its one
    // property is still in the list.
    ASSERT_EQ(reading.recorder.responses.size(), 1u);
    EXPECT_EQ(reading.lists.properties.size(), 1u);

    // D:href closes a D:response here, so the tags do not match.
    const Reading malformed =
        read(R"(<D:multistatus xmlns:D="DAV:"><D:response></D:href></D:multistatus>)", MultistatusMode::Listing);
    EXPECT_NE(malformed.outcome.code, 0);
    EXPECT_FALSE(malformed.outcome.text.empty());
}

TEST(MultistatusReader, startsEachAnswerWithAnEmptyScope) {
    MultistatusLists lists;
    Recorder recorder;
    MultistatusReader reader(lists, recorder);
    reader.begin(MultistatusMode::Properties);
    // This answer is left with a response open and without finish, so its bindings of D and x are
    // still in force when begin is called again.
    ASSERT_OK(reader.feed(R"(<D:multistatus xmlns:D="DAV:" xmlns:x="urn:x"><D:response>)"));
    reader.begin(MultistatusMode::Properties);
    ASSERT_OK(reader.feed(R"(<D:multistatus xmlns:D="DAV:"><D:response><D:href>/</D:href><D:propstat><D:prop>)"
                          R"(<D:a/></D:prop></D:propstat></D:response></D:multistatus>)"));
    ASSERT_OK(reader.finish());
    // The abandoned response is never handed out; only the one from the second answer is.
    ASSERT_EQ(recorder.responses.size(), 1u);
    // The tag ends right after D, so the x bound by the earlier answer has not leaked into this
    // one.
    EXPECT_THAT(recorder.responses[0].xml, testing::StartsWith(R"(<D:response xmlns:D="DAV:">)"));
    ASSERT_EQ(lists.properties.size(), 1u);
    EXPECT_EQ(lists.properties[0].namespaceUri, "DAV:");
}

} // namespace
} // namespace corvane::test
