// Failures that come with OpenSSL's messages. Its error queue is shared with the host and with other objects of the
// thread, so call ERR_clear_error() before the work whose failure is to be described.
#pragma once

#include "foundation/status.h"

namespace corvane {

struct OpenSslErrors {
    /// The text given, and a line for each of OpenSSL's messages.
    std::string text;
    /// OpenSSL's packed code for the last of them; 0 without any.
    int lastCode = 0;
};

/// Empties OpenSSL's error queue into a text of at most 2048 bytes.
OpenSslErrors takeOpenSslErrors(std::string_view text);

/// A failure with that text. CORVANE_ERR_CERT_IO gives way to OpenSSL's own code, if there is one.
Status openSslFailure(std::string_view text, corvane_error code = CORVANE_ERR_OPENSSL);

} // namespace corvane
