/*
 * Brings a socket's options in line with the chosen ones by setting just those that differ from a
 * known state, which for a new socket is a default SocketOptions. The first failure ends the work,
 * and the options set before it stay set.
 */
#include "transport/sockets/socket_options.h"

#include <netinet/tcp.h>
#include <sys/socket.h>

namespace corvane {

Status SocketOptions::applyTo(const Socket& socket, const SocketOptions& current) const {
    if (keepAlive != current.keepAlive)
        CORVANE_TRY(socket.setOption(SOL_SOCKET, SO_KEEPALIVE, int{keepAlive}));
    if (linger != current.linger || lingerSeconds != current.lingerSeconds) {
        // Linger off gives {1, 0}, which makes a close reset the connection. On with 0 seconds
        // gives {0, 0}, the kernel's ordinary close in the background; on with 5 gives {1, 5}.
        const ::linger value{.l_onoff = !linger || lingerSeconds != 0, .l_linger = linger ? lingerSeconds : 0};
        CORVANE_TRY(socket.setOption(SOL_SOCKET, SO_LINGER, value));
    }
    if (noDelay != current.noDelay)
        CORVANE_TRY(socket.setOption(IPPROTO_TCP, TCP_NODELAY, int{noDelay}));
    if (receiveBuffer.chosen && receiveBuffer != current.receiveBuffer)
        CORVANE_TRY(socket.setOption(SOL_SOCKET, SO_RCVBUF, receiveBuffer.bytes));
    if (sendBuffer.chosen && sendBuffer != current.sendBuffer)
        CORVANE_TRY(socket.setOption(SOL_SOCKET, SO_SNDBUF, sendBuffer.bytes));
    return {};
}

Status SocketOptions::applyToNew(const Socket& socket) const {
    // Urgent bytes stay in the ordinary stream, because receive() does not ask for them
    // separately.
    CORVANE_TRY(socket.setOption(SOL_SOCKET, SO_OOBINLINE, 1));
    return applyTo(socket, SocketOptions());
}

void SocketOptions::setKeepAliveTime(int time) {
    keepAliveTime = time;
    // A time of 0 never switches keep-alive off again.
    keepAlive = keepAlive || keepAliveTime > 0 || keepAliveInterval > 0;
}

void SocketOptions::setKeepAliveInterval(int interval) {
    keepAliveInterval = interval;
    setKeepAliveTime(keepAliveTime);
}

} // namespace corvane
