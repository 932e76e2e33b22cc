// What a certificate store holds.
#pragma once

#include "transport/certificates/openssl_types.h"

#include <vector>

namespace corvane {

struct Credentials {
    CertificatePtr certificate;
    /// Null when the store holds only a public key.
    KeyPtr privateKey;
    /// The store's further certificates, in its order.
    std::vector<CertificatePtr> chain;
};

} // namespace corvane
