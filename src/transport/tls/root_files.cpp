#include "transport/tls/root_files.h"

#include "foundation/files/file_handle.h"
#include "transport/certificates/memory_bio.h"

#include <openssl/pem.h>
#include <openssl/x509_vfy.h>

#include <map>
#include <mutex>

namespace corvane {
namespace {

using StorePtr = OpenSslPtr<X509_STORE, X509_STORE_free>;

void freeItems(STACK_OF(X509_INFO) * items) {
    sk_X509_INFO_pop_free(items, X509_INFO_free);
}

/// What a file held. Its store is never changed once filled, so that it can be copied from.
struct ReadFile {
    std::string bytes;
    StorePtr roots;
};

/// The certificates and revocation lists of a PEM text, or null with OpenSSL's errors queued.
StorePtr rootsIn(const std::string& text) {
    StorePtr roots(allocated(X509_STORE_new()));
    const OpenSslPtr<STACK_OF(X509_INFO), freeItems> items(
        PEM_X509_INFO_read_bio(readerOf(text).get(), nullptr, supplyPassword, nullptr));
    if (!items) {
        throwIfOpenSslLackedMemory();
        return nullptr;
    }
    int found = 0;
    for (int at = 0; at < sk_X509_INFO_num(items.get()); ++at) {
        const X509_INFO* item = sk_X509_INFO_value(items.get(), at);
        if ((item->x509 && !X509_STORE_add_cert(roots.get(), item->x509)) ||
            (item->crl && !X509_STORE_add_crl(roots.get(), item->crl)))
            return nullptr;
        found += (item->x509 ? 1 : 0) + (item->crl ? 1 : 0);
    }
    if (found == 0) {
        ERR_raise(ERR_LIB_X509, X509_R_NO_CERTIFICATE_OR_CRL_FOUND);
        return nullptr;
    }
    return roots;
}

bool copyRoots(X509_STORE& from, X509_STORE& to) {
    const STACK_OF(X509_OBJECT)* objects = X509_STORE_get0_objects(&from);
    for (int at = 0; at < sk_X509_OBJECT_num(objects); ++at) {
        X509_OBJECT* object = sk_X509_OBJECT_value(objects, at);
        X509* certificate = X509_OBJECT_get0_X509(object);
        X509_CRL* revocations = X509_OBJECT_get0_X509_CRL(object);
        if ((certificate && !X509_STORE_add_cert(&to, certificate)) ||
            (revocations && !X509_STORE_add_crl(&to, revocations)))
            return false;
    }
    return true;
}

} // namespace

bool addRootFile(X509_STORE& store, const std::string& path) {
    // Hosts use a handful of files; one that names ever new ones does not make this grow without end.
    constexpr std::size_t filesKept = 16;
    // Never freed, like the system's roots: another thread may still be connecting while the process exits.
    static auto* files = new std::map<std::string, ReadFile>;
    static std::mutex reading;

    Result<std::string> bytes = readWholeFile(path);
    if (bytes.failed()) // OpenSSL tells why.
        return X509_STORE_load_file(&store, path.c_str()) == 1;

    const std::lock_guard lock(reading);
    auto known = files->find(path);
    if (known == files->end() || known->second.bytes != *bytes) {
        StorePtr roots = rootsIn(*bytes);
        if (!roots)
            return false;
        if (known != files->end())
            files->erase(known);
        else if (files->size() == filesKept)
            files->erase(files->begin());
        known = files->emplace(path, ReadFile{std::move(*bytes), std::move(roots)}).first;
    }
    return copyRoots(*known->second.roots, store);
}

} // namespace corvane
