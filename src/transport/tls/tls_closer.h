// Ends TLS and its socket without losing what was sent.
#pragma once

#include "transport/sockets/socket.h"
#include "transport/tls/tls_session.h"
#include "transport/wait/wait_loop.h"

namespace corvane {

/// Closing a socket with unread input (session tickets, say) resets the connection, which destroys what the peer has
/// not read yet. A patient close therefore waits up to a second for the peer's; a prompt one drops what is there.
enum class ClosePace { Prompt, Patient };

/// Sends the record that was held back and close_notify, then closes. Where the socket has no room for that record
/// yet, it stays in the loop until it has.
void closeTls(Socket socket, TlsSession tls, ClosePace pace, WaitLoop& loop) noexcept;

} // namespace corvane
