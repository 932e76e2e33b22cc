// The options that a host sets for a component's sockets.
#pragma once

#include "transport/sockets/socket.h"

namespace corvane {

/// A size reaches a socket only once the host has chosen it: on Linux it switches off the kernel's own sizing.
struct BufferSize {
    bool operator==(const BufferSize&) const = default;

    int bytes = 65536;
    bool chosen = false;
};

/// The defaults are those of a new socket.
struct SocketOptions {
    /// Sets what differs from the options that the socket has now.
    Status applyTo(const Socket& socket, const SocketOptions& current) const;
    /// Sets up a socket that was just opened or accepted.
    Status applyToNew(const Socket& socket) const;

    /// The two times are only remembered; a positive one switches keep-alive on.
    void setKeepAliveTime(int time);
    void setKeepAliveInterval(int interval);
    void setReceiveBufferSize(int bytes) { receiveBuffer = {bytes, bytes != 0}; }
    void setSendBufferSize(int bytes) { sendBuffer = {bytes, bytes != 0}; }
    int receiveBufferSize() const { return receiveBuffer.bytes; }
    int sendBufferSize() const { return sendBuffer.bytes; }

    bool keepAlive = false;
    int keepAliveTime = 0;
    int keepAliveInterval = 0;
    /// Without it a close resets the connection.
    bool linger = true;
    int lingerSeconds = 0;
    bool noDelay = false;
    BufferSize receiveBuffer;
    BufferSize sendBuffer;
};

} // namespace corvane
