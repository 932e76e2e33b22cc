#include "transport/tls/tls_closer.h"

#include "platform/clock.h"

#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <array>

namespace corvane {
namespace {

constexpr int patienceMs = 1000;
constexpr int maxStallMs = 60'000;

/// Drops what has arrived, within bounds. False once the peer has closed.
bool discardInput(const Socket& socket) {
    constexpr int maxReads = 64;
    std::array<char, maxTlsRecord> block;
    for (int reads = 0; reads < maxReads; ++reads) {
        const Transferred received = socket.receive(block);
        if (received.count == 0)
            return received.wouldBlock();
    }
    return true;
}

/// What is left of a TLS connection that its owner has closed.
class Farewell {
public:
    Farewell(Socket socket, TlsSession tls)
        : socket_(std::move(socket)), tls_(std::move(tls)), patienceEnd_(millisecondClock() + patienceMs) {}

    /// Input is dropped as well, since the peer may not read until it has got rid of its own data.
    void advance() {
        notifying_ = notifying_ && tls_.sendCloseNotify().step == TlsStep::Blocked;
        ERR_clear_error();
        if (!notifying_)
            socket_.shutDownSending();
        peerOpen_ = peerOpen_ && discardInput(socket_);
    }

    void awaitPeer() {
        for (std::int64_t left = patienceMs; (notifying_ || peerOpen_) && left > 0;
             left = patienceEnd_ - millisecondClock()) {
            pollfd request = pollRequest(socket_.descriptor(), peerOpen_, notifying_);
            pollDescriptors({&request, 1}, static_cast<int>(left));
            advance();
        }
    }

    /// Has the system end the connection when the peer stops reading, or it could hold the descriptor for ever.
    void limitStall() const { socket_.setOption(IPPROTO_TCP, TCP_USER_TIMEOUT, maxStallMs).ignore(); }

    bool owesData() const { return notifying_ && tls_.holdsRecord(); }

    /// A server sends its session tickets once it has our Finished, so they may reach a client's socket after the
    /// close. Data that arrives at a closed socket resets the connection and destroys what is still on its way out.
    bool awaitsPeer() const {
        return peerOpen_ && SSL_is_server(tls_.handle()) == 0 && millisecondClock() < patienceEnd_;
    }

    SocketInterest interest() const {
        return {.descriptor = socket_.descriptor(),
                .events = (notifying_ ? CORVANE_SOCKET_WRITE : 0) | CORVANE_SOCKET_CLOSE |
                          (peerOpen_ ? CORVANE_SOCKET_READ : 0),
                .pending = !notifying_ && millisecondClock() >= patienceEnd_};
    }

private:
    Socket socket_;
    TlsSession tls_;
    std::int64_t patienceEnd_;
    bool notifying_ = true;
    bool peerOpen_ = true;
};

/// Carries a farewell on in later passes of the loop, which alone keeps it alive.
class LingeringSocket final : public Watched {
public:
    LingeringSocket(Farewell farewell, WaitLoop& loop) : farewell_(std::move(farewell)), loop_(loop) {}

private:
    SocketInterest interest() const override { return farewell_.interest(); }

    void serve(Readiness /*ready*/) override {
        farewell_.advance();
        if (farewell_.owesData() || farewell_.awaitsPeer())
            loop_.update(*this);
        else
            loop_.forget(*this);
    }

    Farewell farewell_;
    WaitLoop& loop_;
};

} // namespace

void closeTls(Socket socket, TlsSession tls, ClosePace pace, WaitLoop& loop) noexcept {
    if (!tls.isSound())
        return;
    Farewell farewell(std::move(socket), std::move(tls));
    farewell.advance();
    if (pace == ClosePace::Patient)
        farewell.awaitPeer();
    if (!farewell.owesData() && !farewell.awaitsPeer())
        return;
    farewell.limitStall();
    try {
        loop.watch(*std::make_shared<LingeringSocket>(std::move(farewell), loop));
    } catch (const std::bad_alloc&) {
        // The socket closes without close_notify, which tells the peer that the data was cut short.
    }
}

} // namespace corvane
