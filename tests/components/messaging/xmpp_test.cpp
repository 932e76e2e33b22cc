// XMPPS through the C interface against a scripted server: the login, its events and its trace, and the logout.
#include "support/hosts/xmpp.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

namespace corvane::test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

TEST(Xmpp, LogsInRaisesConnectedTwiceAndLogsOut) {
    ScriptedPeer server([](Wire& client) {
        xmppGreet(client, xmppOfferPlain);
        // RFC 4616: NUL, the user, NUL, the password.
        client.expect("<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism='PLAIN'>AGFsaWNlAHMzY3JldA==</auth>");
        client.send("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
        xmppGreet(client, xmppOfferBind);
        client.expect("<iq type='set' id='00000001'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'>"
                      "<resource>Corvane! XMPP Agent</resource></bind></iq>");
        client.send("<iq type='result' id='00000001'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'>"
                    "<jid>alice@example.org/desk</jid></bind></iq>");
        xmppAcceptRosterAndPresence(client);
        xmppAcceptLogout(client);
    });
    XmppHost xmpp(server.port());
    ASSERT_EQ(xmpp.connect("alice", "s3cret"), success);
    EXPECT_TRUE(xmpp.isConnected());
    EXPECT_EQ(xmpp.connected, (std::vector<Outcome>{{0, "OK"}, {0, "Login Complete."}}));
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_RESOURCE), "desk");
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_USER_DOMAIN), "example.org");
    EXPECT_THAT(xmpp.trace, Contains("2 Connecting to server."));
    EXPECT_THAT(xmpp.trace, Contains("0 <auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism='PLAIN'>***</auth>"));
    EXPECT_THAT(xmpp.trace, Contains(HasSubstr("1 <success")));
    EXPECT_EQ(xmpp.trySet(CORVANE_XMPP_PROP_USER, "bob"),
              (Outcome{CORVANE_ERR_XMPP_CONNECTED, "Cannot change User while connected."}));

    EXPECT_EQ(xmpp.disconnect(), success);
    EXPECT_FALSE(xmpp.isConnected());
    EXPECT_EQ(xmpp.disconnected.size(), 1u);
    EXPECT_THAT(xmpp.trace, Contains("0 </stream:stream>"));
    EXPECT_TRUE(xmpp.errors.empty());
}

constexpr std::string_view alice = "alice@example.org/desk";

/// Logs in as alice and runs the rest of the script, then takes the logout.
ScriptedPeer::Script loggedIn(std::function<void(Wire&)> rest) {
    return [rest = std::move(rest)](Wire& client) {
        xmppAcceptLogin(client, alice);
        rest(client);
        xmppAcceptLogout(client);
    };
}

TEST(Xmpp, AnswersPingAndDiscoveryRefusesUnknownSetsAndLeavesGetsToTheHost) {
    ScriptedPeer server(loggedIn([](Wire& client) {
        client.send("<iq type='get' id='u1' from='x@example.org/r'><vCard xmlns='vcard-temp'/></iq>"
                    "<iq type='get' id='ign' from='example.org'><ping xmlns='urn:xmpp:ping'/></iq>"
                    "<iq type='set' id='s1' from='x@example.org/r'><foo xmlns='urn:x'/></iq>"
                    "<iq type='set' from='x@example.org/r'><foo xmlns='urn:x'/></iq>"
                    "<iq type='get' id='p1'><ping xmlns='urn:xmpp:ping'/></iq>"
                    "<iq type='get' id='d1' from='x@example.org/r'>"
                    "<query xmlns='http://jabber.org/protocol/disco#info'/></iq>");
        // RFC 6120 section 8.4: a set that nobody understood did not succeed.
        client.expect("<iq from='alice@example.org/desk' to='x@example.org/r' id='s1' type='error'><error "
                      "type='cancel'><service-unavailable xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
        client.expect("<iq from='alice@example.org/desk' to='example.org' id='p1' type='result'/>");
        client.expect("<iq from='alice@example.org/desk' to='x@example.org/r' id='d1' type='result'><query "
                      "xmlns='http://jabber.org/protocol/disco#info'><feature "
                      "var='http://jabber.org/protocol/disco#info'/><feature "
                      "var='http://jabber.org/protocol/si/profile/file-transfer'/><feature "
                      "var='http://jabber.org/protocol/ibb'/><feature var='urn:xmpp:jingle:1'/></query></iq>");
    }));
    XmppHost xmpp(server.port());
    std::vector<std::string> iqs;
    xmpp.on(CORVANE_XMPP_EVENT_IQ, [&](const HostEvent& event) {
        iqs.push_back(event.text(1) + " " + event.text(2) + " " + event.text(3));
        if (event.text(1) == "ign")
            event.answer(4, 1);
    });
    ASSERT_EQ(xmpp.connect(), success);
    ASSERT_TRUE(xmpp.callUntil(CORVANE_XMPP_METHOD_DO_EVENTS, [&] { return iqs.size() == 6; }));
    EXPECT_EQ(iqs, (std::vector<std::string>{"u1 x@example.org/r get", "ign example.org get", "s1 x@example.org/r set",
                                             " x@example.org/r set", "p1  get", "d1 x@example.org/r get"}));
    EXPECT_THAT(xmpp.trace, Contains("2 IQ ignored at user's request."));
    EXPECT_EQ(xmpp.disconnect(), success);
    EXPECT_TRUE(xmpp.errors.empty());
}

TEST(Xmpp, AServerThatEndsTheStreamBetweenRequestsDisconnectsWithoutAnError) {
    ScriptedPeer server([](Wire& client) {
        xmppAcceptLogin(client, alice);
        client.send("</stream:stream>");
        client.expect("</stream:stream>");
        client.readToEnd();
    });
    XmppHost xmpp(server.port());
    ASSERT_EQ(xmpp.connect(), success);
    ASSERT_TRUE(xmpp.callUntil(CORVANE_XMPP_METHOD_DO_EVENTS, [&] { return !xmpp.disconnected.empty(); }));
    EXPECT_TRUE(xmpp.errors.empty());
    EXPECT_FALSE(xmpp.isConnected());
    EXPECT_EQ(xmpp.disconnect(), success);
    EXPECT_EQ(std::count(xmpp.trace.begin(), xmpp.trace.end(), "0 </stream:stream>"), 1);
}

} // namespace
} // namespace corvane::test
