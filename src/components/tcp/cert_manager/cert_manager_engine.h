// The engine of the certificate manager. It has one current certificate, which it makes, reads or takes from its store,
// and which it can write to a file. A replacement that fails leaves none.
#pragma once

#include "components/tcp/cert_manager/certificate_fields.h"
#include "components/tcp/cert_manager/certificate_issuer.h"
#include "transport/connection/socket_base.h"

namespace corvane {

/// It opens no socket, but has the store and the settings of the engines that do.
class CertMgrEngine : public SocketBase {
public:
    CertificateIssuer& issuer() { return issuer_; }

    /// All empty without a certificate.
    const CertificateFields& fields() const { return current_.fields; }
    const std::string& encoded() const { return current_.encoded; }
    bool hasPrivateKey() const { return current_.privateKey != nullptr; }

    Status createCertificate(std::string_view subject, int serialNumber);
    Status signCertificate(std::string_view subject, int serialNumber);
    Status readCertificateFile(const std::string& path);
    Status setCertificateBytes(Bytes bytes);
    Status selectCertificate(std::string_view subject);
    /// Forgets the current certificate, and the store's value with what was read from it.
    void clear();

    Status exportToFile(const std::string& path, std::string_view password) const;
    Status exportCertificateToFile(const std::string& path) const;

    Status openPfxStore(std::string path, std::string password);
    /// Raises CertList for each certificate of the store's file, and gives a line about each.
    Result<std::string> listStoreCertificates();

protected:
    ConfigReply handleConfig(const ConfigRequest& request) override;

private:
    struct Current {
        CertificatePtr certificate;
        /// Only of a certificate that was made here.
        KeyPtr privateKey;
        std::string encoded;
        CertificateFields fields;
    };

    void releaseCertificate() { current_ = {}; }
    Status issue(std::string_view subject, int serialNumber, const Credentials* authority);
    Status makeCurrent(Current next);
    Status reportCertificate(const X509& certificate, bool hasKey, std::string& list) const;

    CertificateIssuer issuer_;
    Current current_;
};

inline CertificateIssuer& reach(CertMgrEngine& engine, Collaborator<CertificateIssuer>) {
    return engine.issuer();
}

inline const CertificateFields& reach(CertMgrEngine& engine, Collaborator<CertificateFields>) {
    return engine.fields();
}

} // namespace corvane
