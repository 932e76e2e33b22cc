// The least that an echo server on epoll can do: one wait, one receive and one send for each message.
#pragma once

#include "support/peers/server.h"

#include <vector>

namespace corvane::bench {

class EpollEcho {
public:
    EpollEcho();

    int port() const { return port_.number(); }
    /// Serves what is ready, waiting a little when nothing is, and gives the number of bytes sent back.
    std::size_t serve();

private:
    void watch(int descriptor);

    test::ReservedPort port_;
    Descriptor epoll_;
    std::vector<Descriptor> clients_;
};

} // namespace corvane::bench
