// A connection that can run TLS in the client's role, from the first byte or from a later moment on.
#pragma once

#include "transport/connection/tcp_connection.h"
#include "transport/tls/client_tls.h"

namespace corvane {

class SslConnection : public TcpConnection {
public:
    /// Only stored here: an engine turns it into the Security of its route.
    SslStartMode startMode = SslStartMode::Automatic;

    /// Whether the start mode is one of the two that can mean TLS from the first byte.
    bool startsWithTls() const { return startMode == SslStartMode::Automatic || startMode == SslStartMode::Implicit; }
    bool isSecure() const { return isConnected() && stream()->tls(); }
    /// The certificate of the last handshake, as the SslServerAuthentication event showed it.
    const std::string& serverCertificate() const { return serverCertificate_; }

    /// Starts TLS on the open connection and does not wait. Unless it fails here, a second onConnected() follows. The
    /// connection never goes on in clear text after a failure.
    Status beginTls();

    /// For a data connection: its handshakes take the name to verify, the settings, the client certificate and the
    /// session of that connection, which also raises its TLS events and must outlive it.
    void shareSessionWith(const SslConnection& control) { control_ = &control; }
    /// Whether the handshakes of such a data connection offer to resume that connection's session.
    bool resumesControlSession = true;

protected:
    ConfigReply handleConfig(const ConfigRequest& request) override;

    /// The setting GracefullyShutDownSSL.
    bool endsTlsGracefully() const { return endsTlsGracefully_; }
    /// `announced` is that of StreamEnd.
    void reportTlsEnded(bool announced) const;

    void onTcpConnected(Link link) override;

private:
    const SslConnection& tlsOwner() const { return control_ ? *control_ : *this; }
    bool usesOwnSettings() const { return tlsOwner().currentRoute().security != Security::SystemTls; }
    TlsSettings settingsInForce() const;
    std::string serverName() const;
    Result<TlsSession> makeSession() const;
    Status putTlsOn(Stream& secured);
    bool hostAccepts(PeerVerdict verdict) const;
    void fireSslStatus(std::string_view text) const;

    void onConnectStarting(const Route& route) override;
    std::size_t lineLengthLimit() const override;
    void onHandshakeDone() override;
    void onTlsTraffic(TlsDirection direction, std::size_t count) override;
    Status onStreamFault(StreamFault fault, const Status& socketError) override;
    void onStreamClosed(const StreamEnd& end) override;

    const SslConnection* control_ = nullptr;
    std::string serverCertificate_;
    std::string trafficStatus_;
    bool endsTlsGracefully_ = false;
};

} // namespace corvane
