// What the certificate manager shows of a certificate, as the texts that the host reads.
#pragma once

#include "foundation/status.h"
#include "transport/certificates/openssl_types.h"

namespace corvane {

struct CertificateFields {
    /// The private key is shown only if it is the certificate's own. It may be null.
    static Result<CertificateFields> of(const X509& certificate, const EVP_PKEY* privateKey);

    std::string version;
    std::string serialNumber;
    std::string subject;
    std::string issuer;
    std::string effectiveDate;
    std::string expirationDate;
    std::string signatureAlgorithm;
    std::string extensionNames;

    std::string keyAlgorithm;
    int keyBits = 0;
    std::string publicKey;
    std::string privateKey;

    std::string md5Fingerprint;
    std::string sha1Fingerprint;
    std::string sshFingerprint;
};

/// The serial number in upper-case hexadecimal, two digits a byte.
std::string serialNumberHex(const X509& certificate);

} // namespace corvane
