// XMPPS's in-band registration and legacy login through the C interface against a real prosody, which takes both
// only under TLS: asking for the fields, registering, a name that is taken, changing the password and removing the
// account.
#include "support/hosts/xmpp.h"
#include "support/peers/prosody.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// The markup characters and the accented letter have to survive XML escaping on the way to the
// server, or the later login with the same password fails.
constexpr XmppAccount carol{"carol", "c4r<l & 'é'"};
constexpr std::string_view newPassword = "n3w<pass>";

/// XMPPS for the prosody, with STARTTLS.
class Client : public XmppHost {
public:
    Client(const Prosody& prosody, const Pki& pki) : XmppHost(prosody.port(), CORVANE_SSL_EXPLICIT) {
        set(CORVANE_XMPP_PROP_SERVER_DOMAIN, "");
        set(CORVANE_XMPP_PROP_TIMEOUT, 60);
        // The server's certificate comes from this Pki, so its root is what the client has to
        // trust.
        config("OpenSSLCAFile=" + pki.rootFile());
    }

    std::vector<std::string> fieldNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < integer(CORVANE_XMPP_PROP_USER_INFO_COUNT); ++i)
            names.push_back(text(CORVANE_XMPP_PROP_USER_INFO_FIELD, i));
        return names;
    }
    // Looks inside one entry at a time, so text that is spread over two entries is not found.
    bool traceHas(std::string_view text) const {
        for (const std::string& entry : trace)
            if (entry.find(text) != std::string::npos)
                return true;
        return false;
    }
};

// The steps depend on their order: the name has to be free for the first registration, taken for
// the second, and the password changed before the second login.
TEST(XmppWithProsody, RegistersChangesThePasswordAndRemovesAnAccount) {
    const Pki pki;
    const Prosody prosody(pki.issue());
    Client client(prosody, pki);

    // Needs no user or password; the call opens a connection of its own and has closed it again on
    // success.
    ASSERT_EQ(client.call(CORVANE_XMPP_METHOD_QUERY_REGISTER, Prosody::domain), success) << prosody.log();
    EXPECT_FALSE(client.isConnected());
    EXPECT_THAT(client.fieldNames(), Contains("username"));
    EXPECT_THAT(client.fieldNames(), Contains("password"));
    EXPECT_TRUE(client.traceHas("TLS negotiation succeeded."));

    client.set(CORVANE_XMPP_PROP_USER, carol.name);
    client.set(CORVANE_XMPP_PROP_PASSWORD, carol.password);
    ASSERT_EQ(client.call(CORVANE_XMPP_METHOD_REGISTER, Prosody::domain), success) << prosody.log();
    EXPECT_FALSE(client.isConnected());
    EXPECT_TRUE(prosody.hasAccount(carol.name));

    // A name that is taken is refused, and the stream stays for the next try.
    const Outcome taken = client.call(CORVANE_XMPP_METHOD_REGISTER, Prosody::domain);
    EXPECT_EQ(taken.code, CORVANE_ERR_XMPP_ERROR);
    EXPECT_TRUE(client.isConnected());
    // Unlike the successful calls, the refused one leaves the connection open, so it is closed
    // here before the login.
    EXPECT_EQ(client.disconnect(), success);

    ASSERT_EQ(client.connect(carol.name, carol.password), success);
    EXPECT_EQ(client.call(CORVANE_XMPP_METHOD_CHANGE_PASSWORD, newPassword), success);
    EXPECT_TRUE(client.traceHas("Sending change password."));
    // The property keeps the old password after the change, which is why the next login passes the
    // new one itself.
    EXPECT_EQ(client.text(CORVANE_XMPP_PROP_PASSWORD), carol.password);
    EXPECT_EQ(client.disconnect(), success);
    ASSERT_EQ(client.connect(carol.name, newPassword), success);
    EXPECT_EQ(client.call(CORVANE_XMPP_METHOD_UNREGISTER), success);
    EXPECT_FALSE(client.isConnected());
    EXPECT_FALSE(prosody.hasAccount(carol.name));

    EXPECT_TRUE(client.traceHas("<password>***</password>"));
    // Only the plain start of each password is searched for. In XML the rest would read
    // "c4r&lt;l", and a search for the whole password would miss it.
    EXPECT_FALSE(client.traceHas("c4r"));
    EXPECT_FALSE(client.traceHas("n3w"));
}

TEST(XmppWithProsody, RegistersNothingWhereTheServerOffersNoStartTls) {
    const Pki pki;
    // The second argument makes a server that does not offer STARTTLS.
    const Prosody prosody(pki.issue(), false);
    Client client(prosody, pki);
    client.set(CORVANE_XMPP_PROP_USER, carol.name);
    client.set(CORVANE_XMPP_PROP_PASSWORD, carol.password);
    EXPECT_EQ(client.call(CORVANE_XMPP_METHOD_REGISTER, Prosody::domain),
              (Outcome{CORVANE_ERR_XMPP_TLS_UNAVAILABLE, "User requires SSL, but the server does not support it."}));
    EXPECT_FALSE(client.isConnected());
    EXPECT_FALSE(prosody.hasAccount(carol.name));
    // The namespace of the registration query is nowhere in the trace, so the refusal came before
    // any query with the password was sent.
    EXPECT_FALSE(client.traceHas("jabber:iq:register"));
}

TEST(XmppWithProsody, LogsInWithTheLegacyLogin) {
    const Pki pki;
    const Prosody prosody(pki.issue());
    Client client(prosody, pki);
    // Chooses the login by a jabber:iq:auth query in place of SASL, as the trace confirms below.
    client.set(CORVANE_XMPP_PROP_AUTH_METHODS, "AuthIQ/Plaintext");
    ASSERT_EQ(client.connect(Prosody::alice.name, Prosody::alice.password), success) << prosody.log();
    EXPECT_TRUE(client.traceHas("<query xmlns='jabber:iq:auth'>"));
    EXPECT_TRUE(client.traceHas("<password>***</password>"));
    EXPECT_FALSE(client.traceHas("s3cr"));
    EXPECT_EQ(client.disconnect(), success);
}

} // namespace
} // namespace corvane::test
