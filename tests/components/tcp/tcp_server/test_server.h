// A TCP server on loopback that the test's own thread drives, with its clients on other threads or in other processes.
#pragma once

#include "support/hosts/host.h"
#include "support/peers/scripted_peer.h"
#include "support/pki.h"

namespace corvane::test {

using Log = std::vector<std::string>;

class TestServer : public Host {
public:
    /// In clear text.
    TestServer();
    /// With TLS from the first byte.
    explicit TestServer(const Identity& identity);

    /// Starts listening, unless it does already, and gives the port.
    int listen();

    /// Throws when the condition does not come true.
    void serveUntil(const std::function<bool()>& done);
    void serveUntilEvent(int event, int times = 1);
    /// Serves while the work runs on a thread of its own.
    void serveDuring(const std::function<void()>& work);
    /// Serves while the program runs, and gives its output and its error output.
    std::string serveProgram(const Command& command);
    /// A client whose connection is ready for use, after its handshake if the server starts with one.
    Wire connect();

    /// Adds a handler that runs after the event has been logged.
    void after(int event, Handler handler);
    /// Makes every DataIn go back to its client.
    void echo();

    /// The events so far, each with its parameters: "DataIn 1 hello 1". Reading forgets them.
    Log takeLog() { return std::exchange(log_, {}); }

private:
    void record(const HostEvent& event);

    Log log_;
};

} // namespace corvane::test
