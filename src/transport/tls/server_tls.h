// The server's side of a handshake: what it presents, and what it makes of a client's certificate.
#pragma once

#include "transport/tls/peer_verdict.h"
#include "transport/tls/tls_session.h"

namespace corvane {

struct Credentials;

class ServerTls {
public:
    // The next prepare() reads these.
    std::string caFile;
    std::string caDir;
    std::string cipherList;
    /// The next session reads this.
    bool requiresClientCertificate = false;

    /// Builds the context of all later sessions. `credentials` may be null, which fails.
    Status prepare(const Credentials* credentials);
    /// A session that is ready for its handshake. Fails unless the last prepare() succeeded.
    Result<TlsSession> makeSession(bool allowsRenegotiation) const;

private:
    std::shared_ptr<ssl_ctx_st> context_;
};

/// Whether the session was made to demand a certificate.
bool demandsCertificate(const TlsSession& session);
/// Judges the certificate after a completed handshake, and gives it as one line of base64. Fails when there is none or
/// it cannot be encoded.
Result<PeerVerdict> checkClientCertificate(const TlsSession& session);

} // namespace corvane
