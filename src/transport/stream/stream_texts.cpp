/*
 * Puts stream outcomes into words: fixed messages inside a failed Status, and strings built around
 * an error code or a byte count.
 */
#include "transport/stream/stream_texts.h"

#include "foundation/text/ascii.h"

namespace corvane {

Status alreadyConnected() {
    return fail(CORVANE_ERR_ALREADY_CONNECTED,
                "Already connected. If you want to reconnect, close the current connection first.");
}

Status tlsWhereTextWasDue() {
    return fail(CORVANE_ERR_TLS_HANDSHAKE,
                "The server speaks TLS at once: a TLS record came where a clear-text answer was due.");
}

std::optional<std::string> describeReceiveError(const Status& socketError) {
    // An abort goes without a text just as a reset does.
    const int code = socketError.code();
    if (code == CORVANE_ERR_CONNECTION_RESET || code == CORVANE_ERR_CONNECTION_ABORTED)
        return std::nullopt;
    return "socket error in recv: " + std::to_string(code);
}

void describeTlsTraffic(std::string& text, TlsDirection direction, std::size_t count) {
    // Assigning drops the former text before the rest is appended: 512 bytes read give "Read 512
    // bytes over the SSL connection."
    text = direction == TlsDirection::Read ? "Read " : "Wrote ";
    append(text, {std::to_string(count), " bytes over the SSL connection."});
}

} // namespace corvane
