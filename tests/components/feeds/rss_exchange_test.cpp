/*
 * Runs the RSS component against scripted local servers and checks what a fetch or an upload does
 * to the feed it holds. A test hands a canned response to exchange, which makes the call and can
 * capture the request sent, and then compares the items, the data row and the outcome. Steps
 * within a test share one host, so their order matters: a failed fetch is judged by what the fetch
 * before it left. Two tests make calls from inside event handlers, to fix which calls are refused
 * as busy. The last ones read an outline list from disk and run the example program.
 */
#include "support/files.h"
#include "support/hosts/feeds.h"
#include "support/process.h"
#include "support/tree.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// One channel titled T with one item titled A, so a parse that worked shows up as the title list
// "A".
const std::string feed = "<rss version=\"2.0\"><channel><title>T</title><item><title>A</title></item></channel></rss>";

std::string feedResponse(const std::string& body, const std::string& type = "application/rss+xml; charset=utf-8") {
    return httpResponse("200 OK\r\nContent-Type: " + type, body);
}

// The framework builds a new fixture for each test, so a host and its folder are never shared
// between tests.
class RssExchange : public testing::Test {
protected:
    RssHost rss;
    TempDir folder;
};

TEST_F(RssExchange, GetUrlKeepsTheTextAndGetFeedReadsIt) {
    ASSERT_EQ(rss.exchange(CORVANE_RSS_METHOD_GET_URL, feedResponse(feed)), success);
    EXPECT_EQ(rss.data(), feed);
    // The text is kept without being parsed, so there are no items yet although the data row holds
    // a whole feed.
    EXPECT_EQ(rss.integer(CORVANE_RSS_PROP_ITEM_COUNT), 0);

    std::string request;
    rss.set(CORVANE_RSS_PROP_OTHER_HEADERS, "X-Mine: 1");
    ASSERT_EQ(rss.exchange(CORVANE_RSS_METHOD_GET_FEED, feedResponse(feed), &request), success);
    EXPECT_THAT(request, HasSubstr("GET /feed HTTP/1.1\r\n"));
    EXPECT_THAT(rss.itemTitles(), ElementsAre("A"));
    EXPECT_EQ(rss.data(), feed);
    // The header was set before the previous request and is looked for in this one, which shows
    // that the setting outlasts a request.
    ASSERT_EQ(rss.exchange(CORVANE_RSS_METHOD_GET_FEED, feedResponse(feed), &request), success);
    EXPECT_THAT(request, HasSubstr("\r\nX-Mine: 1\r\n"));

    rss.set(CORVANE_RSS_PROP_IF_MODIFIED_SINCE, "Mon, 01 Jan 2024 00:00:00 GMT");
    // A 304 is reported as a status error, but the items and the text fetched earlier stay as they
    // were.
    EXPECT_EQ(rss.exchange(CORVANE_RSS_METHOD_GET_FEED, httpResponse("304 Not Modified")).code,
              CORVANE_ERR_HTTP_STATUS);
    EXPECT_THAT(rss.itemTitles(), ElementsAre("A"));
    EXPECT_EQ(rss.data(), feed);

    // The first 40 characters end inside the channel's title end tag, at "</ti", so rss, channel
    // and title are all open. Unlike the status error above, a body that fails to parse does clear
    // the feed.
    EXPECT_EQ(rss.exchange(CORVANE_RSS_METHOD_GET_FEED, feedResponse(feed.substr(0, 40))).code,
              CORVANE_ERR_XML_UNCLOSED_ELEMENTS);
    EXPECT_EQ(rss.integer(CORVANE_RSS_PROP_ITEM_COUNT), 0);
    EXPECT_THAT(rss.data(), Not(HasSubstr("<title>T</title>")));
    // Fills the feed again, so that the zero items after the empty body are the doing of that
    // fetch.
    ASSERT_EQ(rss.read(feed), success);
    EXPECT_EQ(rss.exchange(CORVANE_RSS_METHOD_GET_FEED, feedResponse("")),
              (Outcome{CORVANE_ERR_XML_NO_TREE, "DOM tree unavailable: no XML markup was found in input text."}));
    EXPECT_EQ(rss.integer(CORVANE_RSS_PROP_ITEM_COUNT), 0);
}

TEST_F(RssExchange, ItemsKeepTheMarkupReadWhenAnotherTextTakesThePlaceOfTheFeed) {
    const std::string item = "<item ><title>A</title><!-- as read --></item>";
    ASSERT_EQ(rss.exchange(CORVANE_RSS_METHOD_GET_FEED,
                           feedResponse("<rss version=\"2.0\"><channel><title>T</title>" + item + "</channel></rss>")),
              success);
    // Replaces the text the item was read from. The title set next makes the component build the
    // feed again, and the item must still appear with its odd spacing and comment.
    ASSERT_EQ(rss.exchange(CORVANE_RSS_METHOD_GET_URL, feedResponse(feed)), success);
    rss.set(CORVANE_RSS_PROP_CHANNEL_TITLE, "U");
    EXPECT_THAT(rss.data(), HasSubstr("<title>U</title>"));
    EXPECT_THAT(rss.data(), HasSubstr(item));
    EXPECT_EQ(rss.text(CORVANE_RSS_PROP_ITEM_XML, 0), item);
}

TEST_F(RssExchange, GetFeedReadsEachFormAndHandsItBackAsItCame) {
    // In the RDF form the items stand beside the channel and not inside it, yet the same
    // properties must find them.
    const std::pair<std::string, std::string> cases[] = {
        {feed, "A"},
        {R"(<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns="http://purl.org/rss/1.0/">)"
         R"(<channel rdf:about="urn:c"><title>T</title></channel><item rdf:about="urn:1"><title>One</title></item>)"
         R"(</rdf:RDF>)",
         "One"},
    };
    for (const auto& [document, title] : cases) {
        ASSERT_EQ(rss.exchange(CORVANE_RSS_METHOD_GET_FEED, feedResponse(document)), success);
        EXPECT_EQ(rss.text(CORVANE_RSS_PROP_CHANNEL_TITLE), "T");
        EXPECT_THAT(rss.itemTitles(), ElementsAre(title));
        EXPECT_EQ(rss.data(), document);
    }
}

TEST_F(RssExchange, GetFeedReadsTheFileThatTookTheBody) {
    // With a local file set, the body goes to that file, and the feed must still be read from it.
    rss.set(CORVANE_RSS_PROP_LOCAL_FILE, folder / "got.xml");
    ASSERT_EQ(rss.exchange(CORVANE_RSS_METHOD_GET_FEED, feedResponse(feed)), success);
    EXPECT_THAT(rss.itemTitles(), ElementsAre("A"));
    EXPECT_EQ(readFile(folder / "got.xml"), feed);
}

TEST_F(RssExchange, PutSendsTheFeedAsItReadsAndLeavesItAlone) {
    ASSERT_EQ(rss.read(feed), success);
    rss.set(CORVANE_RSS_PROP_CHANNEL_TITLE, "New");
    std::string request;
    // The body sent is the feed with its new title. The server's answer goes to the transferred
    // data and must not replace the feed, even though a fetch would put its body there.
    ASSERT_EQ(rss.exchange(CORVANE_RSS_METHOD_PUT, httpResponse("201 Created", "<p>Created</p>"), &request), success);
    EXPECT_THAT(request, HasSubstr("PUT /feed HTTP/1.1\r\n"));
    EXPECT_EQ(bodyOf(request), rss.data());
    EXPECT_THAT(bodyOf(request), HasSubstr("<title>New</title>"));
    EXPECT_THAT(rss.data(), Not(HasSubstr("Created")));
    EXPECT_EQ(rss.bytes(CORVANE_RSS_PROP_TRANSFERRED_DATA), "<p>Created</p>");

    // A host that has read nothing still has a feed to send, built from the defaults.
    RssHost fresh;
    ASSERT_EQ(fresh.exchange(CORVANE_RSS_METHOD_PUT, httpResponse("204 No Content"), &request), success);
    EXPECT_EQ(bodyOf(request), fresh.data());
}

TEST_F(RssExchange, NoRequestStartsFromAnEventOfAnother) {
    std::vector<Outcome> outcomes;
    rss.on(CORVANE_RSS_EVENT_HEADER, [&](const HostEvent&) {
        // Tries the three methods at the first header alone, so the list has exactly three
        // outcomes however many headers arrive. They are refused as busy, and the outer fetch
        // still completes.
        if (outcomes.empty())
            for (const int method : {CORVANE_RSS_METHOD_GET_FEED, CORVANE_RSS_METHOD_GET_URL, CORVANE_RSS_METHOD_PUT})
                outcomes.push_back(rss.call(method, "http://127.0.0.1:1/other"));
    });
    ASSERT_EQ(rss.exchange(CORVANE_RSS_METHOD_GET_FEED, feedResponse(feed)), success);
    EXPECT_THAT(outcomes, ElementsAre(busy, busy, busy));
    EXPECT_THAT(rss.itemTitles(), ElementsAre("A"));
}

TEST_F(RssExchange, ReadsAnOutlineListIntoEvents) {
    const std::string opml = folder.write("list.opml", R"(<?xml version="1.0"?>
<opml version="2.0"><head><title>Subs</title><dateCreated>Mon</dateCreated></head>
<body>
<outline text="News" isComment="false" category="/a">
  <outline text="Feed" type="rss" xmlUrl="http://x/rss" htmlUrl="http://x/">
    <outline text="Deep"/>
  </outline>
  <group><outline text="Hidden"/></group>
</outline>
<outline text="Last" title="L"/>
</body></opml>)");
    std::vector<std::string> seen;
    std::vector<Outcome> nested;
    rss.on(CORVANE_RSS_EVENT_OPML_HEADER,
           [&](const HostEvent& event) { seen.push_back(event.text(0) + "=" + event.text(1)); });
    rss.on(CORVANE_RSS_EVENT_OPML_OUTLINE, [&](const HostEvent& event) {
        // Parameter 0 is the depth and parameter 1 the text. The other eight are joined with bars
        // when they aren't empty, which keeps the expected lines short.
        std::string line = std::to_string(event.integer(0)) + ":" + event.text(1);
        for (int position = 2; position < 10; ++position)
            if (!event.text(position).empty())
                line += "|" + event.text(position);
        EXPECT_EQ(event.count, 10);
        // Inside an outline event the current outline's attributes can be asked for by name.
        // Reading a second list is refused as busy, but fetching a feed is allowed and fills the
        // items checked at the end.
        if (event.text(1) == "News") {
            EXPECT_EQ(rss.call(CORVANE_RSS_METHOD_GET_OPML_ATTRIBUTE, "category"), success);
            line += "|category=" + rss.answer();
            nested.push_back(rss.call(CORVANE_RSS_METHOD_READ_OPML, opml));
            nested.push_back(rss.exchange(CORVANE_RSS_METHOD_GET_FEED, feedResponse(feed)));
        }
        seen.push_back(line);
    });
    ASSERT_EQ(rss.call(CORVANE_RSS_METHOD_READ_OPML, opml), success);
    // Depth counts outlines within outlines: News is 0, Feed 1 and Deep 2, and Last is back at 0.
    // Hidden isn't reported, because its parent is a group element and not an outline. For News,
    // the names isComment and category come as one joined value.
    EXPECT_THAT(seen, ElementsAre("title=Subs", "dateCreated=Mon", "0:News|isComment,category|category=/a",
                                  "1:Feed|rss|http://x/rss|http://x/", "2:Deep", "0:Last|L"));
    EXPECT_EQ(nested.at(0).code, CORVANE_ERR_BUSY);
    EXPECT_EQ(nested.at(1), success);
    EXPECT_THAT(rss.itemTitles(), ElementsAre("A"));

    // The root's name is matched by case, so "OPML" isn't taken for "opml".
    EXPECT_EQ(rss.call(CORVANE_RSS_METHOD_READ_OPML, folder.write("x.opml", "<OPML/>")),
              (Outcome{CORVANE_ERR_OPML_ROOT, "Missing OPML root element."}));
    EXPECT_EQ(rss.call(CORVANE_RSS_METHOD_READ_OPML, folder / "none.opml"),
              (Outcome{CORVANE_ERR_FEED_FILE_OPEN,
                       "Can't open file for reading (" + folder / "none.opml" + ": No such file or directory)."}));
}

TEST_F(RssExchange, TheExamplePrintsTheTitles) {
    const ScriptedPeer server(answerWith(feedResponse(feed)));
    EXPECT_EQ(run({buildPath("examples/rss_titles"), urlOf(server)}), "A\n");
    // Without an address the program must end with status 2 and write its usage to the error
    // stream.
    Process usage({buildPath("examples/rss_titles")});
    EXPECT_EQ(usage.wait(), 2);
    EXPECT_THAT(usage.errors(), HasSubstr("usage:"));
}

} // namespace
} // namespace corvane::test
