/*
 * Listens on the first usable port of a range and, when the loop finds the socket ready, accepts
 * peers in batches and passes them to the handler. An idle descriptor is held in reserve: when the
 * process runs out, accept() gives it up to take one peer and drop it.
 */
#include "transport/wait/listening_socket.h"

#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"

#include <sys/socket.h>

#include <algorithm>

namespace corvane {
namespace {

struct PortRange {
    int low;
    int high;
};

PortRange parsePortRange(std::string_view text) {
    // The upper end never falls below the lower: "9000-8000" yields 9000 to 9000, a single port.
    const int low = std::clamp(leadingInt(takeUntil(text, '-')), 0, highestPort);
    return {low, std::clamp(leadingInt(text), low, highestPort)};
}

Result<Socket> listenOn(const SocketAddress& address, int backlog, bool exclusive) {
    Result<Socket> socket = Socket::open(address.family());
    CORVANE_TRY(socket);
    CORVANE_TRY(socket->setOption(SOL_SOCKET, SO_REUSEADDR, int{!exclusive}));
    CORVANE_TRY(socket->bind(address));
    CORVANE_TRY(socket->listen(backlog));
    return socket;
}

// A port that the process has no right to bind is passed over like one in use.
bool isTaken(const Status& failure) {
    return failure.code() == CORVANE_ERR_ADDRESS_IN_USE || failure.code() == systemFailure(EACCES).code();
}

bool lacksDescriptors(const Status& failure) {
    return failure.code() == systemFailure(EMFILE).code() || failure.code() == systemFailure(ENFILE).code();
}

Socket spareDescriptor() {
    Result<Socket> spare = Socket::open(AddressFamily::IPv4);
    return spare.ok() ? std::move(*spare) : Socket();
}

} // namespace

Status ListeningSocket::open(const SocketAddress& address, int backlog, std::string_view portRange) {
    close();
    const PortRange ports = portRange.empty() ? PortRange{address.port(), address.port()} : parsePortRange(portRange);
    Result<Socket> socket = listenOn(address.withPort(ports.low), backlog, exclusive);
    for (int port = ports.low + 1; port <= ports.high && isTaken(socket.status()); ++port)
        socket = listenOn(address.withPort(port), backlog, exclusive);
    CORVANE_TRY(socket);

    socket_ = std::move(*socket);
    spare_ = spareDescriptor();
    try {
        loop_.watch(*this);
    } catch (const std::bad_alloc&) {
        close();
        throw;
    }
    return {};
}

void ListeningSocket::close() {
    // The local keeps the descriptor open until the loop has forgotten it. Since forget() may
    // release the last reference to the listener, no member is touched afterwards.
    const Socket closing = std::move(socket_);
    spare_.close();
    loop_.forget(*this);
}

SocketInterest ListeningSocket::interest() const {
    return {.descriptor = socket_.descriptor(), .events = CORVANE_SOCKET_ACCEPT};
}

void ListeningSocket::serve(Readiness /*ready*/) {
    constexpr int maxPeersPerPass = 64; // A flood of new peers must not starve the others.
    bool goesOn = true;
    // The handler may close the listener or interrupt the loop, so both are checked before each
    // accept.
    for (int count = 0; goesOn && count < maxPeersPerPass && isOpen() && !loop_.interrupted(); ++count) {
        Result<Socket> accepted = accept();
        goesOn = accepted.ok();
        if (accepted.status().code() != CORVANE_ERR_WOULD_BLOCK)
            onAccept_(std::move(accepted));
    }
}

Result<Socket> ListeningSocket::accept() {
    Result<Socket> accepted = socket_.accept();
    if (accepted.ok() || !lacksDescriptors(accepted.status()))
        return accepted;

    // Unless the peer is taken and dropped, the listener stays readable for ever.
    spare_.close();
    // The peer's socket closes at the end of this statement, which frees a descriptor for the new
    // spare.
    const Status dropped = socket_.accept().status();
    spare_ = spareDescriptor();
    // If the peer has left meanwhile, this is the would-block status, on which serve() stays
    // silent.
    return dropped.failed() ? dropped : accepted.status();
}

} // namespace corvane
