// A socket that listens within a wait loop and hands over each connection that arrives.
#pragma once

#include "transport/sockets/socket.h"
#include "transport/wait/wait_loop.h"

#include <functional>

namespace corvane {

/// The text of CORVANE_ERR_ACCEPT.
inline constexpr std::string_view acceptFailureText = "Failed to accept new socket.";

class ListeningSocket final : public Watched {
public:
    /// Gets the new connection, or the reason why it could not be accepted. It may close the listener.
    using AcceptHandler = std::function<void(Result<Socket>)>;

    ListeningSocket(WaitLoop& loop, AcceptHandler onAccept) : loop_(loop), onAccept_(std::move(onAccept)) {}

    /// The next open() refuses a port that closed connections still hold.
    bool exclusive = false;

    /// A range, "low-high" or "low", takes the place of the address's port: the first free one is used.
    Status open(const SocketAddress& address, int backlog, std::string_view portRange = {});
    /// The loop keeps the listener alive until this is called.
    void close();

    bool isOpen() const { return socket_.isOpen(); }
    /// 0 when it is not open.
    int port() const { return socket_.localAddress().port(); }

private:
    SocketInterest interest() const override;
    void serve(Readiness ready) override;
    Result<Socket> accept();

    WaitLoop& loop_;
    AcceptHandler onAccept_;
    Socket socket_;
    /// Given up for a moment when the process has no descriptor left for a peer.
    Socket spare_;
};

} // namespace corvane
