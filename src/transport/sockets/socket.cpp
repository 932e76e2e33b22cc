/*
 * Turns the system's socket calls for IPv4 and IPv6 into values, with errno carried in a Status, a
 * Result or a Transferred. A client goes through open(), startConnect() and, once the socket is
 * writable, connectResult(); a server through open(), bind(), listen() and accept(). Both ways
 * lead to receive() and send(), which make one transfer and leave the waiting to the caller.
 */
#include "transport/sockets/socket.h"

#include <sys/socket.h>

namespace corvane {
namespace {

constexpr int socketFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;

Status outcomeOf(int result) {
    return result == 0 ? Status() : systemFailure(errno);
}

Transferred transferred(ssize_t result) {
    // errno holds only until the next call that may set it, so the result has to come here
    // straight from the system call.
    if (result < 0)
        return {.status = systemFailure(errno)};
    return {.count = static_cast<std::size_t>(result)};
}

// The storage has room for either family, and the query shortens `length` to what it filled in. A
// failed query gives the default address.
SocketAddress addressOf(int descriptor, int (*query)(int, sockaddr*, socklen_t*)) {
    sockaddr_storage storage{};
    auto* address = reinterpret_cast<sockaddr*>(&storage);
    socklen_t length = sizeof storage;
    return query(descriptor, address, &length) == 0 ? SocketAddress(address, length) : SocketAddress();
}

} // namespace

Result<Socket> Socket::open(AddressFamily family) {
    Descriptor opened(::socket(family == AddressFamily::IPv6 ? AF_INET6 : AF_INET, SOCK_STREAM | socketFlags, 0));
    if (!opened.isOpen())
        return systemFailure(errno);
    return Socket(std::move(opened));
}

Status Socket::bind(const SocketAddress& address) const {
    return outcomeOf(::bind(descriptor(), address.data(), address.size()));
}

Status Socket::listen(int backlog) const {
    return outcomeOf(::listen(descriptor(), backlog));
}

Result<Socket> Socket::accept() const {
    Descriptor accepted(retryOnInterrupt([&] { return accept4(descriptor(), nullptr, nullptr, socketFlags); }));
    // A peer that gave up while it was queued is no fault of the listener, so it counts as nobody
    // waiting.
    if (!accepted.isOpen())
        return systemFailure(errno == ECONNABORTED ? EAGAIN : errno);
    return Socket(std::move(accepted));
}

Status Socket::startConnect(const SocketAddress& address) const {
    const int result = ::connect(descriptor(), address.data(), address.size());
    // EINPROGRESS is the normal start on a non-blocking socket. The real outcome comes later, from
    // connectResult().
    return result != 0 && errno == EINPROGRESS ? Status() : outcomeOf(result);
}

Status Socket::connectResult() const {
    int error = 0;
    socklen_t size = sizeof error;
    // Two failures are possible: that of the query and that of the connection, which lands in
    // `error`. Reading SO_ERROR also clears it, so a second call would no longer report the same
    // failure.
    CORVANE_TRY(outcomeOf(getsockopt(descriptor(), SOL_SOCKET, SO_ERROR, &error, &size)));
    return error == 0 ? Status() : systemFailure(error);
}

Transferred Socket::receive(std::span<char> buffer) const {
    return transferred(retryOnInterrupt([&] { return ::recv(descriptor(), buffer.data(), buffer.size(), 0); }));
}

Transferred Socket::send(std::string_view bytes, bool urgent) const {
    // Without MSG_NOSIGNAL, a send after the peer has closed could raise SIGPIPE, which ends the
    // process by default.
    const int flags = MSG_NOSIGNAL | (urgent ? MSG_OOB : 0);
    Transferred sent =
        transferred(retryOnInterrupt([&] { return ::send(descriptor(), bytes.data(), bytes.size(), flags); }));
    // Of 1000 bytes the kernel may take 600: the count is then 600 with CORVANE_ERR_WOULD_BLOCK,
    // and the caller goes on from byte 600.
    if (sent.status.ok() && sent.count < bytes.size())
        sent.status = fail(CORVANE_ERR_WOULD_BLOCK);
    return sent;
}

void Socket::shutDownSending() const {
    shutdown(descriptor(), SHUT_WR);
}

SocketAddress Socket::localAddress() const {
    return addressOf(descriptor(), &getsockname);
}

SocketAddress Socket::peerAddress() const {
    return addressOf(descriptor(), &getpeername);
}

Status Socket::setOption(int level, int name, const void* value, socklen_t size) const {
    return outcomeOf(setsockopt(descriptor(), level, name, value, size));
}

} // namespace corvane
