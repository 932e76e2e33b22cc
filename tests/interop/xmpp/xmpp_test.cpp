// XMPPS through the C interface against a real prosody, with slixmpp as the other party: the login over STARTTLS and
// over TLS from the first byte, a refused password, a server without STARTTLS, the automatic connect, messages both
// ways with a receipt and a bounce, what a stranger sends, and a host that calls back from its events.
#include "prosody_user.h"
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

// One incoming message as its event told it, plus the receipt id that was current at that moment.
// Tests compare it as a whole, and the stream operator lets a failed comparison print readable
// text.
struct ReceivedMessage {
    std::string id, name, domain, resource;
    int type;
    std::string subject, thread, body, receiptId;

    bool operator==(const ReceivedMessage&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const ReceivedMessage& m) {
        return out << m.id << " " << m.name << "@" << m.domain << "/" << m.resource << " " << m.type << " ["
                   << m.subject << "] [" << m.thread << "] [" << m.body << "] " << m.receiptId;
    }
};

/// XMPPS as alice of the prosody, not yet connected.
class Alice : public ProsodyUser {
public:
    Alice(const Prosody& prosody, const Pki& pki, int startMode = CORVANE_SSL_EXPLICIT)
        : ProsodyUser(prosody, pki, startMode) {
        on(CORVANE_XMPP_EVENT_MESSAGE_IN, [this](const HostEvent& event) {
            // The first eight values are the event's parameters 0 to 7 in order. The receipt id is
            // not among them and is read from the configuration while the event runs, so that it
            // belongs to this message and not to a later one.
            messages.push_back({event.text(0), event.text(1), event.text(2), event.text(3), event.integer(4),
                                event.text(5), event.text(6), event.text(7), config("MessageDeliveryReceiptId")});
        });
    }

    std::vector<ReceivedMessage> messages;

    /// Serves the connection until the condition holds.
    [[nodiscard]] bool waitFor(const std::function<bool()>& condition) {
        return callUntil(CORVANE_XMPP_METHOD_DO_EVENTS, condition);
    }

    Outcome logIn(const XmppAccount& account = Prosody::alice) { return connect(account.name, account.password); }
    /// The whole trace, a line for each entry.
    std::string wholeTrace() const {
        std::string whole;
        // The line end between entries keeps a search from matching text that begins in one entry
        // and goes on in the next.
        for (const std::string& entry : trace)
            whole += entry + "\n";
        return whole;
    }
};

/// What would show the password: itself, and the PLAIN answer that carries it (RFC 4616).
void expectNoPassword(const std::string& trace, const XmppAccount& account) {
    EXPECT_THAT(trace, Not(HasSubstr(account.password)));
    // The form is a zero byte, the name, a zero byte and the password. The first zero is built by
    // count because a "\0" literal would be taken as an empty string. For the name "u" and the
    // password "p" the encoded text is "AHUAcA==".
    const std::string plain = std::string(1, '\0') + account.name + '\0' + account.password;
    // Base64 takes four characters for each started group of three bytes, and EVP_EncodeBlock adds
    // a zero byte. Four bytes need 8 + 1, and 4 * 6 / 3 + 1 gives 9; for other lengths the result
    // is exact or slightly larger.
    std::string encoded(4 * (plain.size() + 2) / 3 + 1, '\0');
    // The returned length leaves out the closing zero byte, so the resize drops it and any spare
    // room. Left in, they would keep the search below from ever matching.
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
        // Each mode gets a new object, so the trace and the lists of events checked below hold
        // this login alone.
        Alice alice(prosody, pki, mode);
        ASSERT_EQ(alice.logIn(), success) << prosody.log();
        // The event fires twice: once when the connection stands, and again when the login is
        // done.
        EXPECT_EQ(alice.connected, (std::vector<Outcome>{{0, "OK"}, {0, "Login Complete."}}));
        EXPECT_THAT(alice.text(CORVANE_XMPP_PROP_RESOURCE), StartsWith("desk"));
        EXPECT_EQ(alice.text(CORVANE_XMPP_PROP_USER_DOMAIN), "localhost");
        // Prosody offers SCRAM first; the login takes PLAIN, the one it can do.
        EXPECT_THAT(alice.trace,
                    Contains("0 <auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism='PLAIN'>***</auth>"));
        // Trace entries begin with a number: 0 for what is sent, 1 for what is received and 2 for
        // notes like this one. Only the explicit mode switches to TLS inside a running stream and
        // has to reopen it, so the note comes once there and not at all in the other two.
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
    // Bob's password with alice's name is a real password that is wrong for this account.
    EXPECT_EQ(alice.connect(Prosody::alice.name, Prosody::bob.password),
              (Outcome{CORVANE_ERR_XMPP_LOGIN_FAILED, "SASL authentication failed."}));
    EXPECT_FALSE(alice.isConnected());
    // The connection itself succeeded, so its event is there, but the one for the completed login
    // is not.
    EXPECT_EQ(alice.connected, (std::vector<Outcome>{{0, "OK"}}));
    expectNoPassword(alice.wholeTrace(), Prosody::bob);
    // The right one works on the same object.
    EXPECT_EQ(alice.logIn(), success);
    EXPECT_EQ(alice.disconnect(), success);
}

TEST(XmppWithProsody, AServerWithoutStartTlsGetsNoCredentialsUnlessTheHostWantsNoTls) {
    const Pki pki;
    // The second argument makes a server that does not offer STARTTLS.
    const Prosody prosody(pki.issue(), false);
    Alice alice(prosody, pki);
    EXPECT_EQ(alice.logIn(),
              (Outcome{CORVANE_ERR_XMPP_TLS_UNAVAILABLE, "User requires SSL, but the server does not support it."}));
    EXPECT_FALSE(alice.isConnected());
    // The login has to stop before it authenticates: no entry for a sent auth element may be
    // there, not even a masked one.
    EXPECT_THAT(alice.trace, Not(Contains(HasSubstr("0 <auth"))));

    // Emptied so that the checks below speak of the second login alone.
    alice.trace.clear();
    alice.set(CORVANE_XMPP_PROP_SSL_START_MODE, CORVANE_SSL_NONE);
    alice.set(CORVANE_XMPP_PROP_REMOTE_PORT, prosody.port());
    EXPECT_EQ(alice.logIn(), success) << prosody.log();
    EXPECT_THAT(alice.trace, Contains(HasSubstr("0 <auth")));
    // The credentials did travel this time, and without TLS, yet the trace must still mask them.
    expectNoPassword(alice.wholeTrace(), Prosody::alice);
    EXPECT_EQ(alice.disconnect(), success);
}

TEST(XmppWithProsody, ConnectedLogsInWithUserAndPasswordAndLogsOut) {
    const Pki pki;
    const Prosody prosody(pki.issue());
    Alice alice(prosody, pki);
    alice.set(CORVANE_XMPP_PROP_USER, Prosody::alice.name);
    alice.set(CORVANE_XMPP_PROP_PASSWORD, Prosody::alice.password);
    // Setting the property does the whole work of connecting and logging in before it returns;
    // setting it to 0 below logs out.
    alice.set(CORVANE_XMPP_PROP_CONNECTED, 1);
    EXPECT_TRUE(alice.isConnected());
    EXPECT_EQ(alice.connected, (std::vector<Outcome>{{0, "OK"}, {0, "Login Complete."}}));
    // The name and the domain are held apart after the login. The second connection below starts
    // from these values, with nothing set again.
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

/// Markup characters, accents and an emoji.
constexpr std::string_view awkward = "<&'\"> é 😀";

TEST(XmppWithProsody, MessagesGoBothWaysWithTheirTextsAndAReceipt) {
    const Pki pki;
    const Prosody prosody(pki.issue());
    Alice alice(prosody, pki);
    ASSERT_EQ(alice.logIn(), success);
    alice.config("EnableMessageDeliveryReceipts=1");
    XmppParty bob(prosody, pki, Prosody::bob);
    alice.set(CORVANE_XMPP_PROP_MESSAGE_TEXT, awkward);
    // The prefixes make subject and thread differ from the body and from each other, so that a
    // mix-up of the fields would show.
    alice.set(CORVANE_XMPP_PROP_MESSAGE_SUBJECT, std::string("s ") + std::string(awkward));
    alice.set(CORVANE_XMPP_PROP_MESSAGE_THREAD, std::string("t ") + std::string(awkward));
    alice.set(CORVANE_XMPP_PROP_MESSAGE_TYPE, CORVANE_XMPP_MESSAGE_CHAT);
    ASSERT_EQ(alice.call(CORVANE_XMPP_METHOD_SEND_MESSAGE, bob.address()), success);
    // The id given to the sent message; it has to come back twice, in what bob received and in his
    // receipt.
    const std::string id = alice.answer();
    // Sending clears the text, so a further message needs it set again.
    EXPECT_EQ(alice.text(CORVANE_XMPP_PROP_MESSAGE_TEXT), "");
    // This wait only reads bob's output and does not serve alice's stream. That is enough here
    // because her message has already been sent; for what comes to her, her own waitFor has to
    // run.
    const PartyEvent received = bob.waitFor("message", {{"from", alice.address()}});
    EXPECT_EQ(received["body"], awkward);
    EXPECT_EQ(received["subject"], std::string("s ") + std::string(awkward));
    EXPECT_EQ(received["thread"], std::string("t ") + std::string(awkward));
    EXPECT_EQ(received["type"], "chat");
    EXPECT_EQ(received["id"], id);
    EXPECT_EQ(received["receipt_requested"], "1");
    // slixmpp confirms it (XEP-0184).
    ASSERT_TRUE(alice.waitFor([&] { return !alice.messages.empty(); }));
    // The receipt arrives as a message event too, and names the message that it confirms.
    EXPECT_EQ(alice.messages.front().receiptId, id);

    // Removes the receipt, so that the first entry is bob's message.
    alice.messages.clear();
    bob.command("message", {{"to", alice.address()},
                            {"id", "m-1"},
                            {"body", std::string(awkward)},
                            {"subject", std::string(awkward)},
                            {"thread", std::string(awkward)}});
    ASSERT_TRUE(alice.waitFor([&] { return !alice.messages.empty(); }));
    // The resource "party" is the one that XmppParty adds to the account's address. The type is
    // chat although the command names none, and the empty last value shows that the id of the
    // earlier receipt is not carried over.
    const ReceivedMessage expected{"m-1",
                                   "bob",
                                   "localhost",
                                   "party",
                                   CORVANE_XMPP_MESSAGE_CHAT,
                                   std::string(awkward),
                                   std::string(awkward),
                                   std::string(awkward),
                                   ""};
    EXPECT_EQ(alice.messages.front(), expected);
    EXPECT_TRUE(alice.errors.empty());
    EXPECT_EQ(alice.disconnect(), success);
}

TEST(XmppWithProsody, TheBounceOfAMessageIsAnErrorAndAlsoAMessageAsFireAsMessageSays) {
    const Pki pki;
    const Prosody prosody(pki.issue());
    Alice alice(prosody, pki);
    ASSERT_EQ(alice.logIn(), success);
    // Mallory is offline, and prosody keeps no messages for later.
    alice.set(CORVANE_XMPP_PROP_MESSAGE_TEXT, "hello");
    ASSERT_EQ(alice.call(CORVANE_XMPP_METHOD_SEND_MESSAGE, Prosody::mallory.bareAddress()), success);
    ASSERT_TRUE(alice.waitFor([&] { return !alice.errors.empty(); }));
    // The code is taken from the first bounce and handed to FireAsMessage below, so the test
    // depends on no fixed number.
    const int code = alice.errors.front().code;
    EXPECT_THAT(alice.errors.front().text, HasSubstr("service-unavailable"));
    // Until FireAsMessage names the code, a bounce is told as an error alone.
    EXPECT_TRUE(alice.messages.empty());

    alice.config("FireAsMessage=" + std::to_string(code));
    alice.set(CORVANE_XMPP_PROP_MESSAGE_TEXT, "hello again");
    ASSERT_EQ(alice.call(CORVANE_XMPP_METHOD_SEND_MESSAGE, Prosody::mallory.bareAddress()), success);
    ASSERT_TRUE(alice.waitFor([&] { return !alice.messages.empty(); }));
    EXPECT_EQ(alice.messages.front().type, CORVANE_XMPP_MESSAGE_ERROR);
    EXPECT_EQ(alice.messages.front().name, "mallory");
    // It is an error still.
    EXPECT_EQ(alice.errors.size(), 2u);
    EXPECT_EQ(alice.disconnect(), success);
}

TEST(XmppWithProsody, SendMessageLogsInAndOutWhenNotConnected) {
    const Pki pki;
    const Prosody prosody(pki.issue());
    XmppParty bob(prosody, pki, Prosody::bob);
    Alice alice(prosody, pki);
    alice.set(CORVANE_XMPP_PROP_USER, Prosody::alice.name);
    alice.set(CORVANE_XMPP_PROP_PASSWORD, Prosody::alice.password);
    alice.set(CORVANE_XMPP_PROP_MESSAGE_TEXT, awkward);
    // With no connection open, this one call connects, logs in, sends and logs out again, which
    // the two checks below confirm.
    ASSERT_EQ(alice.call(CORVANE_XMPP_METHOD_SEND_MESSAGE, bob.address()), success);
    EXPECT_FALSE(alice.isConnected());
    EXPECT_EQ(alice.connected, (std::vector<Outcome>{{0, "OK"}, {0, "Login Complete."}}));
    // The address is read after the connection has closed, so the object has to keep it beyond the
    // logout.
    EXPECT_EQ(bob.waitFor("message", {{"from", alice.address()}})["body"], awkward);
    expectNoPassword(alice.wholeTrace(), Prosody::alice);
}

TEST(XmppWithProsody, AStrangersPushForgedResultAndBytestreamDataChangeNothing) {
    const Pki pki;
    const Prosody prosody(pki.issue());
    Alice alice(prosody, pki);
    ASSERT_EQ(alice.logIn(), success);
    XmppParty mallory(prosody, pki, Prosody::mallory);
    // Closes the quote of the id and ends the opening tag: "raw-push" followed by this gives
    // id='raw-push' to='...'>.
    const std::string to = "' to='" + alice.address() + "'>";
    mallory.command("raw", {{"xml", "<iq type='set' id='raw-push" + to +
                                        "<query xmlns='jabber:iq:roster'><item jid='evil@localhost'/></query></iq>"}});
    // Taken for the server's answer to a bind request, this would rename the session to
    // evil@localhost/x. The checks of user and resource below show that it was not.
    mallory.command("raw", {{"xml", "<iq type='result' id='00000001" + to +
                                        "<bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'><jid>evil@localhost/x</jid>"
                                        "</bind></iq>"}});
    mallory.command("raw",
                    {{"xml", "<iq type='set' id='raw-data" + to +
                                 "<data xmlns='http://jabber.org/protocol/ibb' sid='s1' seq='0'>aGk=</data></iq>"}});
    // The push and the data are refused; the result is for no request, so it goes unanswered.
    ASSERT_TRUE(alice.waitFor([&] { return mallory.events("iq").size() == 2; }));
    // The two answers are checked alike, so their order does not matter. Both have to come from
    // alice's address and be errors.
    for (const PartyEvent& answer : mallory.events("iq")) {
        EXPECT_THAT(answer["xml"], HasSubstr("from=\"" + alice.address() + "\""));
        EXPECT_THAT(answer["xml"], HasSubstr("type=\"error\""));
    }
    EXPECT_TRUE(alice.isConnected());
    EXPECT_EQ(alice.text(CORVANE_XMPP_PROP_USER), "alice");
    EXPECT_EQ(alice.text(CORVANE_XMPP_PROP_RESOURCE), "desk");
    // Data for no transfer of ours is also told to the host.
    EXPECT_EQ(alice.errors,
              (std::vector<Outcome>{{CORVANE_ERR_XMPP_FILE_TRANSFER,
                                     "XMPP file transfer protocol error: Unknown file transfer session."}}));
    EXPECT_EQ(alice.disconnect(), success);
}

TEST(XmppWithProsody, TheHostMayCallBackFromItsEvents) {
    const Pki pki;
    const Prosody prosody(pki.issue());
    // Shared by the three blocks below. Each block has its own alice, who is logged out by the end
    // of it, so the next one starts with a new connection.
    XmppParty bob(prosody, pki, Prosody::bob);
    {
        // Disconnect as soon as the login completes.
        Alice alice(prosody, pki);
        alice.on(CORVANE_XMPP_EVENT_CONNECTED, [&](const HostEvent& event) {
            // This handler stands in place of the one that fills the list, so it has to record the
            // outcome itself.
            alice.connected.push_back(event.outcome());
            // The event also fires with "OK" before the login; leaving then would test something
            // else.
            if (event.text(1) == "Login Complete.") {
                EXPECT_EQ(alice.disconnect(), success);
            }
        });
        // The login has completed by the time the handler leaves, so the call still reports
        // success although the connection is gone when it returns.
        EXPECT_EQ(alice.logIn(), success);
        EXPECT_FALSE(alice.isConnected());
        EXPECT_EQ(alice.disconnected.size(), 1u);
    }
    {
        // Interrupt the login while its stream opens.
        Alice alice(prosody, pki);
        alice.on(CORVANE_XMPP_EVENT_PACKET_TRACE, [&](const HostEvent& event) {
            // Direction 1 is what comes in, so the first data from the server sets this off. The
            // interrupt itself succeeds, and it is the login running around it that returns as
            // interrupted.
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
        // Answer a message from inside its event, then leave from inside the event of the echo.
        Alice alice(prosody, pki);
        alice.on(CORVANE_XMPP_EVENT_MESSAGE_IN, [&](const HostEvent& event) {
            // Only the id, the name and the body are kept; the other values are left blank because
            // the checks below need just the bodies and the count.
            alice.messages.push_back({event.text(0), event.text(1), "", "", 0, "", "", event.text(7), ""});
            // The first message is bob's and is answered. The second is the echo of that answer,
            // and there the handler disconnects while the stream is still being served.
            if (alice.messages.size() == 1) {
                alice.set(CORVANE_XMPP_PROP_MESSAGE_TEXT, "back");
                EXPECT_EQ(alice.call(CORVANE_XMPP_METHOD_SEND_MESSAGE, bob.address()), success);
            } else {
                EXPECT_EQ(alice.disconnect(), success);
            }
        });
        ASSERT_EQ(alice.logIn(), success);
        // Has to come before the message: the commands reach the party in order, so it already
        // echoes when alice's answer arrives.
        bob.command("echo", {{"on", "1"}});
        bob.command("message", {{"to", alice.address()}, {"body", "first"}});
        // No further condition is needed, since the connection closes only in the handler of the
        // second message.
        EXPECT_TRUE(alice.waitFor([&] { return !alice.isConnected(); }));
        // Stops the test here if a message is missing, as the lines below index both.
        ASSERT_EQ(alice.messages.size(), 2u);
        EXPECT_EQ(alice.messages[0].body, "first");
        EXPECT_EQ(alice.messages[1].body, "back");
        EXPECT_EQ(bob.waitFor("message", {{"from", alice.address()}})["body"], "back");
    }
}

} // namespace
} // namespace corvane::test
