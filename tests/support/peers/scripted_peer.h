// A loopback peer that plays a script on a thread of its own, for the answers that no real server gives:
//
//     ScriptedPeer server([](Wire& client) {
//         client.send("+OK ready\r\n");
//         client.expectLine("USER ann");
//         client.reset();
//     });
#pragma once

#include "platform/descriptor.h"
#include "support/limited_socket.h"
#include "support/peers/server.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct ssl_ctx_st;
struct ssl_st;

namespace corvane::test {

/// Making one takes longer than a handshake, so a test with many connections keeps it.
using TlsRole = std::shared_ptr<ssl_ctx_st>;
/// From PEM files.
TlsRole tlsServerRole(const std::string& certificateChain, const std::string& key);
/// Accepts any certificate.
TlsRole tlsClientRole();

/// The test's end of a connection. Its calls block, and throw when what they wait for does not come.
class Wire {
public:
    explicit Wire(Descriptor socket, ByteLimit* limit = nullptr);
    static Wire connect(int port, ByteLimit* limit = nullptr);

    /// False when the other side has gone.
    bool send(std::string_view bytes);
    /// Sends every byte in a segment of its own.
    bool trickle(std::string_view bytes);

    std::string read(std::size_t count);
    /// Reads through the delimiter, which is part of the result.
    std::string readUntil(std::string_view delimiter);
    /// Reads a line and gives it without its CR LF.
    std::string readLine();
    /// What is there or comes next; empty once the other side has closed.
    std::string readSome();
    /// Reads until the other side closes.
    std::string readToEnd();

    void expect(std::string_view bytes);
    void expectLine(std::string_view line);

    /// Makes the TLS handshake.
    void startTls(const TlsRole& role);
    void acceptTls(const std::string& chain, const std::string& key) { startTls(tlsServerRole(chain, key)); }
    void connectTls() { startTls(tlsClientRole()); }
    /// Sends close_notify and goes on in clear text.
    void endTls();

    void shutdownWrite();
    /// Closes without close_notify.
    void close();
    /// Closes with a TCP reset.
    void reset();

    int descriptor() const { return socket_.get(); }
    /// Whether the limit has kept something from being sent or read.
    bool isCut() const { return bytes_->isCut(); }

private:
    bool receive();

    Descriptor socket_;
    std::unique_ptr<LimitedSocket> bytes_;
    std::shared_ptr<ssl_st> tls_;
    std::string received_;
};

/// A second port of a script, on which it waits for one connection at a time, such as FTP's passive data port.
class CallbackPort {
public:
    CallbackPort();

    int port() const { return port_.number(); }
    /// The next caller. Throws when nobody calls within ten seconds.
    Wire accept() const;

private:
    ReservedPort port_;
};

/// A script that says nothing and waits for the close.
inline void listenSilently(Wire& client) {
    client.readToEnd();
}

/// Serves one connection after another, each with the next script. A script that throws fails the test.
class ScriptedPeer {
public:
    using Script = std::function<void(Wire&)>;

    explicit ScriptedPeer(Script script) : ScriptedPeer(std::vector{std::move(script)}) {}
    explicit ScriptedPeer(std::vector<Script> scripts);
    ~ScriptedPeer() { finish(); }

    int port() const { return port_.number(); }

    /// Waits for the scripts whose connections have been made. The test fails when one never had its connection.
    void finish();

private:
    void serve(const std::vector<Script>& scripts);

    ReservedPort port_;
    Descriptor finishing_;
    std::thread thread_;
};

} // namespace corvane::test
