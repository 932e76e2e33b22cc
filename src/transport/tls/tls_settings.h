// What a host can say about a component's TLS, but for its own certificate.
#pragma once

#include "foundation/status.h"

#include <cstdint>
#include <memory>
#include <string>

struct x509_store_st;

namespace corvane {

/// When TLS begins. Each engine says what Automatic means, and what it makes of the other bytes that a host can store.
enum class SslStartMode : std::int8_t { Automatic = 0, Implicit = 1, Explicit = 2, None = 3 };

class TlsSettings {
public:
    /// The default has the bits of SSL 2, SSL 3 and TLS 1.0, and stands for TLS 1.2 and 1.3.
    int enabledProtocols = 0xFC;
    int securityFlags = 0;
    bool includeCertChain = false;
    bool enableRenegotiation = true;
    /// A server certificate that counts as trusted, in any form that decodeCertificate() reads.
    std::string acceptedServerCert;

    bool checksName() const;

    // The setters try their value at once. Roots add up, until the empty text undoes their setting.
    const std::string& caFile() const { return caFile_; }
    Status setCaFile(std::string path);
    const std::string& caDir() const { return caDir_; }
    Status setCaDir(std::string path);
    const std::string& cipherList() const { return cipherList_; }
    Status setCipherList(std::string list);

    /// The roots that are trusted beside the system's; null for none.
    x509_store_st* ownRoots() const { return ownRoots_.get(); }

private:
    Status loadCaFile();
    Status loadCaDir();
    x509_store_st* writableRoots();

    std::string caFile_;
    std::string caDir_;
    std::string cipherList_;
    std::shared_ptr<x509_store_st> ownRoots_;
};

} // namespace corvane
