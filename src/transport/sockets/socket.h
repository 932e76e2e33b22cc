// A TCP socket that never blocks.
#pragma once

#include "foundation/status.h"
#include "platform/descriptor.h"
#include "platform/socket_address.h"

#include <span>
#include <string_view>

namespace corvane {

/// How many bytes moved, and why no more did. CORVANE_ERR_WOULD_BLOCK asks to try again later.
struct [[nodiscard]] Transferred {
    bool wouldBlock() const { return status.code() == CORVANE_ERR_WOULD_BLOCK; }

    std::size_t count = 0;
    Status status;
};

class Socket {
public:
    Socket() = default;
    explicit Socket(Descriptor descriptor) : descriptor_(std::move(descriptor)) {}
    static Result<Socket> open(AddressFamily family);

    bool isOpen() const { return descriptor_.isOpen(); }
    int descriptor() const { return descriptor_.get(); }
    void close() { descriptor_.close(); }

    Status bind(const SocketAddress& address) const;
    Status listen(int backlog) const;
    /// CORVANE_ERR_WOULD_BLOCK when nobody is waiting, or the one who was has gone again.
    Result<Socket> accept() const;
    /// The socket turns writable once connectResult() is known.
    Status startConnect(const SocketAddress& address) const;
    Status connectResult() const;

    /// A success without bytes is the peer's close.
    Transferred receive(std::span<char> buffer) const;
    /// Succeeds only when all the bytes were taken.
    Transferred send(std::string_view bytes, bool urgent = false) const;
    void shutDownSending() const;

    /// Both give 0.0.0.0 and port 0 when the socket has no such address.
    SocketAddress localAddress() const;
    SocketAddress peerAddress() const;

    template <typename Value>
    Status setOption(int level, int name, const Value& value) const {
        return setOption(level, name, &value, sizeof value);
    }

private:
    Status setOption(int level, int name, const void* value, socklen_t size) const;

    Descriptor descriptor_;
};

} // namespace corvane
