// The words for what happens on a stream, where clients and servers use the same.
#pragma once

#include "transport/stream/stream_handler.h"

namespace corvane {

// Texts of the SslStatus event.
inline constexpr std::string_view socketEstablished = "Socket connection established.";
inline constexpr std::string_view closingTls = "Closing SSL connection.";
inline constexpr std::string_view unexpectedRenegotiation = "Unexpected SSL renegotiation.";

Status alreadyConnected();
/// A TLS record came from a server where its first words in clear text were due.
Status tlsWhereTextWasDue();

/// The text of the Error event for a failed read in clear text. A reset gets none: the close tells of it.
std::optional<std::string> describeReceiveError(const Status& socketError);

/// Replaces `text`, whose memory is reused: a download needs one for every read.
void describeTlsTraffic(std::string& text, TlsDirection direction, std::size_t count);

} // namespace corvane
