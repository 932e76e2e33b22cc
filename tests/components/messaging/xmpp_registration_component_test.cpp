// XMPPS's registration through the C interface: the UserInfo fields, asking a server for them, registering and
// removing the account, against a scripted server.
#include "support/hosts/xmpp.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

const Outcome tooManyFields{CORVANE_ERR_INVALID_INDEX, "Count must be between 0 and 13"};
const Outcome badIndex{CORVANE_ERR_INVALID_INDEX, "Invalid UserInfo index."};

TEST(XmppRegistration, KeepsUpToThirteenFieldsThatTheHostSets) {
    XmppHost xmpp;
    EXPECT_EQ(xmpp.integer(CORVANE_XMPP_PROP_USER_INFO_COUNT), 0);
    EXPECT_EQ(xmpp.call(CORVANE_XMPP_METHOD_SET_USER_INFO_FIELD, "email", "a@b"), success);
    // Names compare without regard to case.
    EXPECT_EQ(xmpp.call(CORVANE_XMPP_METHOD_SET_USER_INFO_FIELD, "EMAIL", "c@d"), success);
    EXPECT_EQ(xmpp.integer(CORVANE_XMPP_PROP_USER_INFO_COUNT), 1);
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_USER_INFO_FIELD, 0), "email");
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_USER_INFO_VALUE, 0), "c@d");

    EXPECT_EQ(xmpp.trySet(CORVANE_XMPP_PROP_USER_INFO_COUNT, 14), tooManyFields);
    EXPECT_EQ(xmpp.trySet(CORVANE_XMPP_PROP_USER_INFO_COUNT, -1), success);
    EXPECT_EQ(xmpp.integer(CORVANE_XMPP_PROP_USER_INFO_COUNT), 1);
    xmpp.set(CORVANE_XMPP_PROP_USER_INFO_COUNT, 13);
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_USER_INFO_FIELD, 12), "");
    xmpp.set(CORVANE_XMPP_PROP_USER_INFO_FIELD, "nick", 12);
    xmpp.set(CORVANE_XMPP_PROP_USER_INFO_VALUE, "n", 12);
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_USER_INFO_FIELD, 12), "nick");
    EXPECT_EQ(xmpp.call(CORVANE_XMPP_METHOD_SET_USER_INFO_FIELD, "url", "x"), tooManyFields);

    for (const int property : {CORVANE_XMPP_PROP_USER_INFO_FIELD, CORVANE_XMPP_PROP_USER_INFO_VALUE}) {
        EXPECT_EQ(xmpp.text(property, 13), "");
        EXPECT_EQ(xmpp.lastError(), badIndex);
        EXPECT_EQ(xmpp.checkIndex(property, -1), CORVANE_ERR_INDEX_OUT_OF_RANGE);
        EXPECT_EQ(xmpp.trySet(property, "x", 13), badIndex);
    }

    EXPECT_EQ(xmpp.config("UseCompression"), "0");
    xmpp.config("usecompression=yes");
    EXPECT_EQ(xmpp.config("UseCompression"), "1");
}

TEST(XmppRegistration, AsksForTheFieldsRegistersThemAndRemovesTheAccount) {
    std::string fields;
    for (int i = 0; i < 12; ++i)
        fields += "<f" + std::to_string(i) + "/>";
    ScriptedPeer server(std::vector<ScriptedPeer::Script>{
        [&](Wire& client) {
            xmppGreet(client, "<stream:features/>");
            client.expect("<iq type='get' id='00000001' to='example.org'><query xmlns='jabber:iq:register'/></iq>");
            // More fields than the host may make.
            client.send("<iq type='result' id='00000001'><query xmlns='jabber:iq:register'><username/>"
                        "<password/>" +
                        fields + "</query></iq>");
            xmppAcceptLogout(client);
        },
        [&](Wire& client) {
            xmppGreet(client, "<stream:features/>");
            client.expect(
                "<iq type='set' id='00000001' to='example.org'><query xmlns='jabber:iq:register'>"
                "<f0>&lt;0&gt;</f0><username>al\\20ice</username><password>s3cr&lt;t</password></query></iq>");
            client.send("<iq type='result' id='00000001'/>");
            xmppAcceptLogout(client);
        },
        [&](Wire& client) {
            xmppAcceptLogin(client);
            client.expect("<iq type='set' id='00000002' to='example.org'><query xmlns='jabber:iq:register'>"
                          "<remove/></query></iq>");
            client.close();
        },
    });
    XmppHost xmpp(server.port());
    EXPECT_EQ(xmpp.call(CORVANE_XMPP_METHOD_QUERY_REGISTER, "localhost"), success);
    EXPECT_FALSE(xmpp.isConnected());
    ASSERT_EQ(xmpp.integer(CORVANE_XMPP_PROP_USER_INFO_COUNT), 14);
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_USER_INFO_FIELD, 13), "f11");

    // Thirteen fields and none for the user's name: nothing is sent.
    xmpp.set(CORVANE_XMPP_PROP_USER_INFO_COUNT, 13);
    xmpp.set(CORVANE_XMPP_PROP_USER_INFO_FIELD, "nick", 0);
    xmpp.set(CORVANE_XMPP_PROP_USER_INFO_FIELD, "pin", 1);
    EXPECT_EQ(xmpp.call(CORVANE_XMPP_METHOD_REGISTER, "localhost"), tooManyFields);

    xmpp.set(CORVANE_XMPP_PROP_USER_INFO_COUNT, 0);
    xmpp.set(CORVANE_XMPP_PROP_USER, "al ice");
    xmpp.set(CORVANE_XMPP_PROP_PASSWORD, "s3cr<t");
    EXPECT_EQ(xmpp.call(CORVANE_XMPP_METHOD_SET_USER_INFO_FIELD, "f0", "<0>"), success);
    xmpp.trace.clear();
    EXPECT_EQ(xmpp.call(CORVANE_XMPP_METHOD_REGISTER, "localhost"), success);
    EXPECT_FALSE(xmpp.isConnected());
    EXPECT_THAT(xmpp.trace, Contains(HasSubstr("<password>***</password>")));
    EXPECT_THAT(xmpp.trace, Not(Contains(HasSubstr("s3cr"))));

    // The server closes once the account is gone.
    EXPECT_EQ(xmpp.call(CORVANE_XMPP_METHOD_UNREGISTER), success);
    EXPECT_FALSE(xmpp.isConnected());
    EXPECT_EQ(xmpp.errors, std::vector<Outcome>());
}

// A field that the host named in other letter case still carries the password, and the trace hides it, as it hides
// the password that the server sends back.
TEST(XmppRegistration, HidesThePasswordWhateverTheCaseOfItsFieldSentOrReceived) {
    ScriptedPeer server([&](Wire& client) {
        xmppGreet(client, "<stream:features/>");
        client.expect("<iq type='set' id='00000001' to='example.org'><query xmlns='jabber:iq:register'>"
                      "<Password>s3cret</Password><username>alice</username></query></iq>");
        client.send("<iq type='result' id='00000001'><query xmlns='jabber:iq:register'><registered/>"
                    "<username>alice</username><password>s3cr<![CDATA[et]]><x/></password><password/>"
                    "</query></iq>");
        xmppAcceptLogout(client);
    });
    XmppHost xmpp(server.port());
    xmpp.set(CORVANE_XMPP_PROP_USER, "alice");
    xmpp.set(CORVANE_XMPP_PROP_PASSWORD, "s3cret");
    EXPECT_EQ(xmpp.call(CORVANE_XMPP_METHOD_SET_USER_INFO_FIELD, "Password", "other"), success);
    EXPECT_EQ(xmpp.call(CORVANE_XMPP_METHOD_REGISTER, "localhost"), success);
    EXPECT_THAT(xmpp.trace, Contains(HasSubstr("0 <iq type='set'")));
    EXPECT_THAT(xmpp.trace, Contains(HasSubstr("<Password>***</Password>")));
    EXPECT_THAT(xmpp.trace, Contains("1 <iq type='result' id='00000001'><query xmlns='jabber:iq:register'>"
                                     "<registered/><username>alice</username><password>***</password><password/>"
                                     "</query></iq>"));
    EXPECT_THAT(xmpp.trace, Not(Contains(HasSubstr("s3cr"))));
}

TEST(XmppRegistration, ChangesThePasswordFromTheUsersOwnAddress) {
    ScriptedPeer server([&](Wire& client) {
        xmppAcceptLogin(client, "al\\20ice@example.org/desk");
        client.expect("<iq from='al\\20ice@example.org/desk' type='set' id='00000002'>"
                      "<query xmlns='jabber:iq:register'><username>al\\20ice</username><password>n3w&lt;</password>"
                      "</query></iq>");
        client.send("<iq type='result' id='00000002'/>");
        xmppAcceptLogout(client);
    });
    XmppHost xmpp(server.port());
    ASSERT_EQ(xmpp.connect("al ice", "secret"), success);
    xmpp.trace.clear();
    EXPECT_EQ(xmpp.call(CORVANE_XMPP_METHOD_CHANGE_PASSWORD, "n3w<"), success);
    EXPECT_THAT(xmpp.trace, Contains(HasSubstr("<password>***</password>")));
    EXPECT_THAT(xmpp.trace, Not(Contains(HasSubstr("n3w"))));
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_PASSWORD), "secret");
    EXPECT_EQ(xmpp.disconnect(), success);
}

} // namespace
} // namespace corvane::test
