/*
 * Reads X.509 certificates from DER, PEM or bare base64, and writes certificates and their names
 * as text. Reading chooses the format from the bytes alone and leaves its reasons for a failure in
 * OpenSSL's error queue, from which decodeCertificate makes a status. The writers let OpenSSL
 * print into a BIO, and encodeCertificate builds on certificateDer.
 */
#include "transport/certificates/certificate.h"

#include "foundation/escapes/base64.h"
#include "foundation/text/ascii.h"
#include "transport/certificates/memory_bio.h"
#include "transport/certificates/openssl_error.h"

#include <openssl/err.h>
#include <openssl/pem.h>

namespace corvane {
namespace {

constexpr std::string_view cannotEncode = "Unable to encode certificate";
constexpr int maxOneLineNameSize = 4096;

} // namespace

CertificatePtr readCertificate(std::string_view bytes) {
    // Errors left by earlier calls would otherwise look like the reason for this read's failure.
    ERR_clear_error();
    // DER always has bytes above 127, but so may the comments around a PEM block.
    const bool isText = isAscii(bytes);
    // Pure ASCII skips the DER attempt and is read as PEM if it has a begin line, and else as
    // base64. Other bytes are tried as DER first, and as PEM only if that fails and a begin line
    // is present.
    CertificatePtr certificate = isText ? nullptr : fromDer<CertificatePtr>(d2i_X509, bytes);
    if (!certificate && contains(bytes, "-----BEGIN "))
        certificate = readPemCertificate(*readerOf(bytes));
    else if (isText)
        certificate = fromDer<CertificatePtr>(d2i_X509, decodeBase64(bytes));
    // A failed DER attempt leaves errors behind even when the PEM attempt then succeeds.
    if (certificate)
        ERR_clear_error();
    return certificate;
}

Result<CertificatePtr> decodeCertificate(std::string_view bytes) {
    if (bytes.empty())
        return fail(CORVANE_ERR_CERT_EMPTY);
    CertificatePtr certificate = readCertificate(bytes);
    if (!certificate)
        return openSslFailure(isAscii(bytes) ? "Could not read from BIO." : "Could not decode the certificate.");
    return certificate;
}

// Reads on from the BIO's current position, so repeated calls walk through a text with several
// certificates.
CertificatePtr readPemCertificate(BIO& text) {
    return CertificatePtr(PEM_read_bio_X509(&text, nullptr, supplyPassword, nullptr));
}

Result<std::string> certificateDer(const X509& certificate) {
    auto der = writtenBy([&](BIO* out) { return i2d_X509_bio(out, &certificate); });
    if (!der)
        return openSslFailure(cannotEncode);
    return std::move(*der);
}

Result<std::string> encodeCertificate(const X509& certificate) {
    const Result<std::string> der = certificateDer(certificate);
    CORVANE_TRY(der);
    return encodeBase64(*der);
}

Result<std::string> certificatePem(const X509& certificate) {
    auto pem = writtenBy([&](BIO* out) { return PEM_write_bio_X509(out, &certificate); });
    if (!pem)
        return openSslFailure(cannotEncode);
    return std::move(*pem);
}

// The indent of 1 makes the leading blank. A name that cannot be written gives the blank alone.
std::string nameText(const X509_NAME* name) {
    return writtenBy([&](BIO* out) { return X509_NAME_print_ex(out, name, 1, XN_FLAG_RFC2253); }).value_or(" ");
}

std::string oneLineName(const X509_NAME* name) {
    std::string buffer(maxOneLineNameSize, '\0');
    const char* text = X509_NAME_oneline(name, buffer.data(), maxOneLineNameSize);
    // Building the result from the C string ends it at the terminating zero, so the unused rest of
    // the buffer is not returned.
    return text ? text : "";
}

} // namespace corvane
