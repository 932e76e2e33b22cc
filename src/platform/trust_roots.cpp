/*
 * Verifies a peer's certificate again, this time against the roots at OpenSSL's default paths. The
 * root store is loaded under a lock and shared by later calls, while each call builds its own
 * context and its own list of intermediates from the first attempt. The attempt must stay alive
 * during the call, because that list only borrows its certificates.
 */
#include "platform/trust_roots.h"

#include <openssl/err.h>
#include <openssl/x509_vfy.h>

#include <memory>
#include <mutex>

namespace corvane {
namespace {

/// Never freed: another thread may still be verifying while the process exits.
X509_STORE* systemRoots() {
    static std::mutex loading;
    static X509_STORE* roots = nullptr;
    const std::lock_guard lock(loading);
    // When the allocation fails, the pointer stays null and the next call tries again.
    if (!roots && (roots = X509_STORE_new())) {
        // The mark drops errors from loading the paths but keeps those that the caller already had
        // in the queue.
        ERR_set_mark();
        X509_STORE_set_default_paths(roots);
        ERR_pop_to_mark();
    }
    return roots;
}

// X509_ADD_FLAG_DEFAULT takes no references, so only the stack is freed, not the certificates in
// it.
void freeList(STACK_OF(X509) * list) {
    sk_X509_free(list);
}

using CertificateList = std::unique_ptr<STACK_OF(X509), decltype(&freeList)>;

/// What the peer sent, and the intermediates that the first attempt found among its own roots.
CertificateList intermediatesOf(const X509_STORE_CTX& attempt) {
    CertificateList list(sk_X509_new_null(), &freeList);
    if (!list || !X509_add_certs(list.get(), X509_STORE_CTX_get0_untrusted(&attempt), X509_ADD_FLAG_DEFAULT) ||
        !X509_add_certs(list.get(), X509_STORE_CTX_get0_chain(&attempt), X509_ADD_FLAG_DEFAULT))
        list.reset();
    return list;
}

} // namespace

int verifyWithSystemRoots(X509_STORE_CTX& attempt) noexcept {
    X509_STORE* roots = systemRoots();
    // Declared before the context, which keeps a bare pointer to the list and so has to be
    // destroyed first.
    const CertificateList intermediates = intermediatesOf(attempt);
    const std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> retry(X509_STORE_CTX_new(),
                                                                                &X509_STORE_CTX_free);
    // Copying the parameters keeps the first attempt's conditions, such as an expected host name.
    // Without them the retry would accept more than the first attempt did.
    if (!roots || !intermediates || !retry ||
        !X509_STORE_CTX_init(retry.get(), roots, X509_STORE_CTX_get0_cert(&attempt), intermediates.get()) ||
        !X509_VERIFY_PARAM_set1(X509_STORE_CTX_get0_param(retry.get()), X509_STORE_CTX_get0_param(&attempt)))
        return X509_V_ERR_OUT_OF_MEM;

    if (X509_verify_cert(retry.get()) > 0)
        return X509_V_OK;
    const int reason = X509_STORE_CTX_get_error(retry.get());
    // Verification can fail without setting a reason, and returning X509_V_OK then would report
    // success.
    return reason == X509_V_OK ? X509_V_ERR_UNSPECIFIED : reason;
}

} // namespace corvane
