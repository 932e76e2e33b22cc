// The XMPP session against a scripted server: the login with STARTTLS, and what a server that refuses, strips or
// forges something gets in return.
#include "components/messaging/xmpp/xmpp_session.h"
#include "foundation/escapes/base64.h"
#include "support/digest_proof.h"
#include "support/files.h"
#include "support/peers/scripted_peer.h"
#include "support/pki.h"
#include "support/status.h"
#include "support/xmpp_stream.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using namespace std::literals;
using testing::HasSubstr;
using testing::Not;

// A real session turned into its own probe: its hooks record the trace, the elements nobody asked
// for and the error events, and two flags make them act in the middle of a login. The hooks run
// inside the session's calls, so a test reads the records after login returns.
class Session : public XmppSession, private EventSink {
public:
    // Points the session at the scripted server on this machine, with the test root as its CA. The
    // host connected to is localhost while the domain served is example.org, so the two can't be
    // mixed up unnoticed. STARTTLS is required by default; a test that wants another mode
    // overwrites startMode before login.
    Session(int port, const Pki& pki) {
        events().connect(*this, EventChannel::EventSet().set(static_cast<std::size_t>(Event::Error)));
        EXPECT_OK(setRemoteHost("localhost"));
        EXPECT_OK(setRemotePort(port));
        EXPECT_OK(config("OpenSSLCAFile=" + pki.rootFile()));
        startMode = SslStartMode::Explicit;
        domains.imServer = "localhost";
        domains.serverDomain = "example.org";
        setTimeout(20);
    }

    std::string trace;
    std::vector<std::string> foreign;
    bool interruptOnHeader = false;
    bool pingOnMessage = false;
    std::vector<Outcome> pings;
    std::vector<Outcome> errors;

private:
    // Only the Error event is subscribed to, so the arguments can be read without looking at the
    // event: an int code first, then the text. Subscribing to another event would need a check
    // here, since std::get throws on any other type.
    void deliver(Event /*event*/, std::span<const EventArgument> arguments) override {
        errors.push_back({static_cast<corvane_error>(std::get<int>(arguments[0])),
                          std::string(std::get<std::string_view>(arguments[1]))});
    }
    // Writes one line per entry with the direction number in front, which is why a test can look
    // for "2 TLS negotiation succeeded". With interruptOnHeader set, the interrupt comes from
    // within the running login, so the test needs no second thread or delay to hit it.
    void onTrace(int direction, std::string_view text) override {
        trace += concat({std::to_string(direction), " ", text, "\n"});
        if (interruptOnHeader && direction == 1)
            interrupt();
    }
    // The element is recorded before any request is made, so it is counted even if that request
    // fails. The ping runs inside the handler and waits for its own answer, which nests one
    // request in another. The name check limits this to messages.
    void onElement(const XmppElement& element) override {
        foreign.push_back(element.item.text);
        if (pingOnMessage && element.item.localName == "message")
            pings.push_back(outcomeOf(request("get", {}, "<ping xmlns='urn:xmpp:ping'/>")));
    }
};

/// Opens the first stream and offers STARTTLS.
void greet(Wire& client, std::string_view features = xmppOfferTls) {
    // The client must speak first; the server header and the features go out only after its header
    // is read. Each restart of the stream, after TLS and after a SASL success, needs another call.
    client.expect(xmppClientHeader);
    client.send(concat({xmppServerHeader, features}));
}

/// Takes STARTTLS up and offers the mechanisms.
void upgrade(Wire& client, const Identity& identity, std::string_view features) {
    // The proceed must be sent in clear text before the handshake starts, and the stream then
    // begins anew inside TLS with its own features. The first greeting offers STARTTLS and the
    // second one the mechanisms given by the caller.
    greet(client);
    client.expect("<starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
    client.send("<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
    client.acceptTls(identity.chainFile, identity.keyFile);
    greet(client, features);
}

// DIGEST-MD5 is the sole mechanism on offer, so the client can't choose PLAIN and miss the proof
// that these tests are about.
constexpr std::string_view offerDigest = "<stream:features><mechanisms xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>"
                                         "<mechanism>DIGEST-MD5</mechanism></mechanisms></stream:features>";

/// Sends the DIGEST-MD5 challenge and reads the response element.
std::string challengeDigest(Wire& client) {
    // The auth element carries no initial response, because in DIGEST-MD5 the server speaks first.
    // The client needs the nonce and realm of the challenge to compute anything.
    client.expect("<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism='DIGEST-MD5'/>");
    client.send(concat({"<challenge xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>",
                        encodeBase64("realm=\"example.org\",nonce=\"OA6MG9tEQGm2hh\",qop=\"auth\",charset=utf-8,"
                                     "algorithm=md5-sess"),
                        "</challenge>"}));
    // Returns the text up to and including the closing tag. The tests with a false proof drop it,
    // while the one with a true proof has to decode it.
    return client.readUntil("</response>");
}

// Walks through the whole login: STARTTLS, PLAIN, bind and logout. Stray stanzas are mixed in at
// two points, before the handshake and ahead of the bind answer, and none of them may change who
// the user is.
TEST(XmppSession, LogsInOverStartTlsAndTakesOnlyTheBindAnswerFromTheServer) {
    const Pki pki;
    const Identity identity = pki.issue();
    ScriptedPeer server([&](Wire& client) {
        greet(client);
        client.expect("<starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
        // Clear text behind the proceed is no part of the protected stream.
        client.send("<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/><message from='x@example.org'/>");
        client.acceptTls(identity.chainFile, identity.keyFile);
        greet(client, xmppOfferPlain);
        // PLAIN is an empty authorization identity, NUL, the user, NUL and the password, here 13
        // bytes. The sv suffix keeps the length; as a plain C string the literal would end at its
        // first NUL and encode nothing.
        client.expect(concat({"<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism='PLAIN'>",
                              encodeBase64("\0alice\0s3cr<t"sv), "</auth>"}));
        client.send("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
        greet(client, "<stream:features><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/></stream:features>");
        // The bind is the session's first request, hence id 00000001. The ampersand in the
        // resource must arrive escaped, or the stanza would not be well-formed.
        client.expect("<iq type='set' id='00000001'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'>"
                      "<resource>desk&amp;top</resource></bind></iq>");
        // A stranger's answer with the same id, then a result of another id, then the server's.
        client.send("<iq type='result' id='00000001' from='mallory@evil.example'><bind "
                    "xmlns='urn:ietf:params:xml:ns:xmpp-bind'><jid>mallory@evil.example/x</jid></bind></iq>"
                    "<iq type='result' id='0000000F'/>"
                    "<iq type='error' id='0000000E'><error type='cancel'><item-not-found "
                    "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>"
                    "<iq type='result' id='00000001'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'>"
                    "<jid>alice@example.org/desk&amp;top-1</jid></bind></iq>");
        // The server waits for the client's closing tag, which logout sends, and then closes its
        // own side of the stream. Reading to the end lets the client be the one to drop the
        // connection.
        client.expect("</stream:stream>");
        client.send("</stream:stream>");
        client.readToEnd();
    });
    Session session(server.port(), pki);
    ASSERT_OK(session.setResource("desk&top"));
    ASSERT_OK(session.login("alice", "s3cr<t"));
    EXPECT_TRUE(session.isLoggedIn());
    // This has to come before the logout, since changing the user is refused only while connected.
    // The refused call must leave the running session as it is, which the checks below rely on.
    EXPECT_EQ(outcomeOf(session.login("bob", "x")),
              (Outcome{CORVANE_ERR_XMPP_CONNECTED, "Cannot change User while connected."}));
    // The address is the one the server assigned, with the added -1, not the resource that was
    // asked for. It is also unescaped: desk&amp;top-1 on the wire becomes desk&top-1.
    EXPECT_EQ(session.user().escaped(), "alice@example.org/desk&top-1");
    // Four stray stanzas were sent, but two elements and one error event are expected. Reading the
    // clear-text message as part of the protected stream would upset this count, and taking the
    // stranger's answer for the bind would change the address above.
    EXPECT_EQ(session.foreign.size(), 2u);
    EXPECT_EQ(session.errors, (std::vector<Outcome>{{CORVANE_ERR_XMPP_ERROR, "XMPP protocol error."}}));
    // The trace still shows that PLAIN was used, with the content starred out. The next check
    // looks for the encoded form, as that is what would leak: base64 hides nothing.
    EXPECT_THAT(session.trace, HasSubstr("mechanism='PLAIN'>***</auth>"));
    EXPECT_THAT(session.trace, Not(HasSubstr(encodeBase64("\0alice\0s3cr<t"sv))));
    EXPECT_THAT(session.trace, HasSubstr("2 TLS negotiation succeeded. Reopening XML streams."));
    ASSERT_OK(session.logout());
    EXPECT_FALSE(session.hasSocket());
}

// Runs each way a login can fail against a fresh server and session. Whatever the reason, the
// right outcome must be returned, the socket must be gone, and nothing that looks like
// authentication may follow the point of failure.
TEST(XmppSession, AFailedUpgradeOrLoginClosesTheConnectionAndSendsNoCredentials) {
    struct Case {
        std::string_view name;
        std::function<void(Wire&, const Identity&)> script;
        Outcome expected;
        // Most cases fail because of what the server sends, so 20 is only an upper bound. The
        // silent server sets 1, since there the timeout itself is the outcome expected.
        int timeout = 20;
        bool interrupt = false;
    };
    // Sends the header but no features, which leaves the login waiting. The same script serves for
    // the timeout and the interrupt; only the settings of the case differ.
    const auto silentAfterHeader = [](Wire& client, const Identity&) {
        client.expect(xmppClientHeader);
        client.send(xmppServerHeader);
    };
    // With explicit TLS required, a missing offer must end the login. Going on in clear text would
    // hand the PLAIN password to whoever removed the offer.
    const Outcome noTls{CORVANE_ERR_XMPP_TLS_UNAVAILABLE, "User requires SSL, but the server does not support it."};
    const std::vector<Case> cases{
        {"stripped STARTTLS", [](Wire& client, const Identity&) { greet(client, xmppOfferPlain); }, noTls},
        {"refused STARTTLS",
         [](Wire& client, const Identity&) {
             greet(client);
             client.expect("<starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
             client.send("<failure xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
         },
         {CORVANE_ERR_XMPP_TLS_UNAVAILABLE, "The server refused to start TLS."}},
        {"refused login",
         [](Wire& client, const Identity& identity) {
             greet(client);
             client.expect("<starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
             client.send("<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
             client.acceptTls(identity.chainFile, identity.keyFile);
             greet(client, xmppOfferPlain);
             // The credentials are rightly sent here, inside TLS. Reading past them keeps them out
             // of the rest that is searched for "auth", so that only a second attempt would be
             // found.
             client.readUntil("</auth>");
             client.send("<failure xmlns='urn:ietf:params:xml:ns:xmpp-sasl'><not-authorized/></failure>");
         },
         {CORVANE_ERR_XMPP_LOGIN_FAILED, "SASL authentication failed."}},
        {"forged proof in the success",
         [](Wire& client, const Identity& identity) {
             upgrade(client, identity, offerDigest);
             challengeDigest(client);
             // The value has the shape of a proof, 32 hex digits, but is not computed from the
             // password. The client must compare it and not just see that an rspauth is there.
             client.send(concat({"<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>",
                                 encodeBase64("rspauth=00000000000000000000000000000000"), "</success>"}));
         },
         {CORVANE_ERR_XMPP_AUTHENTICATION, "Server authentication failed: invalid rspauth."}},
        {"no proof at all",
         [](Wire& client, const Identity& identity) {
             upgrade(client, identity, offerDigest);
             challengeDigest(client);
             // A success without data gives the client nothing to verify. It must count as a
             // failed proof with the same error, or a server that doesn't know the password could
             // simply leave the proof out.
             client.send("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
         },
         {CORVANE_ERR_XMPP_AUTHENTICATION, "Server authentication failed: invalid rspauth."}},
        {"forged proof in a challenge",
         [](Wire& client, const Identity& identity) {
             upgrade(client, identity, offerDigest);
             challengeDigest(client);
             // The proof may come in a challenge as well as in the success, so the same false
             // value is tried on that path too. It must be rejected before the client answers.
             client.send(concat({"<challenge xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>",
                                 encodeBase64("rspauth=00000000000000000000000000000000"), "</challenge>"}));
         },
         {CORVANE_ERR_XMPP_AUTHENTICATION, "Server authentication failed: invalid rspauth."}},
        {"stream error",
         [](Wire& client, const Identity&) {
             client.expect(xmppClientHeader);
             // The error takes the place of the features, so the client must recognise it while
             // waiting for something else. The name of the condition element, host-unknown, ends
             // up in the error text.
             client.send(concat({xmppServerHeader, "<stream:error><host-unknown "
                                                   "xmlns='urn:ietf:params:xml:ns:xmpp-streams'/></stream:error>"}));
         },
         {CORVANE_ERR_XMPP_ERROR, "Server-defined error: host-unknown"}},
        {"silent server", silentAfterHeader, {CORVANE_ERR_INTERRUPTED, "Timeout."}, 1},
        {"interrupted", silentAfterHeader, {CORVANE_ERR_INTERRUPTED, "Interrupted."}, 20, true},
        {"cut stream",
         [](Wire& client, const Identity&) {
             client.expect(xmppClientHeader);
             client.send(xmppServerHeader);
             // The connection ends without a closing stream tag. This must be reported as a
             // disconnect at once, not as a timeout.
             client.close();
         },
         {CORVANE_ERR_XMPP_DISCONNECTED, "Server disconnected."}},
    };
    const Pki pki;
    const Identity identity = pki.issue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string rest;
        ScriptedPeer server([&](Wire& client) {
            c.script(client, identity);
            // Collects all that the client sends after the script is through. It returns once the
            // client has closed, so it also depends on the failed login dropping the connection.
            rest = client.readToEnd();
        });
        Session session(server.port(), pki);
        session.setTimeout(c.timeout);
        session.interruptOnHeader = c.interrupt;
        EXPECT_EQ(outcomeOf(session.login("alice", "s3cr<t")), c.expected);
        EXPECT_FALSE(session.hasSocket());
        // The script writes rest, so it has to be finished before rest is examined below.
        server.finish();
        EXPECT_THAT(rest, Not(HasSubstr("auth")));
    }
}

// Here the proof is the right one and arrives in a challenge. The client must acknowledge it with
// an empty response and then accept nothing but the success; the second round sends another
// challenge instead.
TEST(XmppSession, AnswersTheProofOfDigestMd5InAChallengeWithAnEmptyResponseAndNoFurtherChallenge) {
    const Pki pki;
    const Identity identity = pki.issue();
    for (const bool further : {false, true}) {
        SCOPED_TRACE(further ? "a further challenge" : "success");
        std::string rest;
        ScriptedPeer server([&](Wire& client) {
            upgrade(client, identity, offerDigest);
            constexpr std::string_view start = "<response xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>";
            std::string response = challengeDigest(client);
            ASSERT_TRUE(response.starts_with(start));
            // Cuts the base64 out from between the tags; the 11 is the length of "</response>".
            // The decoded response holds the client's values, from which the true proof is
            // computed below.
            response = decodeBase64(response.substr(start.size(), response.size() - start.size() - 11));
            client.send(
                concat({"<challenge xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>",
                        encodeBase64("rspauth=" + digestProof(response, "example.org", "s3cr<t")), "</challenge>"}));
            client.expect("<response xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
            if (further) {
                // This is a well-formed first challenge with a new nonce. A client that forgot it
                // had already verified the proof would start over and compute a second response.
                client.send(concat({"<challenge xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>",
                                    encodeBase64("realm=\"example.org\",nonce=\"n2\",qop=\"auth\",algorithm=md5-sess"),
                                    "</challenge>"}));
                rest = client.readToEnd();
                return;
            }
            client.send("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
            // The features offer no bind, so the login is complete without one and the next thing
            // from the client is the end of the stream.
            greet(client, "<stream:features/>");
            client.expect("</stream:stream>");
            client.send("</stream:stream>");
            client.readToEnd();
        });
        Session session(server.port(), pki);
        if (further) {
            EXPECT_EQ(outcomeOf(session.login("alice", "s3cr<t")),
                      (Outcome{CORVANE_ERR_XMPP_AUTHENTICATION, "Invalid server response during SASL negotiation."}));
            server.finish();
            // The empty response was consumed by the script before rest was read. Any response
            // found here would therefore be an answer to the further challenge.
            EXPECT_THAT(rest, Not(HasSubstr("<response")));
            EXPECT_FALSE(session.hasSocket());
        } else {
            ASSERT_OK(session.login("alice", "s3cr<t"));
            ASSERT_OK(session.logout());
        }
    }
}

// While the bind waits for its answer, a message arrives and its handler sends a ping. The inner
// wait then reads the bind's answer first and must keep it for the outer request, not drop it or
// take it for its own.
TEST(XmppSession, ARequestFromAHandlerLeavesTheOuterRequestItsReply) {
    const Pki pki;
    const Identity identity = pki.issue();
    ScriptedPeer server([&](Wire& client) {
        // The test uses implicit TLS, so the handshake comes before any XML and there is one
        // greeting less than with STARTTLS.
        client.acceptTls(identity.chainFile, identity.keyFile);
        greet(client, xmppOfferPlain);
        client.readUntil("</auth>");
        client.send("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
        greet(client, "<stream:features><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/></stream:features>");
        client.readUntil("</iq>");
        // Sent after the bind request has been read and before it is answered, so the handler is
        // sure to run inside the bind's wait.
        client.send("<message from='bob@example.org'><body>hi</body></message>");
        client.expect("<iq type='get' id='00000002'><ping xmlns='urn:xmpp:ping'/></iq>");
        // The bind's answer comes first, while the handler's request waits.
        client.send("<iq type='result' id='00000001'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'>"
                    "<jid>alice@example.org/r</jid></bind></iq><iq type='result' id='00000002'/>");
        // The script ends without a closing tag of its own, and the logout must succeed all the
        // same.
        client.expect("</stream:stream>");
    });
    Session session(server.port(), pki);
    session.startMode = SslStartMode::Implicit;
    session.pingOnMessage = true;
    ASSERT_OK(session.login("alice", "s3cr<t"));
    // Success shows that the ping got the answer with id 00000002. The address below shows that
    // the bind still got the one with 00000001, though it was read during the ping.
    EXPECT_EQ(session.pings, std::vector<Outcome>{success});
    EXPECT_EQ(session.user().escaped(), "alice@example.org/r");
    EXPECT_OK(session.logout());
}

// Both servers offer STARTTLS next to PLAIN, and in neither mode may the client ask for it. A
// starttls element would turn up where the script waits for the auth.
TEST(XmppSession, TakesUpTlsAsSslStartModeSays) {
    const Pki pki;
    const Identity identity = pki.issue();
    const auto loginAndClose = [](Wire& client) {
        client.readUntil("</auth>");
        client.send("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
        greet(client, "<stream:features/>");
        client.expect("</stream:stream>");
    };
    // From the first byte, STARTTLS is not taken up even when offered; with mode None, not at all.
    ScriptedPeer direct([&](Wire& client) {
        client.acceptTls(identity.chainFile, identity.keyFile);
        // The closing tag is cut off the ready-made PLAIN offer so that starttls can be added
        // inside the same features element.
        greet(client, concat({xmppOfferPlain.substr(0, xmppOfferPlain.size() - "</stream:features>"sv.size()),
                              "<starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'/></stream:features>"}));
        loginAndClose(client);
    });
    ScriptedPeer clear([&](Wire& client) {
        greet(client, concat({xmppOfferPlain.substr(0, xmppOfferPlain.size() - "</stream:features>"sv.size()),
                              "<starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'/></stream:features>"}));
        loginAndClose(client);
    });
    for (const auto& [server, mode] : {std::pair{&direct, SslStartMode::Implicit}, {&clear, SslStartMode::None}}) {
        const TempDir folder;
        Session session(server->port(), pki);
        // The slash binds more tightly than the plus, so the path is joined first and then put
        // behind the option name.
        ASSERT_OK(session.config("RecordToFile=" + folder / "transcript"));
        session.startMode = mode;
        ASSERT_OK(session.login("alice@example.org", "s3cr<t"));
        EXPECT_EQ(session.isSecure(), mode == SslStartMode::Implicit);
        EXPECT_OK(session.logout());
        server->finish();
        // The clear-text transcript keeps the credentials out.
        const std::string transcript = readFile(folder / "transcript");
        // In clear text the auth element must be in the transcript, which proves that recording
        // works and that only the secret is masked. Under TLS it must not appear at all.
        EXPECT_EQ(transcript.find("mechanism='PLAIN'>") != std::string::npos, mode == SslStartMode::None);
        EXPECT_THAT(transcript, Not(HasSubstr(encodeBase64("\0alice\0s3cr<t"sv))));
    }
}

} // namespace
} // namespace corvane::test
