#include "transport/wait/listening_socket.h"

#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"

#include <sys/socket.h>

#include <algorithm>

namespace corvane {
namespace {

constexpr int highestPort = 65535;

struct PortRange {
    int low;
    int high;
};

PortRange parsePortRange(std::string_view text) {
    const int low = std::clamp(leadingInt(takeUntil(text, '-')), 0, highestPort);
    return {low, std::clamp(leadingInt(text), low, highestPort)};
}

Result<Socket> listenOn(const SocketAddress& address, int backlog) {
    Result<Socket> socket = Socket::open(address.family());
    CORVANE_TRY(socket);
    CORVANE_TRY(socket->setOption(SOL_SOCKET, SO_REUSEADDR, 1));
    CORVANE_TRY(socket->bind(address));
    CORVANE_TRY(socket->listen(backlog));
    return socket;
}

bool isTaken(const Status& failure) {
    return failure.code() == CORVANE_ERR_ADDRESS_IN_USE || failure.code() == systemFailure(EACCES).code();
}

} // namespace

Status ListeningSocket::open(const SocketAddress& address, int backlog, std::string_view portRange) {
    close();
    const PortRange ports = portRange.empty() ? PortRange{address.port(), address.port()} : parsePortRange(portRange);
    Result<Socket> socket = listenOn(address.withPort(ports.low), backlog);
    for (int port = ports.low + 1; port <= ports.high && isTaken(socket.status()); ++port)
        socket = listenOn(address.withPort(port), backlog);
    CORVANE_TRY(socket);

    socket_ = std::move(*socket);
    loop_.watch(*this);
    return {};
}

void ListeningSocket::close() {
    const Socket closing = std::move(socket_);
    loop_.forget(*this);
}

SocketInterest ListeningSocket::interest() const {
    return {.descriptor = socket_.descriptor(), .events = CORVANE_SOCKET_ACCEPT};
}

void ListeningSocket::serve(Readiness /*ready*/) {
    Result<Socket> accepted = socket_.accept();
    if (accepted.status().code() != CORVANE_ERR_WOULD_BLOCK)
        onAccept_(std::move(accepted));
}

} // namespace corvane
