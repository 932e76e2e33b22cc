#include "transport/stream/blocking_send.h"

namespace corvane {
namespace {

Status sendRest(Stream& stream, WaitLoop& loop, TransferThrottle& throttle, std::string_view bytes,
                const SendOptions& options, std::size_t& sent) {
    while (sent < bytes.size()) {
        CORVANE_TRY(loop.checkInterrupt());
        CORVANE_TRY(loop.waitUntil([&] { return !stream.canSend() || throttle.allowsSend(); }));
        const Transferred piece = stream.write(bytes.substr(sent, throttle.largestSend()),
                                               {.secrets = options.secrets, .offset = sent, .callerWaits = true});
        sent += piece.count;
        throttle.countSent(piece.count);
        if (!piece.wouldBlock()) {
            CORVANE_TRY(piece.status);
            continue;
        }
        CORVANE_TRY(loop.step());
        if (options.progress)
            CORVANE_TRY(options.progress(static_cast<std::int64_t>(sent)));
    }

    CORVANE_TRY(loop.waitUntil([&] { return !stream.hasUnsent() || !stream.canSend(); }));
    return stream.hasUnsent() ? fail(CORVANE_ERR_NOT_CONNECTED) : Status();
}

} // namespace

Transferred sendAll(Stream& stream, WaitLoop& loop, TransferThrottle& throttle, std::string_view bytes,
                    const SendOptions& options) {
    const std::shared_ptr<Watched> alive = stream.shared_from_this();
    Transferred result;
    result.status = sendRest(stream, loop, throttle, bytes, options, result.count);
    return result;
}

} // namespace corvane
