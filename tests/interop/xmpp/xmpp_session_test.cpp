// The XMPP session against a real prosody, with slixmpp as the other party: the login over STARTTLS and over TLS from
// the first byte, a refused password, and a message that comes in with markup characters, accents and an emoji.
#include "components/messaging/xmpp/xmpp_session.h"
#include "foundation/escapes/base64.h"
#include "support/peers/prosody.h"
#include "support/status.h"
#include "support/wait.h"
#include "xmpp_party.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class Session : public XmppSession {
public:
    Session(const Prosody& prosody, const Pki& pki, bool directTls) {
        EXPECT_OK(setRemoteHost("localhost"));
        EXPECT_OK(setRemotePort(directTls ? prosody.tlsPort() : prosody.port()));
        EXPECT_OK(config("OpenSSLCAFile=" + pki.rootFile()));
        startMode = directTls ? SslStartMode::Implicit : SslStartMode::Explicit;
        domains.imServer = Prosody::domain;
        resource = "desk";
        setTimeout(60);
    }

    std::string trace;
    std::vector<std::string> received;

private:
    void onTrace(int direction, std::string_view text) override {
        trace += concat({std::to_string(direction), " ", text, "\n"});
    }
    void onElement(const XmppElement& element) override { received.push_back(element.item.text); }
};

/// What would show the password: itself, and the PLAIN answer that carries it.
void expectNoPassword(std::string_view text, const XmppAccount& account) {
    EXPECT_THAT(text, Not(HasSubstr(account.password)));
    EXPECT_THAT(text, Not(HasSubstr(encodeBase64(concat(
                          {std::string_view("\0", 1), account.name, std::string_view("\0", 1), account.password})))));
}

TEST(XmppSessionWithProsody, LogsInOverStartTlsAndOverTlsFromTheFirstByte) {
    const Pki pki;
    const Prosody prosody(pki.issue());
    for (const bool directTls : {false, true}) {
        SCOPED_TRACE(directTls ? "direct TLS" : "STARTTLS");
        Session session(prosody, pki, directTls);
        ASSERT_OK(session.login(Prosody::alice.name, Prosody::alice.password)) << prosody.log();
        EXPECT_TRUE(session.isSecure());
        EXPECT_THAT(session.user().escaped(), StartsWith("alice@localhost/desk"));
        // Prosody offers SCRAM before PLAIN; the login takes what it can do.
        EXPECT_THAT(session.trace, HasSubstr("mechanism='PLAIN'>***</auth>"));
        EXPECT_EQ(session.trace.find("TLS negotiation succeeded") != std::string::npos, !directTls);
        expectNoPassword(session.trace, Prosody::alice);
        ASSERT_OK(session.request("get", {}, "<ping xmlns='urn:xmpp:ping'/>"));
        EXPECT_OK(session.logout());
        EXPECT_FALSE(session.hasSocket());
    }
}

TEST(XmppSessionWithProsody, AWrongPasswordFailsTheLoginAndClosesTheConnection) {
    const Pki pki;
    const Prosody prosody(pki.issue());
    Session session(prosody, pki, false);
    EXPECT_EQ(outcomeOf(session.login(Prosody::alice.name, Prosody::bob.password)),
              (Outcome{CORVANE_ERR_XMPP_LOGIN_FAILED, "SASL authentication failed."}));
    EXPECT_FALSE(session.hasSocket());
    expectNoPassword(session.trace, Prosody::bob);
    // The right one still works on the same object.
    EXPECT_OK(session.login(Prosody::alice.name, Prosody::alice.password));
    EXPECT_OK(session.logout());
}

TEST(XmppSessionWithProsody, ReadsAMessageFromSlixmpp) {
    const Pki pki;
    const Prosody prosody(pki.issue());
    Session session(prosody, pki, false);
    ASSERT_OK(session.login(Prosody::alice.name, Prosody::alice.password));
    XmppParty bob(prosody, pki, Prosody::bob);
    bob.command("message", {{"to", session.user().escaped()}, {"body", "<&'> é 😀"}, {"subject", "s<&'"}});
    ASSERT_TRUE(eventually([&] {
        EXPECT_OK(session.request("get", {}, "<ping xmlns='urn:xmpp:ping'/>"));
        return !session.received.empty();
    }));
    EXPECT_THAT(session.received.front(), HasSubstr("&lt;&amp;"));
    EXPECT_THAT(session.received.front(), HasSubstr("é 😀"));
    EXPECT_OK(session.logout());
}

} // namespace
} // namespace corvane::test
