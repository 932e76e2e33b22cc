/*
 * Sets up the server's side of TLS and judges the certificates of clients. One context holds the
 * server's certificate, key, roots and ciphers, and the session of each connection is made from
 * it, so preparing has to succeed before a session can be had. Whether a client must show a
 * certificate is settled per session, and its certificate can be checked once the handshake is
 * done.
 */
#include "transport/tls/server_tls.h"

#include "foundation/text/ascii.h"
#include "transport/certificates/certificate.h"
#include "transport/certificates/credentials.h"
#include "transport/certificates/openssl_error.h"
#include "transport/tls/tls_context.h"

#include <openssl/err.h>

namespace corvane {
namespace {

Status noCertificate() {
    return fail(CORVANE_ERR_SERVER_CERTIFICATE, "A valid certificate is required before the server can be activated.");
}

Status applySettings(SSL_CTX* context, const ServerTls& settings) {
    // Empty settings are skipped. File and directory feed the same store of the context, so both
    // may be given.
    if (!settings.caFile.empty() && !SSL_CTX_load_verify_file(context, settings.caFile.c_str()))
        return openSslFailure("SSL unable to load verify file location.");
    if (!settings.caDir.empty() && !SSL_CTX_load_verify_dir(context, settings.caDir.c_str()))
        return openSslFailure("SSL unable to load verify dir location.");
    if (!settings.cipherList.empty() && !SSL_CTX_set_cipher_list(context, settings.cipherList.c_str()))
        return openSslFailure(badCipherList);
    return {};
}

Status present(SSL_CTX* context, const Credentials& credentials) {
    bool assigned = SSL_CTX_use_certificate(context, credentials.certificate.get());
    // After the first failure the remaining certificates are not tried, so one check covers them
    // all. The key comes last, as it is matched against the certificate assigned above.
    for (const CertificatePtr& further : credentials.chain)
        assigned = assigned && SSL_CTX_add1_chain_cert(context, further.get());
    if (!assigned)
        return openSslFailure("Could not assign certificate to OpenSSL context.", CORVANE_ERR_SERVER_CONTEXT);
    if (!SSL_CTX_use_PrivateKey(context, credentials.privateKey.get()) || !SSL_CTX_check_private_key(context))
        return openSslFailure("Could not assign certificate private key to OpenSSL context.",
                              CORVANE_ERR_SERVER_CONTEXT);
    return {};
}

} // namespace

Status ServerTls::prepare(const Credentials* credentials) {
    // Dropped before anything can fail, so that after a failed call no session is made with the
    // former certificate.
    context_.reset();
    if (!credentials || !credentials->privateKey)
        return noCertificate();

    ERR_clear_error();
    TlsContextPtr context = makeTlsContext(TLS_server_method());
    if (!context)
        return openSslFailure("Could not create OpenSSL context.", CORVANE_ERR_SERVER_CONTEXT);
    SSL_CTX_set_mode(context.get(), SSL_MODE_RELEASE_BUFFERS); // An idle connection then holds none.
    CORVANE_TRY(applySettings(context.get(), *this));
    CORVANE_TRY(present(context.get(), *credentials));
    // Stored only after every step has succeeded, so a half-configured context does not get here.
    context_ = std::move(context);
    return {};
}

Result<TlsSession> ServerTls::makeSession(bool allowsRenegotiation) const {
    if (!context_)
        return noCertificate();
    TlsSession session(*context_);
    session.allowsRenegotiation = allowsRenegotiation;
    // Set on the session, so a change of this setting counts from the next session on without a
    // new context. With these flags the handshake itself fails when the client sends no
    // certificate.
    if (requiresClientCertificate)
        SSL_set_verify(session.handle(), SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);

    // A session is resumed only under the name that it was made with, so one without a certificate cannot stand in.
    const std::string_view name = requiresClientCertificate ? "with certificate" : "anonymous";
    // OpenSSL accepts at most 32 bytes here; the two names have 16 and 9.
    SSL_set_session_id_context(session.handle(), unsignedBytes(name), static_cast<unsigned>(name.size()));
    return session;
}

// Asks the session rather than the settings, which may have changed since it was made.
bool demandsCertificate(const TlsSession& session) {
    return SSL_get_verify_mode(session.handle()) != SSL_VERIFY_NONE;
}

Result<PeerVerdict> checkClientCertificate(const TlsSession& session) {
    const X509* certificate = SSL_get0_peer_certificate(session.handle());
    // Must precede the look at the verification result, which is X509_V_OK also when the peer sent
    // no certificate.
    if (!certificate)
        return fail(CORVANE_ERR_TLS_HANDSHAKE);
    Result<std::string> encoded = encodeCertificate(*certificate);
    CORVANE_TRY(encoded);

    const long reason = SSL_get_verify_result(session.handle());
    // A failed verification is still a successful Result, with `accept` false and the number in
    // the text: reason 10 gives "OpenSSL could not verify client certificate (10)."
    return PeerVerdict{
        .certificate = std::move(*encoded),
        .subject = oneLineName(X509_get_subject_name(certificate)),
        .issuer = oneLineName(X509_get_issuer_name(certificate)),
        .status = reason == X509_V_OK
                      ? "OK"
                      : concat({"OpenSSL could not verify client certificate (", std::to_string(reason), ")."}),
        .accept = reason == X509_V_OK,
    };
}

} // namespace corvane
