// Reads back what the library has set on one of its sockets.
#pragma once

#include <stdexcept>
#include <sys/socket.h>

namespace corvane::test {

inline int socketOption(int socket, int level, int name) {
    int value = 0;
    socklen_t size = sizeof value;
    if (getsockopt(socket, level, name, &value, &size) != 0)
        throw std::runtime_error("cannot read a socket's option");
    return value;
}

} // namespace corvane::test
