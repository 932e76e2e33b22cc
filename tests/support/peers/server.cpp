#include "support/peers/server.h"

#include "support/wait.h"

#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>

namespace corvane::test {
namespace {

/// Binds a new socket to a loopback port, or to a free one for port 0. It is not open when the port has a listener.
Descriptor bindLoopback(int port) {
    Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const int on = 1;
    setsockopt(socket.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in address{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    if (bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        socket.close();
    return socket;
}

} // namespace

ReservedPort::ReservedPort() : socket_(bindLoopback(0)) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (getsockname(socket_.get(), reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("no free loopback port");
    number_ = ntohs(address.sin_port);
}

Server::Server(const Command& command, std::initializer_list<std::reference_wrapper<const ReservedPort>> ports)
    : Process(command) {
    for (const ReservedPort& port : ports)
        if (!eventually([&] { return !running() || !bindLoopback(port.number()).isOpen(); }) || !running())
            throw std::runtime_error(command[0] + " did not start:\n" + output() + errors());
}

} // namespace corvane::test
