// Owners for OpenSSL's objects.
#pragma once

#include <openssl/err.h>
#include <openssl/types.h>
#include <openssl/x509.h>

#include <memory>
#include <new>
#include <string_view>

namespace corvane {

template <auto release>
struct OpenSslRelease {
    void operator()(auto* object) const { release(object); }
};

/// Owns an object that `release` frees: `OpenSslPtr<SSL, SSL_free>`.
template <typename Object, auto release>
using OpenSslPtr = std::unique_ptr<Object, OpenSslRelease<release>>;

using BigNumberPtr = OpenSslPtr<BIGNUM, BN_clear_free>;
using BioPtr = OpenSslPtr<BIO, BIO_free>;
using CertificatePtr = OpenSslPtr<X509, X509_free>;
using KeyContextPtr = OpenSslPtr<EVP_PKEY_CTX, EVP_PKEY_CTX_free>;
using KeyPtr = OpenSslPtr<EVP_PKEY, EVP_PKEY_free>;
using NamePtr = OpenSslPtr<X509_NAME, X509_NAME_free>;

/// Passes on the result of a call that fails only when memory runs out.
template <typename Outcome>
Outcome allocated(Outcome outcome) {
    if (!outcome)
        throw std::bad_alloc();
    return outcome;
}

/// After a failed call: keeps a lack of memory from passing for a fault in the data.
inline void throwIfOpenSslLackedMemory() {
    for (const unsigned long code : {ERR_peek_error(), ERR_peek_last_error()}) {
        if (ERR_GET_REASON(code) == ERR_R_MALLOC_FAILURE) {
            ERR_clear_error();
            throw std::bad_alloc();
        }
    }
}

inline const unsigned char* unsignedBytes(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

/// The object that one of OpenSSL's d2i functions reads from the bytes, or null.
template <typename Owner>
Owner fromDer(auto decode, std::string_view der) {
    const unsigned char* next = unsignedBytes(der);
    return Owner(decode(nullptr, &next, static_cast<long>(der.size())));
}

} // namespace corvane
