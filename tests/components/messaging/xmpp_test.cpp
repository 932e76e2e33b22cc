// XMPPS through the C interface against a scripted server: the login, its events and its trace, and the logout.
#include "support/hosts/xmpp.h"

#include <gmock/gmock.h>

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

} // namespace
} // namespace corvane::test
