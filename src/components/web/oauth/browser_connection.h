// One connection to the redirect listener: it reads a request's head, sends the response that it is given, and closes.
#pragma once

#include "components/web/oauth/redirect_request.h"
#include "transport/sockets/socket.h"
#include "transport/wait/wait_loop.h"

#include <functional>

namespace corvane {

class BrowserConnection final : public Watched {
public:
    /// Gives the response; the empty one closes the connection unanswered. It may close the connection itself.
    using Responder = std::function<std::string(const BrowserConnection&, const RedirectRequest&)>;

    BrowserConnection(WaitLoop& loop, Socket socket, Responder responder)
        : loop_(loop), socket_(std::move(socket)), responder_(std::move(responder)) {}

    bool isOpen() const { return socket_.isOpen(); }
    /// The loop keeps a watched connection alive until this is called.
    void close();

private:
    SocketInterest interest() const override;
    void serve(Readiness ready) override;

    void receive();
    void respond();
    void send();

    WaitLoop& loop_;
    Socket socket_;
    Responder responder_;
    RedirectHead head_;
    std::string unsent_;
    bool responding_ = false;
};

} // namespace corvane
