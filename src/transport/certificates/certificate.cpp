#include "transport/certificates/certificate.h"

#include "foundation/text/ascii.h"
#include "foundation/text/base64.h"
#include "transport/certificates/memory_bio.h"
#include "transport/certificates/openssl_error.h"

#include <openssl/err.h>
#include <openssl/pem.h>

namespace corvane {
namespace {

constexpr std::string_view cannotEncode = "Unable to encode certificate";
constexpr int maxOneLineNameSize = 4096;

CertificatePtr readDerCertificate(std::string_view der) {
    const unsigned char* next = unsignedBytes(der);
    return CertificatePtr(d2i_X509(nullptr, &next, static_cast<long>(der.size())));
}

} // namespace

Result<CertificatePtr> decodeCertificate(std::string_view bytes) {
    if (bytes.empty())
        return fail(CORVANE_ERR_CERT_EMPTY);

    // DER always has bytes above 127, but so may the comments around a PEM block.
    ERR_clear_error();
    const bool isText = isAscii(bytes);
    CertificatePtr certificate = isText ? nullptr : readDerCertificate(bytes);
    if (!certificate && contains(bytes, "-----BEGIN "))
        certificate = readPemCertificate(*readerOf(bytes));
    else if (isText)
        certificate = readDerCertificate(decodeBase64(bytes));
    if (!certificate)
        return openSslFailure(isText ? "Could not read from BIO." : "Could not decode the certificate.");
    ERR_clear_error();
    return certificate;
}

CertificatePtr readPemCertificate(BIO& text) {
    return CertificatePtr(PEM_read_bio_X509(&text, nullptr, supplyPassword, nullptr));
}

Result<std::string> encodeCertificate(const X509& certificate) {
    const auto der = writtenBy([&](BIO* out) { return i2d_X509_bio(out, &certificate); });
    if (!der)
        return openSslFailure(cannotEncode);
    return encodeBase64(*der);
}

Result<std::string> certificatePem(const X509& certificate) {
    auto pem = writtenBy([&](BIO* out) { return PEM_write_bio_X509(out, &certificate); });
    if (!pem)
        return openSslFailure(cannotEncode);
    return std::move(*pem);
}

std::string nameText(const X509_NAME* name) {
    return writtenBy([&](BIO* out) { return X509_NAME_print_ex(out, name, 1, XN_FLAG_RFC2253); }).value_or(" ");
}

std::string oneLineName(const X509_NAME* name) {
    std::string buffer(maxOneLineNameSize, '\0');
    const char* text = X509_NAME_oneline(name, buffer.data(), maxOneLineNameSize);
    return text ? text : "";
}

} // namespace corvane
