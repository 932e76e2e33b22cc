#include "components/tcp/tcp_server/connection_sender.h"

#include "transport/stream/blocking_send.h"

namespace corvane {

Status ConnectionSender::send(std::string_view bytes) {
    if (waits())
        return sendWaiting(bytes, 0);
    Transferred sent = stream_.write(bytes);
    lastCount_ = sent.count;
    return std::move(sent.status);
}

Status ConnectionSender::sendWaiting(std::string_view bytes, std::size_t sentBefore) {
    if (sentBefore == 0)
        loop_.timeout.armDeadline();
    const ScopedValue waiting(waiting_, true);
    Transferred sent = sendAll(stream_, loop_, throttle_, bytes);
    lastCount_ = sentBefore + sent.count;
    return std::move(sent.status);
}

void ConnectionSender::interrupt() {
    if (waiting_)
        loop_.interrupt();
}

Status ConnectionSender::sendFile(const std::string& path) {
    if (file_)
        return fail(CORVANE_ERR_SENDING_FILE, "Component is busy.");
    CORVANE_TRY(checkSendFileName(path));
    auto file = std::make_unique<RunningFile>();
    FileSender& reader = file->reader;
    CORVANE_TRY(openSendFile(reader, path));
    if (!stream_.canSend())
        return fail(CORVANE_ERR_NOT_CONNECTED);

    lastCount_ = 0;
    if (waits())
        return reader.sendAll(
            [&](std::string_view block) { return sendWaiting(block, reader.position() - block.size()); });
    return reader.size() == 0 ? Status() : startFile(std::move(file));
}

Status ConnectionSender::startFile(std::unique_ptr<RunningFile> file) {
    file_ = std::move(file);
    bool goesOn = false;
    const ScopeExit unlessRunning([&] {
        if (!goesOn)
            file_.reset();
    });
    if (Status begun = sendFileBlocks(); begun.failed() && begun.code() != CORVANE_ERR_WOULD_BLOCK)
        return begun;
    goesOn = !stream_.isClosed();
    stream_.requestWritable();
    return {};
}

Status ConnectionSender::continueFile() {
    if (!file_)
        return {};
    if (sendingBlocks_)
        return fail(CORVANE_ERR_WOULD_BLOCK);

    Status outcome = sendFileBlocks();
    if (outcome.code() == CORVANE_ERR_WOULD_BLOCK && !stream_.isClosed())
        stream_.requestWritable();
    else
        file_.reset();
    return outcome;
}

Status ConnectionSender::sendFileBlocks() {
    constexpr int maxBlocksPerPass = 16; // A fast reader must not starve the other connections.
    const ScopedValue sending(sendingBlocks_, true);
    for (int blocks = 0; blocks < maxBlocksPerPass; ++blocks) {
        if (file_->unsent.empty()) {
            const Result<std::string_view> block = file_->reader.nextBlock();
            if (block.failed() || block->empty())
                return block.status();
            file_->unsent = *block;
        }
        const Transferred sent = stream_.write(file_->unsent);
        lastCount_ = sent.count;
        file_->unsent.remove_prefix(sent.count);
        CORVANE_TRY(sent.status);
    }
    return fail(CORVANE_ERR_WOULD_BLOCK);
}

void ConnectionSender::dropFile() {
    // Blocks that are being sent further up the stack find the stream closed, and the file is dropped there.
    if (!sendingBlocks_)
        file_.reset();
}

} // namespace corvane
