/*
 * Feeds XML to the stream parser and checks the items it cuts out: the stream header, each
 * complete element below it, and the end. In the Reader role finished items queue up until taken,
 * while the Checker role only judges syntax. A failure sticks until reset. Most streams are read
 * both whole and byte by byte, since the network may split them anywhere.
 */
#include "components/messaging/xmpp/xmpp_stream_parser.h"
#include "support/status.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using Kind = XmppStreamItem::Kind;

// Leaves the stream element open, as on a live connection, so that a test can go on feeding
// elements after it.
constexpr std::string_view header = "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
                                    "xmlns:stream='http://etherx.jabber.org/streams' id='s1' from='example.org' "
                                    "version='1.0'>";

struct Reading {
    std::vector<XmppStreamItem> items;
    Outcome outcome;
};

// Feeds the stream in pieces and stops at the first failure. The queue is emptied after every
// piece, also after the failing one, so items completed before the error are still counted.
Reading readIn(std::string_view stream, std::size_t pieceSize) {
    XmppStreamParser parser(XmppStreamParser::Role::Reader);
    parser.reset();
    Reading reading;
    for (std::size_t at = 0; at < stream.size() && reading.outcome == success; at += pieceSize) {
        reading.outcome = outcomeOf(parser.feed(stream.substr(at, pieceSize)));
        while (parser.hasItem())
            reading.items.push_back(parser.takeItem());
    }
    return reading;
}

/// Reads a stream whole and one byte at a time, which must come out the same.
Reading read(std::string_view stream) {
    Reading whole = readIn(stream, stream.size());
    Reading bytes = readIn(stream, 1);
    EXPECT_EQ(bytes.outcome, whole.outcome);
    EXPECT_EQ(bytes.items.size(), whole.items.size());
    // The shorter length bounds the loop, so a difference in number is reported by the check above
    // and not by reading past the end.
    for (std::size_t i = 0; i < std::min(bytes.items.size(), whole.items.size()); ++i) {
        EXPECT_EQ(bytes.items[i].text, whole.items[i].text);
        EXPECT_EQ(bytes.items[i].localName, whole.items[i].localName);
    }
    return whole;
}

TEST(XmppStreamParser, CutsTheStreamIntoHeaderElementsAndEnd) {
    const std::string stream = std::string(header) +
                               "<stream:features><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/></stream:features>\n "
                               "<message from='a@example.org'><body>hi &amp; <b>bye</b></body></message>"
                               "<presence/></stream:stream>";
    const Reading reading = read(stream);
    ASSERT_EQ(reading.outcome, success);
    ASSERT_EQ(reading.items.size(), 5u);

    EXPECT_EQ(reading.items[0].kind, Kind::Header);
    EXPECT_EQ(reading.items[0].text, header);
    EXPECT_EQ(reading.items[0].attribute("id"), "s1");
    EXPECT_EQ(reading.items[0].attribute("version"), "1.0");
    // An attribute that is missing reads as empty, just like one with an empty value.
    EXPECT_EQ(reading.items[0].attribute("to"), "");

    EXPECT_EQ(reading.items[1].kind, Kind::Element);
    EXPECT_EQ(reading.items[1].localName, "features");
    EXPECT_EQ(reading.items[1].namespaceUri, xmppStreamsNamespace);
    EXPECT_EQ(reading.items[1].text,
              "<stream:features><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/></stream:features>");

    EXPECT_EQ(reading.items[2].localName, "message");
    EXPECT_EQ(reading.items[2].namespaceUri, "jabber:client");
    // The line break and space between two elements become part of the next element's text, and
    // the entity stays as it was written. The text is the raw input, not a parsed and rewritten
    // form.
    EXPECT_EQ(reading.items[2].text, "\n <message from='a@example.org'><body>hi &amp; <b>bye</b></body></message>");

    EXPECT_EQ(reading.items[3].localName, "presence");
    EXPECT_EQ(reading.items[3].text, "<presence/>");

    EXPECT_EQ(reading.items[4].kind, Kind::Closed);
    EXPECT_EQ(reading.items[4].text, "</stream:stream>");
}

TEST(XmppStreamParser, KnowsTheStreamElementsByNamespaceNotByPrefix) {
    // The prefix s is bound to the streams namespace and x to another, while stream is not bound
    // at all. An unbound prefix stays in the local name and leaves the namespace empty, so
    // stream:error is not mistaken for a real stream error.
    const Reading reading = read("<s:stream xmlns:s='http://etherx.jabber.org/streams' xmlns:x='other'>"
                                 "<s:error/><x:error/><stream:error/>");
    ASSERT_EQ(reading.outcome, success);
    ASSERT_EQ(reading.items.size(), 4u);
    EXPECT_EQ(reading.items[1].namespaceUri, xmppStreamsNamespace);
    EXPECT_EQ(reading.items[2].namespaceUri, "other");
    EXPECT_EQ(reading.items[3].localName, "stream:error");
    EXPECT_EQ(reading.items[3].namespaceUri, "");
}

TEST(XmppStreamParser, FailsForGoodOnAStreamThatIsNotXmpp) {
    struct Case {
        std::string stream;
        Outcome outcome;
        std::size_t items;
    };
    // The name stream is not enough without the right namespace, and a default namespace does as
    // well as a prefix. That stream gives 3 items: header, a and end. In the last case the header
    // counts as 1 before the tags fail to match, and the empty text means that the message isn't
    // compared.
    const Case cases[] = {
        {"<html><body/>",
         {CORVANE_ERR_XMPP_INVALID_XML, "XML data is invalid: expected \"stream\" open tag but found \"html\"."},
         0},
        {"<stream:stream xmlns:stream='urn:other'>",
         {CORVANE_ERR_XMPP_INVALID_XML, "XML data is invalid: expected \"stream\" open tag but found \"stream\"."},
         0},
        {"<stream xmlns='http://etherx.jabber.org/streams'><a></a></stream>", success, 3},
        {std::string(header) + "<message></presence>", {CORVANE_ERR_XML_UNBALANCED_TAG, ""}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stream);
        const Reading reading = read(c.stream);
        EXPECT_EQ(reading.outcome.code, c.outcome.code);
        if (!c.outcome.text.empty()) {
            EXPECT_EQ(reading.outcome.text, c.outcome.text);
        }
        EXPECT_EQ(reading.items.size(), c.items);
    }

    XmppStreamParser parser(XmppStreamParser::Role::Reader);
    EXPECT_EQ(outcomeOf(parser.feed("<html>")).code, CORVANE_ERR_XMPP_INVALID_XML);
    // A valid header is refused too, because the earlier failure still stands. Only the reset
    // below makes the parser usable again.
    EXPECT_EQ(outcomeOf(parser.feed(header)).code, CORVANE_ERR_XMPP_INVALID_XML);
    parser.reset();
    EXPECT_OK(parser.feed(header));
}

// A checker takes a message as the root, without any stream header, and queues nothing. It still
// reports tags that don't match.
TEST(XmppStreamParser, TheCheckerJudgesOnlySyntax) {
    XmppStreamParser checker(XmppStreamParser::Role::Checker);
    EXPECT_OK(checker.feed("<message to='a'><body>x</body></message>"));
    EXPECT_FALSE(checker.hasItem());
    EXPECT_NE(outcomeOf(checker.feed("<iq></message>")).code, CORVANE_OK);
}

TEST(XmppStreamParser, KeepsOnlyTheElementBeingRead) {
    XmppStreamParser parser(XmppStreamParser::Role::Reader);
    ASSERT_OK(parser.feed(header));
    parser.takeItem();
    const std::string stanza = "<message><body>" + std::string(1000, 'x') + "</body></message>";
    // Each stanza is 15 + 1000 + 17 = 1032 bytes, and each item must have exactly that size. Text
    // left over from an earlier stanza would make a later one longer.
    for (int i = 0; i < 2000; ++i) {
        ASSERT_OK(parser.feed(stanza));
        ASSERT_TRUE(parser.hasItem());
        EXPECT_EQ(parser.takeItem().text.size(), stanza.size());
        ASSERT_FALSE(parser.hasItem());
    }
}

TEST(XmppStreamParser, RefusesAnElementLongerThanTheLimit) {
    const std::string piece(64 * 1024, ' ');
    const std::string text(64 * 1024, 'x');
    const auto feedUntilFailure = [&](std::string_view opening, const std::string& filler) {
        XmppStreamParser parser(XmppStreamParser::Role::Reader);
        EXPECT_OK(parser.feed(header));
        EXPECT_OK(parser.feed(opening));
        std::size_t fed = 0;
        Outcome outcome = success;
        // The bound at twice the limit ends the loop if the parser never fails; the outcome is
        // then success and the comparison below reports it.
        while (outcome == success && fed <= 2 * maxXmppElementBytes) {
            outcome = outcomeOf(parser.feed(filler));
            fed += filler.size();
        }
        // The parser must not give up early either. With pieces of 64 KiB, 16 MiB is 256 pieces,
        // so at least that many must have been fed, counting the one that failed.
        EXPECT_GT(fed, maxXmppElementBytes - filler.size());
        return outcome;
    };
    const Outcome tooLong{CORVANE_ERR_XMPP_INVALID_XML, "XML data is invalid: an element is longer than 16 MiB."};
    EXPECT_EQ(feedUntilFailure("<message><body>", text), tooLong);
    // White space between elements is kept for the next one, so it has to count towards the limit
    // as well. Otherwise a server could fill the memory without opening an element.
    EXPECT_EQ(feedUntilFailure("", piece), tooLong);

    // The limit is on each element, not on the stream.
    XmppStreamParser parser(XmppStreamParser::Role::Reader);
    ASSERT_OK(parser.feed(header));
    const std::string stanza = "<message><body>" + std::string(1024 * 1024, 'x') + "</body></message>";
    // Together these are over 20 MiB, more than one element may have, but each stanza is only
    // slightly over 1 MiB. The count must start again with each element.
    for (int i = 0; i < 20; ++i) {
        ASSERT_OK(parser.feed(stanza));
        while (parser.hasItem())
            parser.takeItem();
    }
}

} // namespace
} // namespace corvane::test
