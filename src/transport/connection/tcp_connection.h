// An engine with one TCP connection at a time: its addresses and options, the connect through any proxy, and the events
// of its life. Nothing here waits; ClientConnection adds that.
#pragma once

#include "transport/connection/connector.h"
#include "transport/connection/socket_base.h"
#include "transport/sockets/socket_options.h"
#include "transport/sockets/transfer_throttle.h"

namespace corvane {

class TcpConnection : public SocketBase, protected StreamHandler, private ConnectorHandler {
public:
    TcpConnection();
    ~TcpConnection() override;

    /// Whether data can move: any proxy has opened the tunnel and any handshake has ended well.
    bool isConnected() const { return stream_->isOpen(); }
    /// Whether a connection is there or being made.
    bool hasSocket() const;
    /// Whether a connect or a handshake has begun and not ended.
    bool isConnecting() const { return hasSocket() && !isConnected(); }

    /// The numeric address, or behind a firewall the text that was set.
    std::string remoteHost() const;
    /// The text that was set.
    const std::string& remoteHostName() const { return remoteHost_; }
    /// Looks the name up at once, unless a firewall is set.
    Status setRemoteHost(std::string host);
    int remotePort() const { return remotePort_; }
    Status setRemotePort(int port);
    std::string localHost() const override;
    int localPort() const;
    Status setLocalPort(int port);

    FirewallSettings& firewall() { return firewall_; }
    std::string firewallHost() const { return firewall_.host(); }
    Status setFirewallHost(std::string_view host);

    /// Changes made here reach the next socket only.
    SocketOptions& socketOptions() { return options_; }
    /// Changes a field of SocketOptions, or calls one of its setters, for the open socket too.
    template <auto option>
    Status setSocketOption(ValueOf<option> value) {
        SocketOptions changed = options_;
        store<option>(changed, value).ignore();
        return replaceSocketOptions(changed);
    }

    TransferThrottle& throttle() { return throttle_; }

    bool acceptData() const { return stream_->acceptsData(); }
    void setAcceptData(bool on) { stream_->setAcceptData(on); }
    /// Keeps what this connection receives from now on out of its transcript.
    void maskReceived(bool on) { stream_->transcript().maskReceived(on); }
    /// See InputBuffer for these. They outlast the connection, and TLS makes no difference to them.
    std::string_view eol() const { return stream_->input().eol(); }
    void setEol(std::string_view eol);
    bool splitsAnyLineEnding() const { return stream_->input().splitsAnyLineEnding(); }
    void splitAnyLineEnding(bool on);
    int maxLineLength() const { return static_cast<int>(stream_->input().maxLineLength()); }
    Status setMaxLineLength(int length);

    /// The route that the properties describe.
    Route route(Security security) const;
    /// Only starts. Unless it fails here or is closed first, onConnected() follows from the wait loop.
    Status startConnect(Route route);
    /// One attempt, as Stream::write(). After CORVANE_ERR_WOULD_BLOCK, onReadyToSend() follows.
    Transferred sendOnce(std::string_view bytes, const WriteOptions& options = {});
    /// Closes whatever there is, at once and from anywhere, and delivers nothing more.
    void closeNow();
    /// The same for a guard: it needs no memory, and raises nothing but the end of a host's watch.
    void discardConnection();

protected:
    ConfigReply handleConfig(const ConfigRequest& request) override;

    // What an engine overrides. Each raises the event of its name.
    /// A connect, or a later start of TLS, has ended. After a failure the socket is closed already.
    virtual void onConnected(const Status& result);
    /// The data stays valid for the whole call. A wait from here receives nothing on this connection.
    virtual void onDataIn(std::string_view data, bool endOfLine);
    virtual void onReadyToSend();
    /// A TCP connection has ended, also one whose proxy or handshake failed. `reason` is a success for an orderly
    /// close.
    virtual void onDisconnected(const Status& reason);

    /// Makes onDataIn() get every read whole, uncopied and followed by a NUL. For the constructor.
    void useBulkMode();
    /// For a protocol whose server speaks first, or answers, in text: a connection in clear text then fails at once
    /// when the server speaks TLS instead. For the constructor.
    void expectTextFromServer() { expectsText_ = true; }
    /// The route of the current or last connect.
    const Route& currentRoute() const { return route_; }
    /// How the last connect or start of TLS ended.
    const Status& connectResult() const { return connectResult_; }
    /// The current or last stream; never null. Hold on to it to tell it from a later one.
    const std::shared_ptr<Stream>& stream() const { return stream_; }

    // For the layers that complete this one.
    virtual void onConnectStarting(const Route& /*route*/) {}
    /// The remote host is reached. The link must go to stream()->open() before any event is raised.
    virtual void onTcpConnected(Link link);
    /// Forgets the last connection, to begin one on this route.
    void prepareConnection(Route route);
    void awaitConnectResult();
    /// Raises onConnected() and onReadyToSend(), unless the host has closed the stream meanwhile.
    void reportConnected(const Stream& stream);
    void reportRemoteHostReached();
    void reportConnectionStatus(std::string_view event, const Status& status) const;
    void reportDisconnected(const Status& reason);
    /// Ends a connect that reached the remote host or its proxy, and whose socket is closed.
    void reportFailedSetUp(std::string_view event, const Status& failure);
    static Status lostConnection();
    /// The highest MaxLineLength that the next connection allows.
    virtual std::size_t lineLengthLimit() const;

    Status onStreamFault(StreamFault fault, const Status& socketError) override;
    void onStreamClosed(const StreamEnd& end) override;

private:
    bool isReaching() const { return connector_ && connector_->isRunning(); }
    const Socket& socket() const;
    SocketAddress remoteAddress() const;
    void replaceStream(InputBuffer input);
    Result<Socket> openSocket(AddressFamily family) const;
    Status replaceSocketOptions(const SocketOptions& options);
    Status refuseWhileOpen(corvane_error code, std::string_view what) const;

    void onProxyReached() override;
    void onLinkUp(Link link) override { onTcpConnected(std::move(link)); }
    void onUnreachable(const Status& failure) override;
    void onProxyFailed(const Status& failure, std::string_view refusal) override;
    void onStreamData(InputPiece piece) override { onDataIn(piece.data, piece.endOfLine); }
    void onStreamWritable() override { onReadyToSend(); }

    std::string remoteHost_;
    SocketAddress remoteAddress_;
    int remotePort_ = 0;
    int localPort_ = 0;
    bool bindIPv6Address_ = true;
    FirewallSettings firewall_;
    /// Requests are written whole, so Nagle's algorithm could only delay them.
    SocketOptions options_{.noDelay = true};
    TransferThrottle throttle_;

    Route route_;
    std::shared_ptr<Connector> connector_;
    std::shared_ptr<Stream> stream_;
    Status connectResult_;
    bool expectsText_ = false;
};

inline FirewallSettings& reach(TcpConnection& engine, Collaborator<FirewallSettings>) {
    return engine.firewall();
}

inline SocketOptions& reach(TcpConnection& engine, Collaborator<SocketOptions>) {
    return engine.socketOptions();
}

inline TransferThrottle& reach(TcpConnection& engine, Collaborator<TransferThrottle>) {
    return engine.throttle();
}

} // namespace corvane
