// X.509 certificates to and from text.
#pragma once

#include "foundation/status.h"
#include "transport/certificates/openssl_types.h"

namespace corvane {

/// The certificate that the bytes hold as DER, as PEM (the first, if there are several) or as bare base64. Null
/// without one, and OpenSSL's error queue then says why.
CertificatePtr readCertificate(std::string_view bytes);
/// The same, with a failure in place of null.
Result<CertificatePtr> decodeCertificate(std::string_view bytes);

/// The next certificate of a PEM text, or null.
CertificatePtr readPemCertificate(BIO& text);

Result<std::string> certificateDer(const X509& certificate);

/// The base64 of the certificate's DER, on one line and without markers.
Result<std::string> encodeCertificate(const X509& certificate);

/// The usual PEM block, in lines of 64 characters.
Result<std::string> certificatePem(const X509& certificate);

/// The form of RFC 2253 after one blank: " CN=example.org,O=Example".
std::string nameText(const X509_NAME* name);

/// The form that TLS events show, of at most 4095 bytes: "/O=Example/CN=example.org".
std::string oneLineName(const X509_NAME* name);

} // namespace corvane
