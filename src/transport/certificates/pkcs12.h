// Reads PKCS#12 (PFX) stores, those with the RC2 encryption of older programs too.
#pragma once

#include "foundation/status.h"
#include "transport/certificates/credentials.h"

namespace corvane {

/// How the caller words the two ways to fail, both with CORVANE_ERR_CERT_STORE.
struct Pkcs12FailureTexts {
    std::string_view notPkcs12;
    std::string_view cannotDecrypt;
};

/// In a store without a private key, all certificates count as the chain.
Result<Credentials> readPkcs12(std::string_view bytes, const std::string& password, const Pkcs12FailureTexts& texts);

} // namespace corvane
