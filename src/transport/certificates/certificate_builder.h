// Makes new X.509 certificates.
#pragma once

#include "foundation/status.h"
#include "foundation/text/pair_list.h"
#include "transport/certificates/openssl_types.h"

#include <cstdint>
#include <span>

namespace corvane {

inline constexpr std::int64_t secondsPerDay = 24 * 60 * 60;
inline constexpr std::int64_t defaultValiditySeconds = 365 * secondsPerDay;

inline constexpr std::string_view cannotSignCertificate = "Could not sign the certificate.";

/// A name of these attributes, in this order. A key is a short name, a long name or a dotted number.
Result<NamePtr> makeName(std::span<const TextPair> attributes);

struct CertificateTerms {
    const X509_NAME* subject;
    const X509_NAME* issuer;
    EVP_PKEY* key;
    int serialNumber = 0;
    /// From now.
    std::int64_t validitySeconds = defaultValiditySeconds;
};

/// A version 3 certificate that still lacks its extensions and its signature.
Result<CertificatePtr> draftCertificate(const CertificateTerms& terms);

/// The placeholder that carries the key of a store without a certificate.
Result<CertificatePtr> createKeyCertificate(EVP_PKEY& key);

} // namespace corvane
