// The root of every engine with sockets: its wait loop and timeout, its local address, and what it brings to TLS.
#pragma once

#include "foundation/engine/engine_base.h"
#include "platform/socket_address.h"
#include "transport/certificates/certificate_store.h"
#include "transport/tls/tls_settings.h"
#include "transport/wait/wait_loop.h"

namespace corvane {

class SocketBase : public EngineBase {
public:
    SocketBase();

    WaitLoop& waitLoop() { return *loop_; }
    const WaitLoop& waitLoop() const { return *loop_; }
    /// Takes another loop, with its timeout and interrupt flag, in place of its own: that of the engine which this one
    /// works for, say. To be called before any socket is opened.
    void useWaitLoop(WaitLoop& loop) { loop_ = &loop; }

    /// In seconds, or in milliseconds with the setting TimeoutInMilliseconds. Only a positive one gives a deadline.
    int timeout() const { return loop_->timeout.value(); }
    void setTimeout(int value) { loop_->timeout.setValue(value); }

    void interrupt() { loop_->interrupt(); }
    virtual void doEvents() { loop_->doEvents(); }
    void setExternalEvents(bool on) override { loop_->setExternalEvents(on); }
    Status pumpOnce() override;

    /// The address that was set, or else the name of this machine.
    virtual std::string localHost() const;
    Status setLocalHost(std::string_view host);

    bool usesIPv6() const { return useIPv6_; }
    void setUseIPv6(bool on) { useIPv6_ = on; }
    AddressFamily addressFamily() const { return useIPv6_ ? AddressFamily::IPv6 : AddressFamily::IPv4; }

    CertificateStore& certificateStore() { return certificateStore_; }
    const CertificateStore& certificateStore() const { return certificateStore_; }
    TlsSettings& tlsSettings() { return tlsSettings_; }
    const TlsSettings& tlsSettings() const { return tlsSettings_; }

protected:
    ConfigReply handleConfig(const ConfigRequest& request) override;

    /// Every method that may wait begins with `const auto action = beginAction();`. That arms the deadline and, unless
    /// another action is running, clears the interrupt flag. Nothing else clears it.
    WaitLoop::Action beginAction() { return loop_->beginAction(); }
    /// Fails with "Interrupted." after Interrupt or Destroy.
    Status checkInterrupt() const { return loop_->checkInterrupt(); }
    /// Serves the sockets until the condition holds. Fails with "Interrupted." or "Timeout.".
    template <typename Condition>
    Status waitUntil(Condition done) {
        return loop_->waitUntil(done);
    }

    /// What a socket of that family binds to: LocalHost, or every interface.
    SocketAddress localAddress(AddressFamily family) const;
    const std::string& transcriptPath() const { return transcriptPath_; }

    void fireError(int code, std::string_view text) const { fire(Event::Error, code, text); }

private:
    void setPrngSeed(std::string seed);

    WaitLoop ownLoop_{events()};
    WaitLoop* loop_ = &ownLoop_;
    SocketAddress localAddress_;
    CertificateStore certificateStore_;
    TlsSettings tlsSettings_;
    std::string prngSeed_;
    std::string kerberosSpn_;
    std::string transcriptPath_;
    bool useIPv6_ = false;
    bool ignoreExternalEvents_ = false;
};

inline WaitLoop& reach(SocketBase& engine, Collaborator<WaitLoop>) {
    return engine.waitLoop();
}

inline Timeout& reach(SocketBase& engine, Collaborator<Timeout>) {
    return engine.waitLoop().timeout;
}

inline TlsSettings& reach(SocketBase& engine, Collaborator<TlsSettings>) {
    return engine.tlsSettings();
}

} // namespace corvane
