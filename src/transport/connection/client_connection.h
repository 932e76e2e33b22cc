// The connection under every client engine, with the operations that wait. They run inside the engine's action, under
// its deadline and its interrupt flag:
//
//     const auto action = beginAction();
//     CORVANE_TRY(connectAndWait(route(Security::Tls)));
//     CORVANE_TRY(sendData(request));
//     return waitUntil([&] { return answered_ || !isConnected(); });
#pragma once

#include "transport/connection/ssl_connection.h"
#include "transport/stream/blocking_send.h"

namespace corvane {

class ClientConnection : public SslConnection {
public:
    /// Does nothing when it is connected already. No data is delivered before it returns, and a failure leaves no
    /// socket.
    Status connectAndWait(Route route);
    /// Starts TLS on the open connection and waits for the verdict. A failure leaves no socket.
    Status startTls();
    enum class TlsEnding { AsSet, WithCloseNotify };
    /// Ends TLS and goes on in clear text: with close_notify both ways when GracefullyShutDownSSL says so, or when
    /// the protocol needs it.
    Status stopSsl(TlsEnding ending = TlsEnding::AsSet);
    /// Sends every byte. During a handshake it first waits for the verdict.
    Status sendData(std::string_view bytes, const SendOptions& options = {});
    /// Delivers what has arrived, then closes. With a positive Timeout it gives a TLS peer a moment to close first, so
    /// that the last bytes sent are safe. closeNow() does neither.
    void disconnect();

    /// How many bytes of the last sendData() went out.
    std::size_t lastSendCount() const { return lastSendCount_; }

    /// AcceptData goes off after every whole line, so that one is read at a time.
    bool lineMode = true;

protected:
    ConfigReply handleConfig(const ConfigRequest& request) override;

    /// Waits for the next whole line, which becomes reply(). Fails with "Disconnected." when the connection ends first.
    Status waitForReply();
    const std::string& reply() const { return reply_; }
    /// Switches AcceptData on and receives until the condition holds. Fails like waitForReply().
    Status receiveUntil(const std::function<bool()>& done);
    /// Asked at every step of waitForReply(); a failure ends that.
    virtual Status checkReplyError() { return {}; }

    /// Collects the line that waitForReply() waits for, and raises DataIn.
    void onDataIn(std::string_view data, bool endOfLine) override;

private:
    Status waitForConnectResult();

    std::string reply_;
    bool replyPending_ = false;
    std::size_t lastSendCount_ = 0;
    bool useExtendedDst_ = true;
};

} // namespace corvane
