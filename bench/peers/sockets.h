// Blocking loopback sockets, for the benchmark's own small servers and clients.
#pragma once

#include "support/peers/server.h"

#include <array>
#include <cerrno>
#include <netinet/in.h>
#include <span>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <system_error>

namespace corvane::bench {

/// Throws unless a system call has succeeded.
inline void require(bool succeeded, const char* call) {
    if (!succeeded)
        throw std::system_error(errno, std::generic_category(), call);
}

inline void listenOn(const test::ReservedPort& port) {
    require(listen(port.descriptor(), SOMAXCONN) == 0, "listen");
}

/// Not open once the port has been shut down.
inline Descriptor acceptOn(const test::ReservedPort& port) {
    return Descriptor(accept4(port.descriptor(), nullptr, nullptr, SOCK_CLOEXEC));
}

inline Descriptor connectTo(int port) {
    Descriptor client(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in address{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    require(connect(client.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0, "connect");
    return client;
}

/// A failure shows in the next receive.
inline void sendBytes(int socket, std::string_view bytes) {
    send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

/// Empty when the connection has ended.
inline std::string_view receiveBytes(int socket, std::span<char> room, int flags = 0) {
    const ssize_t count = recv(socket, room.data(), room.size(), flags);
    return {room.data(), count > 0 ? static_cast<std::size_t>(count) : 0};
}

/// Hands each line that arrives, without its CR LF, to `take`, until the connection ends.
template <typename Take>
void receiveLines(int socket, Take take) {
    constexpr std::string_view lineEnd = "\r\n";
    std::array<char, 16384> block;
    std::string unread;
    for (std::string_view received; !(received = receiveBytes(socket, block)).empty();) {
        unread += received;
        std::size_t start = 0;
        for (std::size_t end; (end = unread.find(lineEnd, start)) != std::string::npos; start = end + lineEnd.size())
            take(std::string_view(unread).substr(start, end - start));
        unread.erase(0, start);
    }
}

} // namespace corvane::bench
