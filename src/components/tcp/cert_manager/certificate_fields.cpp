/*
 * Turns an X509 certificate, and a private key if it belongs to it, into the texts of
 * CertificateFields. The fields are filled in a local object, and a date or key that cannot be
 * converted ends the work, so a caller gets a full set or a failure. OpenSSL's printed and PEM
 * forms are collected through writtenBy. The serial number has two forms: serialNumberHex gives
 * the plain one, also used in listings, and the field shows a lower-case one without a leading
 * zero.
 */
#include "components/tcp/cert_manager/certificate_fields.h"

#include "foundation/digests/digest.h"
#include "foundation/escapes/hex.h"
#include "foundation/text/ascii.h"
#include "transport/certificates/certificate.h"
#include "transport/certificates/keys/ssh_keys.h"
#include "transport/certificates/memory_bio.h"
#include "transport/certificates/openssl_error.h"

#include <openssl/err.h>
#include <openssl/pem.h>

namespace corvane {
namespace {

// OPENSSL_free is a macro, so it cannot be a template argument itself.
void freeText(char* text) {
    OPENSSL_free(text);
}

std::string serialNumberText(const X509& certificate) {
    std::string text = toLower(serialNumberHex(certificate));
    const std::size_t firstDigit = text.starts_with('-') ? 1 : 0;
    // Digits come in pairs, so there is at most one zero to remove: "0a" becomes "a" and "-0a"
    // becomes "-a". Zero itself is the single digit "0" and has to stay.
    if (text != "0" && text[firstDigit] == '0')
        text.erase(firstDigit, 1);
    return text;
}

/// Turns OpenSSL's form into " 2-Jan-2006 15:04:05".
Result<std::string> dateText(const ASN1_TIME* time, corvane_error unusual) {
    // Serves both as the expected length, 24 characters, and as a map of offsets: "DD" is found at
    // 4 and "YYYY" at 16.
    constexpr std::string_view layout = "MMM DD hh:mm:ss YYYY GMT";
    const auto printed = writtenBy([&](BIO* out) { return ASN1_TIME_print(out, time); });
    // A time with fractional seconds prints longer than the layout, which would shift the year, so
    // it is refused with the caller's code.
    if (!printed || printed->size() != layout.size())
        return fail(unusual);
    const auto field = [&](std::string_view name) { return printed->substr(layout.find(name), name.size()); };
    return concat({field("DD"), "-", field("MMM"), "-", field("YYYY"), " ", field("hh:mm:ss")});
}

std::string extensionNamesOf(const X509& certificate) {
    std::string names;
    for (int at = 0; at < X509_get_ext_count(&certificate); ++at) {
        const ASN1_OBJECT* const type = X509_EXTENSION_get_object(X509_get_ext(&certificate, at));
        // Short names joined by commas, as in "keyUsage,basicConstraints". A type that OpenSSL
        // does not know appears as "UNDEF".
        append(names, {at == 0 ? "" : ",", OBJ_nid2sn(OBJ_obj2nid(type))});
    }
    return names;
}

// Gives an empty text for other kinds, such as elliptic curve keys.
std::string_view algorithmOf(const EVP_PKEY& key) {
    for (const char* algorithm : {"RSA", "DSA", "DH"})
        if (EVP_PKEY_is_a(&key, algorithm))
            return algorithm;
    return {};
}

/// A SubjectPublicKeyInfo, though its label names an algorithm.
std::optional<std::string> publicKeyText(const EVP_PKEY& key) {
    // The key is encoded first and wrapped by the general PEM writer, because OpenSSL's own public
    // key writer fixes the label.
    const auto der = writtenBy([&](BIO* out) { return i2d_PUBKEY_bio(out, &key); });
    if (!der)
        return std::nullopt;
    const char* const label = algorithmOf(key) == "DSA" ? "DSA PUBLIC KEY" : "RSA PUBLIC KEY";
    return writtenBy(
        [&](BIO* out) { return PEM_write_bio(out, label, "", unsignedBytes(*der), static_cast<long>(der->size())); });
}

/// The traditional form of the key's algorithm, or PKCS#8 where there is none.
std::optional<std::string> privateKeyText(const EVP_PKEY& key) {
    // The first writer that succeeds decides. An Ed25519 key has no traditional form and so gets
    // the PKCS#8 one.
    for (const auto write : {PEM_write_bio_PrivateKey_traditional, PEM_write_bio_PrivateKey})
        if (auto text = writtenBy([&](BIO* out) { return write(out, &key, nullptr, nullptr, 0, nullptr, nullptr); }))
            return text;
    return std::nullopt;
}

Status addValidity(CertificateFields& fields, const X509& certificate) {
    const Result<std::string> start = dateText(X509_get0_notBefore(&certificate), CORVANE_ERR_CERT_EFFECTIVE_DATE);
    CORVANE_TRY(start);
    const Result<std::string> end = dateText(X509_get0_notAfter(&certificate), CORVANE_ERR_CERT_EXPIRATION_DATE);
    CORVANE_TRY(end);
    fields.effectiveDate = *start;
    fields.expirationDate = *end;
    return {};
}

Status addKeys(CertificateFields& fields, const EVP_PKEY* publicKey, const EVP_PKEY* privateKey) {
    // OpenSSL gives null when it cannot decode the certificate's public key.
    if (!publicKey)
        return openSslFailure("", CORVANE_ERR_CERT_IO);
    // Keys of different types give a negative result, so only 1 counts as a match.
    const bool isPair = privateKey && EVP_PKEY_eq(publicKey, privateKey) == 1;
    const auto publicText = publicKeyText(*publicKey);
    // Without a match this is a present but empty text, so the check below fails only when a
    // matching key could not be written.
    const auto privateText = isPair ? privateKeyText(*privateKey) : "";
    if (!publicText || !privateText)
        return openSslFailure("", CORVANE_ERR_CERT_IO);

    fields.keyAlgorithm = algorithmOf(*publicKey);
    fields.keyBits = EVP_PKEY_get_bits(publicKey);
    fields.publicKey = *publicText;
    fields.privateKey = *privateText;
    fields.sshFingerprint = sshKeyFingerprint(*publicKey);
    return {};
}

} // namespace

Result<CertificateFields> CertificateFields::of(const X509& certificate, const EVP_PKEY* privateKey) {
    ERR_clear_error();
    const Result<std::string> der = certificateDer(certificate);
    CORVANE_TRY(der);

    CertificateFields fields;
    // The version is the encoded number, which starts at 0: an X.509 v3 certificate shows "2".
    fields.version = std::to_string(X509_get_version(&certificate));
    fields.serialNumber = serialNumberText(certificate);
    fields.subject = nameText(X509_get_subject_name(&certificate));
    fields.issuer = nameText(X509_get_issuer_name(&certificate));
    fields.signatureAlgorithm = OBJ_nid2sn(X509_get_signature_nid(&certificate));
    fields.extensionNames = extensionNamesOf(certificate);
    // Both fingerprints are taken over the whole DER form, signature included.
    fields.md5Fingerprint = md5HexOf(*der);
    fields.sha1Fingerprint = encodeHex(Sha1::of(*der));
    CORVANE_TRY(addValidity(fields, certificate));
    CORVANE_TRY(addKeys(fields, X509_get0_pubkey(&certificate), privateKey));
    // A success can leave errors behind, for instance from the first writer in privateKeyText.
    ERR_clear_error();
    return fields;
}

// 10 gives "0A", 255 gives "FF", and a negative number starts with "-".
std::string serialNumberHex(const X509& certificate) {
    const BigNumberPtr number(allocated(ASN1_INTEGER_to_BN(X509_get0_serialNumber(&certificate), nullptr)));
    const OpenSslPtr<char, freeText> text(allocated(BN_bn2hex(number.get())));
    return text.get();
}

} // namespace corvane
