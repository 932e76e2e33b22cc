/*
 * Accepts clients on a port, or connects to one, and plays a script over each connection on a
 * separate thread. An acceptor thread waits on the listening socket and on an eventfd that the
 * destructor signals. Finished connections stay in the list with a closed wire, and their threads
 * are joined on destruction.
 */
#include "faults/peer.h"

#include "support/wait.h"

#include <algorithm>
#include <array>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/socket.h>

namespace corvane::test {

Peer::Peer(const ReservedPort& port, Script script) : stopping_(eventfd(0, EFD_CLOEXEC)) {
    listen(port.descriptor(), SOMAXCONN);
    // The thread keeps a reference to the port, which must therefore outlive this object.
    acceptor_ = std::thread(&Peer::acceptClients, this, std::cref(port), std::move(script));
}

Peer::~Peer() {
    eventfd_write(stopping_.get(), 1);
    acceptor_.join();
    for (Connection& connection : connections_) {
        {
            // Wakes a script whose client has lost its socket without closing it.
            const std::lock_guard lock(mutex_);
            shutdown(connection.wire.descriptor(), SHUT_RDWR);
        }
        // Joined without holding the mutex, which the script's thread needs to close its wire.
        connection.thread.join();
    }
}

/// Goes on until no client is waiting, so that none is left for the port's next peer.
void Peer::acceptClients(const ReservedPort& port, const Script& script) {
    for (;;) {
        std::array<pollfd, 2> ready{{{port.descriptor(), POLLIN}, {stopping_.get(), POLLIN}}};
        retryOnInterrupt([&] { return poll(ready.data(), ready.size(), -1); });
        // The eventfd is not read, so once signalled it keeps poll from blocking, while waiting
        // clients are still served first.
        if (!ready[0].revents)
            return;
        play(Wire(Descriptor(accept4(port.descriptor(), nullptr, nullptr, SOCK_CLOEXEC)), limit_), script);
    }
}

void Peer::visit(int port, Script script) {
    play(Wire::connect(port, limit_), std::move(script));
}

void Peer::play(Wire wire, Script script) {
    const std::lock_guard lock(mutex_);
    // A list keeps this reference valid while later connections are added.
    Connection& connection = connections_.emplace_back(Connection{std::move(wire)});
    connection.thread = std::thread([this, &connection, script = std::move(script)] {
        try {
            script(connection.wire, *this);
        } catch (const std::runtime_error&) {
            // One side or the other has closed.
        }
        const std::lock_guard closing(mutex_);
        connection.wire.close();
    });
}

bool Peer::isBusy() const {
    const std::lock_guard lock(mutex_);
    return std::ranges::any_of(connections_, [](const Connection& one) { return one.wire.descriptor() >= 0; });
}

void Peer::markComplete(const Wire& wire) {
    if (!wire.isCut())
        complete_ = true;
}

bool Peer::takeCompletion() {
    // exchange() reads the flag afresh, so a script that marks completion and closes between the
    // two checks still counts.
    return eventually([this] { return complete_ || !isBusy(); }) && complete_.exchange(false);
}

} // namespace corvane::test
