/*
 * Sends a message piece by piece, running the wait loop whenever the throttle or the socket holds
 * it up, and then waits until the stream has nothing unsent. The count goes straight into the
 * caller's result, so it is right after a failure too.
 */
#include "transport/stream/blocking_send.h"

namespace corvane {
namespace {

Status sendRest(Stream& stream, WaitLoop& loop, TransferThrottle& throttle, std::string_view bytes,
                const SendOptions& options, std::size_t& sent) {
    const auto waitForRoom = [&]() -> Status {
        CORVANE_TRY(loop.step());
        return options.progress ? options.progress(static_cast<std::int64_t>(sent)) : Status();
    };

    while (sent < bytes.size()) {
        CORVANE_TRY(loop.checkInterrupt());
        // A stream that can no longer send ends the wait too; write() then reports the failure
        // instead of the throttle delaying it.
        CORVANE_TRY(loop.waitUntil([&] { return !stream.canSend() || throttle.allowsSend(); }));
        const Transferred piece = stream.write(bytes.substr(sent, throttle.largestSend()),
                                               {.secrets = options.secrets, .offset = sent, .callerWaits = true});
        // A piece can be taken in part and still report an error, so it is counted before its
        // status is looked at.
        sent += piece.count;
        throttle.countSent(piece.count);
        CORVANE_TRY(piece.wouldBlock() ? waitForRoom() : piece.status);
    }

    // write() may count bytes that have not reached the socket yet, and success must wait for
    // those.
    while (stream.hasUnsent() && stream.canSend())
        CORVANE_TRY(waitForRoom());
    return stream.hasUnsent() ? fail(CORVANE_ERR_NOT_CONNECTED) : Status();
}

} // namespace

Transferred sendAll(Stream& stream, WaitLoop& loop, TransferThrottle& throttle, std::string_view bytes,
                    const SendOptions& options) {
    // Handlers that run inside the loop may give up the last other reference to the stream.
    const std::shared_ptr<Watched> alive = stream.shared_from_this();
    Transferred result;
    result.status = sendRest(stream, loop, throttle, bytes, options, result.count);
    return result;
}

} // namespace corvane
