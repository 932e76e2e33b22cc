// The second connection of an FTP transfer (RFC 959 section 3.2): it connects to the server in passive mode, or waits
// for the server's call in active mode, and then carries one file or listing. It works inside the control
// connection's wait loop, so that both are served at once, and its TLS takes the control connection's settings,
// certificates and session.
#pragma once

#include "transport/connection/listener_connection.h"

#include <functional>

namespace corvane {

class FtpDataChannel final : public ListenerConnection {
public:
    /// Takes the bytes that arrive. A failure closes the channel and is kept.
    using Receiver = std::function<Status(std::string_view)>;

    explicit FtpDataChannel(ClientConnection& control);

    /// Closes what there is, and forgets the outcome of the last transfer.
    void reset();
    Status connectTo(Route route);
    Status listenFor(const ListenRequest& request);

    /// Whether a connect or an accept can still come.
    bool isPending() const { return hasSocket() || listening_; }
    /// Waits until the channel is up, or has failed. A failed connect gives its failure.
    Status waitUntilOpen();
    /// Gives every byte to the receiver until the server closes the channel.
    Status receiveAll(Receiver receiver);
    /// Sends the bytes whole.
    Status send(std::string_view bytes) { return sendData(bytes); }
    /// Ends what was sent with close_notify and the close of the write side, and waits until the server closes too.
    Status finishSending();

    /// The connection settings of the channel, which outlast each connection.
    ConfigReply configure(const ConfigRequest& request) { return handleConfig(request); }

    /// Bytes that arrived in this transfer, as they came.
    std::int64_t receivedBytes() const { return received_; }

private:
    void onConnected(const Status& result) override;
    void onDataIn(std::string_view data, bool endOfLine) override;
    void onDisconnected(const Status& reason) override;

    Receiver receiver_;
    Status failure_;
    /// The close of a reset connection: whatever the final reply says, the data did not all arrive.
    Status reset_;
    Status connectFailure_;
    std::int64_t received_ = 0;
    bool listening_ = false;
};

} // namespace corvane
