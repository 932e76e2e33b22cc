/*
 * Checks how stanzas are built by chained calls and which senders count as the one a request went
 * to. The writer escapes values as they are added, leaves ready markup alone and holds back any
 * error until finish, which also closes the elements still open. The reply check is a separate
 * function that compares addresses.
 */
#include "components/messaging/xmpp/xmpp_stanza_writer.h"
#include "support/status.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

TEST(XmppStanzaWriter, EscapesEveryValueAndText) {
    // The empty type attribute and the empty thread element are left out of the result altogether.
    // Only markup goes in unescaped, so its caller answers for its being well-formed.
    XmppStanzaWriter writer(0);
    writer.open("message")
        .attribute("to", "bob@example.org/x' from='evil")
        .attribute("type", "")
        .attribute("id", "XMPPMessage0000000A")
        .element("subject", "<&'caf\xC3\xA9>")
        .element("thread", "")
        .open("body")
        .text("a < b")
        .close()
        .markup("<html xmlns='http://jabber.org/protocol/xhtml-im'><b>raw</b></html>");
    const Result<std::string> stanza = writer.finish();
    ASSERT_OK(stanza);
    EXPECT_EQ(*stanza, "<message to='bob@example.org/x&apos; from=&apos;evil' id='XMPPMessage0000000A'>"
                       "<subject>&lt;&amp;&apos;caf\xC3\xA9&gt;</subject><body>a &lt; b</body>"
                       "<html xmlns='http://jabber.org/protocol/xhtml-im'><b>raw</b></html></message>");
}

TEST(XmppStanzaWriter, ClosesEmptyElementsAtOnce) {
    XmppStanzaWriter writer(0);
    writer.open("iq")
        .attribute("type", "result")
        .attribute("id", "1")
        .open("query")
        .attribute("xmlns", "jabber:iq:roster");
    const Result<std::string> stanza = writer.finish();
    ASSERT_OK(stanza);
    EXPECT_EQ(*stanza, "<iq type='result' id='1'><query xmlns='jabber:iq:roster'/></iq>");
}

TEST(XmppStanzaWriter, AControlCharacterFailsTheWholeStanza) {
    for (const bool inAttribute : {true, false}) {
        XmppStanzaWriter writer(0);
        writer.open("presence");
        if (inAttribute)
            writer.attribute("to", "a\x01");
        else
            writer.element("status", "away\x01");
        // A valid element after the bad one must not clear the error; finish still reports it.
        writer.element("show", "dnd");
        EXPECT_EQ(outcomeOf(writer.finish()).code, CORVANE_ERR_XMPP_INVALID_ARGUMENT);
    }
}

TEST(XmppStanzaWriter, TakesRepliesOnlyFromTheEntityAsked) {
    const XmppAddress user = XmppAddress::split("me@example.org/desk");
    struct Case {
        std::string_view from;
        std::string_view asked;
        bool taken;
    };
    // With nobody named, the request went to our own server, which may answer with no sender, as
    // its domain in any case, or as the user's own address. Another resource of the same user is
    // not accepted. A named entity must match, and a missing sender won't do for it.
    const Case cases[] = {
        {"", "", true},
        {"example.org", "", true},
        {"EXAMPLE.org", "", true},
        {"me@example.org", "", true},
        {"me@example.org/desk", "", true},
        {"me@example.org/other", "", false},
        {"mallory@example.org", "", false},
        {"example.net", "", false},
        {"bob@example.org/x", "bob@example.org/x", true},
        {"", "bob@example.org/x", false},
        {"mallory@example.org", "bob@example.org/x", false},
        // A request to the server's domain is one to our server.
        {"", "example.org", true},
        {"me@example.org", "Example.org", true},
        {"mallory@example.org", "example.org", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " for " + std::string(c.asked));
        EXPECT_EQ(isReplyFrom(c.from, c.asked, user, "example.org"), c.taken);
    }
}

} // namespace
} // namespace corvane::test
