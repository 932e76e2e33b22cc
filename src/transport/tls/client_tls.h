// The client's side of a handshake: what it offers, and what it makes of the server's certificate.
#pragma once

#include "transport/tls/peer_verdict.h"
#include "transport/tls/tls_session.h"
#include "transport/tls/tls_settings.h"

namespace corvane {

struct Credentials;

/// A session that is ready for its handshake with the server of that name or address. `credentials` may be null.
Result<TlsSession> makeClientSession(const TlsSettings& settings, const Credentials* credentials,
                                     const std::string& serverName);

/// Makes `next` offer to resume the session of `established`.
void offerResumption(TlsSession& next, const TlsSession& established);

/// Judges the chain and the name after a completed handshake. The certificate is given as PEM with its base64 on one
/// line; the rest of the chain follows when the settings ask for it.
PeerVerdict checkServerCertificate(const TlsSession& session, const TlsSettings& settings,
                                   const std::string& serverName);

} // namespace corvane
