// How a stream reads and delivers.
#include "transport/stream/stream.h"

#include "transport/stream/stream_texts.h"

namespace corvane {
namespace {

/// A fast peer must not starve the deadline and the other sockets.
constexpr std::size_t maxBytesPerPass = 256 * 1024;
/// A pass that reads less than this part of a block shows a peer that writes in small pieces.
constexpr std::size_t smallPassShare = 4;

} // namespace

void Stream::setAcceptData(bool on) {
    acceptData_ = on;
    update();
}

std::optional<std::string_view> Stream::takeHeldLine() {
    const std::optional<InputPiece> piece = delivering_ ? std::nullopt : input_.next();
    // The tail of an overlong line must not pass for a line of its own.
    if (piece && !piece->endOfLine)
        input_.clear();
    return piece && piece->endOfLine ? std::optional(piece->data) : std::nullopt;
}

void Stream::receive(Readiness ready) {
    if (delivering_ || !isOpen() || !acceptData_)
        return;
    deliverAndRead(ready);

    if (isClosing()) {
        finishClosing();
    } else if (inputEnd_) {
        const Status reason = *inputEnd_;
        deliverRest();
        finish(reason, peerNotified_);
    } else if (isOpen()) {
        handler_.onStreamPassDone();
    }
}

void Stream::deliverAndRead(Readiness ready) {
    const ScopedValue delivering(delivering_, true);
    drained_ = false;
    const std::uint64_t passStart = socketBytesRead_;
    const std::uint64_t passEnd = passStart + maxBytesPerPass;
    bool gotData = false;
    bool offeredHeld = false;
    // At the end, so that the time which the host takes over the data does not count as the peer's silence.
    const ScopeExit pushDeadline([&] {
        if (gotData)
            loop_.timeout.noteActivity();
    });
    while (isOpen() && acceptData_ && !inputEnd_ && !loop_.interrupted()) {
        if (const std::optional<InputPiece> piece = input_.next()) {
            handler_.onStreamData(*piece);
            continue;
        }
        // Once a pass, so that a handler that cannot read on leaves the socket its turn.
        if (!offeredHeld && handler_.holdsUnreadData()) {
            offeredHeld = true;
            handler_.onStreamData({});
            continue;
        }
        drained_ = !ready.readable && !(tls_ && tls_->hasBufferedInput());
        if (drained_ || socketBytesRead_ >= passEnd)
            return;

        const Transferred read = tls_ ? readTls() : readPlain();
        gotData = gotData || read.count != 0;
        trickling_ = gotData && socketBytesRead_ - passStart < input_.blockSize() / smallPassShare;
        // After a short read the socket is empty, and asking again would only cost a system call.
        ready.readable = !read.wouldBlock() && (ready.hungUp || read.count == input_.blockSize());
    }
}

Transferred Stream::readPlain() {
    const std::span<char> space = input_.readSpace();
    Transferred read = socket_.receive(space);
    if (read.count != 0) {
        const std::string_view bytes(space.data(), read.count);
        transcript_.recordReceived(bytes);
        if (expectsText && socketBytesRead_ == 0 && startsTlsRecord(bytes)) {
            foundTls_ = true;
            inputEnd_ = tlsWhereTextWasDue();
            return {};
        }
        socketBytesRead_ += read.count;
        input_.commit(read.count);
    } else if (read.status.ok()) {
        inputEnd_ = sendError_;
    } else if (!read.wouldBlock()) {
        failReading(StreamFault::Receive, read.status);
    }
    return read;
}

Transferred Stream::readTls() {
    const std::uint64_t readBefore = tls_->socketBytesRead();
    const TlsResult result = tls_->read(input_.readSpace(tlsReadSize));
    socketBytesRead_ += tls_->socketBytesRead() - readBefore;
    if (!tls_->allowsRenegotiation && tls_->wasRenegotiated()) {
        failReading(StreamFault::Renegotiation, {});
        return {};
    }

    switch (result.step) {
    case TlsStep::Done:
        input_.commit(result.count);
        handler_.onTlsTraffic(TlsDirection::Read, result.count);
        return {.count = result.count};
    case TlsStep::Blocked:
        return {.status = fail(CORVANE_ERR_WOULD_BLOCK)};
    case TlsStep::Failed:
        failReading(StreamFault::TlsRead, result.socketError);
        return {};
    default:
        peerNotified_ = result.step == TlsStep::PeerNotified;
        inputEnd_ = peerNotified_ ? Status() : sendError_;
        return {};
    }
}

void Stream::failReading(StreamFault fault, const Status& socketError) {
    sendingFailed_ = true;
    inputEnd_ = handler_.onStreamFault(fault, socketError);
}

void Stream::deliverRest() {
    if (isClosed())
        return;
    state_ = State::Closing;
    const ScopedValue delivering(delivering_, true);
    while (isClosing() && acceptData_ && !loop_.interrupted()) {
        const std::optional<InputPiece> line = input_.next();
        const InputPiece piece = line ? *line : InputPiece{input_.takeRest(), false};
        if (!line && piece.data.empty())
            return;
        handler_.onStreamData(piece);
    }
}

} // namespace corvane
