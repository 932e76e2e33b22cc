/*
 * Makes keys and X.509 certificates with OpenSSL and writes them out as PEM and PKCS#12 files. All
 * issuing runs through Pki::make, which generates a key, lets certify fill in and sign the
 * certificate, and then writes the PEM files into the Pki's folder. The two PKCS#12 methods work
 * later from the finished Identity and put their file beside its pemFile, so the Pki must still be
 * alive when they are called.
 */
#include "support/pki.h"

#include "support/process.h"
#include "transport/certificates/memory_bio.h"

#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace corvane::test {
namespace {

void require(bool done, const std::string& what) {
    if (!done)
        throw std::runtime_error("The test PKI cannot make " + what);
}

// Each unprotected "/" opens a new field and other characters go to the latest one, so
// "/O=A\/B/CN=x" gives "O=A/B" and "CN=x". A subject that does not begin with "/" has no field to
// add to, and at() throws.
NamePtr parseName(const std::string& subject) {
    std::vector<std::string> fields;
    for (std::size_t at = 0; at < subject.size(); ++at) {
        if (subject[at] == '/')
            fields.emplace_back();
        else
            fields.at(fields.size() - 1) += subject[subject[at] == '\\' ? ++at : at];
    }
    NamePtr name(X509_NAME_new());
    for (const std::string& field : fields) {
        const std::size_t equals = field.find('=');
        require(X509_NAME_add_entry_by_txt(name.get(), field.substr(0, equals).c_str(), MBSTRING_UTF8,
                                           unsignedBytes(field) + equals + 1, -1, -1, 0),
                field);
    }
    return name;
}

// The context carries both certificates because values such as "hash" and "keyid:always" are
// worked out from their keys and identifiers, not taken literally.
void addExtension(X509* certificate, X509* issuer, const char* name, const std::string& value) {
    X509V3_CTX context{};
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    const OpenSslPtr<X509_EXTENSION, X509_EXTENSION_free> extension(
        X509V3_EXT_conf(nullptr, &context, name, value.c_str()));
    require(extension && X509_add_ext(certificate, extension.get(), -1), value);
}

void certify(const Identity& identity, const CertificateRequest& request, const Identity& issuer, long serial) {
    X509* const certificate = identity.certificate.get();
    X509* const authority = issuer.certificate.get();
    X509_set_version(certificate, X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
    X509_set_subject_name(certificate, parseName(request.subject).get());
    X509_set_issuer_name(certificate, X509_get_subject_name(authority));
    // Validity starts a day before the earlier of now and the end. With 30 days it runs from
    // yesterday; with -5 it runs from six days ago to five days ago, so an expired certificate
    // still starts before it ends.
    X509_time_adj_ex(X509_getm_notBefore(certificate), std::min(request.days, 0) - 1, 0, nullptr);
    X509_time_adj_ex(X509_getm_notAfter(certificate), request.days, 0, nullptr);
    X509_set_pubkey(certificate, identity.key.get());

    // The public key must be set by now, because "hash" is computed from it. When a certificate
    // signs itself, the authority identifier is copied from the subject identifier, so that one
    // has to be added first.
    addExtension(certificate, authority, "subjectKeyIdentifier", "hash");
    addExtension(certificate, authority, "authorityKeyIdentifier", "keyid:always");
    if (request.isAuthority) {
        addExtension(certificate, authority, "basicConstraints", "critical,CA:TRUE");
        addExtension(certificate, authority, "keyUsage", "critical,keyCertSign,cRLSign");
    }
    if (!request.altNames.empty())
        addExtension(certificate, authority, "subjectAltName", request.altNames);
    // Signing comes last because the signature covers every field and extension set above.
    // X509_sign gives the signature's size, or 0 on failure.
    require(X509_sign(certificate, issuer.key.get(), EVP_sha256()) > 0, "a signature");
}

std::string pemOf(const std::shared_ptr<X509>& certificate) {
    return writtenBy([&](BIO* out) { return PEM_write_bio_X509(out, certificate.get()); }).value();
}

std::string pemOf(const std::shared_ptr<EVP_PKEY>& key) {
    return writtenBy([&](BIO* out) {
               return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
           })
        .value();
}

CertificateRequest authority(const char* subject) {
    return {.subject = subject, .altNames = "", .isAuthority = true};
}

} // namespace

std::string Identity::pkcs12File(const std::string& password) const {
    STACK_OF(X509)* others = sk_X509_new_null();
    for (const auto& other : intermediates)
        sk_X509_push(others, other.get());
    const OpenSslPtr<PKCS12, PKCS12_free> store(
        PKCS12_create(password.c_str(), nullptr, key.get(), certificate.get(), others, 0, 0, 0, 0, 0));
    // Frees the stack alone; the certificates in it still belong to the Identity.
    sk_X509_free(others);

    const std::string path = pemFile + ".p12";
    const BioPtr file(BIO_new_file(path.c_str(), "wb"));
    require(store && file && i2d_PKCS12_bio(file.get(), store.get()), path);
    return path;
}

std::string Identity::legacyPkcs12File(const std::string& password) const {
    std::string path = pemFile + ".legacy.p12";
    // The separate program loads OpenSSL's legacy provider in its own process, so the test process
    // stays without it.
    run({"openssl", "pkcs12", "-export", "-legacy", "-in", pemFile, "-passout", "pass:" + password, "-out", path});
    return path;
}

// Relies on the order of the members: folder_ and lastSerial_ must exist before make uses them,
// and root_ before it signs intermediate_. The root gets serial 1 and the intermediate 2.
Pki::Pki()
    : root_(selfSigned(authority("/CN=Test Root"))), intermediate_(issueFromRoot(authority("/CN=Test Intermediate"))) {}

Identity Pki::make(const CertificateRequest& request, const Identity* issuer) const {
    Identity identity;
    identity.key = KeyPtr(request.keyType == KeyType::Ec ? EVP_EC_gen("P-256") : EVP_RSA_gen(request.rsaBits));
    identity.certificate = CertificatePtr(X509_new());
    // Without an issuer the new identity is its own, and signs with the key just made.
    certify(identity, request, issuer ? *issuer : identity, ++lastSerial_);

    std::string chain = pemOf(identity.certificate);
    const std::string name = std::to_string(lastSerial_);
    identity.certificateFile = folder_.write(name + ".crt", chain);
    // Compares addresses, so just what issue() makes carries the intermediate. The root is left
    // out of the chain, as a verifier must already trust it.
    if (issuer == &intermediate_) {
        identity.intermediates = {issuer->certificate};
        chain += pemOf(issuer->certificate);
    }
    identity.chainFile = folder_.write(name + ".chain", chain);
    identity.keyFile = folder_.write(name + ".key", pemOf(identity.key));
    identity.pemFile = folder_.write(name + ".pem", chain + pemOf(identity.key));
    return identity;
}

} // namespace corvane::test
