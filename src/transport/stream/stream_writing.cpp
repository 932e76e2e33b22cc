// How a stream writes, and waits for room.
#include "transport/stream/stream.h"

#include <algorithm>

namespace corvane {

Transferred Stream::write(std::string_view bytes, const WriteOptions& options) {
    if (!canSend())
        return {.status = fail(CORVANE_ERR_NOT_CONNECTED)};
    if (bytes.empty())
        return {};

    const std::shared_ptr<Watched> alive = shared_from_this();
    const bool overTls = tls_.has_value();
    Transferred sent = overTls ? writeTls(bytes) : writePlain(bytes, options);
    if (sent.count != 0) {
        loop_.timeout.noteActivity();
        readBeforeAnswer_ = socketBytesRead_;
    }
    handlerWantsRoom_ = handlerWantsRoom_ || (sent.wouldBlock() && !options.callerWaits);
    wantsRoom_ = handlerWantsRoom_ || sent.wouldBlock() || unsent_;
    update();

    // Only now, so that what the host sends from these events cannot land between two records.
    for (std::size_t told = 0; overTls && told < sent.count && !isClosed(); told += maxTlsRecord)
        handler_.onTlsTraffic(TlsDirection::Written, std::min(sent.count - told, maxTlsRecord));
    return sent;
}

Transferred Stream::writePlain(std::string_view bytes, const WriteOptions& options) {
    Transferred sent = socket_.send(bytes, options.urgent);
    transcript_.recordSent(bytes.substr(0, sent.count), options.secrets, options.offset);
    if (sent.status.failed() && !sent.wouldBlock())
        rememberSendError(sent.status);
    return sent;
}

Transferred Stream::writeTls(std::string_view bytes) {
    const TlsResult result = tls_->write(bytes);
    unsent_ = tls_->holdsRecord();
    if (result.step == TlsStep::Done)
        return {.count = result.count};
    return {result.count, result.step == TlsStep::Blocked ? fail(CORVANE_ERR_WOULD_BLOCK) : failSending(result)};
}

Status Stream::failSending(const TlsResult& result) {
    sendingFailed_ = true;
    if (result.step != TlsStep::Failed)
        return fail(CORVANE_ERR_NOT_CONNECTED);
    rememberSendError(result.socketError);
    const Status failure = handler_.onStreamFault(StreamFault::TlsWrite, result.socketError);
    // The peer's last words, a refusal perhaps, can still be read after the socket has failed.
    if (result.socketError.failed())
        return fail(CORVANE_ERR_NOT_CONNECTED);
    finish(failure, false);
    return failure;
}

void Stream::rememberSendError(const Status& error) {
    // A broken pipe only says that the peer has closed, which the reading side finds out for itself.
    if (sendError_.ok() && error.code() != CORVANE_ERR_BROKEN_PIPE)
        sendError_ = error;
}

void Stream::requestWritable() {
    wantsRoom_ = handlerWantsRoom_ = true;
    update();
}

void Stream::onWritable() {
    if (unsent_ && canSend()) {
        if (writeTls({}).status.ok() && unsent_)
            return;
        loop_.timeout.noteActivity();
    }
    wantsRoom_ = false;
    if (std::exchange(handlerWantsRoom_, false) && canSend())
        handler_.onStreamWritable();
}

} // namespace corvane
