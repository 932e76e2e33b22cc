// The TCP client against a second TLS implementation. It runs as a library, since gnutls-serv cannot keep to loopback.
#include "support/hosts/tcp_client.h"
#include "support/peers/scripted_peer.h"
#include "support/pki.h"

#include <gnutls/gnutls.h>

#include <array>

namespace corvane::test {
namespace {

using testing::Contains;
using testing::ElementsAre;

// Plays the server with GnuTLS on a scripted peer's connection, to see how the TCP client takes a
// change of keys in mid-connection. The constructor completes the handshake, so a test can
// renegotiate, update keys or send as soon as it returns. Data has to keep flowing after a
// renegotiation under TLS 1.2 or a key update under TLS 1.3, and the client has to hang up where
// its host forbids renegotiation.
class GnuTlsSession {
public:
    GnuTlsSession(const Wire& wire, const Identity& identity, const std::string& version) {
        gnutls_certificate_allocate_credentials(&credentials_);
        gnutls_certificate_set_x509_key_file(credentials_, identity.chainFile.c_str(), identity.keyFile.c_str(),
                                             GNUTLS_X509_FMT_PEM);
        gnutls_init(&session_, GNUTLS_SERVER);
        // Drops the protocol versions and puts one back, as in NORMAL:-VERS-ALL:+VERS-TLS1.2, so
        // the two sides cannot settle on another.
        gnutls_priority_set_direct(session_, ("NORMAL:-VERS-ALL:+VERS-" + version).c_str(), nullptr);
        gnutls_credentials_set(session_, GNUTLS_CRD_CERTIFICATE, credentials_);
        gnutls_transport_set_int(session_, wire.descriptor());
        EXPECT_EQ(gnutls_handshake(session_), 0);
    }
    ~GnuTlsSession() {
        // The session still points to the credentials, so it has to go first.
        gnutls_deinit(session_);
        gnutls_certificate_free_credentials(credentials_);
    }

    // The first call asks the client for a new handshake and the second carries it out, which
    // fails if the client hangs up instead.
    bool renegotiate() { return gnutls_rehandshake(session_) == 0 && gnutls_handshake(session_) == 0; }
    // GNUTLS_KU_PEER asks the client to change its sending key too, so both directions get new
    // keys.
    void updateKeys() { EXPECT_EQ(gnutls_session_key_update(session_, GNUTLS_KU_PEER), 0); }
    void send(std::string_view bytes) { gnutls_record_send(session_, bytes.data(), bytes.size()); }

    /// True when the client ended with close_notify.
    bool echo() {
        std::array<char, 16384> block;
        for (;;) {
            const ssize_t count = gnutls_record_recv(session_, block.data(), block.size());
            if (count > 0)
                send({block.data(), static_cast<std::size_t>(count)});
            else if (count != GNUTLS_E_AGAIN)
                return count == 0;
        }
    }

private:
    gnutls_certificate_credentials_t credentials_ = nullptr;
    gnutls_session_t session_ = nullptr;
};

TEST(GnuTls, EchoesAfterARenegotiationOrANewKey) {
    const Pki pki;
    const Identity identity = pki.issue({.keyType = KeyType::Rsa});
    for (const std::string version : {"TLS1.2", "TLS1.3"}) {
        ScriptedPeer server([&](Wire& wire) {
            GnuTlsSession session(wire, identity, version);
            if (version == "TLS1.2")
                EXPECT_TRUE(session.renegotiate());
            else
                session.updateKeys();
            session.send("ready\r\n");
            EXPECT_TRUE(session.echo());
        });
        TcpClient client;
        client.useTls(pki.rootFile());
        client.config("SSLEnableRenegotiation=" + std::to_string(version == "TLS1.2"));
        ASSERT_EQ(client.connect(server.port()), success);
        EXPECT_EQ(client.getLine(), "ready");
        // A TLS record holds at most 16384 bytes, so this line takes at least four each way under
        // the new keys.
        const std::string line(50'000, 'x');
        client.sendLine(line);
        EXPECT_TRUE(client.getLine() == line);
        client.disconnect();
    }
}

TEST(GnuTls, IsCutOffForARenegotiationThatTheHostForbids) {
    const Pki pki;
    const Identity identity = pki.issue();
    ScriptedPeer server([&](Wire& wire) {
        GnuTlsSession session(wire, identity, "TLS1.2");
        // Failure is the expected result, so it is not checked here; a client that went along
        // would read "ready" below.
        if (session.renegotiate())
            session.send("ready\r\n");
    });
    TcpClient client;
    client.useTls(pki.rootFile());
    client.config("SSLEnableRenegotiation=false");
    ASSERT_EQ(client.connect(server.port()), success);
    EXPECT_EQ(client.getLine(), "<Disconnected.>");
    EXPECT_THAT(client.steps, Contains("Unexpected SSL renegotiation."));
    EXPECT_THAT(client.disconnects, ElementsAre(Outcome{282, "Unexpected SSL renegotiation."}));
}

} // namespace
} // namespace corvane::test
