/*
 * Opens a PKCS#12 store with the library context in force, and if that fails for a reason other
 * than a wrong password, tries again in a private context with the legacy provider. What the
 * second attempt yields is rebuilt from DER before the private context goes away. Both attempts
 * work on the same parsed store.
 */
#include "transport/certificates/pkcs12.h"

#include "foundation/scope.h"
#include "transport/certificates/memory_bio.h"
#include "transport/certificates/openssl_error.h"

#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>

namespace corvane {
namespace {

using Pkcs12Ptr = OpenSslPtr<PKCS12, PKCS12_free>;
using ProviderPtr = OpenSslPtr<OSSL_PROVIDER, OSSL_PROVIDER_unload>;

std::optional<Credentials> decrypt(PKCS12& store, const std::string& password) {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    STACK_OF(X509)* others = nullptr;
    // Declared before the parse, so the stack is freed on every way out, along with certificates
    // that were not yet moved to the chain.
    const ScopeExit freeOthers([&] { sk_X509_pop_free(others, X509_free); });
    if (!PKCS12_parse(&store, password.c_str(), &key, &certificate, &others))
        return std::nullopt;

    Credentials credentials{.certificate = CertificatePtr(certificate), .privateKey = KeyPtr(key)};
    // Shifting takes from the front, which keeps the stack's order and passes ownership. An empty
    // or null stack gives null and ends the loop.
    while (CertificatePtr other{sk_X509_shift(others)})
        credentials.chain.push_back(std::move(other));
    return credentials;
}

/// Rebuilds an object from its DER, so that nothing in it refers to the library context that read it.
template <typename Owner>
void detach(Owner& object, auto encode, auto decode) {
    if (object) {
        const auto der = writtenBy([&](BIO* out) { return encode(out, object.get()); });
        // The new object is decoded before the assignment frees the old one. A failed encoding
        // becomes empty DER, which decodes to null and so throws.
        object = allocated(fromDer<Owner>(decode, der.value_or("")));
    }
}

void detach(Credentials& credentials) {
    detach(credentials.privateKey, i2d_PKCS8PrivateKeyInfo_bio, d2i_AutoPrivateKey);
    detach(credentials.certificate, i2d_X509_bio, d2i_X509);
    for (CertificatePtr& other : credentials.chain)
        detach(other, i2d_X509_bio, d2i_X509);
}

/// RC2 lives in OpenSSL's legacy provider. That is loaded into a context of our own, so that the host's stays as it is.
std::optional<Credentials> decryptWithLegacyCiphers(PKCS12& store, const std::string& password) {
    // Declared before the providers and thus destroyed after them, since they must be unloaded
    // while their context exists.
    const OpenSslPtr<OSSL_LIB_CTX, OSSL_LIB_CTX_free> context(allocated(OSSL_LIB_CTX_new()));
    // Loading a provider explicitly stops OpenSSL from loading the default one by itself, so both
    // are named.
    const ProviderPtr standard(OSSL_PROVIDER_load(context.get(), "default"));
    const ProviderPtr legacy(OSSL_PROVIDER_load(context.get(), "legacy"));
    std::optional<Credentials> credentials;
    if (standard && legacy) {
        // PKCS12_parse takes no context argument, so the thread's default is switched for the
        // call. The guard puts it back even when decrypt() throws.
        OSSL_LIB_CTX* const previous = OSSL_LIB_CTX_set0_default(context.get());
        const ScopeExit restore([&] { OSSL_LIB_CTX_set0_default(previous); });
        credentials = decrypt(store, password);
    }
    // Runs after the old default is back and before the private context is freed.
    if (credentials)
        detach(*credentials);
    return credentials;
}

} // namespace

Result<Credentials> readPkcs12(std::string_view bytes, const std::string& password, const Pkcs12FailureTexts& texts) {
    ERR_clear_error();
    const auto store = fromDer<Pkcs12Ptr>(d2i_PKCS12, bytes);
    if (!store)
        return openSslFailure(texts.notPkcs12, CORVANE_ERR_CERT_STORE);

    std::optional<Credentials> credentials = decrypt(*store, password);
    // A MAC mismatch points to the password, which other ciphers would not cure. Peeking leaves
    // the error queued for the failure text below.
    if (!credentials && ERR_GET_REASON(ERR_peek_last_error()) != PKCS12_R_MAC_VERIFY_FAILURE) {
        ERR_clear_error();
        credentials = decryptWithLegacyCiphers(*store, password);
    }
    if (!credentials)
        return openSslFailure(texts.cannotDecrypt, CORVANE_ERR_CERT_STORE);
    ERR_clear_error();
    return std::move(*credentials);
}

} // namespace corvane
