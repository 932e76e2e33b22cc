/*
 * Waits on a listening socket for one peer and makes the accepted socket this connection's open
 * stream. listen() sets up the listener, whose callback hands accept() a socket or a failure. Both
 * a failure and an accepted peer end the listening before anything is reported.
 */
#include "transport/connection/listener_connection.h"

namespace corvane {

Status ListenerConnection::listen(const ListenRequest& request) {
    constexpr int backlog = 1;
    closeNow();
    stopListening();
    expectedPeer_ = request.expectedPeer;
    listener_ =
        std::make_shared<ListeningSocket>(waitLoop(), [this](Result<Socket> socket) { accept(std::move(socket)); });
    return listener_->open(request.address, backlog, request.portRange);
}

void ListenerConnection::stopListening() {
    if (listener_)
        listener_->close();
}

void ListenerConnection::accept(Result<Socket> socket) {
    // A failed accept skips this test and is reported below.
    if (socket.ok() && expectedPeer_ && !socket->peerAddress().isSameHost(*expectedPeer_))
        return;
    stopListening();
    if (socket.failed())
        return fireError(CORVANE_ERR_ACCEPT, acceptFailureText);

    closeNow();
    socketOptions().applyToNew(*socket).ignore();
    prepareConnection({.host = remoteHostName()});
    // Held here because a handler run by reportConnected() may put another stream in place.
    const std::shared_ptr<Stream> accepted = stream();
    accepted->open({.socket = std::move(*socket)});
    reportConnected(*accepted);
}

} // namespace corvane
