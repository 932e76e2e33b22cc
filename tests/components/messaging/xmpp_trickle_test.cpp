// XMPPS against a scripted server that sends every byte in a segment of its own: over STARTTLS, the login, a message
// and the stream end read as they do when they come whole.
#include "support/hosts/xmpp.h"
#include "support/pki.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

// Plays an XMPP server that trickles its XML a byte at a time, first in the clear and, after the
// STARTTLS upgrade, over TLS. The server's script and the client's calls must keep the same order:
// header, upgrade, header, login, header, bind, message, stream end. The chat stanza is sent once
// and checked twice, as decoded event texts and as a raw trace line.
constexpr std::string_view chat = "<message from='bob@example.org/r' to='alice@example.org/desk' id='m1' type='chat'>"
                                  "<body>caf&#233; &lt;&amp;&gt; \xF0\x9F\x98\x80</body><thread>t1</thread></message>";

TEST(XmppTrickle, ReadsAServerThatSendsAByteAtATime) {
    const Pki pki;
    const Identity identity = pki.issue();
    ScriptedPeer server([&](Wire& client) {
        client.expect(xmppClientHeader);
        client.trickle(std::string(xmppServerHeader) +
                       "<stream:features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'><required/></starttls>"
                       "</stream:features>");
        client.expect("<starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
        client.trickle("<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
        client.acceptTls(identity.chainFile, identity.keyFile);
        client.expect(xmppClientHeader);
        client.trickle(std::string(xmppServerHeader) + std::string(xmppOfferPlain));
        client.readUntil("</auth>");
        client.trickle("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
        client.expect(xmppClientHeader);
        client.trickle(std::string(xmppServerHeader) + std::string(xmppOfferBind));
        client.readUntil("</iq>");
        // The message follows the bind result in the same write, so it may arrive while connect is
        // still finishing. The handler is therefore set before connect is called.
        client.trickle("<iq type='result' id='00000001'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'>"
                       "<jid>alice@example.org/desk</jid></bind></iq>" +
                       std::string(chat));
        client.readUntil("</stream:stream>");
        client.trickle("</stream:stream>");
        client.readToEnd();
    });
    XmppHost xmpp(server.port(), CORVANE_SSL_EXPLICIT);
    xmpp.set(CORVANE_XMPP_PROP_REMOTE_PORT, server.port());
    xmpp.config("OpenSSLCAFile=" + pki.rootFile());
    std::vector<std::string> received;
    xmpp.on(CORVANE_XMPP_EVENT_MESSAGE_IN, [&](const HostEvent& event) {
        received = {event.text(0), event.text(1), event.text(3), event.text(6), event.text(7)};
    });
    ASSERT_EQ(xmpp.connect(), success);
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_RESOURCE), "desk");
    ASSERT_TRUE(xmpp.callUntil(CORVANE_XMPP_METHOD_DO_EVENTS, [&] { return !received.empty(); }));
    // The reference to character 233 comes out as the two UTF-8 bytes C3 A9, and the four-byte
    // character survives being split over segments.
    EXPECT_EQ(received, (std::vector<std::string>{"m1", "bob", "r", "t1", "caf\xC3\xA9 <&> \xF0\x9F\x98\x80"}));
    EXPECT_EQ(xmpp.disconnect(), success);
    EXPECT_TRUE(xmpp.errors.empty());
    // The trace keeps the stanza as it was sent, with its entities undecoded.
    EXPECT_THAT(xmpp.trace, testing::Contains("1 " + std::string(chat)));
}

} // namespace
} // namespace corvane::test
