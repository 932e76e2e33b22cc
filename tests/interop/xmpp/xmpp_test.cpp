// XMPPS through the C interface against a real prosody, with slixmpp as the other party: the login over STARTTLS and
// over TLS from the first byte, a refused password, a server without STARTTLS, the automatic connect, stanzas both
// ways, and a host that calls back from its events.
#include "support/hosts/xmpp.h"
#include "support/peers/prosody.h"
#include "xmpp_party.h"

#include <gmock/gmock.h>
#include <openssl/evp.h>

namespace corvane::test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

/// XMPPS as alice of the prosody, not yet connected.
class Alice : public XmppHost {
public:
    Alice(const Prosody& prosody, const Pki& pki, int startMode = CORVANE_SSL_EXPLICIT)
        : XmppHost(startMode == CORVANE_SSL_EXPLICIT ? prosody.port() : prosody.tlsPort(), startMode) {
        set(CORVANE_XMPP_PROP_SERVER_DOMAIN, "");
        set(CORVANE_XMPP_PROP_RESOURCE, "desk");
        set(CORVANE_XMPP_PROP_TIMEOUT, 60);
        config("OpenSSLCAFile=" + pki.rootFile());
    }

    Outcome logIn(const XmppAccount& account = Prosody::alice) { return connect(account.name, account.password); }
    std::string address() const { return "alice@localhost/" + text(CORVANE_XMPP_PROP_RESOURCE); }
    /// The whole trace, a line for each entry.
    std::string wholeTrace() const {
        std::string whole;
        for (const std::string& entry : trace)
            whole += entry + "\n";
        return whole;
    }
};

/// What would show the password: itself, and the PLAIN answer that carries it (RFC 4616).
void expectNoPassword(const std::string& trace, const XmppAccount& account) {
    EXPECT_THAT(trace, Not(HasSubstr(account.password)));
    const std::string plain = std::string(1, '\0') + account.name + '\0' + account.password;
    std::string encoded(4 * (plain.size() + 2) / 3 + 1, '\0');
    encoded.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                   reinterpret_cast<const unsigned char*>(plain.data()),
                                   static_cast<int>(plain.size())));
    EXPECT_THAT(trace, Not(HasSubstr(encoded)));
}

TEST(XmppWithProsody, LogsInOverStartTlsAndOverTlsFromTheFirstByte) {
    const Pki pki;
    const Prosody prosody(pki.issue());
    // Automatic mode speaks TLS from the first byte on any port but 5222.
    for (const int mode : {CORVANE_SSL_EXPLICIT, CORVANE_SSL_IMPLICIT, CORVANE_SSL_AUTOMATIC}) {
        SCOPED_TRACE(mode);
        Alice alice(prosody, pki, mode);
        ASSERT_EQ(alice.logIn(), success) << prosody.log();
        ASSERT_GE(alice.connected.size(), 2u);
        EXPECT_EQ(alice.connected.front(), (Outcome{0, "OK"}));
        EXPECT_EQ(alice.connected.back(), (Outcome{0, "Login Complete."}));
        EXPECT_THAT(alice.text(CORVANE_XMPP_PROP_RESOURCE), StartsWith("desk"));
        EXPECT_EQ(alice.text(CORVANE_XMPP_PROP_USER_DOMAIN), "localhost");
        // Prosody offers SCRAM first; the login takes PLAIN, the one it can do.
        EXPECT_THAT(alice.trace,
                    Contains("0 <auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism='PLAIN'>***</auth>"));
        EXPECT_EQ(
            std::count(alice.trace.begin(), alice.trace.end(), "2 TLS negotiation succeeded. Reopening XML streams."),
            mode == CORVANE_SSL_EXPLICIT ? 1 : 0);
        expectNoPassword(alice.wholeTrace(), Prosody::alice);
        EXPECT_EQ(alice.disconnect(), success);
        EXPECT_FALSE(alice.isConnected());
        EXPECT_EQ(alice.disconnected.size(), 1u);
        EXPECT_TRUE(alice.errors.empty());
    }
}

TEST(XmppWithProsody, AWrongPasswordFailsTheLoginAndClosesTheConnection) {
    const Pki pki;
    const Prosody prosody(pki.issue());
    Alice alice(prosody, pki);
    EXPECT_EQ(alice.connect(Prosody::alice.name, Prosody::bob.password),
              (Outcome{CORVANE_ERR_XMPP_LOGIN_FAILED, "SASL authentication failed."}));
    EXPECT_FALSE(alice.isConnected());
    EXPECT_THAT(alice.connected, Not(Contains(Outcome{0, "Login Complete."})));
    expectNoPassword(alice.wholeTrace(), Prosody::bob);
    // The right one works on the same object.
    EXPECT_EQ(alice.logIn(), success);
    EXPECT_EQ(alice.disconnect(), success);
}

TEST(XmppWithProsody, AServerWithoutStartTlsGetsNoCredentialsUnlessTheHostWantsNoTls) {
    const Pki pki;
    const Prosody prosody(pki.issue(), false);
    Alice alice(prosody, pki);
    EXPECT_EQ(alice.logIn(),
              (Outcome{CORVANE_ERR_XMPP_TLS_UNAVAILABLE, "User requires SSL, but the server does not support it."}));
    EXPECT_FALSE(alice.isConnected());
    EXPECT_THAT(alice.trace, Not(Contains(HasSubstr("0 <auth"))));

    alice.trace.clear();
    alice.set(CORVANE_XMPP_PROP_SSL_START_MODE, CORVANE_SSL_NONE);
    alice.set(CORVANE_XMPP_PROP_REMOTE_PORT, prosody.port());
    EXPECT_EQ(alice.logIn(), success) << prosody.log();
    EXPECT_THAT(alice.trace, Contains(HasSubstr("0 <auth")));
    expectNoPassword(alice.wholeTrace(), Prosody::alice);
    EXPECT_EQ(alice.disconnect(), success);
}

TEST(XmppWithProsody, ConnectedLogsInWithUserAndPasswordAndLogsOut) {
    const Pki pki;
    const Prosody prosody(pki.issue());
    Alice alice(prosody, pki);
    alice.set(CORVANE_XMPP_PROP_USER, Prosody::alice.name);
    alice.set(CORVANE_XMPP_PROP_PASSWORD, Prosody::alice.password);
    alice.set(CORVANE_XMPP_PROP_CONNECTED, 1);
    EXPECT_TRUE(alice.isConnected());
    EXPECT_EQ(alice.connected.back(), (Outcome{0, "Login Complete."}));
    EXPECT_EQ(alice.text(CORVANE_XMPP_PROP_USER), "alice");
    EXPECT_EQ(alice.text(CORVANE_XMPP_PROP_USER_DOMAIN), "localhost");
    expectNoPassword(alice.wholeTrace(), Prosody::alice);
    alice.set(CORVANE_XMPP_PROP_CONNECTED, 0);
    EXPECT_FALSE(alice.isConnected());
    // And again, with the parts of the address kept.
    alice.set(CORVANE_XMPP_PROP_CONNECTED, 1);
    EXPECT_TRUE(alice.isConnected());
    EXPECT_EQ(alice.disconnect(), success);
}

TEST(XmppWithProsody, StanzasGoBothWaysWithMarkupAccentsAndAnEmoji) {
    const Pki pki;
    const Prosody prosody(pki.issue());
    Alice alice(prosody, pki);
    ASSERT_EQ(alice.logIn(), success);
    XmppParty bob(prosody, pki, Prosody::bob);
    const std::string text = "<&'\"> é 😀";
    ASSERT_EQ(alice.call(CORVANE_XMPP_METHOD_SEND_COMMAND,
                         "<message to='" + bob.address() +
                             "' type='chat'><subject>s &lt;&amp;'</subject><thread>t&amp;1</thread>"
                             "<body>&lt;&amp;'\"&gt; é 😀</body></message>"),
              success);
    const PartyEvent received = bob.waitFor("message", {{"from", alice.address()}});
    EXPECT_EQ(received["body"], text);
    EXPECT_EQ(received["subject"], "s <&'");
    EXPECT_EQ(received["thread"], "t&1");

    bob.command("message", {{"to", alice.address()}, {"body", text}, {"subject", text}, {"thread", text}});
    const auto hasArrived = [&] {
        for (const std::string& entry : alice.trace)
            if (entry.starts_with("1 <message"))
                return true;
        return false;
    };
    ASSERT_TRUE(alice.callUntil(CORVANE_XMPP_METHOD_DO_EVENTS, hasArrived));
    const std::string trace = alice.wholeTrace();
    EXPECT_THAT(trace, HasSubstr("é 😀"));
    EXPECT_THAT(trace, HasSubstr("&lt;&amp;"));
    EXPECT_EQ(alice.disconnect(), success);
}

TEST(XmppWithProsody, TheHostMayCallBackFromItsEvents) {
    const Pki pki;
    const Prosody prosody(pki.issue());
    XmppParty bob(prosody, pki, Prosody::bob);
    {
        // Disconnect as soon as the login completes.
        Alice alice(prosody, pki);
        alice.on(CORVANE_XMPP_EVENT_CONNECTED, [&](const HostEvent& event) {
            alice.connected.push_back(event.outcome());
            if (event.text(1) == "Login Complete.") {
                EXPECT_EQ(alice.disconnect(), success);
            }
        });
        EXPECT_EQ(alice.logIn(), success);
        EXPECT_FALSE(alice.isConnected());
        EXPECT_EQ(alice.disconnected.size(), 1u);
    }
    {
        // Interrupt the login while its stream opens.
        Alice alice(prosody, pki);
        alice.on(CORVANE_XMPP_EVENT_PACKET_TRACE, [&](const HostEvent& event) {
            if (event.integer(0) == 1) {
                EXPECT_EQ(alice.call(CORVANE_XMPP_METHOD_INTERRUPT), success);
            }
        });
        EXPECT_EQ(alice.logIn(), interrupted);
        EXPECT_FALSE(alice.isConnected());
        // The next login is not interrupted by the last one.
        alice.on(CORVANE_XMPP_EVENT_PACKET_TRACE, [](const HostEvent&) {});
        EXPECT_EQ(alice.logIn(), success);
        EXPECT_EQ(alice.disconnect(), success);
    }
    {
        // Answer a message from inside the event that shows it, then leave while the answer's echo comes in.
        Alice alice(prosody, pki);
        bool answered = false;
        alice.on(CORVANE_XMPP_EVENT_PACKET_TRACE, [&](const HostEvent& event) {
            alice.trace.push_back(std::to_string(event.integer(0)) + " " + event.text(1));
            if (event.integer(0) != 1 || !event.text(1).starts_with("<message"))
                return;
            if (!answered) {
                answered = true;
                EXPECT_EQ(alice.call(CORVANE_XMPP_METHOD_SEND_COMMAND,
                                     "<message to='" + bob.address() + "' type='chat'><body>back</body></message>"),
                          success);
            } else {
                EXPECT_EQ(alice.disconnect(), success);
            }
        });
        ASSERT_EQ(alice.logIn(), success);
        bob.command("echo", {{"on", "1"}});
        bob.command("message", {{"to", alice.address()}, {"body", "first"}});
        EXPECT_TRUE(alice.callUntil(CORVANE_XMPP_METHOD_DO_EVENTS, [&] { return !alice.isConnected(); }));
        EXPECT_EQ(bob.waitFor("message", {{"from", alice.address()}})["body"], "back");
    }
}

} // namespace
} // namespace corvane::test
