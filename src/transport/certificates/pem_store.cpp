/*
 * Reads the private key and the certificates from one text in two passes. Each pass has its own
 * reader from the start of the text, so the key may stand before, between or after the
 * certificates.
 */
#include "transport/certificates/pem_store.h"

#include "transport/certificates/certificate.h"
#include "transport/certificates/memory_bio.h"
#include "transport/certificates/openssl_error.h"

#include <openssl/err.h>
#include <openssl/pem.h>

namespace corvane {
namespace {

Result<KeyPtr> readPrivateKey(std::string_view text, std::string_view password) {
    KeyPtr key(PEM_read_bio_PrivateKey(readerOf(text).get(), nullptr, supplyPassword, &password));
    if (!key)
        return openSslFailure("Unable to read the private key from the store.");
    return key;
}

} // namespace

Result<Credentials> readPemStore(std::string_view text, std::string_view password) {
    // Errors left by earlier work would otherwise end up in the failure text.
    ERR_clear_error();
    Result<KeyPtr> key = readPrivateKey(text, password);
    CORVANE_TRY(key);

    Credentials credentials{.privateKey = std::move(*key)};
    const BioPtr reader = readerOf(text);
    credentials.certificate = readPemCertificate(*reader);
    if (!credentials.certificate)
        return openSslFailure("Unable to read the certificate from the store.");
    // The first null ends the chain without being treated as a failure.
    while (CertificatePtr other = readPemCertificate(*reader))
        credentials.chain.push_back(std::move(other));
    ERR_clear_error();
    return credentials;
}

} // namespace corvane
