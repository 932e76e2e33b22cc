/*
 * Prepares a client's TLS session and judges the certificate that the server then shows. Sessions
 * start from one shared context, and the settings of a connection go onto its own SSL handle, so
 * they do not reach other connections. Resumption has to be offered between making the session and
 * its handshake; the certificate check needs the handshake done. A setup step that fails ends the
 * setup with an error, while a refused certificate comes back as a verdict with its reason.
 */
#include "transport/tls/client_tls.h"

#include "foundation/text/ascii.h"
#include "platform/socket_address.h"
#include "transport/certificates/certificate.h"
#include "transport/certificates/credentials.h"
#include "transport/certificates/openssl_error.h"
#include "transport/tls/tls_context.h"

#include <openssl/err.h>
#include <openssl/x509v3.h>

namespace corvane {
namespace {

// The values of SSLEnabledProtocols that mean something; any other stands for the default.
constexpr int onlySsl2 = 0x0C;
constexpr int onlySsl3 = 0x30;
constexpr int onlyTls10 = 0xC0;

// False refuses the session, which happens for the two SSL-only values. For 0xC0 the lowest and
// the highest version are both TLS 1.0; any other value leaves the range that the shared context
// set.
bool chooseProtocols(SSL* ssl, int enabledProtocols) {
    if (enabledProtocols == onlyTls10) {
        SSL_set_security_level(ssl, 0); // Every higher level forbids the signatures of TLS 1.0.
        return SSL_set_min_proto_version(ssl, TLS1_VERSION) && SSL_set_max_proto_version(ssl, TLS1_VERSION);
    }
    return enabledProtocols != onlySsl2 && enabledProtocols != onlySsl3;
}

// The certificate goes first, because OpenSSL attaches the key and the chain to the current one.
// It takes its own references, so `credentials` keeps what it owns.
bool present(SSL* ssl, const Credentials& credentials) {
    if (!credentials.privateKey || !SSL_use_certificate(ssl, credentials.certificate.get()) ||
        !SSL_use_PrivateKey(ssl, credentials.privateKey.get()) || !SSL_check_private_key(ssl))
        return false;
    for (const CertificatePtr& further : credentials.chain)
        if (!SSL_add1_chain_cert(ssl, further.get()))
            return false;
    return true;
}

void appendCertificate(std::string& text, const X509& certificate) {
    const Result<std::string> body = encodeCertificate(certificate);
    // OpenSSL keeps the encoding of a certificate that it has parsed, so only memory can fail here.
    allocated(body.ok());
    append(text, {"-----BEGIN CERTIFICATE-----\n", *body, "\n-----END CERTIFICATE-----"});
}

void appendRestOfChain(std::string& text, const SSL* ssl) {
    const STACK_OF(X509)* chain = SSL_get_peer_cert_chain(ssl);
    // On the client's side entry 0 is the server's own certificate, which the caller has already
    // appended. A null chain counts as -1, so the loop does not run.
    for (int i = 1; i < sk_X509_num(chain); ++i) {
        text += "\r\n\r\n";
        appendCertificate(text, *sk_X509_value(chain, i));
    }
}

// Compares whole certificates, not just names or keys. A setting that cannot be decoded pins
// nothing and raises no error.
bool isPinned(const X509& certificate, const TlsSettings& settings) {
    if (settings.acceptedServerCert.empty())
        return false;
    const Result<CertificatePtr> pinned = decodeCertificate(settings.acceptedServerCert);
    return pinned.ok() && X509_cmp(pinned->get(), &certificate) == 0;
}

// The checks return 1 for a match, 0 for none and a negative number for an error, hence the
// comparison with 1: an error must not pass as a match.
bool bearsName(X509& certificate, const std::string& name) {
    if (!SocketAddress::parse(name))
        return X509_check_host(&certificate, name.data(), name.size(), 0, nullptr) == 1;
    // Once the extension is there, it alone decides: an address that stands only in the common
    // name is then refused.
    if (X509_get_ext_by_NID(&certificate, NID_subject_alt_name, -1) >= 0)
        return X509_check_ip_asc(&certificate, name.c_str(), 0) == 1;
    // Without alternative names, an address can only stand in the common name.
    return X509_check_host(&certificate, name.data(), name.size(), X509_CHECK_FLAG_NO_WILDCARDS, nullptr) == 1;
}

} // namespace

Result<TlsSession> makeClientSession(const TlsSettings& settings, const Credentials* credentials,
                                     const std::string& serverName) {
    TlsSession session(sharedClientContext());
    session.allowsRenegotiation = settings.enableRenegotiation;
    SSL* ssl = session.handle();

    // The queue belongs to the thread, so errors left by earlier work could pass for the cause of
    // a failure below.
    ERR_clear_error();
    if (!chooseProtocols(ssl, settings.enabledProtocols))
        return openSslFailure("Cannot enable SSL");
    // This list governs TLS 1.2 and older; the suites of TLS 1.3 are not touched by it.
    if (!settings.cipherList().empty() && !SSL_set_cipher_list(ssl, settings.cipherList().c_str()))
        return openSslFailure(badCipherList);
    if (credentials && !present(ssl, *credentials))
        return openSslFailure("SSL unable to use the client certificate.");

    const bool isName = !serverName.empty() && !SocketAddress::parse(serverName); // RFC 6066 section 3
    // Own roots replace the shared context's store for this session. The call takes its own
    // reference to them.
    if ((isName && !SSL_set_tlsext_host_name(ssl, serverName.c_str())) ||
        (settings.ownRoots() && !SSL_set1_verify_cert_store(ssl, settings.ownRoots())))
        return openSslFailure("SSL unable to connect");
    return session;
}

void offerResumption(TlsSession& next, const TlsSession& established) {
    // A copy, because OpenSSL marks a TLS 1.3 session as used up when it resumes it.
    if (const SSL_SESSION* current = SSL_get_session(established.handle())) {
        // SSL_set_session takes a reference too, so the copy may go at the end of this block.
        // Without an established session, `next` just makes a full handshake.
        const OpenSslPtr<SSL_SESSION, SSL_SESSION_free> copy(allocated(SSL_SESSION_dup(current)));
        SSL_set_session(next.handle(), copy.get());
    }
}

PeerVerdict checkServerCertificate(const TlsSession& session, const TlsSettings& settings,
                                   const std::string& serverName) {
    X509* certificate = SSL_get0_peer_certificate(session.handle());
    if (!certificate)
        return {.status = "Server presented no certificate."};

    // Filled in before any judgement, so that a refusal also shows which certificate it concerns.
    PeerVerdict verdict{.subject = oneLineName(X509_get_subject_name(certificate)),
                        .issuer = oneLineName(X509_get_issuer_name(certificate))};
    appendCertificate(verdict.certificate, *certificate);
    if (settings.includeCertChain)
        appendRestOfChain(verdict.certificate, session.handle());

    const long chainResult = SSL_get_verify_result(session.handle());
    // A pin excuses a failed chain, not a wrong name: a pinned self-signed certificate still goes
    // on to the name check below. Without a pin, `accept` keeps its default of false.
    if (chainResult != X509_V_OK && !isPinned(*certificate, settings)) {
        verdict.status = X509_verify_cert_error_string(chainResult);
        return verdict;
    }
    verdict.accept = !settings.checksName() || bearsName(*certificate, serverName);
    verdict.status = verdict.accept ? "OK" : "Server name does not match server certificate";
    return verdict;
}

} // namespace corvane
