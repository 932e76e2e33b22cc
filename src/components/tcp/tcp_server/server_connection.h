// One client of a server, from its request to its end. It is its own wait loop, and raises the server's events under
// its id.
#pragma once

#include "components/tcp/tcp_server/connection_sender.h"
#include "components/tcp/tcp_server/connection_table.h"
#include "transport/wait/loop_group.h"

namespace corvane {

/// What a server gives to each new connection.
struct ConnectionDefaults {
    std::string eol;
    bool splitCrlf = false;
    int maxLineLength = defaultMaxLineLength;
    int timeoutSeconds = 0;
    std::int64_t maxTransferRate = 0;
};

class ServerConnection final : public MemberLoop, private StreamHandler {
public:
    /// It must be added to the table next.
    ServerConnection(const EventChannel& events, LoopGroup& group, ConnectionTable& table, std::uint32_t uid,
                     Socket socket);

    /// Raises ConnectionRequest. False when the host refuses the client, or closes it from there.
    bool askHost();
    /// Takes the client. From here on its end raises Disconnected.
    void open(const ConnectionDefaults& defaults, std::optional<TlsSession> tls);
    /// Reports a client that was taken and cannot be served.
    void failToOpen(const Status& failure);
    /// Ends a connection that has not been opened, without an event. Does nothing to any other.
    void turnAway() noexcept;
    /// Closes without an event, for a server that is going away.
    void discard() { stream_->discard(); }

    int id() const { return id_; }
    std::uint32_t uid() const { return uid_; }
    const Socket& socket() const { return stage_ == Stage::Requested ? requestSocket_ : stream_->socket(); }
    /// Whether it is open, or the work that ended it is still running.
    bool isLive() const { return stage_ != Stage::Ended || isBusy(); }
    std::string idText() const { return isLive() ? std::to_string(id_) : std::string(); }
    std::string localHost() const { return localAddress_.host(); }
    std::string remoteHost() const { return remoteAddress_.host(); }
    int remotePort() const { return remoteAddress_.port(); }

    bool isConnected() const { return stream_->isOpen(); }
    Status setConnected(bool on);
    void disconnect();
    Status startTls(Result<TlsSession> session);

    bool acceptData() const { return stream_->acceptsData(); }
    void setAcceptData(bool on) { stream_->setAcceptData(on); }
    const std::string& eol() const { return stream_->input().eol(); }
    void setEol(std::string_view eol);
    bool splitsAnyLineEnding() const { return stream_->input().splitsAnyLineEnding(); }
    void splitAnyLineEnding(bool on);

    int timeoutSeconds() const { return timeout.value(); }
    void setTimeoutSeconds(int seconds) { timeout.setValue(seconds); }
    std::size_t lastSendCount() const { return sender_.lastCount(); }
    Status send(Bytes bytes) { return sender_.send(bytes.data); }
    Status sendLine(std::string text);
    Status sendFile(const std::string& path);
    void interruptSend() { sender_.interrupt(); }

private:
    enum class Stage { Requested, Taken, Ended };

    void applyDefaults(const ConnectionDefaults& defaults, bool usesTls);
    void markEnded() noexcept;
    void reportConnected();
    void reportReadyToSend() const;
    Status authenticateClient();
    Status reportError(const Status& failure) const;
    std::string aboutThis(std::string_view text) const;
    void fireSslStatus(std::string_view text) const { events_.fire(Event::SslStatus, id_, text); }

    void onStreamData(InputPiece piece) override;
    void onStreamWritable() override;
    Status onStreamFault(StreamFault fault, const Status& socketError) override;
    void onStreamClosed(const StreamEnd& end) override;
    void onHandshakeDone() override;
    void onTlsTraffic(TlsDirection direction, std::size_t count) override;

    const EventChannel& events_;
    ConnectionTable& table_;
    const int id_;
    const std::uint32_t uid_;
    /// The socket, until the stream takes it.
    Socket requestSocket_;
    const SocketAddress localAddress_;
    const SocketAddress remoteAddress_;
    const std::shared_ptr<Stream> stream_;
    ConnectionSender sender_;
    Stage stage_ = Stage::Requested;
};

} // namespace corvane
