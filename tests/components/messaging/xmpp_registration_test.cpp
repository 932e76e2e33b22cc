// The legacy login, stream compression and in-band registration of the XMPP session, against a scripted server.
#include "components/messaging/xmpp/xmpp_registration.h"
#include "foundation/codecs/zlib_codec.h"
#include "foundation/escapes/base64.h"
#include "support/files.h"
#include "support/peers/scripted_peer.h"
#include "support/pki.h"
#include "support/status.h"
#include "support/xmpp_stream.h"

#include <gmock/gmock.h>

#include <future>

namespace corvane::test {
namespace {

using namespace std::literals;
using testing::HasSubstr;
using testing::Not;

// These features offer iq-auth and no SASL mechanism, which leaves the client the jabber:iq:auth
// exchange: ask for the fields, then fill them in.
constexpr std::string_view offerLegacy =
    "<stream:features><auth xmlns='http://jabber.org/features/iq-auth'/></stream:features>";

// A session that is its own event sink, so a test can compare what the host was told with what the
// call returned. The defaults suit a server that speaks TLS from the first byte; a test that needs
// STARTTLS sets startMode to Explicit before it connects.
class Session : public XmppSession, private EventSink {
public:
    Session(int port, const Pki& pki) {
        // Error is the one bit set, and deliver() relies on that: it reads a code and a text from
        // the arguments without looking at the event.
        events().connect(*this, EventChannel::EventSet().set(static_cast<std::size_t>(Event::Error)));
        EXPECT_OK(setRemoteHost("localhost"));
        EXPECT_OK(setRemotePort(port));
        EXPECT_OK(config("OpenSSLCAFile=" + pki.rootFile()));
        startMode = SslStartMode::Implicit;
        domains.imServer = "localhost";
        domains.serverDomain = "example.org";
        setTimeout(20);
    }

    /// Serves the connection until it closes.
    Status readUntilClosed() {
        return waitUntil([&] { return !hasSocket(); });
    }

    std::string trace;
    std::vector<Outcome> errors;

private:
    void deliver(Event /*event*/, std::span<const EventArgument> arguments) override {
        errors.push_back({static_cast<corvane_error>(std::get<int>(arguments[0])),
                          std::string(std::get<std::string_view>(arguments[1]))});
    }
    void onTrace(int direction, std::string_view text) override {
        trace += concat({std::to_string(direction), " ", text, "\n"});
    }
};

// Plays one opening of a stream. A script calls it again after STARTTLS and after a SASL login,
// because XMPP starts a new stream at both points.
void greet(Wire& client, std::string_view features) {
    client.expect(xmppClientHeader);
    client.send(concat({xmppServerHeader, features}));
}

/// TLS from the first byte, then the PLAIN login, and the stream reopened with these features.
void logIn(Wire& client, const Identity& identity, std::string_view features) {
    client.acceptTls(identity.chainFile, identity.keyFile);
    greet(client, xmppOfferPlain);
    // The auth element is not compared, so these scripts take any password. It must still be read
    // to its end, or its bytes would meet the header that greet() expects next.
    client.readUntil("</auth>");
    client.send("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
    greet(client, features);
}

/// The server's end of a compressed stream.
class Compressed {
public:
    explicit Compressed(Wire& client) : client_(client) {}

    void send(std::string_view text) {
        std::string packed;
        // The same deflater packs every text, since the client inflates all of it as one
        // continuous stream. A failure returns before a byte is sent.
        ASSERT_OK(deflater_.deflateData(text, packed));
        client_.send(packed);
    }
    void trickle(std::string_view text) {
        std::string packed;
        ASSERT_OK(deflater_.deflateData(text, packed));
        client_.trickle(packed);
    }
    /// Reads and inflates until the text has come, and gives what came before and with it.
    std::string readUntil(std::string_view text) {
        for (;;) {
            // What an earlier read left over is searched before the wire is touched. With "xyab"
            // held and "ya" asked for, the call returns "xya" and keeps "b"; reading first could
            // wait for bytes that do not come.
            if (const std::size_t at = received_.find(text); at != std::string::npos) {
                std::string taken = received_.substr(0, at + text.size());
                received_.erase(0, at + text.size());
                return taken;
            }
            // packed is only a view, so wire_ keeps the bytes while the inner loop consumes them;
            // a view of the returned temporary would dangle.
            std::string_view packed = wire_ = client_.readSome();
            if (packed.empty())
                throw std::runtime_error("closed before " + std::string(text));
            for (;;) {
                const Result<std::string_view> block = inflater_.nextBlock(packed);
                if (block.failed() || block->empty())
                    break;
                received_ += *block;
            }
        }
    }
    void expect(std::string_view text) { EXPECT_EQ(readUntil(text), text); }

private:
    Wire& client_;
    // Each direction keeps its state for the life of the connection, so a script makes one
    // Compressed, and only after the compressed element has gone out in plain bytes.
    Deflater deflater_{1};
    Inflater inflater_;
    std::string wire_;
    std::string received_;
};

// The legacy login takes two rounds: the client asks which fields the server wants, then returns
// them filled in. The script captures the second request so that it can be compared with the case,
// and the trace is checked for masking.
TEST(XmppLegacyLogin, AnswersTheFieldsTheServerAsksForWithTheDigestOrThePassword) {
    struct Case {
        std::string_view name;
        std::string_view allowed;
        std::string_view fields;
        std::string_view answer;
        std::string_view trace;
    };
    // In the first case both methods are allowed and offered, and the digest alone is sent. In the
    // second the digest is dropped, the server's user name x gives way to alice, and the token
    // goes back with its entity untouched. The fields keep the server's order. The expected digest
    // depends on the stream id in xmppServerHeader and on the password, so a change to either
    // needs a new value.
    const Case cases[] = {
        {"both allowed: the digest of the stream id and the password, no password", "*",
         "<username/><password/><digest/><resource/>",
         "<username>alice</username><digest>15653045f620ca74bbd7f47bec65a4b267629be9</digest>"
         "<resource>desk</resource>",
         "<digest>***</digest>"},
        {"plain text only, and a field of the server's own kept", "AuthIQ/Plaintext",
         "<username>x</username><digest/><password/><token>t&amp;1</token><resource/>",
         "<username>alice</username><password>s3cr&lt;t</password><token>t&amp;1</token><resource>desk</resource>",
         "<password>***</password>"},
    };
    const Pki pki;
    const Identity identity = pki.issue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string answer;
        ScriptedPeer server([&](Wire& client) {
            client.acceptTls(identity.chainFile, identity.keyFile);
            greet(client, offerLegacy);
            client.expect("<iq type='get' id='00000001'><query xmlns='jabber:iq:auth'><username>alice</username>"
                          "</query></iq>");
            client.send(
                concat({"<iq type='result' id='00000001'><query xmlns='jabber:iq:auth'>", c.fields, "</query></iq>"}));
            answer = client.readUntil("</iq>");
            client.send("<iq type='result' id='00000002'/>");
            client.expect("</stream:stream>");
        });
        Session session(server.port(), pki);
        ASSERT_OK(session.setResource("desk"));
        ASSERT_OK(parseAuthMethods(c.allowed, session.authMethods));
        ASSERT_OK(session.login("alice", "s3cr<t"));
        EXPECT_OK(session.logout());
        // The script fills answer on the server's side, so the peer has to finish before the test
        // reads it.
        server.finish();
        EXPECT_EQ(answer,
                  concat({"<iq type='set' id='00000002'><query xmlns='jabber:iq:auth'>", c.answer, "</query></iq>"}));
        EXPECT_THAT(session.trace, HasSubstr(c.trace));
        // Only the start of the password is searched for. On the wire its "<" is escaped, so a
        // search for the raw "s3cr<t" would pass even if the password were traced.
        EXPECT_THAT(session.trace, Not(HasSubstr("s3cr")));
        EXPECT_THAT(session.trace, Not(HasSubstr("15653045f6")));
    }
}

// The replies stop the login in different ways: the one allowed method is not offered, the query
// is absent, or the server sends an error. Each must give the listed outcome and close the socket.
TEST(XmppLegacyLogin, ARefusalClosesTheConnection) {
    struct Case {
        std::string_view name;
        std::string_view allowed;
        std::string_view reply;
        Outcome expected;
    };
    const Case cases[] = {
        {"no digest offered",
         "AuthIQ/Digest",
         "<iq type='result' id='00000001'><query xmlns='jabber:iq:auth'><username/><password/></query></iq>",
         {CORVANE_ERR_XMPP_LOGIN_FAILED, "User requested Digest authentication, but server does not support it."}},
        {"no password offered",
         "AuthIQ/Plaintext",
         "<iq type='result' id='00000001'><query xmlns='jabber:iq:auth'><username/><digest/></query></iq>",
         {CORVANE_ERR_XMPP_LOGIN_FAILED, "User requested Plaintext authentication, but server does not support it."}},
        {"no query",
         "*",
         "<iq type='result' id='00000001'/>",
         {CORVANE_ERR_XMPP_INVALID_XML, "XML data is invalid: the field reply has no query."}},
        {"the field request refused",
         "*",
         "<iq type='error' id='00000001'><error code='401' type='auth'><not-authorized "
         "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/><text "
         "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'>Unauthorized</text></error></iq>",
         {CORVANE_ERR_XMPP_ERROR, "XMPP protocol error(401): Unauthorized"}},
    };
    const Pki pki;
    const Identity identity = pki.issue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string rest;
        ScriptedPeer server([&](Wire& client) {
            client.acceptTls(identity.chainFile, identity.keyFile);
            greet(client, offerLegacy);
            // Consumes the request for the fields, so that rest holds just what the client sends
            // after the reply: no second iq and no part of the password.
            client.readUntil("</iq>");
            client.send(c.reply);
            rest = client.readToEnd();
        });
        Session session(server.port(), pki);
        ASSERT_OK(parseAuthMethods(c.allowed, session.authMethods));
        EXPECT_EQ(outcomeOf(session.login("alice", "s3cr<t")), c.expected);
        EXPECT_FALSE(session.hasSocket());
        server.finish();
        EXPECT_THAT(rest, Not(HasSubstr("s3cr")));
        EXPECT_THAT(rest, Not(HasSubstr("<iq")));
    }
}

// ZLIB stands second and in capitals, so the client has to pass over a method it does not use and
// compare names without regard to case. The bind feature beside it lets the login go on when
// compression is refused.
constexpr std::string_view offerZlib = "<stream:features><compression xmlns='http://jabber.org/features/compress'>"
                                       "<method>lzw</method><method>ZLIB</method></compression>"
                                       "<bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/></stream:features>";
constexpr std::string_view compress =
    "<compress xmlns='http://jabber.org/protocol/compress'><method>zlib</method></compress>";
constexpr std::string_view bindRequest =
    "<iq type='set' id='00000001'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'><resource>r</resource></bind></iq>";
constexpr std::string_view bindResult = "<iq type='result' id='00000001'><bind "
                                        "xmlns='urn:ietf:params:xml:ns:xmpp-bind'><jid>alice@example.org/r</jid>"
                                        "</bind></iq>";

// Checks the order of the layers: TLS, login, compression, then a new stream with the bind inside
// the compressed data. The first features already offer bind, but the client must compress before
// it binds.
TEST(XmppCompression, CompressesTheStreamAfterTheLoginWhenTheServerOffersZlib) {
    const Pki pki;
    const Identity identity = pki.issue();
    ScriptedPeer server([&](Wire& client) {
        logIn(client, identity, offerZlib);
        client.expect(compress);
        client.send("<compressed xmlns='http://jabber.org/protocol/compress'/>");
        // From here on both directions carry zlib data inside TLS, and the client has to open its
        // stream again with a new header.
        Compressed stream(client);
        stream.expect(xmppClientHeader);
        stream.send(concat({xmppServerHeader, "<stream:features><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/>"
                                              "</stream:features>"}));
        stream.expect(bindRequest);
        // A byte at a time, with whitespace between the stanzas.
        stream.trickle(concat({"\n", bindResult}));
        stream.expect("<iq type='get' id='00000002'><ping xmlns='urn:xmpp:ping'/></iq>");
        stream.send("<iq type='result' id='00000002'/>");
        stream.expect("</stream:stream>");
        stream.send("</stream:stream>");
    });
    Session session(server.port(), pki);
    ASSERT_OK(session.setResource("r"));
    session.useCompression = true;
    ASSERT_OK(session.login("alice", "s3cr<t"));
    EXPECT_EQ(session.user().escaped(), "alice@example.org/r");
    EXPECT_OK(session.request("get", {}, "<ping xmlns='urn:xmpp:ping'/>"));
    EXPECT_OK(session.logout());
    EXPECT_TRUE(session.errors.empty());
}

// A refusal comes before any data is compressed and leaves a usable plain stream. Bad data comes
// after the switch, when the inflater can no longer find its place, and ends the connection.
TEST(XmppCompression, ARefusalLeavesTheStreamUncompressedAndACorruptStreamEndsIt) {
    const Pki pki;
    const Identity identity = pki.issue();
    const Outcome corrupt{CORVANE_ERR_ZLIB_DATA, "The compressed stream is corrupt."};

    ScriptedPeer refused([&](Wire& client) {
        logIn(client, identity, offerZlib);
        client.expect(compress);
        client.send("<failure xmlns='http://jabber.org/protocol/compress'><setup-failed/></failure>");
        // No new header is expected after the failure: the client goes straight on to the bind,
        // using the features it already has.
        client.expect(bindRequest);
        client.send(bindResult);
        client.expect("</stream:stream>");
    });
    Session plain(refused.port(), pki);
    ASSERT_OK(plain.setResource("r"));
    plain.useCompression = true;
    ASSERT_OK(plain.login("alice", "s3cr<t"));
    EXPECT_OK(plain.logout());
    refused.finish();

    // The Error event tells, and a request that waits fails with the code.
    for (const bool duringLogin : {true, false}) {
        SCOPED_TRACE(duringLogin ? "during the login" : "while idle");
        // Holds back the corrupt bytes until login() has returned. Otherwise they could arrive
        // while the login still runs, and the idle case would turn into the other one.
        std::promise<void> loggedIn;
        ScriptedPeer server([&](Wire& client) {
            logIn(client, identity, offerZlib);
            client.expect(compress);
            client.send("<compressed xmlns='http://jabber.org/protocol/compress'/>");
            Compressed stream(client);
            stream.expect(xmppClientHeader);
            if (!duringLogin) {
                stream.send(concat({xmppServerHeader, "<stream:features/>"}));
                loggedIn.get_future().wait();
            }
            // Goes through client and not through stream, so the inflater gets plain text. During
            // the login this is the first data of the stream: "<" is 0x3c, whose low four bits are
            // 12, while a zlib header needs 8 there.
            client.send("<stream:stream>");
            client.readToEnd();
        });
        Session session(server.port(), pki);
        session.useCompression = true;
        if (duringLogin) {
            EXPECT_EQ(outcomeOf(session.login("alice", "s3cr<t")), corrupt);
        } else {
            ASSERT_OK(session.login("alice", "s3cr<t"));
            loggedIn.set_value();
            // No call waits for a reply here, so the session has to be served until it notices the
            // corrupt data by itself.
            EXPECT_OK(session.readUntilClosed());
        }
        EXPECT_EQ(session.errors, std::vector<Outcome>{corrupt});
        EXPECT_FALSE(session.hasSocket());
    }
}

// Addressed to the server domain, although the tests pass localhost as the host to connect to. No
// login comes first, so this is request 00000001.
constexpr std::string_view fieldsAsked =
    "<iq type='get' id='00000001' to='example.org'><query xmlns='jabber:iq:register'/></iq>";

// query() opens a connection without logging in and ends it once it has the fields. With Explicit
// TLS the client sends its header twice, in the clear and after the upgrade, and the field request
// must wait for the second stream.
TEST(XmppRegistration, AsksOverAStreamOfItsOwnUnderTlsAndTakesTheFieldsOnlyFromTheReply) {
    const Pki pki;
    const Identity identity = pki.issue();
    ScriptedPeer server([&](Wire& client) {
        greet(client, xmppOfferTls);
        client.expect("<starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
        client.send("<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
        client.acceptTls(identity.chainFile, identity.keyFile);
        greet(client, "<stream:features><register xmlns='http://jabber.org/features/iq-register'/>"
                      "</stream:features>");
        client.expect(fieldsAsked);
        // A stranger's answer with the same id, and a push, come first.
        client.send("<iq type='result' id='00000001' from='mallory@evil.example'><query "
                    "xmlns='jabber:iq:register'><evil/></query></iq>"
                    "<iq type='set' id='p1'><query xmlns='jabber:iq:register'><pushed/></query></iq>"
                    "<iq type='result' id='00000001'><query xmlns='jabber:iq:register'>"
                    "<instructions>Choose a name.</instructions><username/><password/><email>a@b</email>"
                    "<x xmlns='jabber:x:data' type='form'><field var='username'/></x></query></iq>");
        client.expect("</stream:stream>");
    });
    Session session(server.port(), pki);
    session.startMode = SslStartMode::Explicit;
    XmppRegistration registration(session);
    ASSERT_OK(registration.setField("nick", "n"));
    ASSERT_OK(registration.query("localhost"));
    EXPECT_FALSE(session.hasSocket());
    // Three of the reply's five children count: the instructions and the data form are left out.
    // The stranger's field, the pushed one and the nick set before the query must not appear
    // either.
    ASSERT_EQ(registration.count(), 3);
    EXPECT_EQ(registration.name(0), "username");
    EXPECT_EQ(registration.name(1), "password");
    EXPECT_EQ(registration.name(2), "email");
    EXPECT_EQ(registration.value(2), "a@b");
}

// The reply has the right id and type, so it is taken as the answer and then found invalid. Unlike
// a successful query(), the failed one leaves the stream open, and logout() sends the closing tag
// that the script waits for.
TEST(XmppRegistration, AnAnswerWithoutTheQueryFailsAndKeepsTheStream) {
    const Pki pki;
    const Identity identity = pki.issue();
    ScriptedPeer server([&](Wire& client) {
        client.acceptTls(identity.chainFile, identity.keyFile);
        greet(client, "<stream:features/>");
        client.expect(fieldsAsked);
        client.send("<iq type='result' id='00000001'/>");
        client.expect("</stream:stream>");
    });
    Session session(server.port(), pki);
    XmppRegistration registration(session);
    EXPECT_EQ(outcomeOf(registration.query("localhost")),
              (Outcome{CORVANE_ERR_XMPP_INVALID_XML, "XML data is invalid: the register answer has no query."}));
    EXPECT_TRUE(session.isConnected());
    EXPECT_OK(session.logout());
}

// Explicit mode demands the upgrade and the features do not offer it, so the call must give up
// before the name or password goes out in the clear. Only the client's header is sent; not even a
// closing tag follows.
TEST(XmppRegistration, SendsNothingWithoutTheUpgrade) {
    const Pki pki;
    std::string rest;
    ScriptedPeer server([&](Wire& client) {
        greet(client, "<stream:features/>");
        rest = client.readToEnd();
    });
    Session session(server.port(), pki);
    session.startMode = SslStartMode::Explicit;
    XmppRegistration registration(session);
    EXPECT_EQ(outcomeOf(registration.registerAccount("localhost", "alice", "s3cr<t")),
              (Outcome{CORVANE_ERR_XMPP_TLS_UNAVAILABLE, "User requires SSL, but the server does not support it."}));
    EXPECT_FALSE(session.hasSocket());
    server.finish();
    EXPECT_EQ(rest, "");
}

// One stream serves two tries. Between them come two calls that fail on the client's side; they
// must send nothing and use up no id, as the next request on the wire is 00000002.
TEST(XmppRegistration, RegistersTheEscapedFieldsAndKeepsTheStreamWhenRefused) {
    const Pki pki;
    const Identity identity = pki.issue();
    // The $ marks the last digit of the id. The user name is escaped as an address, so its space
    // becomes \20, while the nick and the password are escaped as XML text.
    const std::string registered =
        "<iq type='set' id='0000000$' to='example.org'><query xmlns='jabber:iq:register'><nick>&lt;&amp;&apos;"
        "</nick><username>al\\20ice</username><password>s3cr&lt;t</password></query></iq>";
    const auto numbered = [&](char id) {
        std::string text = registered;
        text[text.find('$')] = id;
        return text;
    };
    ScriptedPeer server([&](Wire& client) {
        client.acceptTls(identity.chainFile, identity.keyFile);
        greet(client, "<stream:features/>");
        client.expect(numbered('1'));
        client.send("<iq type='error' id='00000001' from='example.org'><error type='cancel'><conflict "
                    "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
        // The stream stays for the next try.
        client.expect(numbered('2'));
        client.send("<iq type='result' id='00000002' from='example.org'/>");
        client.expect("</stream:stream>");
    });
    Session session(server.port(), pki);
    XmppRegistration registration(session);
    ASSERT_OK(registration.setField("nick", "<&'"));
    EXPECT_EQ(outcomeOf(registration.registerAccount("localhost", "al ice", "s3cr<t")),
              (Outcome{CORVANE_ERR_XMPP_ERROR, "XMPP protocol error."}));
    EXPECT_TRUE(session.isConnected());
    // The stream belongs to localhost, so another host is turned down and the stream stays open.
    // Case does not matter in this comparison, as the later call with LOCALHOST shows.
    EXPECT_EQ(outcomeOf(registration.registerAccount("example.net", "al ice", "s3cr<t")),
              (Outcome{CORVANE_ERR_REMOTE_HOST_LOCKED,
                       "You must disconnect before attempting to register with a different IM Server."}));
    ASSERT_OK(registration.setField("bad name", "x"));
    EXPECT_EQ(
        outcomeOf(registration.registerAccount("localhost", "al ice", "s3cr<t")),
        (Outcome{CORVANE_ERR_XMPP_INVALID_ARGUMENT, "Invalid argument: the field name 'bad name' is no XML name."}));
    // Cuts the list back to nick, username and password, which stood before the bad name; with
    // that name still listed the next call would fail the same way.
    ASSERT_OK(registration.setCount(3));
    // The stream that an earlier call opened stays for the host to end.
    EXPECT_OK(registration.registerAccount("LOCALHOST", "al ice", "s3cr<t"));
    EXPECT_TRUE(session.isConnected());
    EXPECT_OK(session.logout());
    EXPECT_THAT(session.trace, HasSubstr("<password>***</password>"));
    EXPECT_THAT(session.trace, Not(HasSubstr("s3cr")));
}

// A server may drop the connection together with the account. A result counts as success even with
// a stream error behind it, and so does a close without an answer, while an error iq is reported.
// The socket is gone afterwards in all three cases.
TEST(XmppRegistration, RemovesTheAccountOnceTheServerConfirmsOrCloses) {
    struct Case {
        std::string_view name;
        std::string_view answer;
        Outcome expected;
        bool loggedIn = true;
    };
    const Case cases[] = {
        {"confirmed, and the stream ended at once",
         "<iq type='result' id='$'/><stream:error><not-authorized "
         "xmlns='urn:ietf:params:xml:ns:xmpp-streams'/></stream:error></stream:stream>",
         success},
        {"closed, after a login of its own", "", success, false},
        {"refused",
         "<iq type='error' id='$'><error type='cancel'><not-allowed "
         "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>",
         {CORVANE_ERR_XMPP_ERROR, "XMPP protocol error."}},
    };
    const Pki pki;
    const Identity identity = pki.issue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // When the test logs in, changePassword() has already used 00000001. Otherwise
        // unregister() logs in itself, and as the empty features call for no bind, the removal is
        // the first request.
        const std::string removeId = c.loggedIn ? "00000002" : "00000001";
        ScriptedPeer server([&](Wire& client) {
            logIn(client, identity, "<stream:features/>");
            if (c.loggedIn) {
                client.expect(
                    "<iq from='al\\20ice@example.org' type='set' id='00000001'><query xmlns='jabber:iq:register'>"
                    "<username>al\\20ice</username><password>n3w&lt;</password></query></iq>");
                client.send("<iq type='result' id='00000001'/>");
            }
            client.expect(concat({"<iq type='set' id='", removeId,
                                  "' to='example.org'><query xmlns='jabber:iq:register'><remove/></query></iq>"}));
            if (c.answer.empty()) {
                client.close();
                return;
            }
            std::string answer(c.answer);
            answer.replace(answer.find('$'), 1, removeId);
            client.send(answer);
            client.readToEnd();
        });
        Session session(server.port(), pki);
        XmppRegistration registration(session);
        // unregister() is given only a password, so in the case without an explicit login the user
        // name has to come from the session.
        ASSERT_OK(session.setUser("al ice"));
        if (c.loggedIn) {
            ASSERT_OK(session.login("al ice", "s3cr<t"));
            ASSERT_OK(registration.changePassword("n3w<"));
            EXPECT_THAT(session.trace, HasSubstr("<password>***</password>"));
            EXPECT_THAT(session.trace, Not(HasSubstr("n3w")));
        }
        EXPECT_EQ(outcomeOf(registration.unregister("s3cr<t")), c.expected);
        EXPECT_FALSE(session.hasSocket());
    }
}

} // namespace
} // namespace corvane::test
