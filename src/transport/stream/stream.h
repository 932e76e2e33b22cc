// One established TCP connection, with or without TLS, under clients and servers alike: the handshake, reading and
// cutting into lines, writing, and the close. A stream serves one connection and then stays closed, so code that goes
// on after an event only has to look at the state of the stream that it holds.
#pragma once

#include "transport/sockets/transcript.h"
#include "transport/stream/stream_handler.h"
#include "transport/tls/tls_closer.h"

namespace corvane {

/// A connected socket on its way to a stream.
struct Link {
    Socket socket;
    Transcript transcript;
    /// What was read from it already.
    std::string received;
};

struct WriteOptions {
    /// Kept out of the transcript. They refer to a message in which these bytes stand at `offset`.
    SecretSpans secrets;
    std::size_t offset = 0;
    /// Out-of-band data, which only a connection without TLS has.
    bool urgent = false;
    /// The caller itself waits for room, so the handler is not told of it.
    bool callerWaits = false;
};

class Stream final : public Watched {
public:
    /// Before the handler goes away, the stream must be closed or discarded.
    Stream(StreamHandler& handler, WaitLoop& loop, InputBuffer input = {})
        : handler_(handler), loop_(loop), input_(std::move(input)) {}

    /// With `tls` the handshake comes first, and its first step is the caller's.
    void open(Link link, std::optional<TlsSession> tls = {});

    /// Whether data can move: it is not closing, and any handshake has ended in acceptPeer().
    bool isOpen() const { return state_ == State::Open; }
    bool isClosed() const { return state_ == State::Closed; }
    /// A close() waits for the delivery that is running.
    bool isClosing() const { return state_ == State::Closing; }
    bool isHandshaking() const { return state_ == State::Handshaking; }
    const Socket& socket() const { return socket_; }
    Transcript& transcript() { return transcript_; }
    /// Null without TLS.
    const TlsSession* tls() const { return tls_ ? &*tls_ : nullptr; }

    /// While it is off nothing is read or delivered, and so the peer's close goes unnoticed. A close switches it on.
    bool acceptsData() const { return acceptData_; }
    void setAcceptData(bool on);
    const InputBuffer& input() const { return input_; }
    /// Changes how the input is cut. What is held is cut again in the next pass.
    template <typename Change>
    void changeInput(Change change) {
        change(input_);
        drained_ = false;
        update();
    }
    /// Delivers what has been read already, without a system call.
    void deliverHeld() { serve({}); }
    /// After a close: the next whole line that was not delivered.
    std::optional<std::string_view> takeHeldLine();
    /// After a close, for an owner that wants no held line: gives back the memory that the input took.
    void releaseInput() noexcept { input_.release(); }
    /// The most that one read over TLS takes.
    std::size_t tlsReadSize = 4096;
    /// Set for a peer whose first words are text, such as a greeting or a status line: a first read in clear text
    /// that brings a TLS record instead ends the stream with tlsWhereTextWasDue().
    bool expectsText = false;
    bool foundTlsWhereTextWasDue() const { return foundTls_; }

    /// One attempt. CORVANE_ERR_WOULD_BLOCK when not all was taken, CORVANE_ERR_NOT_CONNECTED unless canSend().
    Transferred write(std::string_view bytes, const WriteOptions& options = {});
    bool canSend() const { return isOpen() && !sendingFailed_; }
    /// Whether bytes that write() has counted have not reached the socket.
    bool hasUnsent() const { return unsent_; }
    void requestWritable();

    /// Puts TLS on the open stream and drops the clear text that it holds. The first step is the caller's.
    void startTls(TlsSession tls);
    void continueHandshake() { serve({}); }
    void acceptPeer();
    /// Goes on in clear text: at once, or when the peer has answered a close_notify, and isOpen() only from then on.
    void dropTls();
    void endTls();

    /// Delivers what has arrived and the unfinished line, then closes. From inside a delivery that happens once the
    /// handler has returned.
    void close(ClosePace pace);
    /// Closes at once and delivers nothing more.
    void closeNow(const Status& reason = {});
    /// The same, without a word to the handler.
    void discard();

    SocketInterest interest() const override;
    void serve(Readiness ready) override;

private:
    enum class State { Closed, Handshaking, AwaitingVerdict, Open, EndingTls, Failing, Closing };

    template <typename Work>
    void guarded(Work work);
    void dispatch(Readiness ready);
    void update() { loop_.update(*this); }

    void receive(Readiness ready);
    void deliverAndRead(Readiness ready);
    Transferred readPlain();
    Transferred readTls();
    void failReading(StreamFault fault, const Status& socketError);
    void deliverRest();

    Transferred writePlain(std::string_view bytes, const WriteOptions& options);
    Transferred writeTls(std::string_view bytes);
    void onWritable();
    Status failSending(const TlsResult& result);
    void rememberSendError(const Status& error);

    void stepHandshake();
    void continueEndingTls();
    void closeForFault(StreamFault fault, const Status& socketError);
    void finishClosing();
    void finish(const Status& reason, bool announced);

    StreamHandler& handler_;
    WaitLoop& loop_;
    Socket socket_;
    std::optional<TlsSession> tls_;
    Transcript transcript_;
    InputBuffer input_;
    State state_ = State::Closed;
    ClosePace closePace_ = ClosePace::Prompt;

    bool acceptData_ = true;
    bool delivering_ = false;
    /// Nothing more can be delivered until the socket has news.
    bool drained_ = true;
    std::uint64_t socketBytesRead_ = 0;
    /// socketBytesRead_ when the last write went out: what came since then is the answer that is arriving.
    std::uint64_t readBeforeAnswer_ = 0;
    /// The last pass read a little: the peer writes in small pieces, and more is likely on its way.
    bool trickling_ = false;
    bool peerAccepted_ = false;
    /// Set when reading has come to its end, with the reason for the close that follows.
    std::optional<Status> inputEnd_;
    bool peerNotified_ = false;
    bool foundTls_ = false;

    bool wantsRoom_ = false;
    bool handlerWantsRoom_ = false;
    bool unsent_ = false;
    bool sendingFailed_ = false;
    /// A send uses up the socket's error, and the read after it would take a reset for an orderly close.
    Status sendError_;
};

} // namespace corvane
