/*
 * Tries root certificates and cipher lists in OpenSSL as soon as they are set, so that a refused
 * value is reported by its setter. The file and the directory feed one store, made by the first
 * load. A refused path stays recorded, whereas a refused cipher list leaves the previous one in
 * place.
 */
#include "transport/tls/tls_settings.h"

#include "transport/certificates/openssl_error.h"
#include "transport/tls/root_files.h"
#include "transport/tls/tls_context.h"
#include "transport/tls/tls_session.h"

#include <openssl/err.h>

namespace corvane {

bool TlsSettings::checksName() const {
    constexpr unsigned skipNameCheck = 0x80000000;
    return (static_cast<unsigned>(securityFlags) & skipNameCheck) == 0;
}

Status TlsSettings::setCaFile(std::string path) {
    caFile_ = std::move(path);
    if (!caFile_.empty())
        return loadCaFile();
    // The store mixes the roots of both settings, so it is dropped whole and refilled from the
    // directory alone.
    ownRoots_.reset();
    return caDir_.empty() ? Status() : loadCaDir();
}

Status TlsSettings::setCaDir(std::string path) {
    caDir_ = std::move(path);
    if (!caDir_.empty())
        return loadCaDir();
    ownRoots_.reset();
    return caFile_.empty() ? Status() : loadCaFile();
}

Status TlsSettings::setCipherList(std::string list) {
    ERR_clear_error();
    // The session is a throwaway, so the shared context keeps its own list.
    if (!list.empty() && !SSL_set_cipher_list(TlsSession(sharedClientContext()).handle(), list.c_str()))
        return openSslFailure("SSL could not load cipher list.");
    cipherList_ = std::move(list);
    return {};
}

Status TlsSettings::loadCaFile() {
    ERR_clear_error();
    if (!addRootFile(*writableRoots(), caFile_))
        return openSslFailure("SSL could not load verification file.");
    return {};
}

Status TlsSettings::loadCaDir() {
    ERR_clear_error();
    if (!X509_STORE_load_path(writableRoots(), caDir_.c_str()))
        return openSslFailure("SSL could not load verification directory.");
    return {};
}

X509_STORE* TlsSettings::writableRoots() {
    if (!ownRoots_)
        ownRoots_.reset(allocated(X509_STORE_new()), &X509_STORE_free);
    return ownRoots_.get();
}

} // namespace corvane
