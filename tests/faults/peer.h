// The other side of an exchange. Like a real server it takes any number of connections, each on a thread of its own,
// and a script that loses its connection simply ends.
#pragma once

#include "support/peers/scripted_peer.h"

#include <list>
#include <mutex>

namespace corvane::test {

class Peer {
public:
    using Script = std::function<void(Wire&, Peer&)>;

    /// Plays the script for every client of the port.
    Peer(const ReservedPort& port, Script script);
    ~Peer();

    /// Connects to a port of the subject and plays a client.
    void visit(int port, Script script);
    /// Whether a script is running.
    bool isBusy() const;

    /// For the connections that are made from now on.
    void setLimit(ByteLimit* limit) { limit_ = limit; }

    /// A script says that everything has passed without which the protocol shows the exchange to be cut.
    void markComplete(const Wire& wire);
    /// Whether a script has said so since the last call. Waits while one still could.
    bool takeCompletion();

private:
    struct Connection {
        Wire wire;
        std::thread thread;
    };

    void acceptClients(const ReservedPort& port, const Script& script);
    void play(Wire wire, Script script);

    Descriptor stopping_;
    std::atomic<ByteLimit*> limit_ = nullptr;
    std::atomic<bool> complete_ = false;
    /// Guards the list, and the closing of its wires.
    mutable std::mutex mutex_;
    std::list<Connection> connections_;
    std::thread acceptor_;
};

} // namespace corvane::test
