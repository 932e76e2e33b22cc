// Makes a new RSA key and a certificate for it, as the certificate manager's settings say.
#pragma once

#include "transport/certificates/certificate_builder.h"
#include "transport/certificates/credentials.h"

namespace corvane {

struct CertificateIssuer {
    /// The subject is "key=value,key=value". Without an authority the certificate is signed with its own key.
    Result<Credentials> issue(std::string_view subject, int serialNumber, const Credentials* authority) const;

    void setValidityDays(int days) { validitySeconds = days * secondsPerDay; }

    std::int64_t validitySeconds = defaultValiditySeconds;
    /// In bits; 0 for the default.
    int keyLength = 0;
    /// Any text that names a digest; empty for the default.
    std::string signatureAlgorithm;
};

} // namespace corvane
