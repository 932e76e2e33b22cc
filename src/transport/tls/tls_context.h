// OpenSSL contexts for both roles.
#pragma once

#include "transport/certificates/openssl_types.h"

#include <openssl/ssl.h>

namespace corvane {

using TlsContextPtr = OpenSslPtr<SSL_CTX, SSL_CTX_free>;

inline constexpr std::string_view badCipherList = "SSL unable to load the cipher list.";

/// A context for TLS 1.2 and 1.3, or null. It verifies a peer's chain against its own roots and then the system's, and
/// lets the handshake go on either way: SSL_get_verify_result() has the answer.
TlsContextPtr makeTlsContext(const SSL_METHOD* method);

/// The one context of all client connections in the process. Their settings go on their sessions.
SSL_CTX& sharedClientContext();

} // namespace corvane
