/*
 * Reads the store that a host has named and selects its certificate by subject or by encoded text.
 * select drops what was read before, fetches the content, parses it by type and compares the
 * subject with the certificate's name. contentOf and readCredentials each switch on the type, so a
 * new type that names a file needs a case in both. The members that describe the certificate are
 * filled together after the last step that can fail, so a failed load leaves none of them set.
 */
#include "transport/certificates/certificate_store.h"

#include "foundation/files/file_handle.h"
#include "foundation/text/ascii.h"
#include "transport/certificates/certificate.h"
#include "transport/certificates/pkcs12.h"
#include "transport/certificates/text_stores.h"

namespace corvane {
namespace {

constexpr std::size_t maxPkcs12PathLength = 1024;
constexpr std::string_view noP7b = "P7B support is not available in the Unix edition.";

/// The file's content for the types whose value names a file, and else the value itself.
Result<std::string> contentOf(int type, const std::string& value) {
    switch (type) {
    case CORVANE_CERT_STORE_PKCS12_FILE:
        // A path of exactly 1024 bytes still passes.
        if (value.size() > maxPkcs12PathLength)
            return fail(CORVANE_ERR_CERT_STORE, "File name cannot be greater than 1024 characters.");
        return readStoreFile(value, CORVANE_ERR_CERT_STORE,
                             R"(Could not open the store file by 'fopen(file, "rb+")'.)");
    case CORVANE_CERT_STORE_PEM_FILE:
        return readStoreFile(value, CORVANE_ERR_CERT_STORE_FILE, "Cannot open store file.");
    case CORVANE_CERT_STORE_PUBLIC_KEY_FILE:
    case CORVANE_CERT_STORE_SSH_PUBLIC_KEY_FILE:
        return readStoreFile(value, CORVANE_ERR_FILE_OPEN, "The public key file could not be opened.");
    // The file is read although readCredentials refuses the format, so a path that cannot be
    // opened is reported as that and not as missing support.
    case CORVANE_CERT_STORE_P7B_FILE:
        return readStoreFile(value, CORVANE_ERR_FILE_OPEN, "The certificate file could not be opened.");
    // Types whose value is the content come here, and so do numbers that name no type;
    // readCredentials tells them apart.
    default:
        return value;
    }
}

Result<Credentials> readPkcs12Store(std::string_view content, const std::string& password) {
    constexpr Pkcs12FailureTexts texts{"Could not open the store.", "Could not parse the store."};
    Result<Credentials> credentials = readPkcs12(content, password, texts);
    // A PKCS#12 file can be well formed and still lack the certificate or the key. This store
    // needs both, so such a file fails like one that cannot be parsed.
    if (credentials.ok() && !(credentials->certificate && credentials->privateKey))
        return fail(CORVANE_ERR_CERT_STORE, texts.cannotDecrypt);
    return credentials;
}

Result<Credentials> readCredentials(int type, std::string_view content, const std::string& password) {
    switch (type) {
    case CORVANE_CERT_STORE_PKCS12_FILE:
        return readPkcs12Store(content, password);
    case CORVANE_CERT_STORE_PKCS12:
        return fail(CORVANE_ERR_NOT_AVAILABLE,
                    "This functionality is not currently available when the provider is OpenSSL.");
    case CORVANE_CERT_STORE_PEM_FILE:
    case CORVANE_CERT_STORE_PEM:
        return readPemStore(content, password);
    case CORVANE_CERT_STORE_PUBLIC_KEY_FILE:
    case CORVANE_CERT_STORE_PUBLIC_KEY:
        return readPublicKeyStore(content);
    case CORVANE_CERT_STORE_SSH_PUBLIC_KEY_FILE:
    case CORVANE_CERT_STORE_SSH_PUBLIC_KEY:
        return readSshPublicKeyStore(content);
    case CORVANE_CERT_STORE_P7B_FILE:
    case CORVANE_CERT_STORE_P7B:
        return fail(CORVANE_ERR_NOT_AVAILABLE, noP7b);
    default:
        // Empty credentials are no failure: load then succeeds without a certificate.
        return Credentials();
    }
}

} // namespace

Result<std::string> readStoreFile(const std::string& path, corvane_error cannotOpen, std::string_view text) {
    Result<std::string> content = readWholeFile(path);
    // Only a failure to open takes the caller's code and text. Other failures of the read are
    // passed on as they are.
    if (content.status().code() == CORVANE_ERR_FILE_OPEN)
        return fileFailure(cannotOpen, text, content.status().text());
    return content;
}

Status CertificateStore::setValue(std::string value) {
    unload();
    value_ = std::move(value);
    if (value_.empty())
        return fail(CORVANE_ERR_CERT_EMPTY, "Either the store or its length not set correctly");
    return {};
}

void CertificateStore::clear() {
    unload();
    value_.clear();
}

Status CertificateStore::select(std::string_view subject) {
    // A failed load returns here with nothing selected, since load begins by unloading.
    CORVANE_TRY(load());
    // Trimming removes the blank that nameText puts in front, so "cn=example.org" matches "
    // CN=example.org". An empty subject matches nothing. "*" succeeds even when no certificate was
    // read, and selected() is still null then.
    selected_ =
        subject == "*" || (credentials_ && !subject.empty() && equalsNoCase(trim(subject, " "), trim(subject_, " ")));
    // The certificate that was read stays, so subject() and encoded() can still tell the host what
    // the store holds.
    if (!selected_)
        return fail(CORVANE_ERR_CERT_NOT_FOUND, concat({"Failed to find the certificate subject '", subject, "'"}));
    return {};
}

Status CertificateStore::selectEncoded(std::string_view encoded) {
    // Compares with what the last select read, and does not read the store itself. That select
    // need not have found its subject. A mismatch here also ends an earlier selection.
    selected_ = encoded == encoded_;
    return selected_ ? Status() : fail(CORVANE_ERR_CERT_NOT_FOUND);
}

Status CertificateStore::load() {
    unload();
    if (value_.empty())
        return {};
    const Result<std::string> content = contentOf(type_, value_);
    CORVANE_TRY(content);
    Result<Credentials> credentials = readCredentials(type_, *content, password_);
    CORVANE_TRY(credentials);
    if (!credentials->certificate)
        return {};

    Result<std::string> encoded = encodeCertificate(*credentials->certificate);
    if (encoded.failed())
        return fail(CORVANE_ERR_CERT_STORE, "Could not get the certificate from the store.");
    // Must come before the move below, which takes the certificate out of the local credentials.
    subject_ = nameText(X509_get_subject_name(credentials->certificate.get()));
    credentials_ = std::make_shared<const Credentials>(std::move(*credentials));
    encoded_ = std::move(*encoded);
    return {};
}

void CertificateStore::unload() {
    // Gives up only this object's share, so copies keep their credentials. A pointer from
    // selected() is valid only while some copy still holds them.
    credentials_.reset();
    subject_.clear();
    encoded_.clear();
    selected_ = false;
}

} // namespace corvane
