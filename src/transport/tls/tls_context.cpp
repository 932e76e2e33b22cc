#include "transport/tls/tls_context.h"

#include "platform/trust_roots.h"

namespace corvane {
namespace {

/// Room for several records, so that a fast download needs few system calls. With much more, malloc would grow and
/// shrink the heap for every connection.
constexpr std::size_t clientReadAhead = 48 * 1024;

bool lacksTrustedRoot(int reason) {
    switch (reason) {
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
        return true;
    default:
        return false;
    }
}

int verifyChain(X509_STORE_CTX* attempt, void* /*argument*/) noexcept {
    if (X509_verify_cert(attempt) <= 0) {
        const int reason = X509_STORE_CTX_get_error(attempt);
        if (lacksTrustedRoot(reason))
            X509_STORE_CTX_set_error(attempt, verifyWithSystemRoots(*attempt));
        else if (reason == X509_V_OK)
            X509_STORE_CTX_set_error(attempt, X509_V_ERR_UNSPECIFIED);
    }
    return 1;
}

TlsContextPtr makeClientContext() {
    TlsContextPtr context = allocated(makeTlsContext(TLS_client_method()));
    SSL_CTX_set_default_read_buffer_len(context.get(), clientReadAhead);
    return context;
}

} // namespace

TlsContextPtr makeTlsContext(const SSL_METHOD* method) {
    TlsContextPtr context(SSL_CTX_new(method));
    if (!context)
        return context;
    SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION);
    SSL_CTX_set_options(context.get(), SSL_OP_ALL | SSL_OP_IGNORE_UNEXPECTED_EOF);
    SSL_CTX_set_mode(context.get(), SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    SSL_CTX_set_read_ahead(context.get(), 1);
    SSL_CTX_set_cert_verify_callback(context.get(), &verifyChain, nullptr);
    return context;
}

SSL_CTX& sharedClientContext() {
    // Never freed: another thread may still be connecting while the process exits.
    static SSL_CTX* const context = makeClientContext().release();
    return *context;
}

} // namespace corvane
