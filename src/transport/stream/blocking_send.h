// The one loop that sends a whole message, however long the peer takes.
#pragma once

#include "transport/sockets/transfer_throttle.h"
#include "transport/stream/stream.h"

#include <functional>

namespace corvane {

struct SendOptions {
    /// Kept out of the transcript.
    SecretSpans secrets;
    /// Called after each wait for room, with the bytes of this send that have gone. A failure ends the send.
    std::function<Status(std::int64_t sent)> progress;
};

/// Succeeds once every byte has reached the socket. Sends nothing more when the loop is interrupted.
Transferred sendAll(Stream& stream, WaitLoop& loop, TransferThrottle& throttle, std::string_view bytes,
                    const SendOptions& options = {});

} // namespace corvane
