/*
 * Plays the test's side of a connection with blocking calls, in clear text or TLS, and runs
 * scripts against it on a thread. Sending and receiving go through the TLS session while tls_ is
 * set and straight through the LimitedSocket otherwise; the session itself is built on a BIO from
 * that same LimitedSocket. What arrives gathers in received_, and the read calls take from its
 * front, so bytes that one call leaves over serve the next. ScriptedPeer listens before its thread
 * starts, then gives each script one connection, in order, and reports what a script throws as a
 * test failure.
 */
#include "support/peers/scripted_peer.h"

#include "support/wait.h"

#include <gtest/gtest.h>
#include <openssl/ssl.h>

#include <array>
#include <csignal>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/socket.h>

namespace corvane::test {
namespace {

template <typename Value>
void setOption(const Descriptor& socket, int level, int name, const Value& value) {
    setsockopt(socket.get(), level, name, &value, sizeof value);
}

} // namespace

TlsRole tlsServerRole(const std::string& certificateChain, const std::string& key) {
    TlsRole role(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    SSL_CTX_use_certificate_chain_file(role.get(), certificateChain.c_str());
    SSL_CTX_use_PrivateKey_file(role.get(), key.c_str(), SSL_FILETYPE_PEM);
    return role;
}

TlsRole tlsClientRole() {
    return {SSL_CTX_new(TLS_client_method()), SSL_CTX_free};
}

Wire::Wire(Descriptor socket, ByteLimit* limit)
    : socket_(std::move(socket)), bytes_(std::make_unique<LimitedSocket>(socket_.get(), limit)) {
    // Writing to a connection that the other side has closed would otherwise kill the whole test
    // process; with the signal ignored, the write fails and send returns false. The setting holds
    // for the process, not just for this socket.
    signal(SIGPIPE, SIG_IGN);
    const timeval timeout{patience.count(), 0};
    // A receive that outlasts this fails with EAGAIN, which receive() turns into an exception, so
    // a silent peer cannot hang the test.
    setOption(socket_, SOL_SOCKET, SO_RCVTIMEO, timeout);
    setOption(socket_, SOL_SOCKET, SO_SNDTIMEO, timeout);
    // Without this the kernel may hold back small writes and join them, which would undo what
    // trickle does.
    setOption(socket_, IPPROTO_TCP, TCP_NODELAY, 1);
}

Wire Wire::connect(int port, ByteLimit* limit) {
    Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in address{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot connect to port " + std::to_string(port));
    return Wire(std::move(socket), limit);
}

bool Wire::send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = tls_ ? SSL_write(tls_.get(), bytes.data(), static_cast<int>(bytes.size()))
                                   : bytes_->send(bytes.data(), bytes.size());
        if (count <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

bool Wire::trickle(std::string_view bytes) {
    for (const char& byte : bytes) {
        if (!send({&byte, 1}))
            return false;
        // Only makes it likely that the bytes are read apart; no test depends on the length of the pause.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

bool Wire::receive() {
    std::array<char, 64 * 1024> block;
    // A failed SSL_read need not set errno, so an EAGAIN left from an earlier call could pass for
    // a timeout.
    errno = 0;
    const ssize_t count =
        tls_ ? SSL_read(tls_.get(), block.data(), block.size()) : bytes_->receive(block.data(), block.size());
    if (count < 0 && errno == EAGAIN)
        throw std::runtime_error("nothing more came after \"" + received_.substr(0, 500) + '"');
    if (count > 0)
        received_.append(block.data(), static_cast<std::size_t>(count));
    return count > 0;
}

std::string Wire::read(std::size_t count) {
    while (received_.size() < count)
        if (!receive())
            throw std::runtime_error("closed after \"" + received_.substr(0, 500) + '"');
    std::string bytes = received_.substr(0, count);
    received_.erase(0, count);
    return bytes;
}

std::string Wire::readUntil(std::string_view delimiter) {
    for (std::size_t searched = 0;;) {
        if (const std::size_t found = received_.find(delimiter, searched); found != std::string::npos)
            return read(found + delimiter.size());
        // The next search starts one delimiter's length before the end, since a delimiter can be
        // split between two receives. With "ab\r" read and "\r\n" wanted, it starts at 3 - 2 = 1
        // and finds the match at 2 once "\n" has come.
        searched = received_.size() - std::min(received_.size(), delimiter.size());
        // Asking for one byte more than there is makes read() try once more and throw its "closed
        // after" error, with the text so far.
        if (!receive())
            return read(received_.size() + 1);
    }
}

std::string Wire::readLine() {
    const std::string line = readUntil("\r\n");
    return line.substr(0, line.size() - 2);
}

// Waits only when nothing is left over from an earlier read.
std::string Wire::readSome() {
    if (received_.empty())
        receive();
    return std::exchange(received_, {});
}

std::string Wire::readToEnd() {
    while (receive()) {
    }
    return std::exchange(received_, {});
}

void Wire::expect(std::string_view bytes) {
    EXPECT_EQ(read(bytes.size()), bytes);
}

void Wire::expectLine(std::string_view line) {
    EXPECT_EQ(readLine(), line);
}

void Wire::startTls(const TlsRole& role) {
    tls_ = {SSL_new(role.get()), SSL_free};
    BIO* const bio = bytes_->makeBio();
    // Given the same BIO for both directions, the session takes over a single reference, so
    // nothing here frees it.
    SSL_set_bio(tls_.get(), bio, bio);
    // The method that the role was made with decides which side of the handshake this end plays.
    if ((SSL_is_server(tls_.get()) ? SSL_accept(tls_.get()) : SSL_connect(tls_.get())) != 1)
        throw std::runtime_error("the TLS handshake failed");
}

void Wire::endTls() {
    SSL_shutdown(tls_.get());
    // With tls_ empty, send and receive use the plain socket again.
    tls_.reset();
}

void Wire::shutdownWrite() {
    shutdown(socket_.get(), SHUT_WR);
}

void Wire::close() {
    tls_.reset();
    socket_.close();
    *bytes_ = {socket_.get(), nullptr};
}

void Wire::reset() {
    // Lingering for zero seconds makes the close drop unsent data and send a reset instead of an
    // orderly end.
    setOption(socket_, SOL_SOCKET, SO_LINGER, linger{1, 0});
    close();
}

CallbackPort::CallbackPort() {
    // From here on the kernel queues callers, so a client may connect before accept() is called.
    listen(port_.descriptor(), SOMAXCONN);
}

Wire CallbackPort::accept() const {
    constexpr int patience = 10'000;
    pollfd ready{port_.descriptor(), POLLIN, 0};
    if (retryOnInterrupt([&] { return poll(&ready, 1, patience); }) != 1)
        throw std::runtime_error("nobody called");
    return Wire(Descriptor(accept4(port_.descriptor(), nullptr, nullptr, SOCK_CLOEXEC)));
}

ScriptedPeer::ScriptedPeer(std::vector<Script> scripts) : finishing_(eventfd(0, EFD_CLOEXEC)) {
    listen(port_.descriptor(), SOMAXCONN);
    thread_ = std::thread(&ScriptedPeer::serve, this, std::move(scripts));
}

void ScriptedPeer::finish() {
    // The eventfd is never read, so it stays readable and wakes each later poll in serve too.
    // Calling finish again, as the destructor does, finds the thread already joined.
    eventfd_write(finishing_.get(), 1);
    if (thread_.joinable())
        thread_.join();
}

void ScriptedPeer::serve(const std::vector<Script>& scripts) {
    for (const Script& script : scripts) {
        std::array<pollfd, 2> ready{{{port_.descriptor(), POLLIN}, {finishing_.get(), POLLIN}}};
        // Waits without a time limit, for a connection or for finish(). The connection is looked
        // at first, so one that is already queued still gets its script after finish() was called.
        retryOnInterrupt([&] { return poll(ready.data(), ready.size(), -1); });
        // A failed assertion returns from serve, so the scripts after this one are not waited for.
        ASSERT_TRUE(ready[0].revents) << "no connection came for script " << &script - scripts.data();
        // An exception that left the thread would end the process. Caught here, it fails the test,
        // and the next script still gets its turn.
        try {
            Wire wire(Descriptor(accept4(port_.descriptor(), nullptr, nullptr, SOCK_CLOEXEC)));
            script(wire);
        } catch (const std::exception& failure) {
            ADD_FAILURE() << "script " << &script - scripts.data() << ": " << failure.what();
        }
    }
}

} // namespace corvane::test
