/*
 * Echoes from the caller's own thread, with one epoll set that holds the listening socket and each
 * accepted client. A connection taken in one call of serve is only watched there, and its bytes
 * are echoed by a later call.
 */
#include "peers/epoll_echo.h"

#include "peers/sockets.h"

#include <array>
#include <sys/epoll.h>

namespace corvane::bench {
namespace {

constexpr int batchSize = 64;
constexpr int waitMs = 20;
constexpr std::size_t blockSize = 16384;

} // namespace

EpollEcho::EpollEcho() : epoll_(epoll_create1(EPOLL_CLOEXEC)) {
    listenOn(port_);
    watch(port_.descriptor());
}

void EpollEcho::watch(int descriptor) {
    // Without EPOLLET the watch is level-triggered, so bytes beyond one block make the descriptor
    // ready again at the next wait.
    epoll_event event{.events = EPOLLIN, .data = {.fd = descriptor}};
    require(epoll_ctl(epoll_.get(), EPOLL_CTL_ADD, descriptor, &event) == 0, "epoll_ctl");
}

std::size_t EpollEcho::serve() {
    std::array<epoll_event, batchSize> ready;
    const int count = epoll_wait(epoll_.get(), ready.data(), batchSize, waitMs);
    std::size_t echoed = 0;
    // A wait that times out gives 0 and one that fails gives -1; either way the loop is skipped
    // and the result is 0.
    for (int i = 0; i < count; ++i) {
        const int descriptor = ready[i].data.fd;
        if (descriptor == port_.descriptor()) {
            watch(clients_.emplace_back(acceptOn(port_)).get());
            continue;
        }
        std::array<char, blockSize> block;
        const std::string_view received = receiveBytes(descriptor, block);
        sendBytes(descriptor, received);
        echoed += received.size();
    }
    return echoed;
}

} // namespace corvane::bench
