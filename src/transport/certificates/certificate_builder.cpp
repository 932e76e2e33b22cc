/*
 * Builds X.509 certificates in steps: a name from attribute pairs, a draft with the names, key and
 * validity, and then a signature. createKeyCertificate goes through all of them to wrap a bare key
 * in a certificate. A signature covers the extensions, so whoever starts from draftCertificate has
 * to add these before signing.
 */
#include "transport/certificates/certificate_builder.h"

#include "foundation/text/ascii.h"
#include "foundation/text/utf8.h"
#include "transport/certificates/openssl_error.h"

#include <openssl/ec.h>
#include <openssl/err.h>

namespace corvane {
namespace {

// The key is tried as written first, because upper case would spoil mixed names such as
// "emailAddress". The second try lets "cn" find "CN".
int attributeNid(std::string_view key) {
    const int nid = OBJ_txt2nid(std::string(key).c_str());
    return nid != NID_undef ? nid : OBJ_txt2nid(toUpper(key).c_str());
}

/// OpenSSL encodes only signed certificates, so for a key that cannot sign, any other key will do.
bool signPlaceholder(X509& certificate, EVP_PKEY& key) {
    // X509_sign gives the signature's size, or 0 on failure. The null digest leaves the choice to
    // OpenSSL, which Ed25519 needs, as it takes no separate digest. An X25519 key cannot sign and
    // goes on to the throw-away key; the certificate still carries the X25519 key, but its
    // signature does not match it.
    if (X509_sign(&certificate, &key, nullptr) > 0)
        return true;
    ERR_clear_error();
    const KeyPtr throwAwayKey(EVP_EC_gen("P-256"));
    return throwAwayKey && X509_sign(&certificate, throwAwayKey.get(), nullptr) > 0;
}

} // namespace

Result<NamePtr> makeName(std::span<const TextPair> attributes) {
    NamePtr name(allocated(X509_NAME_new()));
    for (const auto& [key, value] : attributes) {
        const int nid = attributeNid(key);
        if (nid == NID_undef)
            return openSslFailure("Could not find NID for the key.");
        // A key that was found only in upper case may have left errors from the first lookup.
        ERR_clear_error();
        // MBSTRING_ASC takes each byte as one character, so a lone byte E9, which is not valid
        // UTF-8, is read as Latin-1 instead of being refused.
        const int encoding = isValidUtf8(value) ? MBSTRING_UTF8 : MBSTRING_ASC;
        // The -1 appends the entry at the end and the 0 makes it a component of its own, which
        // keeps the order of the attributes.
        if (!X509_NAME_add_entry_by_NID(name.get(), nid, encoding, unsignedBytes(value), static_cast<int>(value.size()),
                                        -1, 0))
            return openSslFailure("Error creating Name entry from NID");
    }
    return name;
}

Result<CertificatePtr> draftCertificate(const CertificateTerms& terms) {
    CertificatePtr certificate(allocated(X509_new()));
    X509* const draft = certificate.get();
    allocated(X509_set_version(draft, X509_VERSION_3));
    allocated(ASN1_INTEGER_set(X509_get_serialNumber(draft), terms.serialNumber));
    // OpenSSL copies the names and takes its own reference to the key, so the terms need to live
    // only as long as this call.
    if (!X509_set_subject_name(draft, terms.subject) || !X509_set_issuer_name(draft, terms.issuer))
        return openSslFailure("Could not set the name.");
    if (!X509_set_pubkey(draft, terms.key))
        return openSslFailure("Could not set the public key.");
    if (!X509_gmtime_adj(X509_getm_notBefore(draft), 0))
        return openSslFailure("Could not set notBefore.");
    // Counted from the current time, like notBefore. The default is 365 * 86400 = 31536000
    // seconds.
    if (!X509_gmtime_adj(X509_getm_notAfter(draft), terms.validitySeconds))
        return openSslFailure("Could not set the notAfter.");
    return certificate;
}

Result<CertificatePtr> createKeyCertificate(EVP_PKEY& key) {
    constexpr TextPair attributes[] = {{"CN", "CN=pem_cert"}};
    const Result<NamePtr> name = makeName(attributes);
    CORVANE_TRY(name);
    // Subject and issuer are the same name, as in a self-signed certificate.
    Result<CertificatePtr> certificate = draftCertificate({.subject = name->get(), .issuer = name->get(), .key = &key});
    CORVANE_TRY(certificate);
    if (!signPlaceholder(**certificate, key))
        return openSslFailure(cannotSignCertificate);
    return certificate;
}

} // namespace corvane
