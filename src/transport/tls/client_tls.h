// The client's side of a handshake: what it offers, and what it makes of the server's certificate.
#pragma once

#include "transport/tls/tls_session.h"
#include "transport/tls/tls_settings.h"

namespace corvane {

struct Credentials;

/// A session that is ready for its handshake with the server of that name or address. `credentials` may be null.
Result<TlsSession> makeClientSession(const TlsSettings& settings, const Credentials* credentials,
                                     const std::string& serverName);

/// Makes `next` offer to resume the session of `established`.
void offerResumption(TlsSession& next, const TlsSession& established);

/// The parameters of the SslServerAuthentication event.
struct ServerVerdict {
    /// PEM with its base64 on one line; the rest of the chain follows when the settings ask for it.
    std::string certificate;
    std::string subject;
    std::string issuer;
    std::string status;
    bool accept = false;
};

/// Judges the chain and the name after a completed handshake.
ServerVerdict checkServerCertificate(const TlsSession& session, const TlsSettings& settings,
                                     const std::string& serverName);

} // namespace corvane
