/*
 * Drains the thread's OpenSSL error queue into one text, oldest message first, and makes failures
 * from it.
 */
#include "transport/certificates/openssl_error.h"

#include "foundation/text/ascii.h"

#include <openssl/err.h>

namespace corvane {
namespace {

constexpr std::size_t maxTextLength = 2048;
constexpr std::size_t maxMessageLength = 256;

} // namespace

OpenSslErrors takeOpenSslErrors(std::string_view text) {
    OpenSslErrors errors{.text = std::string(text)};
    std::string message(maxMessageLength, '\0');
    while (const unsigned long code = ERR_get_error()) {
        ERR_error_string_n(code, message.data(), message.size());
        // c_str() stops at the terminator, so the tail of a longer earlier message stays out.
        append(errors.text, {"\n SSL Library Message:", message.c_str()});
        errors.lastCode = static_cast<int>(code);
    }
    // The cut waits until the loop is over, so that even a long queue is emptied.
    if (errors.text.size() > maxTextLength)
        errors.text.resize(maxTextLength);
    return errors;
}

Status openSslFailure(std::string_view text, corvane_error code) {
    const OpenSslErrors errors = takeOpenSslErrors(text);
    return {code == CORVANE_ERR_CERT_IO && errors.lastCode != 0 ? errors.lastCode : code, errors.text};
}

} // namespace corvane
