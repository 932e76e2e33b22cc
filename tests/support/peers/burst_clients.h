// Clients of an echo server that come and go together: they all connect, each in turn sends a burst and reads it back,
// and then they all leave. The program prints how many bursts came back whole.
#pragma once

#include "support/process.h"

namespace corvane::test {

/// What a busy client sends at once.
inline constexpr int burstSize = 64 * 1024;

inline Command burstClients(int port, int count) {
    static constexpr const char* script = R"(
import socket, struct, sys
port, count, size = (int(argument) for argument in sys.argv[1:])
clients = [socket.create_connection(('127.0.0.1', port)) for _ in range(count)]
burst = bytes(range(256)) * (size // 256)
echoed = 0
for client in clients:
    client.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))  # leaves no port in TIME_WAIT
    client.sendall(burst)
    echoed += client.recv(size, socket.MSG_WAITALL) == burst
for client in clients:
    client.close()
print(echoed)
)";
    return {"python3", "-c", script, std::to_string(port), std::to_string(count), std::to_string(burstSize)};
}

} // namespace corvane::test
