/*
 * Opens one data connection, by connecting out or by accepting a call, and moves a transfer's
 * bytes over it. The engine calls reset, then connectTo or listenFor, then waitUntilOpen, and only
 * then receives or sends. The event handlers record outcomes in the status members, which the
 * waiting methods watch and return.
 */
#include "components/files/ftp/ftp_data_channel.h"

#include "foundation/scope.h"

namespace corvane {
namespace {

constexpr int socketBufferSize = 256 * 1024;

} // namespace

FtpDataChannel::FtpDataChannel(ClientConnection& control) {
    useWaitLoop(control.waitLoop());
    shareSessionWith(control);
    useBulkMode();
    lineMode = false;
    socketOptions().sendBuffer.bytes = socketBufferSize;
    socketOptions().receiveBuffer.bytes = socketBufferSize;
}

void FtpDataChannel::reset() {
    closeNow();
    stopListening();
    listening_ = false;
    receiver_ = nullptr;
    failure_ = {};
    reset_ = {};
    connectFailure_ = {};
    received_ = 0;
}

Status FtpDataChannel::connectTo(Route route) {
    return startConnect(std::move(route));
}

Status FtpDataChannel::listenFor(const ListenRequest& request) {
    CORVANE_TRY(listen(request));
    listening_ = true;
    return {};
}

Status FtpDataChannel::waitUntilOpen() {
    // A channel that opened and closed again before this wait is neither connected nor failed; the
    // pending check ends the wait for it.
    CORVANE_TRY(waitUntil([&] { return isConnected() || !isPending() || connectFailure_.failed(); }));
    if (isConnected())
        return {};
    if (connectFailure_.failed())
        return connectFailure_;
    return reset_.failed() ? reset_ : lostConnection();
}

Status FtpDataChannel::receiveAll(Receiver receiver) {
    const ScopedValue receiving(receiver_, std::move(receiver));
    // Held past the close, so that the wait below can still ask it.
    const std::shared_ptr<Stream> source = stream();
    setAcceptData(true);
    // Hands over what came while onConnected, finding no receiver, had acceptance off.
    source->deliverHeld();
    // A server that closes without close_notify has sent all the same; its final reply says whether the data is whole.
    CORVANE_TRY(waitUntil([&] { return source->isClosed() || failure_.failed(); }));
    // The receiver's failure goes first, since it made onDataIn close the channel.
    return failure_.failed() ? failure_ : reset_;
}

Status FtpDataChannel::finishSending() {
    const std::shared_ptr<Stream> ending = stream();
    disconnect();
    return waitUntil([&] { return ending->isClosed(); });
}

void FtpDataChannel::onConnected(const Status& result) {
    listening_ = false;
    if (result.failed())
        connectFailure_ = result;
    else if (!receiver_)
        setAcceptData(false);
}

void FtpDataChannel::onDataIn(std::string_view data, bool /*endOfLine*/) {
    received_ += static_cast<std::int64_t>(data.size());
    if (!receiver_ || failure_.failed())
        return;
    failure_ = receiver_(data);
    if (failure_.failed())
        closeNow();
}

void FtpDataChannel::onDisconnected(const Status& reason) {
    listening_ = false;
    // Any other close leaves reset_ ok, so receiveAll takes it as the end of the data.
    if (reason.code() == CORVANE_ERR_CONNECTION_RESET)
        reset_ = reason;
}

} // namespace corvane
