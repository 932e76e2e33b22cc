// Clients of an echo server that come and go together: they all connect, each in turn sends a burst and reads it back,
// and then they all leave. The program prints how many bursts came back whole.
#pragma once

#include "support/process.h"

namespace corvane::test {

/// What a busy client sends at once.
inline constexpr int burstSize = 64 * 1024;

/// Over TLS when a file of trusted roots is given; the server must then be "localhost".
inline Command burstClients(int port, int count, const std::string& rootFile = "") {
    static constexpr const char* script = R"(
import socket, ssl, struct, sys
port, count, size = (int(argument) for argument in sys.argv[1:4])
tls = ssl.create_default_context(cafile=sys.argv[4]) if len(sys.argv) > 4 else None
def connect():
    client = socket.create_connection(('127.0.0.1', port))
    return tls.wrap_socket(client, server_hostname='localhost') if tls else client
def receive(client):
    answer = b''
    while len(answer) < size and (piece := client.recv(size - len(answer))):
        answer += piece
    return answer
clients = [connect() for _ in range(count)]
burst = bytes(range(256)) * (size // 256)
echoed = 0
for client in clients:
    client.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))  # leaves no port in TIME_WAIT
    client.sendall(burst)
    echoed += receive(client) == burst
for client in clients:
    client.close()
print(echoed)
)";
    Command command = {"python3", "-c", script, std::to_string(port), std::to_string(count), std::to_string(burstSize)};
    if (!rootFile.empty())
        command.push_back(rootFile);
    return command;
}

} // namespace corvane::test
