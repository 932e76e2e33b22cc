// A connection that can also wait for its peer to call: it listens for exactly one, and from then on is like any other.
#pragma once

#include "transport/connection/client_connection.h"
#include "transport/wait/listening_socket.h"

namespace corvane {

struct ListenRequest {
    /// Port 0 lets the system choose.
    SocketAddress address;
    /// "low-high" or "low", in place of the address's port.
    std::string_view portRange;
    /// Anybody else who calls is turned away, and the listening goes on.
    std::optional<SocketAddress> expectedPeer;
};

class ListenerConnection : public ClientConnection {
public:
    ~ListenerConnection() override { stopListening(); }

    /// Closes what there was. onConnected() follows when the peer calls; TLS is then the owner's to start.
    Status listen(const ListenRequest& request);
    void stopListening();
    /// 0 when it is not listening.
    int listeningPort() const { return listener_ ? listener_->port() : 0; }

private:
    void accept(Result<Socket> socket);

    std::shared_ptr<ListeningSocket> listener_;
    std::optional<SocketAddress> expectedPeer_;
};

} // namespace corvane
