#include "transport/tls/root_files.h"

#include "foundation/files/file_handle.h"
#include "transport/certificates/memory_bio.h"

#include <openssl/pem.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace corvane {
namespace {

void freeItems(STACK_OF(X509_INFO) * items) {
    sk_X509_INFO_pop_free(items, X509_INFO_free);
}

/// What a file held, in its order. Never changed once read, so that any thread may add it to a store.
using Items = std::shared_ptr<const STACK_OF(X509_INFO)>;

/// The certificates and revocation lists of a PEM text, or null with OpenSSL's errors queued.
Items itemsIn(const std::string& text) {
    const Items items(PEM_X509_INFO_read_bio(readerOf(text).get(), nullptr, supplyPassword, nullptr), freeItems);
    if (!items) {
        throwIfOpenSslLackedMemory();
        ERR_raise(ERR_LIB_X509, ERR_R_PEM_LIB);
        return nullptr;
    }
    for (int at = 0; at < sk_X509_INFO_num(items.get()); ++at) {
        if (const X509_INFO* item = sk_X509_INFO_value(items.get(), at); item->x509 || item->crl)
            return items;
    }
    ERR_raise(ERR_LIB_X509, X509_R_NO_CERTIFICATE_OR_CRL_FOUND);
    return nullptr;
}

void addItems(X509_STORE& store, const STACK_OF(X509_INFO) & items) {
    for (int at = 0; at < sk_X509_INFO_num(&items); ++at) {
        const X509_INFO* item = sk_X509_INFO_value(&items, at);
        if (item->x509)
            allocated(X509_STORE_add_cert(&store, item->x509));
        if (item->crl)
            allocated(X509_STORE_add_crl(&store, item->crl));
    }
}

/// The files read last, with their bytes. Hosts use a handful; one that names ever new ones does not make this grow.
class KnownFiles {
public:
    Items find(const std::string& path, const std::string& bytes) {
        const std::lock_guard lock(mutex_);
        const auto known = at(path);
        return known != files_.end() && known->bytes == bytes ? known->items : nullptr;
    }

    void add(const std::string& path, std::string bytes, Items items) {
        constexpr std::size_t kept = 16;
        const std::lock_guard lock(mutex_);
        if (const auto known = at(path); known != files_.end())
            files_.erase(known);
        else if (files_.size() == kept)
            files_.erase(files_.begin());
        files_.push_back({path, std::move(bytes), std::move(items)});
    }

private:
    struct File {
        std::string path;
        std::string bytes;
        Items items;
    };

    std::vector<File>::iterator at(const std::string& path) { return std::ranges::find(files_, path, &File::path); }

    std::mutex mutex_;
    /// The oldest first.
    std::vector<File> files_;
};

} // namespace

bool addRootFile(X509_STORE& store, const std::string& path) {
    // Never freed, like the system's roots: another thread may still be connecting while the process exits.
    static auto* known = new KnownFiles;

    Result<std::string> bytes = readWholeFile(path);
    if (bytes.failed()) // OpenSSL tells why.
        return X509_STORE_load_file(&store, path.c_str()) == 1;
    Items items = known->find(path, *bytes);
    if (!items) {
        items = itemsIn(*bytes);
        if (!items)
            return false;
        known->add(path, std::move(*bytes), items);
    }
    addItems(store, *items);
    return true;
}

} // namespace corvane
