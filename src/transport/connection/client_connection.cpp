/*
 * Gives client engines blocking calls on top of event-driven streams: each starts a step, then
 * runs waitUntil() until the state it looks for appears or the wait fails. Data that arrives
 * meanwhile comes in through onDataIn(), which shares reply_ and replyPending_ with
 * waitForReply(). Operations that wait on a stream hold their own shared_ptr to it, so it outlives
 * the wait even if the connection lets go of it.
 */
#include "transport/connection/client_connection.h"

#include "transport/stream/stream_texts.h"

namespace corvane {
namespace {

constexpr std::size_t maxReplyLength = 16 * 1024 * 1024;

} // namespace

Status ClientConnection::connectAndWait(Route route) {
    if (isConnected())
        return {};
    CORVANE_TRY(checkInterrupt());
    CORVANE_TRY(startConnect(std::move(route)));
    reply_.clear();
    return waitForConnectResult();
}

Status ClientConnection::startTls() {
    CORVANE_TRY(beginTls());
    return waitForConnectResult();
}

// AcceptData is off during the wait and on again at every exit. The guard runs after
// connectResult() has been evaluated, and it discards an attempt that is still unfinished, as when
// an exception ends the wait.
Status ClientConnection::waitForConnectResult() {
    setAcceptData(false);
    const ScopeExit cleanUp([&] {
        if (isConnecting())
            discardConnection();
        setAcceptData(true);
    });
    if (Status waited = waitUntil([&] { return !isConnecting(); }); waited.failed()) {
        closeNow();
        return waited;
    }
    return connectResult();
}

Status ClientConnection::stopSsl(TlsEnding how) {
    if (!isSecure())
        return {};
    const std::shared_ptr<Stream> ending = stream();
    // Only this case skips the wait: TlsEnding::WithCloseNotify overrides the setting.
    if (how == TlsEnding::AsSet && !endsTlsGracefully()) {
        ending->dropTls();
        return {};
    }
    ending->endTls();
    if (Status waited = waitUntil([&] { return !ending->tls(); }); waited.failed()) {
        ending->closeNow();
        return waited;
    }
    // The peer may answer by closing the whole connection, which leaves no clear text to go on
    // with.
    if (!ending->isOpen())
        return lostConnection();
    reportTlsEnded(true);
    return {};
}

Status ClientConnection::sendData(std::string_view bytes, const SendOptions& options) {
    lastSendCount_ = 0;
    if (bytes.empty())
        return {};
    const std::shared_ptr<Stream> target = stream();
    if (target->isHandshaking()) {
        CORVANE_TRY(waitUntil([&] { return !target->isHandshaking(); }));
        // The handshake can also end in failure, and connectResult() then holds the reason.
        if (!target->isOpen())
            CORVANE_TRY(connectResult());
    }
    const Transferred sent = sendAll(*target, waitLoop(), throttle(), bytes, options);
    // Stored before the status is looked at, so a send that fails halfway still reports its bytes.
    lastSendCount_ = sent.count;
    return sent.status;
}

void ClientConnection::disconnect() {
    if (isConnecting())
        return closeNow();
    if (!isConnected())
        return;
    const bool mayWait = timeout() > 0 && socketOptions().linger && !waitLoop().interrupted();
    stream()->close(mayWait ? ClosePace::Patient : ClosePace::Prompt);
}

Status ClientConnection::waitForReply() {
    reply_.clear();
    const ScopedValue pending(replyPending_, true);
    Status failure;
    CORVANE_TRY(receiveUntil([&] {
        // Asked only while the line is incomplete, so a finished reply wins over an error. The
        // lambda can return just a bool, hence the outer variable.
        failure = replyPending_ ? checkReplyError() : Status();
        return !replyPending_ || failure.failed();
    }));
    // A reply of exactly maxReplyLength passes. One byte more also clears replyPending_ in
    // onDataIn(), so the wait ends normally and the excess is caught here.
    if (reply_.size() <= maxReplyLength)
        return failure;
    reply_ = std::string();
    closeNow();
    return fail(CORVANE_ERR_LINE_TOO_LONG, "The line is too long.");
}

Status ClientConnection::receiveUntil(const std::function<bool()>& done) {
    const std::shared_ptr<Stream> source = stream();
    CORVANE_TRY(checkInterrupt());
    source->setAcceptData(true);
    source->deliverHeld();
    // Catches an interrupt raised while held data was being delivered.
    CORVANE_TRY(checkInterrupt());

    bool isDone = false;
    // done() is evaluated first, so a condition met by the last data before a close counts as
    // success.
    CORVANE_TRY(waitUntil([&] { return (isDone = done()) || source->isClosed() || source->isClosing(); }));
    waitLoop().timeout.noteActivity();
    if (isDone)
        return {};
    return source->foundTlsWhereTextWasDue() ? tlsWhereTextWasDue() : lostConnection();
}

void ClientConnection::onDataIn(std::string_view data, bool endOfLine) {
    if (replyPending_) {
        reply_ += data;
        replyPending_ = !endOfLine && reply_.size() <= maxReplyLength;
    }
    if (endOfLine && lineMode)
        setAcceptData(false);
    SslConnection::onDataIn(data, endOfLine);
}

ConfigReply ClientConnection::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<ClientConnection> settings[] = {
        {"UseExtendedDST", numericFlag<&ClientConnection::useExtendedDst_>()},
    };
    if (const auto* found = findSetting(settings, request))
        return found->apply(*this, request);
    return SslConnection::handleConfig(request);
}

} // namespace corvane
