// XMPPS through the C interface against a scripted server: the login, its events and its trace, and the logout.
#include "support/hosts/xmpp.h"
#include "support/pki.h"
#include "support/process.h"
#include "support/tree.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

namespace corvane::test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// A fresh component is read before anything is set, so the first block pins its defaults. The rest
// changes properties without ever connecting, which matters because several of them answer
// differently once a connection exists: the port, for one, then stays where it is.
TEST(Xmpp, StartsWithTheDocumentedDefaultsAndKeepsItsProperties) {
    Host xmpp(CORVANE_EXPORTS(XMPPS));
    xmpp.setConfigMethod(CORVANE_XMPP_METHOD_CONFIG);
    EXPECT_EQ(xmpp.integer(CORVANE_XMPP_PROP_REMOTE_PORT), 5222);
    EXPECT_EQ(xmpp.integer(CORVANE_XMPP_PROP_SSL_START_MODE), CORVANE_SSL_AUTOMATIC);
    EXPECT_EQ(xmpp.integer(CORVANE_XMPP_PROP_TIMEOUT), 60);
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_RESOURCE), "Corvane! XMPP Agent");
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_AUTH_METHODS), "*");
    EXPECT_EQ(xmpp.bytes(CORVANE_XMPP_PROP_SSL_CERT_STORE), "MY");
    EXPECT_EQ(xmpp.integer(CORVANE_XMPP_PROP_CONNECTED), 0);
    EXPECT_EQ(xmpp.config("DefaultAuthMethods"), "AuthIQ/Plaintext,AuthIQ/Digest");
    // An id raised by 10000 can still be read and here gives the default resource, but a write
    // through it is refused with -1. The server certificate property refuses a write with the same
    // code.
    EXPECT_EQ(xmpp.text(10000 + CORVANE_XMPP_PROP_RESOURCE), "Corvane! XMPP Agent");
    EXPECT_EQ(xmpp.trySet(10000 + CORVANE_XMPP_PROP_RESOURCE, "x").code, -1);
    EXPECT_EQ(xmpp.trySet(CORVANE_XMPP_PROP_SSL_SERVER_CERT, "x").code, -1);
    EXPECT_EQ(xmpp.call(19), success);

    // The port follows the mode while there is no connection.
    xmpp.set(CORVANE_XMPP_PROP_SSL_START_MODE, CORVANE_SSL_IMPLICIT);
    // Implicit TLS moves the port from 5222 to 5223, and going back to automatic restores 5222. A
    // host that wants its own port together with a new mode therefore has to set the mode first
    // and the port after it.
    EXPECT_EQ(xmpp.integer(CORVANE_XMPP_PROP_REMOTE_PORT), 5223);
    xmpp.set(CORVANE_XMPP_PROP_SSL_START_MODE, CORVANE_SSL_AUTOMATIC);
    EXPECT_EQ(xmpp.integer(CORVANE_XMPP_PROP_REMOTE_PORT), 5222);
    xmpp.set(CORVANE_XMPP_PROP_FIREWALL_TYPE, 2);
    EXPECT_EQ(xmpp.integer(CORVANE_XMPP_PROP_FIREWALL_PORT), 1080);

    // A domain given with the user is the user's until the setting Domain says otherwise.
    xmpp.set(CORVANE_XMPP_PROP_USER, "al ice@example.org");
    // The value is split at the "@": "al ice" stays as the user, its space kept, and "example.org"
    // becomes the user's domain. The setting Domain reads that same value, so writing
    // "corp.example" through it below changes what the property answers.
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_USER), "al ice");
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_USER_DOMAIN), "example.org");
    EXPECT_EQ(xmpp.config("Domain"), "example.org");
    xmpp.config("Domain=corp.example");
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_USER_DOMAIN), "corp.example");
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_SERVER_DOMAIN), "");
    xmpp.set(CORVANE_XMPP_PROP_IM_SERVER, "talk1.im.example");
    // The server domain is empty until a server name is set and is then derived from it. Both
    // names here have three labels but give different results: "talk1.im.example" loses its first
    // label and becomes "im.example", while "xmpp.example.org" is kept whole. A change to the
    // derivation must keep both results.
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_SERVER_DOMAIN), "im.example");
    xmpp.set(CORVANE_XMPP_PROP_IM_SERVER, "xmpp.example.org");
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_SERVER_DOMAIN), "xmpp.example.org");
    EXPECT_EQ(xmpp.config("ServerDomain"), "xmpp.example.org");

    xmpp.set(CORVANE_XMPP_PROP_AUTH_METHODS, "sasl/plain, AuthIQ/Digest");
    // The list is parsed and written anew, not stored as typed: "sasl/plain" comes back in upper
    // case, the blank after the comma is gone, and the digest method now stands before the plain
    // one although it was given second.
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_AUTH_METHODS), "AuthIQ/Digest,SASL/PLAIN");
    EXPECT_EQ(xmpp.trySet(CORVANE_XMPP_PROP_AUTH_METHODS, "SASL/PLAIN;SASL/NTLM").code,
              CORVANE_ERR_XMPP_INVALID_ARGUMENT);

    // The port and the mode leave no earlier failure's text behind.
    const std::pair<int, int> changes[] = {{CORVANE_XMPP_PROP_REMOTE_PORT, 5222},
                                           {CORVANE_XMPP_PROP_SSL_START_MODE, CORVANE_SSL_EXPLICIT}};
    for (const auto& [property, value] : changes) {
        SCOPED_TRACE(property);
        // An empty method list is refused, which leaves a failure on record for the next two lines
        // to clear. Were this set to succeed, the check of the last error would pass without
        // showing anything, hence the assertion that ends the test.
        ASSERT_NE(xmpp.trySet(CORVANE_XMPP_PROP_AUTH_METHODS, "").code, 0);
        EXPECT_EQ(xmpp.trySet(property, value), success);
        EXPECT_EQ(xmpp.lastError(), success);
    }
}

// These settings are written and read back through the config method alone, with no server. The
// cases cover text kept exactly, two names for one value, switches that are normalised, and two
// settings whose value belongs to the message being reported.
TEST(Xmpp, AnswersItsSettings) {
    Host xmpp(CORVANE_EXPORTS(XMPPS));
    xmpp.setConfigMethod(CORVANE_XMPP_METHOD_CONFIG);
    // The list is answered as it was given.
    for (const std::string_view codes : {"404,503", ",404,", ""}) {
        // The odd forms matter here: ",404," keeps its empty entries and "" replaces the earlier
        // list, so reading the setting must not rebuild the text from parsed codes.
        xmpp.config("FireAsMessage=" + std::string(codes));
        EXPECT_EQ(xmpp.config("FireAsMessage"), codes);
    }
    xmpp.config("FacebookAppId=x");
    // One value is reachable under two names. The pair is written by the Facebook name and read by
    // the general one here, and the other way round for the token, so both directions are covered.
    EXPECT_EQ(xmpp.config("ClientId"), "x");
    xmpp.config("AccessToken=t");
    EXPECT_EQ(xmpp.config("FacebookAccessToken"), "t");
    for (const std::string_view name : {"ParseHTML", "EnableMessageDeliveryReceipts"}) {
        EXPECT_EQ(xmpp.config(name), "0");
        // A switch takes "yes" but answers "1", so a host that compares the answer with the text
        // it wrote would see a difference.
        xmpp.config(std::string(name) + "=yes");
        EXPECT_EQ(xmpp.config(name), "1");
    }
    xmpp.config("AuthorizationIdentity=boss");
    EXPECT_EQ(xmpp.config("AuthorizationIdentity"), "boss");
    xmpp.config("MessageXML=abc");
    // Writing MessageXML is accepted and has no effect, while writing MessageDeliveryReceiptId
    // below is refused as an unknown setting. Both can still be read, and both are empty because
    // no message is being reported.
    EXPECT_EQ(xmpp.config("MessageXML"), "");
    EXPECT_EQ(xmpp.tryConfig("MessageDeliveryReceiptId=abc"), noSuchSetting);
    EXPECT_EQ(xmpp.config("MessageDeliveryReceiptId"), "");
}

// The same HTML is set twice, first with ParseHTML off and then with it on. The switch acts when
// the HTML is set: turning it on does not go back over HTML stored earlier, so the second set is
// needed.
TEST(Xmpp, ParseHtmlDerivesTheMessageTextFromTheHtml) {
    Host xmpp(CORVANE_EXPORTS(XMPPS));
    xmpp.setConfigMethod(CORVANE_XMPP_METHOD_CONFIG);
    constexpr std::string_view html = "<p>Hello&nbsp;<b>World</b></p><br/><img src='smile.png'/>";
    xmpp.set(CORVANE_XMPP_PROP_MESSAGE_HTML, html);
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_MESSAGE_TEXT), "");
    xmpp.config("ParseHTML=true");
    xmpp.set(CORVANE_XMPP_PROP_MESSAGE_HTML, html);
    // The opening paragraph tag gives the two line breaks in front, the non-breaking space becomes
    // a space, the bold tags vanish, and one line break remains after the text. The image adds
    // nothing.
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_MESSAGE_TEXT), "\r\n\r\nHello World\r\n");
    // Local files stay named as they are: a message carries no attachments.
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_MESSAGE_HTML), html);
}

// Here the login is started by setting the Connected property instead of calling connect, so user,
// domain and password must come from the properties set before it. After that, each attempted
// change shows what an open connection locks and what it still lets through.
TEST(Xmpp, ConnectedLogsInWithTheStoredUserAndASecondLoginIsRefusedBeforeAnythingChanges) {
    ScriptedPeer server([](Wire& client) {
        xmppGreet(client, xmppOfferPlain);
        // RFC 4616: NUL, the user, NUL, the password.
        client.expect("<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism='PLAIN'>AGFsaWNlAHB3</auth>");
        client.send("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
        // The features after the SASL step are empty, so the client is offered no resource binding
        // and the login is complete at this point. The script then reads until the client closes,
        // and would accept a closing tag; that none was sent is checked from the trace.
        xmppGreet(client, "<stream:features/>");
        client.readToEnd();
    });
    XmppHost xmpp(server.port());
    xmpp.set(CORVANE_XMPP_PROP_USER, "alice@example.org");
    xmpp.set(CORVANE_XMPP_PROP_PASSWORD, "pw");
    xmpp.set(CORVANE_XMPP_PROP_CONNECTED, true);
    EXPECT_EQ(xmpp.connected, (std::vector<Outcome>{{0, "OK"}, {0, "Login Complete."}}));
    // The arguments of the second login differ from the stored values in user, domain and
    // password. The refusal has to come before any of them is stored, as the next two lines show:
    // the domain is still "example.org" and the password still "pw".
    EXPECT_EQ(xmpp.connect("bob@elsewhere.example", "x"),
              (Outcome{CORVANE_ERR_XMPP_CONNECTED, "Cannot change User while connected."}));
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_USER_DOMAIN), "example.org");
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_PASSWORD), "pw");
    EXPECT_EQ(xmpp.trySet(CORVANE_XMPP_PROP_RESOURCE, "x"),
              (Outcome{CORVANE_ERR_XMPP_CONNECTED, "Cannot change Resource while connected."}));
    // The mode is kept, and the port stays as it is.
    const int port = xmpp.integer(CORVANE_XMPP_PROP_REMOTE_PORT);
    constexpr std::string_view portLocked =
        "You cannot change the RemotePort at this time. A connection is in progress.";
    // This set succeeds in part. The new mode is stored and the call returns success, but the port
    // cannot follow it, and the reason is left as the last error's text with code 0. Setting the
    // port directly gives the same text with a real error code.
    EXPECT_EQ(xmpp.trySet(CORVANE_XMPP_PROP_SSL_START_MODE, CORVANE_SSL_IMPLICIT), success);
    EXPECT_EQ(xmpp.lastError(), (Outcome{0, std::string(portLocked)}));
    EXPECT_EQ(xmpp.integer(CORVANE_XMPP_PROP_SSL_START_MODE), CORVANE_SSL_IMPLICIT);
    EXPECT_EQ(xmpp.integer(CORVANE_XMPP_PROP_REMOTE_PORT), port);
    EXPECT_EQ(xmpp.trySet(CORVANE_XMPP_PROP_REMOTE_PORT, 5222),
              (Outcome{CORVANE_ERR_REMOTE_PORT_LOCKED, std::string(portLocked)}));
    // Without logging out.
    xmpp.set(CORVANE_XMPP_PROP_CONNECTED, false);
    EXPECT_FALSE(xmpp.isConnected());
    // Clearing Connected drops the connection without the closing stream tag, unlike disconnect,
    // whose logout puts that tag in the trace. A server sees the connection end with no goodbye.
    EXPECT_THAT(xmpp.trace, Not(Contains("0 </stream:stream>")));
}

// This follows one full session: login with resource binding, the locks while connected, an
// orderly logout, and then a second login that fails. The failed one shows that a domain learned
// from the first session does not leak into the next.
TEST(Xmpp, LogsInRaisesConnectedTwiceAndLogsOut) {
    ScriptedPeer server([](Wire& client) {
        xmppGreet(client, xmppOfferPlain);
        // RFC 4616: NUL, the user, NUL, the password.
        client.expect("<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism='PLAIN'>AGFsaWNlAHMzY3JldA==</auth>");
        client.send("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
        xmppGreet(client, xmppOfferBind);
        // The client asks for its default resource, but the server answers with an address ending
        // in "/desk". The server's choice wins, so the Resource property reads "desk" once the
        // login is over.
        client.expect("<iq type='set' id='00000001'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'>"
                      "<resource>Corvane! XMPP Agent</resource></bind></iq>");
        client.send("<iq type='result' id='00000001'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'>"
                    "<jid>alice@example.org/desk</jid></bind></iq>");
        xmppAcceptLogout(client);
    });
    XmppHost xmpp(server.port());
    ASSERT_EQ(xmpp.connect("alice", "s3cret"), success);
    EXPECT_TRUE(xmpp.isConnected());
    // Connected is raised twice in one login: first with "OK" for the network connection, then
    // with "Login Complete." once the server has taken the credentials and the resource is
    // settled. A host that starts sending at the first one is too early.
    EXPECT_EQ(xmpp.connected, (std::vector<Outcome>{{0, "OK"}, {0, "Login Complete."}}));
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_RESOURCE), "desk");
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_USER_DOMAIN), "example.org");
    EXPECT_THAT(xmpp.trace, Contains("2 Connecting to server."));
    // The credentials are replaced by "***" in the trace while the element around them is shown as
    // sent. The real text, which the script expects above, must not reach a host through this
    // event.
    EXPECT_THAT(xmpp.trace, Contains("0 <auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism='PLAIN'>***</auth>"));
    EXPECT_THAT(xmpp.trace, Contains(HasSubstr("1 <success")));
    EXPECT_EQ(xmpp.trySet(CORVANE_XMPP_PROP_USER, "bob"),
              (Outcome{CORVANE_ERR_XMPP_CONNECTED, "Cannot change User while connected."}));

    EXPECT_EQ(xmpp.disconnect(), success);
    EXPECT_FALSE(xmpp.isConnected());
    EXPECT_EQ(xmpp.disconnected.size(), 1u);
    // The next login's user takes no domain from this one.
    xmpp.set(CORVANE_XMPP_PROP_SERVER_DOMAIN, "other.example");
    xmpp.set(CORVANE_XMPP_PROP_REMOTE_PORT, 1);
    EXPECT_NE(xmpp.connect("bob", "x").code, 0);
    // The login to port 1 is expected to fail, but by then "bob" has been given its domain. It
    // comes from the server domain set two lines up, not from "example.org", which the first
    // session left behind.
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_USER_DOMAIN), "other.example");
    EXPECT_THAT(xmpp.trace, Contains("0 </stream:stream>"));
    // The failed login above is reported through its return value alone. No error event is raised
    // for it, so this list stays empty across both sessions.
    EXPECT_TRUE(xmpp.errors.empty());
}

// The full address that the scripted server binds to the client. The stanzas expected further down
// carry it as their sender, so changing it here means changing those texts as well.
constexpr std::string_view alice = "alice@example.org/desk";

/// Logs in as alice and runs the rest of the script, then takes the logout.
ScriptedPeer::Script loggedIn(std::function<void(Wire&)> rest) {
    // The step is moved into the returned script, which therefore owns it after this function has
    // returned. What the step itself captured by reference is not kept alive this way and must
    // outlast the server that runs the script.
    return [rest = std::move(rest)](Wire& client) {
        xmppAcceptLogin(client, alice);
        rest(client);
        xmppAcceptLogout(client);
    };
}

// The argument goes into the features as it is, without escaping, so callers pass complete
// mechanism elements, one after another in the order the server should list them.
std::string offering(std::string_view mechanisms) {
    return "<stream:features><mechanisms xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>" + std::string(mechanisms) +
           "</mechanisms></stream:features>";
}

/// The rest of a login once the server has taken the credentials.
void acceptSuccess(Wire& client) {
    // After success the client has to open a new stream. The second greeting offers no features,
    // so no binding follows, and the script goes straight to waiting for the logout.
    client.send("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
    xmppGreet(client, "<stream:features/>");
    xmppAcceptLogout(client);
}

// Each case pairs what the host sets with what the server offers, and the script then insists on
// one exact auth element. A wrong choice of mechanism fails at that expectation. Server and host
// are new for each case, so no token or method list carries over.
TEST(Xmpp, ChoosesAMechanismThatCanWorkAndSpeaksEachAsItsServerExpects) {
    struct Case {
        std::string_view name;
        std::function<void(XmppHost&)> setUp;
        std::function<void(Wire&)> script;
    };
    // The text stops right after the equals sign, so a case appends the quoted mechanism name and
    // either its payload or an empty-element end.
    constexpr std::string_view sasl = "<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism=";
    const Case cases[] = {
        {"GSSAPI, EXTERNAL without a certificate and the token mechanisms without a token are passed over",
         [](XmppHost&) {},
         [&](Wire& client) {
             // PLAIN is listed last on purpose: the client must pass over three mechanisms it has
             // no means to use instead of trying the first and failing. In a later case, where
             // EXTERNAL stands alone, it is used even without a certificate.
             xmppGreet(client, offering("<mechanism>GSSAPI</mechanism><mechanism>EXTERNAL</mechanism><mechanism>"
                                        "X-MESSENGER-OAUTH2</mechanism><mechanism>PLAIN</mechanism>"));
             client.expect(std::string(sasl) + "'PLAIN'>AGFsaWNlAHB3</auth>");
             acceptSuccess(client);
         }},
        {"the identity takes AuthDomain",
         [](XmppHost& xmpp) { xmpp.set(CORVANE_XMPP_PROP_AUTH_DOMAIN, "corp.example"); },
         [&](Wire& client) {
             xmppGreet(client, xmppOfferPlain);
             client.expect(std::string(sasl) + "'PLAIN'>AGFsaWNlQGNvcnAuZXhhbXBsZQBwdw==</auth>");
             acceptSuccess(client);
         }},
        {"EXTERNAL when nothing else is left", [](XmppHost&) {},
         [&](Wire& client) {
             xmppGreet(client, offering("<mechanism>EXTERNAL</mechanism>"));
             client.expect(std::string(sasl) + "'EXTERNAL'>YWxpY2U=</auth>");
             acceptSuccess(client);
         }},
        {"X-MESSENGER-OAUTH2 sends the token escaped", [](XmppHost& xmpp) { xmpp.config("AccessToken=t<k"); },
         [&](Wire& client) {
             // PLAIN is offered first and a password is at hand, yet the token mechanism is chosen
             // because an access token is set. The token is sent as XML text and not in base64,
             // which is why its "<" has to be escaped.
             xmppGreet(client, offering("<mechanism>PLAIN</mechanism><mechanism>X-MESSENGER-OAUTH2</mechanism>"));
             client.expect(std::string(sasl) + "'X-MESSENGER-OAUTH2'>t&lt;k</auth>");
             acceptSuccess(client);
         }},
        {"X-FACEBOOK-PLATFORM answers the challenge with the token and the application",
         [](XmppHost& xmpp) {
             xmpp.config("FacebookAccessToken=a b");
             xmpp.config("FacebookAppId=id&1");
             // The server offers PLAIN as well, but the list set here names a single method, so
             // the choice does not depend on how the mechanisms rank against each other.
             xmpp.set(CORVANE_XMPP_PROP_AUTH_METHODS, "SASL/X-FACEBOOK-PLATFORM");
         },
         [&](Wire& client) {
             xmppGreet(client, offering("<mechanism>PLAIN</mechanism><mechanism>X-FACEBOOK-PLATFORM</mechanism>"));
             // The auth element carries no data because in this mechanism the server speaks first.
             // The token and the application id go out only in the response to its challenge.
             client.expect(std::string(sasl) + "'X-FACEBOOK-PLATFORM'/>");
             client.send("<challenge xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>"
                         "Jm1ldGhvZD1hdXRoLnhtcHBfbG9naW4mbm9uY2U9TiYm</challenge>");
             client.expect("<response xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>bWV0aG9kPWF1dGgueG1wcF9sb2dpbiZub25jZT1O"
                           "JmFjY2Vzc190b2tlbj1hJTIwYiZhcGlfa2V5PWlkJTI2MQ==</response>");
             acceptSuccess(client);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPeer server(c.script);
        XmppHost xmpp(server.port());
        c.setUp(xmpp);
        EXPECT_EQ(xmpp.connect("alice", "pw"), success);
        EXPECT_EQ(xmpp.disconnect(), success);
    }
}

// A server may send one challenge more than the mechanism has steps for. The client must then give
// up and close, and must not answer with an empty response or send its credentials again.
TEST(Xmpp, AChallengeThatTheMechanismHasNoStepForEndsTheLoginUnanswered) {
    struct Case {
        std::string_view mechanism;
        std::string_view setting;
        // How many challenges the mechanism can answer. PLAIN, EXTERNAL and X-MESSENGER-OAUTH2 put
        // everything into the auth element, so it is 0 and the first challenge is already too
        // many. X-FACEBOOK-PLATFORM answers one, so the second ends the login.
        int answered;
    };
    const Case cases[] = {
        {"PLAIN", "", 0},
        {"EXTERNAL", "", 0},
        {"X-MESSENGER-OAUTH2", "AccessToken=tok", 0},
        {"X-FACEBOOK-PLATFORM", "FacebookAccessToken=tok", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mechanism);
        std::string rest;
        ScriptedPeer server([&](Wire& client) {
            xmppGreet(client, offering("<mechanism>" + std::string(c.mechanism) + "</mechanism>"));
            client.readUntil("mechanism='" + std::string(c.mechanism) + "'");
            for (int i = 0; i < c.answered; ++i) {
                client.send("<challenge xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>bj0x</challenge>");
                client.readUntil("</response>");
            }
            client.send("<challenge xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>bj0x</challenge>");
            // This collects whatever the client sends from the surplus challenge until it closes,
            // so a late response would be seen too.
            rest = client.readToEnd();
        });
        XmppHost xmpp(server.port());
        // X-MESSENGER-OAUTH2 is named in the method list without the "SASL/" prefix that the other
        // three carry. Each list holds just the mechanism under test, which keeps the client from
        // choosing another one.
        xmpp.set(CORVANE_XMPP_PROP_AUTH_METHODS,
                 (c.mechanism == "X-MESSENGER-OAUTH2" ? "" : "SASL/") + std::string(c.mechanism));
        if (!c.setting.empty())
            xmpp.config(c.setting);
        EXPECT_EQ(xmpp.connect("alice", "pw"),
                  (Outcome{CORVANE_ERR_XMPP_AUTHENTICATION, "Invalid server response during SASL negotiation."}));
        // The script writes the local string that the next line reads, so the script has to be
        // over first. Reading it earlier could miss bytes that the client sent late.
        server.finish();
        EXPECT_THAT(rest, Not(HasSubstr("<response")));
        EXPECT_FALSE(xmpp.isConnected());
    }
}

/// A server that knows no password may still report success at once, to the auth element itself.
TEST(Xmpp, DigestMd5TakesNoSuccessWithoutTheServersProof) {
    const std::string_view successes[] = {
        "<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>",
        // rspauth=0123
        "<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>cnNwYXV0aD0wMTIz</success>",
    };
    // The first success carries no proof and the second a wrong one. Both must fail with the same
    // outcome, so a missing rspauth is treated like an incorrect one.
    for (const std::string_view success : successes) {
        SCOPED_TRACE(success);
        std::string rest;
        ScriptedPeer server([&](Wire& client) {
            xmppGreet(client, offering("<mechanism>DIGEST-MD5</mechanism>"));
            client.expect("<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism='DIGEST-MD5'/>");
            client.send(success);
            rest = client.readToEnd();
        });
        XmppHost xmpp(server.port());
        EXPECT_EQ(xmpp.connect("alice", "pw"),
                  (Outcome{CORVANE_ERR_XMPP_AUTHENTICATION, "Server authentication failed: invalid rspauth."}));
        server.finish();
        EXPECT_FALSE(xmpp.isConnected());
        // The list may hold the "OK" of the network connection, which came before the exchange.
        // What must not appear is the second event, since a host takes it as the sign that the
        // session is ready.
        EXPECT_THAT(xmpp.connected, Not(Contains(Outcome{0, "Login Complete."})));
        // Neither a new stream nor a stanza goes to it.
        EXPECT_THAT(rest, Not(HasSubstr("<stream")));
        EXPECT_THAT(rest, Not(HasSubstr("<iq")));
    }
}

TEST(Xmpp, AServerThatListsNoMechanismIsTakenToOfferDefaultAuthMethods) {
    ScriptedPeer server([](Wire& client) {
        xmppGreet(client, "<stream:features/>");
        client.expect("<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism='PLAIN'>AGFsaWNlAHB3</auth>");
        acceptSuccess(client);
    });
    XmppHost xmpp(server.port());
    // The default value of this setting names two AuthIQ methods. It is replaced so that the
    // assumed offer is SASL/PLAIN, the one exchange this script knows.
    xmpp.config("DefaultAuthMethods=SASL/PLAIN");
    EXPECT_EQ(xmpp.connect("alice", "pw"), success);
    // The error event here is a warning: it carries the login-failed code, yet the login goes on
    // and returns success. A host that treats each error event as fatal would give up on a session
    // that works.
    EXPECT_EQ(xmpp.errors, (std::vector<Outcome>{{CORVANE_ERR_XMPP_LOGIN_FAILED,
                                                  "Server did not respond with a list of supported auth methods. "
                                                  "Attempting to authenticate using DefaultAuthMethods."}}));
    EXPECT_EQ(xmpp.disconnect(), success);
}

TEST(Xmpp, GssapiEndsAtTheSecurityLayerWithNotAvailableAndClosesTheConnection) {
    ScriptedPeer server([](Wire& client) {
        xmppGreet(client, offering("<mechanism>GSSAPI</mechanism><mechanism>PLAIN</mechanism>"));
        // Reading up to the end of the opening tag leaves the payload next in the stream, so the
        // following read returns the token with the closing tag and can be checked by its
        // beginning.
        client.readUntil("mechanism='GSSAPI'>");
        // The token is NTLM's negotiate message, "NTLMSSP" and type 1.
        EXPECT_THAT(client.readUntil("</auth>"), testing::StartsWith("TlRMTVNTUAABAAAA"));
        client.send("<challenge xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
        // The answer to the empty challenge has no data and is sent as a single "=", which is how
        // XMPP marks a value of zero length and keeps it apart from a missing one.
        client.expect("<response xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>=</response>");
        client.send("<challenge xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>BQQF/w==</challenge>");
        // After the challenge about the security layer the client sends nothing at all, not even a
        // closing stream tag, before it closes the connection.
        EXPECT_EQ(client.readToEnd(), "");
    });
    XmppHost xmpp(server.port());
    xmpp.set(CORVANE_XMPP_PROP_AUTH_METHODS, "SASL/GSSAPI");
    // The two reports differ. The login returns the general SASL failure, while the error event
    // names the actual cause, that the function is not available. The host has to listen to the
    // event to learn it.
    EXPECT_EQ(xmpp.connect("alice", "pw"),
              (Outcome{CORVANE_ERR_XMPP_AUTHENTICATION, "Invalid server response during SASL negotiation."}));
    EXPECT_EQ(xmpp.errors,
              (std::vector<Outcome>{{CORVANE_ERR_NOT_AVAILABLE, "This functionality is not currently available."}}));
    EXPECT_FALSE(xmpp.isConnected());
}

TEST(Xmpp, AnswersPingAndDiscoveryRefusesUnknownSetsAndLeavesGetsToTheHost) {
    ScriptedPeer server(loggedIn([](Wire& client) {
        // All seven requests are sent in one piece, so the order of the answers is also checked.
        // Three of them get none: the unknown get, left to the host; the ping that the host chose
        // to ignore; and the set without an id, which an answer could not refer to.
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
        // The ping came without a sender. Its event reports an empty one, but the answer still
        // needs an address and goes to "example.org".
        client.expect("<iq from='alice@example.org/desk' to='example.org' id='p1' type='result'/>");
        client.expect("<iq from='alice@example.org/desk' to='x@example.org/r' id='d1' type='result'><query "
                      "xmlns='http://jabber.org/protocol/disco#info'><feature "
                      "var='http://jabber.org/protocol/disco#info'/><feature "
                      "var='http://jabber.org/protocol/si/profile/file-transfer'/><feature "
                      "var='http://jabber.org/protocol/ibb'/><feature var='urn:xmpp:jingle:1'/></query></iq>");
        client.send("<iq type='get' id='last'><ping xmlns='urn:xmpp:ping'/></iq>");
    }));
    XmppHost xmpp(server.port());
    std::vector<std::string> iqs;
    xmpp.on(CORVANE_XMPP_EVENT_IQ, [&](const HostEvent& event) {
        iqs.push_back(event.text(1) + " " + event.text(2) + " " + event.text(3));
        // Parameter 4 is written by the host: setting it to 1 stops the component's own answer.
        // Request "ign" is a ping that would otherwise get a result, as "p1" does.
        if (event.text(1) == "ign")
            event.answer(4, 1);
        // A host that ends the session from here gets no error for the answer that cannot go out.
        if (event.text(1) == "last") {
            EXPECT_EQ(xmpp.disconnect(), success);
        }
    });
    ASSERT_EQ(xmpp.connect(), success);
    ASSERT_TRUE(xmpp.callUntil(CORVANE_XMPP_METHOD_DO_EVENTS, [&] { return iqs.size() == 7; }));
    EXPECT_EQ(iqs,
              (std::vector<std::string>{"u1 x@example.org/r get", "ign example.org get", "s1 x@example.org/r set",
                                        " x@example.org/r set", "p1  get", "d1 x@example.org/r get", "last  get"}));
    EXPECT_THAT(xmpp.trace, Contains("2 IQ ignored at user's request."));
    EXPECT_FALSE(xmpp.isConnected());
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
    // The client answers the server's closing tag with its own exactly once. The disconnect above,
    // called after the session is already over, succeeds without sending a second one.
    EXPECT_EQ(std::count(xmpp.trace.begin(), xmpp.trace.end(), "0 </stream:stream>"), 1);
}

// The same kind of damage is sent in two states. While idle, the session is ended by the event
// loop. During the login, the waiting call itself has to end and return the error instead of
// waiting on for the server's features.
TEST(Xmpp, BrokenXmlEndsTheSessionWithAnErrorWhileIdleAndDuringAWait) {
    for (const bool idle : {true, false}) {
        SCOPED_TRACE(idle ? "idle" : "waiting");
        ScriptedPeer server([&](Wire& client) {
            if (idle)
                xmppAcceptLogin(client, alice);
            else
                client.expect(xmppClientHeader);
            client.send(idle ? "<message><body></message>" : std::string(xmppServerHeader) + "<a></b>");
            // Later bytes, however good, are not read as stanzas.
            client.send("<message from='bob@example.org'><body>x</body></message>");
            client.readToEnd();
        });
        XmppHost xmpp(server.port());
        int messages = 0;
        xmpp.on(CORVANE_XMPP_EVENT_MESSAGE_IN, [&](const HostEvent&) { ++messages; });
        const Outcome login = xmpp.connect();
        if (idle) {
            ASSERT_EQ(login, success);
            ASSERT_TRUE(xmpp.callUntil(CORVANE_XMPP_METHOD_DO_EVENTS, [&] { return !xmpp.isConnected(); }));
        }
        // One failure must give one error event. The assertion also guards the index in the next
        // line, which would read past the end if no error had been raised.
        ASSERT_EQ(xmpp.errors.size(), 1u);
        EXPECT_NE(xmpp.errors[0].code, 0);
        if (!idle) {
            // During a wait the failure is reported twice over, as the call's return value and as
            // an event, and both must be the same. While idle no call is there to return it, so
            // the event is the only report.
            EXPECT_EQ(login, xmpp.errors[0]);
        }
        EXPECT_FALSE(xmpp.isConnected());
        EXPECT_EQ(messages, 0);
    }
}

TEST(Xmpp, AStreamErrorIsReportedWhileIdleAndDuringAWait) {
    const std::string streamError = "<stream:error><conflict xmlns='urn:ietf:params:xml:ns:xmpp-streams'/>"
                                    "</stream:error>";
    // The text is built from the name of the condition element: a "conflict" inside the stream
    // error gives "Server-defined error: conflict".
    const Outcome reported{CORVANE_ERR_XMPP_ERROR, "Server-defined error: conflict"};
    for (const bool idle : {true, false}) {
        SCOPED_TRACE(idle ? "idle" : "waiting");
        ScriptedPeer server([&](Wire& client) {
            if (idle)
                xmppAcceptLogin(client, alice);
            else
                client.expect(xmppClientHeader);
            client.send(idle ? streamError : std::string(xmppServerHeader) + streamError);
            client.readToEnd();
        });
        XmppHost xmpp(server.port());
        const Outcome login = xmpp.connect();
        if (idle) {
            ASSERT_EQ(login, success);
            ASSERT_TRUE(xmpp.callUntil(CORVANE_XMPP_METHOD_DO_EVENTS, [&] { return !xmpp.isConnected(); }));
        } else {
            EXPECT_EQ(login, reported);
        }
        EXPECT_EQ(xmpp.errors, std::vector<Outcome>{reported});
        EXPECT_FALSE(xmpp.isConnected());
    }
}

TEST(Xmpp, AStreamWithADocumentTypeOrAnEndlessStartTagEndsAtOnceWithACodeThatSaysWhy) {
    const Outcome documentType{CORVANE_ERR_XMPP_INVALID_XML,
                               "XML data is invalid: the stream holds a document type declaration."};
    const Outcome tooLong{CORVANE_ERR_XMPP_INVALID_XML,
                          "XML data is invalid: an element is too long: its start tag holds too many attributes or "
                          "namespaces."};
    // This makes a start tag with the attributes a0 to a299 and no closing bracket. As the end of
    // the tag never arrives, the client has to refuse it from what it has read so far; otherwise
    // it would keep collecting attributes for as long as the server sends them.
    std::string endlessStartTag = "<message";
    for (int i = 0; i < 300; ++i)
        endlessStartTag += " a" + std::to_string(i) + "=''";
    struct Case {
        std::string_view name;
        bool idle;
        std::string sent;
        Outcome outcome;
    };
    // The internal subset is never closed, so a reader that read on would wait for it until the timeout.
    const Case cases[] = {
        {"a document type before the stream", false,
         "<?xml version='1.0'?><!DOCTYPE stream:stream [" + std::string(xmppServerHeader) + std::string(xmppOfferPlain),
         documentType},
        {"a document type inside the stream", true, "<!DOCTYPE message [<!ENTITY e 'x'>]><message/>", documentType},
        {"an endless start tag", true, endlessStartTag, tooLong},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ScriptedPeer server([&](Wire& client) {
            if (test.idle)
                xmppAcceptLogin(client, alice);
            else
                client.expect(xmppClientHeader);
            client.send(test.sent);
            // RFC 6120 section 11.1.
            if (test.outcome == documentType)
                client.expect("<stream:error><restricted-xml xmlns='urn:ietf:params:xml:ns:xmpp-streams'/>"
                              "</stream:error></stream:stream>");
            client.readToEnd();
        });
        XmppHost xmpp(server.port());
        const Outcome login = xmpp.connect();
        if (test.idle) {
            ASSERT_EQ(login, success);
            ASSERT_TRUE(xmpp.callUntil(CORVANE_XMPP_METHOD_DO_EVENTS, [&] { return !xmpp.isConnected(); }));
        } else {
            EXPECT_EQ(login, test.outcome);
        }
        EXPECT_EQ(xmpp.errors, std::vector<Outcome>{test.outcome});
        EXPECT_FALSE(xmpp.isConnected());
    }
}

TEST(Xmpp, SendsEveryMessageTextEscapedOnceAndEmptiesThem) {
    ScriptedPeer server(loggedIn([](Wire& client) {
        // The expected text also fixes the order of the children: thread, subject, body, HTML,
        // other data and last the receipt request. Message ids share a counter with other stanzas:
        // the bind took 1, so the first message gets 2.
        client.expect("<message to='bob@example.org' from='alice@example.org/desk' type='chat' "
                      "id='XMPPMessage00000002'><thread>caf\xC3\xA9</thread><subject>&lt;&amp;&apos;</subject>"
                      "<body>x &lt;&amp;&apos;&gt; \xC3\xA9 \xF0\x9F\x98\x80 a&#13;b&#13;\nc</body><html "
                      "xmlns='http://jabber.org/protocol/xhtml-im'><body>a&#160;b</body></html><x xmlns='urn:x'/>"
                      "<request xmlns='urn:xmpp:receipts'/></message>");
        // A type outside the list is left out rather than sent empty.
        client.expect("<message to='carol@elsewhere.example/home' from='alice@example.org/desk' "
                      "id='XMPPMessage00000004'><body/><p/></message>");
    }));
    XmppHost xmpp(server.port());
    ASSERT_EQ(xmpp.connect(), success);
    xmpp.config("EnableMessageDeliveryReceipts=yes");
    xmpp.set(CORVANE_XMPP_PROP_MESSAGE_TYPE, CORVANE_XMPP_MESSAGE_CHAT);
    xmpp.set(CORVANE_XMPP_PROP_MESSAGE_THREAD, "caf\xC3\xA9");
    xmpp.set(CORVANE_XMPP_PROP_MESSAGE_SUBJECT, "<&'");
    // A raw CR would arrive as a line feed (XML 1.0 section 2.11).
    xmpp.set(CORVANE_XMPP_PROP_MESSAGE_TEXT, "x <&'> \xC3\xA9 \xF0\x9F\x98\x80 a\rb\r\nc");
    xmpp.set(CORVANE_XMPP_PROP_MESSAGE_HTML,
             "<html xmlns='http://jabber.org/protocol/xhtml-im'><body>a&nbsp;b</body></html>");
    xmpp.set(CORVANE_XMPP_PROP_MESSAGE_OTHER_DATA, "<x xmlns='urn:x'/>");
    ASSERT_EQ(xmpp.call(CORVANE_XMPP_METHOD_SEND_MESSAGE, "bob"), success);
    EXPECT_EQ(xmpp.answer(), "XMPPMessage00000002");
    // Sending uses the texts up, so the next message cannot repeat a subject or thread by
    // accident. A host that wants to send the same text twice has to set it again.
    for (const int property :
         {CORVANE_XMPP_PROP_MESSAGE_THREAD, CORVANE_XMPP_PROP_MESSAGE_SUBJECT, CORVANE_XMPP_PROP_MESSAGE_TEXT,
          CORVANE_XMPP_PROP_MESSAGE_HTML, CORVANE_XMPP_PROP_MESSAGE_OTHER_DATA})
        EXPECT_EQ(xmpp.text(property), "");

    // A control character that XML forbids is refused, and the texts go all the same.
    xmpp.config("EnableMessageDeliveryReceipts=0");
    xmpp.set(CORVANE_XMPP_PROP_MESSAGE_TEXT, "a\x01");
    // The refused message reaches no server, but it has already taken id 3, which is why the next
    // one that goes out carries 00000004. Its text is emptied like that of a message that was
    // sent.
    EXPECT_EQ(xmpp.call(CORVANE_XMPP_METHOD_SEND_MESSAGE, "bob").code, CORVANE_ERR_XMPP_INVALID_ARGUMENT);
    EXPECT_EQ(xmpp.text(CORVANE_XMPP_PROP_MESSAGE_TEXT), "");

    xmpp.set(CORVANE_XMPP_PROP_MESSAGE_TYPE, 9);
    // Only HTML is set here, and the message still carries a body element, an empty one. The
    // markup is inserted as given, without a wrapper around it.
    xmpp.set(CORVANE_XMPP_PROP_MESSAGE_HTML, "<p/>");
    ASSERT_EQ(xmpp.call(CORVANE_XMPP_METHOD_SEND_MESSAGE, "carol@elsewhere.example/home"), success);
    EXPECT_EQ(xmpp.disconnect(), success);
}

// One incoming message as the host saw it. The first ten fields follow the event's parameters 0 to
// 9; the last two come from settings read during the event. The handler fills it by position, so
// the order of the fields must match the order of those reads.
struct ReceivedMessage {
    std::string id, user, domain, resource;
    int type;
    std::string subject, thread, text, html, other, xml, receiptId;

    bool operator==(const ReceivedMessage&) const = default;
    // GoogleTest finds this operator through the type and uses it to print the fields when a
    // comparison fails. Without it the report would show raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const ReceivedMessage& m) {
        return out << m.id << "|" << m.user << "|" << m.domain << "|" << m.resource << "|" << m.type << "|" << m.subject
                   << "|" << m.thread << "|" << m.text << "|" << m.html << "|" << m.other << "|" << m.xml << "|"
                   << m.receiptId;
    }
};

TEST(Xmpp, ReportsMessagesAnswersReceiptsAndReportsErrorMessagesAsTheHostAsks) {
    // The text is uneven on purpose: the type is written "Chat" and must still be recognised, and
    // the body has blanks at both ends, which the host does not get, around a character reference
    // and two escaped characters.
    constexpr std::string_view chat =
        "<message from='bob@example.org/r' to='alice@example.org/desk' id='m1' type='Chat'><body>  caf&#233; "
        "&lt;&amp; </body><subject>s</subject><thread>t</thread><html xmlns='http://jabber.org/protocol/xhtml-im'>"
        "<body>h</body></html><x xmlns='jabber:x:oob'/><request xmlns='urn:xmpp:receipts'/></message>";
    ScriptedPeer server(loggedIn([&](Wire& client) {
        client.send(std::string(chat));
        client.expect("<message from='alice@example.org/desk' to='bob@example.org/r' id='XMPPMessage00000002'>"
                      "<received xmlns='urn:xmpp:receipts' id='m1'/></message>");
        // The second message is itself a receipt: it is reported with the id it confirms and is
        // not answered. Of the two error messages, 503 is in the list set by the host and so
        // arrives as a message too. The other has no code, is reported as 700 and raises no
        // message.
        client.send("<message from='bob@example.org/r' id='m2'><received xmlns='urn:xmpp:receipts' id='XMPPMessage5'/>"
                    "</message>"
                    // A receipt that cannot be sent loses the message nothing.
                    "<message from='bob@example.org/r' to='a&#1;b' id='m3'><body>x</body>"
                    "<request xmlns='urn:xmpp:receipts'/></message>"
                    "<message from='example.org' type='error' id='e1'><body>b</body><error code='503' "
                    "type='cancel'><service-unavailable xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error>"
                    "</message>"
                    "<message from='example.org' type='error' id='e2'><error type='cancel'/></message>"
                    "<message from='bob@example.org' id='last' type='headline'/>");
    }));
    XmppHost xmpp(server.port());
    std::vector<ReceivedMessage> messages;
    xmpp.on(CORVANE_XMPP_EVENT_MESSAGE_IN, [&](const HostEvent& event) {
        // Both settings have to be read here, inside the event. MessageXML is empty again after
        // the event, as the check near the end shows, so a host that wants the raw stanza must
        // copy it now.
        messages.push_back({event.text(0), event.text(1), event.text(2), event.text(3), event.integer(4), event.text(5),
                            event.text(6), event.text(7), event.text(8), event.text(9), xmpp.config("MessageXML"),
                            xmpp.config("MessageDeliveryReceiptId")});
    });
    ASSERT_EQ(xmpp.connect(), success);
    xmpp.config("EnableMessageDeliveryReceipts=1");
    xmpp.config("FireAsMessage=404,503");
    ASSERT_TRUE(xmpp.callUntil(CORVANE_XMPP_METHOD_DO_EVENTS, [&] { return messages.size() == 5; }));
    const std::vector<ReceivedMessage> expected = {
        {"m1", "bob", "example.org", "r", CORVANE_XMPP_MESSAGE_CHAT, "s", "t", "caf\xC3\xA9 <&",
         "<html xmlns='http://jabber.org/protocol/xhtml-im'><body>h</body></html>", "<x xmlns='jabber:x:oob'/>",
         std::string(chat), ""},
        {"m2", "bob", "example.org", "r", 0, "", "", "", "", "", "", "XMPPMessage5"},
        {"m3", "bob", "example.org", "r", 0, "", "", "x", "", "", "", ""},
        // An address without "@" is split as a user name.
        {"e1", "example.org", "", "", CORVANE_XMPP_MESSAGE_ERROR, "", "", "b", "",
         "<error code='503' type='cancel'><service-unavailable "
         "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error>",
         "", ""},
        {"last", "bob", "example.org", "", CORVANE_XMPP_MESSAGE_HEADLINE, "", "", "", "", "", "", ""},
    };
    // The raw XML is compared for the first message alone. The others are cleared so that the
    // expected list need not repeat each stanza; index 0 is left out of the loop for that reason.
    for (std::size_t i = 1; i < messages.size(); ++i)
        messages[i].xml.clear();
    EXPECT_EQ(messages, expected);
    // The first entry belongs to the receipt for "m3", whose address holds a control character.
    // The error is raised, yet "m3" is still among the messages. The 503 entry stands beside the
    // message "e1" and does not replace it.
    EXPECT_EQ(xmpp.errors, (std::vector<Outcome>{
                               {CORVANE_ERR_XMPP_INVALID_ARGUMENT,
                                "Invalid argument: the text holds a control character that XML does not allow."},
                               {503, "<service-unavailable xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/>"},
                               {700, ""},
                           }));
    EXPECT_EQ(xmpp.config("MessageXML"), "");
    EXPECT_EQ(xmpp.disconnect(), success);
}

TEST(Xmpp, AHostMayAnswerDisconnectOrDestroyFromInsideAnEvent) {
    for (const std::string_view action : {"disconnect", "interrupt", "destroy"}) {
        SCOPED_TRACE(action);
        ScriptedPeer server([](Wire& client) {
            xmppAcceptLogin(client, alice);
            // All three messages may already be in the client's hands when the second is reported,
            // so the third can be lying in a buffer. Ending the session from the event must drop
            // it, not merely stop further reading.
            client.send("<message from='bob@example.org/r' id='m1'><body>ping</body></message>"
                        "<message from='bob@example.org/r' id='m2'><body>bye</body></message>"
                        // Behind the host's disconnect: not reported.
                        "<message from='bob@example.org/r' id='m3'><body>late</body></message>");
            client.expect("<message to='bob@example.org/r' from='alice@example.org/desk' type='chat' "
                          "id='XMPPMessage00000002'><body>pong</body></message>");
            client.readToEnd();
        });
        XmppHost xmpp(server.port());
        std::vector<std::string> bodies;
        xmpp.on(CORVANE_XMPP_EVENT_MESSAGE_IN, [&](const HostEvent& event) {
            bodies.push_back(event.text(7));
            if (bodies.size() == 1) {
                xmpp.set(CORVANE_XMPP_PROP_MESSAGE_TYPE, CORVANE_XMPP_MESSAGE_CHAT);
                xmpp.set(CORVANE_XMPP_PROP_MESSAGE_TEXT, "pong");
                // Sending from inside a message event is allowed, unlike during the login and
                // logout. The address is put together again from the user, domain and resource
                // that the event gave separately.
                EXPECT_EQ(xmpp.call(CORVANE_XMPP_METHOD_SEND_MESSAGE,
                                    event.text(1) + "@" + event.text(2) + "/" + event.text(3)),
                          success);
            } else if (action == "disconnect") {
                EXPECT_EQ(xmpp.disconnect(), success);
            } else if (action == "interrupt") {
                EXPECT_EQ(xmpp.call(CORVANE_XMPP_METHOD_INTERRUPT), success);
                xmpp.set(CORVANE_XMPP_PROP_CONNECTED, false);
            } else {
                // The component is destroyed while its own event is still on the stack, so the
                // code that raised the event must not touch the component once the handler
                // returns.
                xmpp.destroy();
            }
        });
        ASSERT_EQ(xmpp.connect(), success);
        ASSERT_TRUE(xmpp.callUntil(CORVANE_XMPP_METHOD_DO_EVENTS, [&] { return bodies.size() >= 2; }));
        // After a destroy no call may be made to the component any more, so just the other two
        // cases run the event loop once more. That run gives the third message a last chance to
        // show up where it should not.
        if (action != "destroy")
            xmpp.call(CORVANE_XMPP_METHOD_DO_EVENTS);
        EXPECT_EQ(bodies, (std::vector<std::string>{"ping", "bye"}));
        if (action != "destroy") {
            EXPECT_FALSE(xmpp.isConnected());
        }
    }
}

TEST(Xmpp, ACallFromAnEventOfTheLoginOrLogoutIsRefusedOrRunsWithoutBreakingIt) {
    const Pki pki;
    const Identity identity = pki.issue();
    const Outcome busy{CORVANE_ERR_BUSY, "Busy performing current action."};
    // A case names the event from which the host calls back, the method it calls and the outcome
    // it must get. The login or logout around it has to finish as if the call had not been made,
    // whether it was refused or carried out.
    struct Case {
        const char* name;
        int event;
        /// The text of the event that makes the call; empty: each time.
        std::string_view text;
        int method;
        Outcome expected;
        /// The login asks for the roster and sends the first presence, and the logout the last.
        bool announced = false;
    };
    const Case cases[] = {
        {"a message from the connection's OK", CORVANE_XMPP_EVENT_CONNECTED, "OK", CORVANE_XMPP_METHOD_SEND_MESSAGE,
         busy},
        {"a message from the first trace", CORVANE_XMPP_EVENT_PACKET_TRACE, "Connecting to server.",
         CORVANE_XMPP_METHOD_SEND_MESSAGE, busy},
        {"a command from the connection's OK", CORVANE_XMPP_EVENT_CONNECTED, "OK", CORVANE_XMPP_METHOD_SEND_COMMAND,
         busy},
        {"a disconnect from the first trace", CORVANE_XMPP_EVENT_PACKET_TRACE, "Connecting to server.",
         CORVANE_XMPP_METHOD_DISCONNECT, busy},
        {"events from each TLS status", CORVANE_XMPP_EVENT_SSL_STATUS, "", CORVANE_XMPP_METHOD_DO_EVENTS, success},
        {"a connect from the logout's end", CORVANE_XMPP_EVENT_DISCONNECTED, "", CORVANE_XMPP_METHOD_CONNECT, busy},
        {"a message from the roster request", CORVANE_XMPP_EVENT_PACKET_TRACE, "Retrieving roster (buddy list).",
         CORVANE_XMPP_METHOD_SEND_MESSAGE, busy, true},
        {"a message from the last presence", CORVANE_XMPP_EVENT_PACKET_TRACE, "<presence type='unavailable'/>",
         CORVANE_XMPP_METHOD_SEND_MESSAGE, busy, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ScriptedPeer server([&](Wire& client) {
            // Each case goes through STARTTLS, so the login passes through the plain connection,
            // the TLS handshake and the new streams. That gives every listed event the chance to
            // occur, the TLS status among them.
            xmppGreet(client, "<stream:features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'/></stream:features>");
            client.expect("<starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
            client.send("<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
            client.acceptTls(identity.chainFile, identity.keyFile);
            xmppAcceptLogin(client, alice);
            if (test.announced) {
                // The request's id follows the bind's, with nothing sent between.
                EXPECT_EQ(client.readUntil("</iq>"),
                          "<iq type='get' id='00000002'><query xmlns='jabber:iq:roster'/></iq>");
                client.send("<iq type='result' id='00000002'><query xmlns='jabber:iq:roster'/></iq>");
                client.readUntil("</presence>");
            }
            xmppAcceptLogout(client);
        });
        XmppHost xmpp(server.port(), CORVANE_SSL_EXPLICIT);
        xmpp.call(CORVANE_XMPP_METHOD_CONFIG, "OpenSSLCAFile=" + pki.rootFile());
        xmpp.set(CORVANE_XMPP_PROP_TIMEOUT, 5);
        if (test.announced) {
            // These two settings make the login ask for the roster and announce a presence. The
            // cases that leave them out must show no presence in the trace, which is checked at
            // the end.
            xmpp.config("RetrieveRoster=1");
            xmpp.config("IgnorePresence=0");
        }
        std::vector<Outcome> calls;
        const auto intrude = [&](std::string_view text) {
            if (test.text.empty() || text == test.text)
                calls.push_back(
                    test.method == CORVANE_XMPP_METHOD_SEND_MESSAGE   ? xmpp.call(test.method, "bob@example.org")
                    : test.method == CORVANE_XMPP_METHOD_SEND_COMMAND ? xmpp.call(test.method, "<presence/>")
                    : test.method == CORVANE_XMPP_METHOD_CONNECT      ? xmpp.connect()
                                                                      : xmpp.call(test.method));
        };
        xmpp.on(test.event, [&](const HostEvent& event) {
            // This handler takes the place of the one that fills the host's lists, so it has to
            // record traces and connected events itself. Without that the comparison with exactly
            // two connected events below would fail.
            if (test.event == CORVANE_XMPP_EVENT_PACKET_TRACE)
                xmpp.trace.push_back(std::to_string(event.integer(0)) + " " + event.text(1));
            if (test.event == CORVANE_XMPP_EVENT_CONNECTED)
                xmpp.connected.push_back(event.outcome());
            // The TLS status event has its text in parameter 0, the others in parameter 1. The
            // disconnected case has an empty text to match, so there the value makes no
            // difference.
            intrude(event.text(test.event == CORVANE_XMPP_EVENT_SSL_STATUS ? 0 : 1));
        });
        const Outcome login = xmpp.connect();
        EXPECT_EQ(login, success);
        // The expectation above does not stop the test, so a failed login skips the checks that
        // need a session and lets the remaining cases run.
        if (login.code != 0)
            continue;
        EXPECT_EQ(xmpp.connected, (std::vector<Outcome>{{0, "OK"}, {0, "Login Complete."}}));
        EXPECT_EQ(xmpp.disconnect(), success);
        EXPECT_FALSE(xmpp.isConnected());
        // If the event never came, the loop below would have nothing to compare and would pass.
        // This assertion makes a case count only when its call was really made.
        ASSERT_FALSE(calls.empty());
        for (const Outcome& call : calls)
            EXPECT_EQ(call, test.expected);
        EXPECT_THAT(xmpp.trace, Not(Contains(HasSubstr("<message"))));
        // The command case tries to send a bare presence, so a refused command that went out
        // anyway would appear here. The announced cases send presences of their own and cannot be
        // checked this way.
        if (!test.announced) {
            EXPECT_THAT(xmpp.trace, Not(Contains(HasSubstr("<presence"))));
        }
        EXPECT_TRUE(xmpp.errors.empty());
    }
}

// The example program is run as a separate process against the scripted server, and its output is
// compared line by line. That output shows the order of a login: connect, open the streams, start
// TLS, open them again, authenticate, open them a third time, then bind.
TEST(Xmpp, TheExampleSendsAMessageOverStartTls) {
    const Pki pki;
    const Identity identity = pki.issue();
    ScriptedPeer server([&](Wire& client) {
        xmppGreet(client, "<stream:features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'/></stream:features>");
        client.expect("<starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
        client.send("<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
        client.acceptTls(identity.chainFile, identity.keyFile);
        xmppAcceptLogin(client, alice);
        client.expect("<message to='bob@example.org' from='alice@example.org/desk' type='chat' "
                      "id='XMPPMessage00000002'><body>See you at noon</body></message>");
        xmppAcceptLogout(client);
    });
    // The password reaches the example through the environment, which the child process inherits,
    // so it has to be set before the run. It is not among the arguments.
    setenv("XMPP_PASSWORD", "secret", 1);
    EXPECT_EQ(run({buildPath("examples/xmpp_send"), "localhost", std::to_string(server.port()), "alice",
                   "bob@example.org", "See you at noon", "ServerDomain=example.org", "OpenSSLCAFile=" + pki.rootFile(),
                   "RetrieveRoster=0", "IgnorePresence=1"}),
              "* Connecting to server.\nconnected: OK\n* Opening XML streams.\n* Parsing features.\n"
              "* Starting TLS negotiation.\n* TLS negotiation succeeded. Reopening XML streams.\n* Parsing features.\n"
              "* Authenticating using SASL/PLAIN.\n* SASL negotiation succeeded. Reopening XML streams.\n"
              "* Parsing features.\n* Binding resource.\n* Setting status.\n"
              "connected: Login Complete.\nmessage id XMPPMessage00000002\n");
    // Without arguments the example must stop before it connects to anything: it prints its usage
    // to the error stream and exits with status 2.
    Process usage({buildPath("examples/xmpp_send")});
    EXPECT_EQ(usage.wait(), 2);
    EXPECT_THAT(usage.errors(), HasSubstr("usage:"));
}

} // namespace
} // namespace corvane::test
