/*
 * Keeps one current certificate together with its key, its encoded form and the texts derived from
 * it. Creating, signing, reading a file and setting bytes all drop the old certificate first and
 * meet in makeCurrent, which stores the new one only when every part of it is ready; selecting by
 * subject goes through the bytes. The certificate store inherited from SocketBase supplies the
 * signing authority, the file that is listed and a key that may belong to the current certificate.
 * The exports only read the current certificate.
 */
#include "components/tcp/cert_manager/cert_manager_engine.h"

#include "foundation/files/file_handle.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "transport/certificates/certificate.h"
#include "transport/certificates/memory_bio.h"
#include "transport/certificates/openssl_error.h"
#include "transport/certificates/pkcs12.h"

#include <openssl/err.h>
#include <openssl/pem.h>

namespace corvane {
namespace {

constexpr std::string_view noCertificate = "No certificate set in CertMgr.";
constexpr std::string_view cannotWrite = "Could not write certificate to the file.";

// Accepts null, which is what an empty selection gives. A certificate without its private key, or
// with a key that does not match it, cannot sign.
bool canSign(const Credentials* credentials) {
    const bool hasOwnKey = credentials && credentials->privateKey &&
                           X509_check_private_key(credentials->certificate.get(), credentials->privateKey.get());
    // A mismatch leaves an entry in OpenSSL's error queue, which would otherwise turn up in the
    // report of a later, unrelated failure.
    ERR_clear_error();
    return hasOwnKey;
}

/// Writes the certificate's PEM block, and `more` after it.
Status writePemFile(const std::string& path, const X509& certificate, std::string_view more, FileAccess access) {
    const Result<std::string> pem = certificatePem(certificate);
    CORVANE_TRY(pem);
    // Both blocks go out in a single write, the certificate first, so the file is opened once and
    // with one access mode.
    const Status written = writeWholeFile(path, concat({*pem, more}), access);
    // A file that cannot be created is told apart from one that cannot be written: the first gives
    // CORVANE_ERR_OPENSSL, the second CORVANE_ERR_CERT_IO.
    if (written.code() == CORVANE_ERR_FILE_CREATE)
        return fileFailure(CORVANE_ERR_OPENSSL, "Could not open the file.", written.text());
    return written.ok() ? written : fileFailure(CORVANE_ERR_CERT_IO, cannotWrite, written.text());
}

Result<Credentials> readPkcs12File(const CertificateStore& store) {
    // The store's value is a path only for this type, so the type is checked before anything is
    // opened.
    if (store.type() != CORVANE_CERT_STORE_PKCS12_FILE)
        return fail(CORVANE_ERR_NOT_AVAILABLE,
                    "This feature is not available for the selected Certificate Store type.");
    const Result<std::string> content =
        readStoreFile(store.value(), CORVANE_ERR_CERT_STORE, "Cannot open certificate store file.");
    CORVANE_TRY(content);
    return readPkcs12(*content, store.password(),
                      {"Could not decode PKCS12 structure.", "Could not parse PKCS12 structure."});
}

} // namespace

// A null authority makes the new certificate sign itself.
Status CertMgrEngine::createCertificate(std::string_view subject, int serialNumber) {
    return issue(subject, serialNumber, nullptr);
}

Status CertMgrEngine::signCertificate(std::string_view subject, int serialNumber) {
    const Credentials* const authority = certificateStore().selected();
    // This check comes before issue releases anything, so a refusal here keeps the current
    // certificate.
    if (!canSign(authority))
        return fail(CORVANE_ERR_CERT_STORE, "The store is not in a state to sign a certificate.");
    return issue(subject, serialNumber, authority);
}

Status CertMgrEngine::readCertificateFile(const std::string& path) {
    releaseCertificate();
    const Result<std::string> content = readStoreFile(path, CORVANE_ERR_CERT_FILE, "Could not open certificate file.");
    // An opening failure already has its code and text from readStoreFile and passes through
    // below; only a read failure gets its text here.
    if (content.status().code() == CORVANE_ERR_FILE_READ)
        return fileFailure(CORVANE_ERR_FILE_READ, "Could not read from certificate file.", content.status().text());
    CORVANE_TRY(content);
    CertificatePtr certificate = readCertificate(*content);
    if (!certificate)
        return openSslFailure("", CORVANE_ERR_CERT_IO);
    // The encoded form is left empty, so makeCurrent derives it from the certificate.
    return makeCurrent({.certificate = std::move(certificate)});
}

Status CertMgrEngine::setCertificateBytes(Bytes bytes) {
    // The bytes may be the current certificate's own, so they are copied before that is released.
    std::string encoded;
    // The copy may throw. The current certificate is then released and the error raised before the
    // exception goes on, so this failure also leaves no certificate.
    try {
        encoded = bytes.data;
    } catch (const std::bad_alloc&) {
        releaseCertificate();
        fireError(CORVANE_ERR_OUT_OF_MEMORY, "Out of memory");
        throw;
    }
    releaseCertificate();
    // Setting empty bytes is the way to drop the certificate, and it succeeds.
    if (encoded.empty())
        return {};
    Result<CertificatePtr> certificate = decodeCertificate(encoded);
    CORVANE_TRY(certificate);
    // The host's own bytes are kept, so it reads back what it set.
    return makeCurrent({.certificate = std::move(*certificate), .encoded = std::move(encoded)});
}

Status CertMgrEngine::selectCertificate(std::string_view subject) {
    // An empty subject changes nothing, unlike empty bytes.
    if (subject.empty())
        return {};
    CORVANE_TRY(certificateStore().select(subject));
    // Only the encoded certificate is taken over. hasPrivateKey is therefore false afterwards,
    // though makeCurrent still shows the store's key in the fields if it matches.
    return setCertificateBytes({certificateStore().encoded()});
}

void CertMgrEngine::clear() {
    releaseCertificate();
    certificateStore().clear();
}

Status CertMgrEngine::exportToFile(const std::string& path, std::string_view password) const {
    if (!hasPrivateKey())
        return fail(CORVANE_ERR_OPENSSL, noCertificate);
    ERR_clear_error();
    // A key under an empty pass phrase protects nothing, and other servers would ask for one before they read it.
    const EVP_CIPHER* const cipher = password.empty() ? nullptr : EVP_des_ede3_cbc();
    // The key is encoded in memory before the file is touched, so a failure here leaves no file
    // behind.
    const auto key = writtenBy([&](BIO* out) {
        return PEM_write_bio_PrivateKey_traditional(out, current_.privateKey.get(), cipher, unsignedBytes(password),
                                                    static_cast<int>(password.size()), supplyPassword, nullptr);
    });
    if (!key)
        return openSslFailure(cannotWrite, CORVANE_ERR_CERT_IO);
    // The file holds a private key, hence the access for the owner alone.
    return writePemFile(path, *current_.certificate, *key, FileAccess::OwnerOnly);
}

Status CertMgrEngine::exportCertificateToFile(const std::string& path) const {
    if (!current_.certificate)
        return fail(CORVANE_ERR_OPENSSL, noCertificate);
    return writePemFile(path, *current_.certificate, "", FileAccess::Everyone);
}

// The value is set last, so that the type and the password are in place when setValue runs and
// gives its status.
Status CertMgrEngine::openPfxStore(std::string path, std::string password) {
    certificateStore().setType(CORVANE_CERT_STORE_PKCS12_FILE);
    certificateStore().setPassword(std::move(password));
    return certificateStore().setValue(std::move(path));
}

// Reads the store's file anew on each call and leaves the current certificate alone. A failure
// ends the listing without a text, though events already raised stay raised.
Result<std::string> CertMgrEngine::listStoreCertificates() {
    clearError();
    const Result<Credentials> content = readPkcs12File(certificateStore());
    CORVANE_TRY(content);
    std::string list;
    if (content->certificate)
        CORVANE_TRY(reportCertificate(*content->certificate, content->privateKey != nullptr, list));
    // The rest of the chain is told from its end: a chain of A and B gives the store's own
    // certificate, then B, then A.
    for (auto other = content->chain.rbegin(); other != content->chain.rend(); ++other)
        CORVANE_TRY(reportCertificate(**other, false, list));
    return list;
}

ConfigReply CertMgrEngine::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<CertMgrEngine> settings[] = {
        {"CertValidityTime", setting<&CertificateIssuer::validitySeconds, &CertificateIssuer::setValidityDays>()},
        {"CertKeyLength", setting<&CertificateIssuer::keyLength>()},
        {"CertSignatureAlgorithm", setting<&CertificateIssuer::signatureAlgorithm>()},
    };
    // Names that are not in the table go on to SocketBase, which has the settings shared with
    // other engines.
    if (const auto* found = findSetting(settings, request))
        return found->apply(*this, request);
    return SocketBase::handleConfig(request);
}

// The old certificate goes before the new one is made, so a failure leaves none. The authority
// belongs to the store and is not affected by the release.
Status CertMgrEngine::issue(std::string_view subject, int serialNumber, const Credentials* authority) {
    releaseCertificate();
    Result<Credentials> issued = issuer_.issue(subject, serialNumber, authority);
    CORVANE_TRY(issued);
    return makeCurrent({.certificate = std::move(issued->certificate), .privateKey = std::move(issued->privateKey)});
}

/// Fills in the fields, and the encoded form unless the host gave one.
Status CertMgrEngine::makeCurrent(Current next) {
    if (next.encoded.empty()) {
        Result<std::string> encoded = encodeCertificate(*next.certificate);
        CORVANE_TRY(encoded);
        next.encoded = std::move(*encoded);
    }
    const Credentials* const selected = certificateStore().selected();
    // The store's key is a candidate only where the certificate brings none. It reaches the
    // fields, not next.privateKey, so it never makes exportToFile possible.
    const EVP_PKEY* const storeKey = selected ? selected->privateKey.get() : nullptr;
    Result<CertificateFields> fields =
        CertificateFields::of(*next.certificate, next.privateKey ? next.privateKey.get() : storeKey);
    CORVANE_TRY(fields);
    next.fields = std::move(*fields);
    // Assigned after the last step that can fail, so current_ never holds a certificate without
    // its fields.
    current_ = std::move(next);
    return {};
}

Status CertMgrEngine::reportCertificate(const X509& certificate, bool hasKey, std::string& list) const {
    const std::string subject = nameText(X509_get_subject_name(&certificate));
    const std::string issuer = nameText(X509_get_issuer_name(&certificate));
    const std::string serialNumber = serialNumberHex(certificate);
    // One line per certificate, with tabs between its parts: serial number 255 without a key ends
    // in "FF", a tab, "0" and the line end.
    append(list, {subject, "\t", issuer, "\t", serialNumber, "\t", hasKey ? "1" : "0", crlf});

    const Result<std::string> pem = certificatePem(certificate);
    CORVANE_TRY(pem);
    fire(Event::CertList, Bytes{*pem}, subject, issuer, serialNumber, hasKey);
    return {};
}

} // namespace corvane
