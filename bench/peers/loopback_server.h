// The thread of the benchmark's own small servers: it listens on a free loopback port and holds one conversation at a
// time, with each client that connects.
#pragma once

#include "support/peers/server.h"

#include <functional>
#include <thread>

namespace corvane::bench {

/// Make it the last member of the server that owns it, so that it stops before anything that its conversations use
/// goes. Its clients must be gone before it is.
class LoopbackServer {
public:
    /// Holds one connection until the client has gone.
    using Conversation = std::function<void(int client)>;

    explicit LoopbackServer(Conversation converse);
    ~LoopbackServer();

    int port() const { return port_.number(); }

private:
    void acceptClients();

    test::ReservedPort port_;
    Conversation converse_;
    std::thread thread_;
};

} // namespace corvane::bench
