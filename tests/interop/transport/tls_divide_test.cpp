// Clients that meet a server on the other side of the TLS divide: TLS from the start where the server speaks clear
// text, and clear text where it speaks TLS at once. Either fails as soon as the server's first bytes show it, whatever
// the timeout.
#include "support/hosts/http.h"
#include "support/hosts/pop.h"
#include "support/peers/nginx.h"
#include "support/pki.h"

#include <gmock/gmock.h>
#include <gnutls/gnutls.h>

namespace corvane::test {
namespace {

const std::string clearTextAnswer = "The server answered in clear text where a TLS handshake was due: ";
const Outcome tlsAnswer{CORVANE_ERR_TLS_HANDSHAKE,
                        "The server speaks TLS at once: a TLS record came where a clear-text answer was due."};

std::string urlOf(int port, std::string_view scheme) {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + "/";
}

/// A TLS server of a second implementation, which answers what is no handshake with the alert that TLS prescribes.
void refuseWithAlert(Wire& client, const Identity& identity) {
    gnutls_certificate_credentials_t credentials = nullptr;
    gnutls_certificate_allocate_credentials(&credentials);
    gnutls_certificate_set_x509_key_file(credentials, identity.chainFile.c_str(), identity.keyFile.c_str(),
                                         GNUTLS_X509_FMT_PEM);
    gnutls_session_t session = nullptr;
    gnutls_init(&session, GNUTLS_SERVER);
    gnutls_set_default_priority(session);
    gnutls_credentials_set(session, GNUTLS_CRD_CERTIFICATE, credentials);
    gnutls_transport_set_int(session, client.descriptor());
    const int result = gnutls_handshake(session);
    EXPECT_LT(result, 0);
    EXPECT_EQ(gnutls_alert_send_appropriate(session, result), 0);
    gnutls_deinit(session);
    gnutls_certificate_free_credentials(credentials);
    listenSilently(client);
}

TEST(TlsDivide, TlsFromTheStartFailsAtOnceAtAClearTextAnswer) {
    ScriptedPeer mailServer([](Wire& client) {
        client.send("+OK POP3 server ready <1.2@host>\r\n");
        listenSilently(client);
    });
    PopHost pop(mailServer.port(), CORVANE_SSL_IMPLICIT);
    std::vector<Outcome> errors;
    pop.on(CORVANE_POP_EVENT_ERROR, [&](const HostEvent& event) { errors.push_back(event.outcome()); });
    const Outcome expected{CORVANE_ERR_TLS_HANDSHAKE, clearTextAnswer + "\"+OK POP3 server ready <1.2@host>\"."};
    EXPECT_EQ(pop.connect(), expected);
    EXPECT_THAT(errors, testing::Contains(expected));

    // A short answer, too short for OpenSSL to take for a record, and bytes that are no text.
    ScriptedPeer shortAnswer([](Wire& client) {
        client.send(std::string("+\x01\xff\r", 4));
        listenSilently(client);
    });
    pop.set(CORVANE_POP_PROP_REMOTE_PORT, shortAnswer.port());
    EXPECT_EQ(pop.connect(), (Outcome{CORVANE_ERR_TLS_HANDSHAKE, clearTextAnswer + "\"+??\"."}));

    // nginx in clear text takes the ClientHello for a broken request, and says so.
    const Nginx nginx("location / { return 200 'hello'; }");
    HttpsHost https;
    EXPECT_EQ(https.get(urlOf(nginx.port(), "https")),
              (Outcome{CORVANE_ERR_TLS_HANDSHAKE, clearTextAnswer + "\"HTTP/1.1 400 Bad Request\"."}));
}

TEST(TlsDivide, ClearTextFailsAtOnceAtATlsRecord) {
    const Pki pki;
    const Identity identity = pki.issue();
    ScriptedPeer webServer([&](Wire& client) { refuseWithAlert(client, identity); });
    HttpsHost https;
    EXPECT_EQ(https.get(urlOf(webServer.port(), "http")), tlsAnswer);

    // A server that waits for a ClientHello until it gives up with an alert.
    const ScriptedPeer::Script giveUp = [](Wire& client) {
        client.send(std::string("\x15\x03\x03\x00\x02\x02\x46", 7));
        listenSilently(client);
    };
    ScriptedPeer mailServer({giveUp, giveUp});
    for (const int startMode : {CORVANE_SSL_NONE, CORVANE_SSL_EXPLICIT}) {
        PopHost pop(mailServer.port(), startMode);
        EXPECT_EQ(pop.connect(), tlsAnswer);
    }
}

} // namespace
} // namespace corvane::test
