/*
 * Makes an RSA key and a certificate for it, signed by an authority or, without one, by the new
 * key itself. The subject and the digest are checked before the key is generated, since that is
 * the slow step. The draft then gets its extensions and last its signature. The issuer's settings
 * are only read, and the caller owns the result.
 */
#include "components/tcp/cert_manager/certificate_issuer.h"

#include "foundation/text/ascii.h"
#include "transport/certificates/openssl_error.h"

#include <openssl/err.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>

#include <algorithm>

namespace corvane {
namespace {

constexpr int defaultKeyLength = 2048;

/// The first of these that occurs anywhere in the setting decides.
constexpr std::pair<std::string_view, const EVP_MD* (*)()> digestNames[] = {
    {"MD5", EVP_md5},       {"SHA1", EVP_sha1},      {"SHA-1", EVP_sha1},    {"SHA-256", EVP_sha256},
    {"SHA384", EVP_sha384}, {"SHA-384", EVP_sha384}, {"SHA512", EVP_sha512}, {"SHA-512", EVP_sha512},
    {"SHA224", EVP_sha224}, {"SHA-224", EVP_sha224},
};

// The order matters for a self-signed certificate: its authority key identifier is taken from the
// subject key identifier, which must already be there.
constexpr std::pair<const char*, const char*> extensions[] = {
    {"nsComment", "\"Corvane CertMgr Generated Certificate\""},
    {"subjectKeyIdentifier", "hash"},
    {"authorityKeyIdentifier", "keyid,issuer:always"},
    {"keyUsage", "nonRepudiation,digitalSignature,keyEncipherment"},
};

Result<NamePtr> parseSubject(std::string_view subject) {
    // Counting catches a last field that is empty or has no "=", which a pair list allows.
    const auto attributes = splitPairList(subject);
    // "CN=a,O=b" has two "=" and one comma and passes; "CN=a,O" has one of each and is refused,
    // and so is an empty subject.
    if (!attributes || std::ranges::count(subject, '=') != std::ranges::count(subject, ',') + 1)
        return fail(CORVANE_ERR_CERT_SUBJECT, "Subject in invalid format.");
    return makeName(*attributes);
}

const EVP_MD* findDigest(std::string_view setting) {
    if (setting.empty())
        return EVP_sha256();
    const std::string name = toUpper(setting);
    // A part of the name is enough: "md5withrsa" gives MD5.
    for (const auto& [part, digest] : digestNames)
        if (contains(name, part))
            return digest();
    const EVP_MD* digest = EVP_get_digestbyname(name.c_str());
    // The last attempt reads the setting as an object identifier, so "2.16.840.1.101.3.4.2.1"
    // gives SHA-256. Null remains if that fails too.
    if (!digest)
        digest = EVP_get_digestbynid(OBJ_txt2nid(name.c_str()));
    ERR_clear_error();
    return digest;
}

/// An extension that cannot be made is left out: the certificate is of use without it.
void addExtensions(X509& certificate, X509& issuer) {
    X509V3_CTX context{};
    X509V3_set_ctx(&context, &issuer, &certificate, nullptr, nullptr, 0);
    for (const auto& [name, value] : extensions) {
        const OpenSslPtr<X509_EXTENSION, X509_EXTENSION_free> extension(
            X509V3_EXT_conf(nullptr, &context, name, value));
        // X509_add_ext stores a copy, so the pointer here still frees its own extension.
        if (extension)
            X509_add_ext(&certificate, extension.get(), -1);
    }
    ERR_clear_error();
}

} // namespace

Result<Credentials> CertificateIssuer::issue(std::string_view subject, int serialNumber,
                                             const Credentials* authority) const {
    ERR_clear_error();
    const Result<NamePtr> name = parseSubject(subject);
    CORVANE_TRY(name);
    const EVP_MD* const digest = findDigest(signatureAlgorithm);
    if (!digest)
        return fail(CORVANE_ERR_OPENSSL, "Unsupported hash.");
    // A length of 0 stands for the default of 2048 bits.
    KeyPtr key(EVP_RSA_gen(keyLength == 0 ? defaultKeyLength : keyLength));
    if (!key)
        return openSslFailure("Could not generate the rsa key.");

    Result<CertificatePtr> draft = draftCertificate({
        .subject = name->get(),
        .issuer = authority ? X509_get_subject_name(authority->certificate.get()) : name->get(),
        .key = key.get(),
        .serialNumber = serialNumber,
        .validitySeconds = validitySeconds,
    });
    CORVANE_TRY(draft);

    Credentials issued{.certificate = std::move(*draft), .privateKey = std::move(key)};
    // Without an authority this refers to the new certificate itself, whose issuer name is then
    // its own subject.
    const Credentials& signer = authority ? *authority : issued;
    addExtensions(*issued.certificate, *signer.certificate);
    // The signature covers the extensions, so nothing in the certificate may change after this.
    if (X509_sign(issued.certificate.get(), signer.privateKey.get(), digest) <= 0)
        return openSslFailure(cannotSignCertificate);
    return issued;
}

} // namespace corvane
