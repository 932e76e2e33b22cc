// Throw-away certificates for tests, made in a few milliseconds.
//
//     const Pki pki;
//     const Identity server = pki.issue();                    for localhost, 127.0.0.1 and ::1
//     const Identity client = pki.issue({.subject = "/CN=alice", .altNames = ""});
//     ... trust pki.rootFile(); serve server.chainFile with server.keyFile, or server.pemFile ...
#pragma once

#include "support/files.h"
#include "transport/certificates/openssl_types.h"

#include <memory>
#include <string>
#include <vector>

namespace corvane::test {

enum class KeyType { Ec, Rsa };

struct CertificateRequest {
    /// As `openssl req -subj` takes it: "/O=Example/CN=name". A backslash protects a "/" in a value.
    std::string subject = "/CN=localhost";
    /// The subjectAltName, or "" for none.
    std::string altNames = "DNS:localhost,IP:127.0.0.1,IP:::1";
    /// The end of its validity, from now. A negative number makes it expired.
    int days = 30;
    KeyType keyType = KeyType::Ec;
    int rsaBits = 2048;
    bool isAuthority = false;
};

/// A certificate, fit for a server and for a client, with its key. The files last as long as the Pki.
struct Identity {
    /// Writes the key, the certificate and its intermediates as PKCS#12, and gives the path.
    std::string pkcs12File(const std::string& password) const;
    /// The same as older programs wrote it, with RC2.
    std::string legacyPkcs12File(const std::string& password) const;

    /// The certificate alone, as PEM.
    std::string certificateFile;
    /// The certificate and its intermediates.
    std::string chainFile;
    /// The key, not encrypted.
    std::string keyFile;
    /// The certificate, its intermediates and the key: a PEM store.
    std::string pemFile;

    std::shared_ptr<X509> certificate;
    std::shared_ptr<EVP_PKEY> key;
    std::vector<std::shared_ptr<X509>> intermediates;
};

/// A root ("/CN=Test Root") and an intermediate ("/CN=Test Intermediate") below it.
class Pki {
public:
    Pki();

    const Identity& root() const { return root_; }
    const Identity& intermediate() const { return intermediate_; }
    const std::string& rootFile() const { return root_.certificateFile; }

    /// Signed by the intermediate, so it verifies only when that is sent along.
    Identity issue(const CertificateRequest& request = {}) const { return make(request, &intermediate_); }
    Identity issueFromRoot(const CertificateRequest& request = {}) const { return make(request, &root_); }
    Identity selfSigned(const CertificateRequest& request = {}) const { return make(request, nullptr); }

private:
    Identity make(const CertificateRequest& request, const Identity* issuer) const;

    TempDir folder_;
    mutable long lastSerial_ = 0;
    Identity root_;
    Identity intermediate_;
};

} // namespace corvane::test
