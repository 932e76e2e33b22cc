// The web server on the loopback interface to which the browser brings the authorization code (RFC 8252 section 7.3).
// It serves several connections at once, since browsers open spare ones and ask for icons.
#pragma once

#include "components/web/oauth/browser_connection.h"
#include "transport/wait/listening_socket.h"

#include <vector>

namespace corvane {

class RedirectListener {
public:
    /// The listener looks at requests only while one of these lives, and until the redirect has come.
    class Expectation {
    public:
        /// Unless `state` is empty, only a request that carries it counts. A code goes to `code` as it arrives.
        Expectation(RedirectListener& listener, std::string state, std::string& code)
            : state_(std::move(state)), code_(code), current_(listener.expectation_, this) {}

        /// The redirect has come, with a code or with a refusal.
        bool isMet() const { return bearer_ != nullptr; }
        /// And the browser has been sent its page.
        bool isAnswered() const { return isMet() && !bearer_->isOpen(); }

    private:
        friend RedirectListener;

        std::string state_;
        std::string& code_;
        std::shared_ptr<const BrowserConnection> bearer_;
        ScopedValue<Expectation*> current_;
    };

    RedirectListener(WaitLoop& loop, const EventChannel& events) : loop_(loop), events_(events) {}
    RedirectListener(const RedirectListener&) = delete;
    RedirectListener& operator=(const RedirectListener&) = delete;
    ~RedirectListener() { stop(); }

    /// Closes what there was, and listens on `wantedPort`.
    Status start();
    /// Closes the listening sockets and every connection.
    void stop();
    bool isListening() const { return port() != 0; }
    /// 0 when it is not listening.
    int port() const { return sockets_.empty() ? 0 : sockets_.front()->port(); }

    /// 0 lets the system choose.
    int wantedPort = 0;
    std::string successPage =
        "<html><body><h3 style='color:green;margin:30px'>OAuth Get Authorization Successful!</h3></body></html>";
    std::string failurePage =
        "<html><body><h3 style='color:red;margin:30px'>OAuth Get Authorization Failed!</h3></body></html>";

private:
    Status listenOnLocalhost();
    Status listenOn(const SocketAddress& address);
    void accept(Result<Socket> socket);
    void makeRoom();
    std::string respond(const BrowserConnection& connection, const RedirectRequest& request);

    WaitLoop& loop_;
    const EventChannel& events_;
    std::vector<std::shared_ptr<ListeningSocket>> sockets_;
    /// Oldest first.
    std::vector<std::shared_ptr<BrowserConnection>> connections_;
    Expectation* expectation_ = nullptr;
};

} // namespace corvane
