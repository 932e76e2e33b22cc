/*
 * Plays canned HTTP answers to the Atom component and checks three things: the outcome code, the
 * model it fills, and the request text it sent. The answer of a get goes to the feed, while the
 * answer of a post or put goes to a separate update entry, so the tests often look at one to show
 * that it was left alone by the other. State carries over between calls on one host: properties,
 * feed, update entry and the last body sent. The order of calls inside a test therefore matters.
 * Requests that must fail before connecting go to a closed or unusable address instead of a
 * scripted answer.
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

// The first 50 bytes end right after the F of the title, so feed.substr(0, 50) leaves both feed
// and title open. The tests for broken answers rely on that.
const std::string feed = R"(<feed xmlns="http://www.w3.org/2005/Atom"><title>F</title>)"
                         R"(<entry><id>urn:1</id><title>One</title></entry></feed>)";
// Carries an element from a second namespace and an edit link, so that a test can tell whether
// markup outside the plain Atom fields survives a round trip.
const std::string entry = R"(<entry xmlns="http://www.w3.org/2005/Atom" xmlns:app="http://www.w3.org/2007/app">)"
                          R"(<id>urn:new</id><title>Made</title><app:edited>2024-01-01T00:00:00Z</app:edited>)"
                          R"(<link rel="edit" href="http://example.org/new"/></entry>)";

// The header travels inside the status argument: "201 Created" with "text/html" gives "201
// Created\r\nContent-Type: text/html", which puts it straight after the status line.
std::string typed(const std::string& body, const std::string& type, const std::string& status = "200 OK") {
    return httpResponse(status + "\r\nContent-Type: " + type, body);
}

// GoogleTest builds a new fixture for each test, so properties set in one do not reach the next.
class AtomExchange : public testing::Test {
protected:
    AtomHost atom;
    TempDir folder;
};

// The media type decides whether the body is parsed into entries. The body itself is kept as data
// in the successful cases, whatever its type.
TEST_F(AtomExchange, GetResourceReadsOnlyAnAtomFeed) {
    ASSERT_EQ(atom.exchange(CORVANE_ATOM_METHOD_GET_RESOURCE, typed(feed, "text/xml")), success);
    EXPECT_EQ(atom.data(), feed);
    // The body holds one entry, but text/xml is not taken as Atom, so none is counted.
    EXPECT_EQ(atom.integer(CORVANE_ATOM_PROP_ENTRY_COUNT), 0);
    // Letter case and parameters of the media type must not matter: this still counts as
    // application/atom+xml.
    ASSERT_EQ(atom.exchange(CORVANE_ATOM_METHOD_GET_RESOURCE, typed(feed, "Application/Atom+XML; charset=utf-8")),
              success);
    EXPECT_THAT(atom.entryTitles(), ElementsAre("One"));
    EXPECT_EQ(atom.data(), feed);
    ASSERT_EQ(atom.exchange(CORVANE_ATOM_METHOD_GET_RESOURCE, typed(entry, "application/atom+xml;type=entry")),
              success);
    EXPECT_EQ(atom.data(), entry);
    // A lone entry replaces the data but not the entries. The list still shows "One" from the feed
    // before, not "Made".
    EXPECT_THAT(atom.entryTitles(), ElementsAre("One"));
    const std::string prefixed = R"(<a:feed xmlns:a="http://www.w3.org/2005/Atom"><a:title>P</a:title>)"
                                 R"(<a:entry><a:title>In</a:title></a:entry></a:feed>)";
    ASSERT_EQ(atom.exchange(CORVANE_ATOM_METHOD_GET_RESOURCE, typed(prefixed, "application/atom+xml")), success);
    EXPECT_THAT(atom.entryTitles(), ElementsAre("In"));
    EXPECT_EQ(atom.data(), prefixed);
    // Cut inside the title, so the parse fails on elements left open.
    EXPECT_EQ(atom.exchange(CORVANE_ATOM_METHOD_GET_RESOURCE, typed(feed.substr(0, 50), "application/atom+xml")).code,
              CORVANE_ERR_XML_UNCLOSED_ELEMENTS);
}

TEST_F(AtomExchange, EntriesKeepTheMarkupReadWhenAnotherTextTakesThePlaceOfTheFeed) {
    // The space in the tag and the comment would hardly survive being written anew, so finding
    // them later shows that the entry was copied from its source text.
    const std::string read = "<entry ><id>urn:1</id><title>One</title><!-- as read --></entry>";
    ASSERT_EQ(atom.exchange(CORVANE_ATOM_METHOD_GET_FEED,
                            typed(R"(<feed xmlns="http://www.w3.org/2005/Atom"><title>F</title>)" + read + "</feed>",
                                  "application/atom+xml")),
              success);
    ASSERT_EQ(atom.exchange(CORVANE_ATOM_METHOD_GET_RESOURCE, typed(feed, "text/xml")), success);
    // Changing a field forces the feed to be built instead of handed back as received. The build
    // must take the entry from the first feed, although the data now holds the second text.
    atom.set(CORVANE_ATOM_PROP_CHANNEL_TITLE, "G");
    EXPECT_THAT(atom.data(), HasSubstr(">G</title>"));
    EXPECT_THAT(atom.data(), HasSubstr(read));
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_ENTRY_DATA, 0), read);
}

TEST_F(AtomExchange, GetFeedSendsTheHostsHeadersEveryTime) {
    atom.set(CORVANE_ATOM_PROP_OTHER_HEADERS, "X-Mine: 1");
    atom.set(CORVANE_ATOM_PROP_CONTENT_TYPE, "application/atom+xml");
    // The second round shows that sending does not use up or alter the properties.
    for (int round = 0; round < 2; ++round) {
        std::string request;
        ASSERT_EQ(atom.exchange(CORVANE_ATOM_METHOD_GET_FEED, typed(feed, "application/atom+xml"), &request), success);
        // The line breaks on both sides prove that the header stands on a line of its own.
        EXPECT_THAT(request, HasSubstr("\r\nX-Mine: 1\r\n"));
        EXPECT_THAT(atom.entryTitles(), ElementsAre("One"));
    }
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_OTHER_HEADERS), "X-Mine: 1");
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_CONTENT_TYPE), "application/atom+xml");

    atom.set(CORVANE_ATOM_PROP_IF_MODIFIED_SINCE, "Mon, 01 Jan 2024 00:00:00 GMT");
    EXPECT_EQ(atom.exchange(CORVANE_ATOM_METHOD_GET_FEED, httpResponse("304 Not Modified")).code,
              CORVANE_ERR_HTTP_STATUS);
    // A 304 is reported as a status error, yet the entries of the last good feed stay readable.
    EXPECT_THAT(atom.entryTitles(), ElementsAre("One"));
    atom.set(CORVANE_ATOM_PROP_IF_MODIFIED_SINCE, "");
    // A successful status with no body is still a failure, since there is no markup to parse.
    EXPECT_EQ(atom.exchange(CORVANE_ATOM_METHOD_GET_FEED, httpResponse("200 OK")).code, CORVANE_ERR_XML_NO_TREE);
    EXPECT_EQ(atom.exchange(CORVANE_ATOM_METHOD_GET_FEED, typed(feed.substr(0, 50), "application/atom+xml")).code,
              CORVANE_ERR_XML_UNCLOSED_ELEMENTS);

    // Naming a local file must not keep the answer from reaching the model.
    atom.set(CORVANE_ATOM_PROP_LOCAL_FILE, folder / "got.atom");
    ASSERT_EQ(atom.exchange(CORVANE_ATOM_METHOD_GET_FEED, typed(feed, "application/atom+xml")), success);
    EXPECT_THAT(atom.entryTitles(), ElementsAre("One"));
}

TEST_F(AtomExchange, PostsTheUpdateEntryAndReadsTheEntryThatComesBack) {
    atom.set(CORVANE_ATOM_PROP_OTHER_HEADERS, "X-A: 1");
    // The two UTF-8 bytes C3 A9 must leave as %C3%A9, because the header carries them
    // percent-encoded.
    atom.set(CORVANE_ATOM_PROP_SLUG, "Caf\xC3\xA9 100%");
    // Gives the host a feed of its own, so the check after the post can show that posting does not
    // touch it.
    ASSERT_EQ(atom.read(feed), success);
    atom.set(CORVANE_ATOM_PROP_UPDATE_ENTRY_TITLE, "Mine & yours");
    std::string request;
    ASSERT_EQ(
        atom.exchange(CORVANE_ATOM_METHOD_POST_RESOURCE, typed(entry, "application/atom+xml", "201 Created"), &request),
        success);
    EXPECT_THAT(request, HasSubstr("POST /atom HTTP/1.1\r\n"));
    EXPECT_THAT(request, HasSubstr("\r\nX-A: 1\r\nSlug: Caf%C3%A9 100%\r\n"));
    EXPECT_THAT(request, HasSubstr("\r\nContent-Type: application/atom+xml\r\n"));
    EXPECT_EQ(bodyOf(request),
              "<entry xmlns=\"http://www.w3.org/2005/Atom\">\n<title type=\"text\">Mine &amp; yours</title>\n"
              "</entry>\n");
    // The answer replaces what was sent: the title turns from "Mine & yours" into "Made".
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_UPDATE_ENTRY_TITLE), "Made");
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_UPDATE_ENTRY_LINK_HREF), "http://example.org/new");
    EXPECT_EQ(atom.data(), feed);

    // Only the title changes here. The id, the namespace and app:edited in the next body must come
    // from the entry that the server returned.
    atom.set(CORVANE_ATOM_PROP_UPDATE_ENTRY_TITLE, "Edited");
    ASSERT_EQ(
        atom.exchange(CORVANE_ATOM_METHOD_PUT_RESOURCE, typed("<html><p>Saved</p></html>", "text/html"), &request),
        success);
    EXPECT_THAT(request, HasSubstr("PUT /atom HTTP/1.1\r\n"));
    // A second host parses the body, so these checks do not depend on the order or spacing of its
    // elements.
    AtomHost reader;
    ASSERT_EQ(reader.trySet(CORVANE_ATOM_PROP_UPDATE_ENTRY_DATA, bodyOf(request)), success);
    EXPECT_EQ(reader.text(CORVANE_ATOM_PROP_UPDATE_ENTRY_TITLE), "Edited");
    EXPECT_EQ(reader.text(CORVANE_ATOM_PROP_UPDATE_ENTRY_ID), "urn:new");
    EXPECT_THAT(bodyOf(request), HasSubstr(" xmlns:app=\"http://www.w3.org/2007/app\">"));
    EXPECT_THAT(bodyOf(request), HasSubstr("<app:edited>2024-01-01T00:00:00Z</app:edited>"));
    // An HTML answer holds no entry, so the update entry ends up empty instead of keeping
    // "Edited".
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_UPDATE_ENTRY_TITLE), "");
    // An entry of another vocabulary is no answer either.
    atom.set(CORVANE_ATOM_PROP_UPDATE_ENTRY_TITLE, "Again");
    EXPECT_EQ(atom.exchange(CORVANE_ATOM_METHOD_PUT_RESOURCE,
                            typed(R"(<x:entry xmlns:x="urn:other"><x:title>No</x:title></x:entry>)", "application/xml"),
                            &request),
              success);
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_UPDATE_ENTRY_TITLE), "");

    const std::string sent = bodyOf(request);
    // The update entry is empty by now, so this method sends the last prepared body again, byte
    // for byte.
    ASSERT_EQ(atom.exchange(CORVANE_ATOM_METHOD_PUT, httpResponse("200 OK"), &request), success);
    EXPECT_EQ(bodyOf(request), sent);
    ASSERT_EQ(atom.exchange(CORVANE_ATOM_METHOD_DELETE_RESOURCE, httpResponse("204 No Content"), &request), success);
    EXPECT_THAT(request, HasSubstr("DELETE /atom HTTP/1.1\r\n"));
    EXPECT_EQ(bodyOf(request), "");
}

TEST_F(AtomExchange, PutWithNothingPreparedSendsNothing) {
    const ReservedPort closed;
    // The port is closed, so an attempt to connect would give another code. This one shows that
    // the call stops earlier.
    EXPECT_EQ(atom.call(CORVANE_ATOM_METHOD_PUT, closed.url()).code, CORVANE_ERR_ATOM_NO_BODY);
    EXPECT_FALSE(atom.lastError().text.empty());
}

TEST_F(AtomExchange, AFileGoesAloneAndARefusedOneLeavesNothingBehind) {
    // The escape ends at P, which is no hex digit, so the file holds four bytes. The upper-case
    // extension must still map to image/png.
    const std::string photo = folder.write("photo.PNG", "\x89PNG");
    atom.set(CORVANE_ATOM_PROP_UPDATE_FILE, photo);
    std::string request;
    EXPECT_EQ(atom.exchange(CORVANE_ATOM_METHOD_POST_RESOURCE, httpResponse("413 Too Large"), &request).code,
              CORVANE_ERR_HTTP_STATUS);
    EXPECT_THAT(request, HasSubstr("\r\nContent-Type: image/png\r\n"));
    EXPECT_EQ(bodyOf(request), "\x89PNG");

    // An extension that is not known falls back to application/octet-stream.
    const std::pair<std::string, std::string> types[] = {{"page.html", "text/html"},
                                                         {"data.qqq", "application/octet-stream"}};
    for (const auto& [name, type] : types) {
        atom.set(CORVANE_ATOM_PROP_UPDATE_FILE, folder.write(name, "x"));
        ASSERT_EQ(atom.exchange(CORVANE_ATOM_METHOD_POST_RESOURCE, httpResponse("201 Created"), &request), success);
        EXPECT_THAT(request, HasSubstr("\r\nContent-Type: " + type + "\r\n"));
    }
    // Posting files leaves no body behind for this method to repeat.
    EXPECT_EQ(atom.call(CORVANE_ATOM_METHOD_PUT, "http://127.0.0.1:1/").code, CORVANE_ERR_ATOM_NO_BODY);

    atom.set(CORVANE_ATOM_PROP_UPDATE_FILE, folder / "missing.png");
    EXPECT_EQ(atom.call(CORVANE_ATOM_METHOD_POST_RESOURCE, "http://127.0.0.1:1/"),
              (Outcome{CORVANE_ERR_FILE_OPEN,
                       "Cannot find file (" + folder / "missing.png" + ": No such file or directory)."}));

    // Once the file name is cleared, the update entry is what gets posted again.
    atom.set(CORVANE_ATOM_PROP_UPDATE_FILE, "");
    atom.set(CORVANE_ATOM_PROP_UPDATE_ENTRY_ID, "urn:alone");
    ASSERT_EQ(atom.exchange(CORVANE_ATOM_METHOD_POST_RESOURCE, httpResponse("201 Created"), &request), success);
    EXPECT_EQ(bodyOf(request), "<entry xmlns=\"http://www.w3.org/2005/Atom\">\n<id>urn:alone</id>\n</entry>\n");
}

TEST_F(AtomExchange, NoRequestStartsFromAnEventOfAnother) {
    std::vector<Outcome> outcomes;
    atom.on(CORVANE_ATOM_EVENT_HEADER, [&](const HostEvent&) {
        // The event can fire for several headers. The guard runs the five calls once, giving five
        // outcomes.
        if (outcomes.empty())
            for (const int method :
                 {CORVANE_ATOM_METHOD_GET_FEED, CORVANE_ATOM_METHOD_GET_RESOURCE, CORVANE_ATOM_METHOD_PUT,
                  CORVANE_ATOM_METHOD_POST_RESOURCE, CORVANE_ATOM_METHOD_DELETE_RESOURCE})
                outcomes.push_back(atom.call(method, "http://127.0.0.1:1/other"));
    });
    ASSERT_EQ(atom.exchange(CORVANE_ATOM_METHOD_GET_FEED, typed(feed, "application/atom+xml")), success);
    EXPECT_THAT(outcomes, ElementsAre(busy, busy, busy, busy, busy));
    // The refused calls must not disturb the request that was under way.
    EXPECT_THAT(atom.entryTitles(), ElementsAre("One"));
}

TEST_F(AtomExchange, ResetEmptiesTheRequestTextsAndKeepsTheUpdateFile) {
    atom.set(CORVANE_ATOM_PROP_SLUG, "s");
    atom.set(CORVANE_ATOM_PROP_OTHER_HEADERS, "X: 1");
    atom.set(CORVANE_ATOM_PROP_UPDATE_FILE, "f");
    atom.set(CORVANE_ATOM_PROP_UPDATE_ENTRY_TITLE, "Sent");
    ASSERT_EQ(atom.read(feed), success);
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_SLUG), "s");
    // Reading a feed already empties the update entry, while the slug waits for the reset.
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_UPDATE_ENTRY_TITLE), "");
    ASSERT_EQ(atom.call(CORVANE_ATOM_METHOD_RESET), success);
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_SLUG), "");
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_OTHER_HEADERS), "");
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_UPDATE_FILE), "f");
    EXPECT_EQ(atom.integer(CORVANE_ATOM_PROP_ENTRY_COUNT), 0);
}

TEST_F(AtomExchange, TheExamplePostsAnEntry) {
    std::string request;
    const ScriptedPeer server(answerWith(typed(entry, "application/atom+xml", "201 Created"), &request));
    // The program prints the edit link of the returned entry, so its output proves that the answer
    // was parsed.
    EXPECT_EQ(run({buildPath("examples/atom_post"), urlOf(server), "T & U", "Text"}), "http://example.org/new\n");
    EXPECT_THAT(bodyOf(request), HasSubstr("<title type=\"text\">T &amp; U</title>"));
    // Without arguments the program must exit with status 2.
    Process usage({buildPath("examples/atom_post")});
    EXPECT_EQ(usage.wait(), 2);
}

} // namespace
} // namespace corvane::test
