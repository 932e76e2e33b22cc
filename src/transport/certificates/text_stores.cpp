/*
 * Turns three kinds of key text into Credentials: a private key with optional certificates, a
 * public key, and an SSH2 public key. Text markers choose the decoder, and a key without a
 * certificate goes through placeholderFor(). Only readPemStore() fills in privateKey; the two
 * public key readers leave it null.
 */
#include "transport/certificates/text_stores.h"

#include "foundation/text/ascii.h"
#include "transport/certificates/certificate.h"
#include "transport/certificates/certificate_builder.h"
#include "transport/certificates/keys/key_text.h"
#include "transport/certificates/keys/ssh_keys.h"
#include "transport/certificates/memory_bio.h"
#include "transport/certificates/openssl_error.h"

#include <openssl/err.h>
#include <openssl/pem.h>

namespace corvane {
namespace {

// Each has a blank or a dash, so none can occur in base64.
constexpr std::string_view sshPrivateKeyMarker = "SSH2 ENCRYPTED PRIVATE KEY";
constexpr std::string_view sshPublicKeyMarker = "SSH2 PUBLIC KEY";
constexpr std::string_view publicKeyMarker = "PUBLIC KEY";
// The closing dashes make this match "BEGIN CERTIFICATE-----" but not "BEGIN CERTIFICATE
// REQUEST-----".
constexpr std::string_view certificateMarker = "CERTIFICATE-----";

// SSH2 keys are unwrapped to a blob first, and the password goes to both steps. Everything else is
// left to OpenSSL's PEM reader.
Result<KeyPtr> readStorePrivateKey(std::string_view text, std::string_view password) {
    if (contains(text, sshPrivateKeyMarker)) {
        const Result<std::string> blob = decodePemKey(text, sshPrivateKeyMarker, password);
        CORVANE_TRY(blob);
        return loadPrivateKey(*blob, password);
    }
    KeyPtr key(PEM_read_bio_PrivateKey(readerOf(text).get(), nullptr, supplyPassword, &password));
    if (!key)
        return openSslFailure("Unable to read the private key from the store.");
    return key;
}

// The first certificate found becomes the key's own and the rest form the chain in text order.
// Finding none is a failure, but a null after the first just ends the chain.
Result<Credentials> readCertificates(std::string_view text) {
    const BioPtr reader = readerOf(text);
    Credentials credentials{.certificate = readPemCertificate(*reader)};
    if (!credentials.certificate)
        return openSslFailure("Unable to read the certificate from the store.");
    while (CertificatePtr other = readPemCertificate(*reader))
        credentials.chain.push_back(std::move(other));
    ERR_clear_error();
    return credentials;
}

// Borrows the key and leaves privateKey null, so a caller that owns a private key must add it
// afterwards.
Result<Credentials> placeholderFor(EVP_PKEY& key) {
    Result<CertificatePtr> certificate = createKeyCertificate(key);
    CORVANE_TRY(certificate);
    return Credentials{.certificate = std::move(*certificate)};
}

} // namespace

Result<Credentials> readPemStore(std::string_view text, std::string_view password) {
    ERR_clear_error();
    Result<KeyPtr> key = readStorePrivateKey(text, password);
    CORVANE_TRY(key);
    // The marker alone decides, so a text that has it but no readable certificate fails instead of
    // getting a placeholder.
    Result<Credentials> credentials =
        contains(text, certificateMarker) ? readCertificates(text) : placeholderFor(**key);
    CORVANE_TRY(credentials);
    // Moved only now, because placeholderFor() works on the key through a reference.
    credentials->privateKey = std::move(*key);
    return credentials;
}

Result<Credentials> readPublicKeyStore(std::string_view text) {
    const Result<std::string> der = decodePemKey(text, publicKeyMarker);
    CORVANE_TRY(der);
    // Cleared after the text is decoded, so that a failure tells only of the DER parse.
    ERR_clear_error();
    const KeyPtr key = fromDer<KeyPtr>(d2i_PUBKEY, *der);
    if (!key)
        return openSslFailure("Unable to read the public key from the store.");
    return placeholderFor(*key);
}

// The decoded bytes are an SSH2 blob and not DER, hence loadPublicKey() in place of d2i_PUBKEY.
Result<Credentials> readSshPublicKeyStore(std::string_view text) {
    const Result<std::string> blob = decodePemKey(text, sshPublicKeyMarker);
    CORVANE_TRY(blob);
    const Result<KeyPtr> key = loadPublicKey(*blob);
    CORVANE_TRY(key);
    return placeholderFor(**key);
}

} // namespace corvane
