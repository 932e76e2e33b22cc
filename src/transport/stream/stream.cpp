// The life of a stream. Its reading and its writing have a file each.
#include "transport/stream/stream.h"

#include <new>

namespace corvane {
namespace {

/// From this much of one answer on, its reader waits for more than a byte before it wakes: a long answer comes in
/// many small writes, and a reader that keeps up wakes for each of them.
constexpr std::uint64_t longAnswer = 32 * 1024;

} // namespace

/// Data may have been lost when memory ran out, so the connection cannot go on.
template <typename Work>
void Stream::guarded(Work work) {
    // The handler may let go of the stream during the work, and update() still needs it
    // afterwards.
    const std::shared_ptr<Watched> alive = shared_from_this();
    try {
        work();
    } catch (const std::bad_alloc&) {
        // The stream is closed before the exception goes on, so whoever catches it finds a closed
        // stream and not a half-read one.
        closeNow(fail(CORVANE_ERR_OUT_OF_MEMORY));
        throw;
    }
    update();
}

void Stream::open(Link link, std::optional<TlsSession> tls) {
    if (tls)
        tls->attach(link.socket.descriptor());
    else
        input_.store(link.received);
    // Bytes that came along with a clear-text link make interest() report pending input, so they
    // are delivered without waiting for the socket.
    drained_ = link.received.empty();
    socket_ = std::move(link.socket);
    transcript_ = std::move(link.transcript);
    tls_ = std::move(tls);
    state_ = tls_ ? State::Handshaking : State::Open;
    // The loop learns of the stream last, because interest() reads the socket, the TLS session and
    // the state set above.
    guarded([&] { loop_.watch(*this); });
}

SocketInterest Stream::interest() const {
    SocketInterest interest{.descriptor = socket_.descriptor(), .events = CORVANE_SOCKET_CLOSE};
    // A TLS read may have to write first. Waiting for readability would then be waiting for the
    // wrong event.
    const int inputEvent = tls_ && tls_->waitsForWritable() ? CORVANE_SOCKET_WRITE : CORVANE_SOCKET_READ;
    if (state_ == State::Handshaking || state_ == State::EndingTls) {
        interest.events |= inputEvent;
        interest.pending = tls_ && tls_->hasBufferedInput();
    }
    if (!isOpen())
        return interest;

    if (acceptData_)
        interest.events |= inputEvent;
    if (wantsRoom_)
        interest.events |= tls_ && tls_->writeWaitsForReadable() ? CORVANE_SOCKET_READ : CORVANE_SOCKET_WRITE;
    interest.readingPaused = delivering_;
    // Input already taken from the socket does not make it readable again, so the loop has to be
    // told of it. During a delivery or with acceptData_ off it is left out, as it could not be
    // delivered then.
    interest.pending =
        acceptData_ && !delivering_ && (!drained_ || (tls_ && tls_->hasBufferedInput()) || handler_.holdsUnreadData());
    // If the count stood at 100,000 when the last write went out, gathering starts at 132,768, and
    // only while the reads stay small.
    if (trickling_ && socketBytesRead_ - readBeforeAnswer_ >= longAnswer)
        interest.gatherBytes = input_.blockSize();
    return interest;
}

void Stream::serve(Readiness ready) {
    guarded([&] { dispatch(ready); });
}

void Stream::dispatch(Readiness ready) {
    if (state_ == State::Handshaking)
        return stepHandshake();
    if (state_ == State::EndingTls)
        return continueEndingTls();

    // When the TLS read waits to write, writability is the event that lets reading go on, so it
    // takes the place of readability.
    if (tls_ && tls_->waitsForWritable())
        ready.readable = ready.writable;
    if (isOpen() && wantsRoom_ && (tls_ && tls_->writeWaitsForReadable() ? ready.readable : ready.writable))
        onWritable();
    receive(ready);
}

void Stream::startTls(TlsSession tls) {
    tls.attach(socket_.descriptor());
    // Clear text from before the handshake must not be delivered as if it had come over TLS.
    input_.clear();
    tls_ = std::move(tls);
    peerAccepted_ = false;
    state_ = State::Handshaking;
}

void Stream::stepHandshake() {
    const TlsResult result = tls_->handshake();
    if (result.step == TlsStep::Done) {
        // No data moves in this state. The handler judges the peer, and acceptPeer() opens the
        // stream.
        state_ = State::AwaitingVerdict;
        handler_.onHandshakeDone();
    } else if (result.step != TlsStep::Blocked) {
        // A failure without a socket error lies in the handshake itself; otherwise the connection
        // broke off.
        const bool isProtocolError = result.step == TlsStep::Failed && result.socketError.ok();
        closeForFault(isProtocolError ? StreamFault::Handshake : StreamFault::HandshakeCutOff, result.socketError);
    }
}

void Stream::acceptPeer() {
    // The stream may have been closed before the verdict came, and must not open again.
    if (state_ != State::AwaitingVerdict)
        return;
    peerAccepted_ = true;
    state_ = State::Open;
    update();
}

void Stream::dropTls() {
    tls_.reset();
    state_ = State::Open;
    update();
}

void Stream::endTls() {
    if (tls_->sendCloseNotify().step != TlsStep::Done)
        return closeNow(fail(CORVANE_ERR_OPENSSL, "Error in closing the SSL connection cleanly."));
    state_ = State::EndingTls;
    // The peer's answer may have arrived already, so the first read is made without waiting for an
    // event.
    serve({});
}

void Stream::continueEndingTls() {
    // Nobody waits for data that crosses our close_notify.
    std::array<char, maxTlsRecord> dropped;
    // Takes one read per call. After data, or when nothing has come, the state stays, and
    // interest() asks for the next turn.
    const TlsResult result = tls_->read(dropped);
    if (result.step == TlsStep::PeerNotified)
        dropTls();
    else if (result.step == TlsStep::PeerGone)
        finish({}, false);
    else if (result.step == TlsStep::Failed)
        closeForFault(StreamFault::TlsRead, result.socketError);
}

void Stream::close(ClosePace pace) {
    guarded([&] {
        // Takes in what has arrived before the state changes. The handler may itself close the
        // stream during this, hence the check that follows.
        receive({.readable = true});
        if (isClosed() || isClosing())
            return;
        closePace_ = pace;
        if (!isOpen())
            return closeNow();
        // When close() is called from inside a delivery, the state alone marks the wish, and
        // finishClosing() has to wait until the handler has returned.
        state_ = State::Closing;
        if (!delivering_)
            finishClosing();
    });
}

void Stream::finishClosing() {
    deliverRest();
    closeNow();
}

void Stream::closeForFault(StreamFault fault, const Status& socketError) {
    // The state changes first, so the handler already sees a stream that is not open. The status
    // it returns becomes the reason for the close.
    state_ = State::Failing;
    finish(handler_.onStreamFault(fault, socketError), false);
}

void Stream::closeNow(const Status& reason) {
    finish(reason, true);
}

void Stream::finish(const Status& reason, bool announced) {
    if (isClosed())
        return;
    const std::shared_ptr<Watched> alive = shared_from_this();
    // Gathered before discard(), which takes the TLS session away. The handler is told last, when
    // the stream is closed and its socket given up.
    const StreamEnd end{.reason = reason,
                        .hadTls = tls_.has_value(),
                        .duringHandshake = tls_ && !peerAccepted_,
                        .announced = announced,
                        .peerNotified = peerNotified_};
    discard();
    handler_.onStreamClosed(end);
}

void Stream::discard() {
    if (isClosed())
        return;
    // Set first, so that a nested close or discard returns at once.
    state_ = State::Closed;
    acceptData_ = true;
    transcript_.close();
    // Everything needed after forget() moves into locals, since the members may be gone by then.
    // Socket and session go on to closeTls() together, so a TLS connection can be ended without
    // the stream.
    Socket socket = std::move(socket_);
    std::optional<TlsSession> tls = std::exchange(tls_, std::nullopt);
    const ClosePace pace = closePace_;

    // The loop may hold the last reference to this stream.
    WaitLoop& loop = loop_;
    loop.forget(*this);
    if (tls)
        closeTls(std::move(socket), std::move(*tls), pace, loop);
}

} // namespace corvane
