// The HTTP/1.1 client under every component that speaks HTTP. It joins a session, which holds what the host has set and
// what has come back, to one connection. A derived engine describes each request as a record:
//
//     Status FeedEngine::publish(std::string_view url) {
//         return performAction([&] {
//             CORVANE_TRY(setUrl(url));
//             HttpRequest request{.action = HttpAction::Put, .contentType = "application/atom+xml"};
//             request.setData(writeFeed());
//             request.addHeader("If-Match", etag_);
//             request.readResponse = [this] { return readFeed(response().transferredData); };
//             return sendRequest(std::move(request));
//         });
//     }
#pragma once

#include "http/http_session.h"
#include "http/request/request_chain.h"
#include "http/transfer_observer.h"
#include "transport/connection/client_connection.h"

#include <memory>
#include <optional>

namespace corvane {

class HttpExchange;

class HttpEngine : public ClientConnection, protected TransferObserver {
public:
    HttpEngine();

    HttpSession& session() { return session_; }
    const HttpSession& session() const { return session_; }
    HttpSettings& settings() { return session_.settings; }
    const HttpResponse& response() const { return session_.response; }

    /// Also closes a kept connection to another server.
    Status setUrl(std::string_view url);
    /// Also sets the firewall's type and port.
    void setProxySsl(ProxySsl mode);
    /// Starts to connect to the URL's server, or closes.
    Status setConnected(bool on);

    /// Sends the request that the properties describe.
    template <HttpAction action>
    Status request(std::string_view url) {
        return performRequest(url, session_.makeRequest(action));
    }
    /// The Reset method.
    Status resetRequest();

    bool isIdle() const { return !busy_; }
    /// Fails with CORVANE_ERR_BUSY while an action runs.
    Status checkIdle() const;

    void doEvents() override;
    Status pumpOnce() override;

protected:
    ConfigReply handleConfig(const ConfigRequest& request) override;

    /// Runs `work`, which gives a Status or a Result, as the engine's one action. Until it returns another is refused,
    /// so the response stays as it is whatever the host does from an event.
    template <typename Work>
    std::invoke_result_t<Work> performAction(Work work) {
        CORVANE_TRY(checkIdle());
        const ScopedValue busy(busy_, true);
        const auto action = beginAction();
        clearError();
        return work();
    }
    /// Within an action: sends the request to the current URL and follows it to its last response. With a negative
    /// Timeout it only starts to connect, and leaves the response empty.
    Status sendRequest(HttpRequest request);
    /// The action that is only setUrl() and sendRequest().
    Status performRequest(std::string_view url, HttpRequest request);

    /// Called before the response is emptied for the next one. An engine that reads a body where it lies copies what
    /// it keeps of it.
    virtual void releaseResponse() {}

    // Each raises the event of its name. A derived engine can filter them, or read a body as it arrives.
    void notifyStartTransfer(Direction direction) override;
    void reportTransfer(const TransferProgress& progress) override { fireTransfer(progress); }
    void fireTransfer(const TransferProgress& progress) override;
    void notifyEndTransfer(Direction direction) override;

    void onConnected(const Status& result) override;
    void onDataIn(std::string_view data, bool endOfLine) override;
    void onDisconnected(const Status& reason) override;

private:
    void clearResponse();
    Status follow(RequestChain& chain);
    Status exchange(RequestChain& chain);
    Status connectFor(RequestChain& chain);
    bool canReuseConnection(const HttpRoute& route);
    Result<Route> prepareConnect(const HttpRoute& route);
    Status startConnectOn(const HttpRoute& route);

    Status defer(std::unique_ptr<RequestChain> chain);
    void runDeferred();

    HttpSession session_;
    /// Where the connection leads, while it is fit for a request.
    std::optional<HttpRoute> usableRoute_;
    HttpExchange* exchange_ = nullptr;
    /// The call that waits for its connection, with a negative Timeout.
    std::unique_ptr<RequestChain> deferred_;
    bool busy_ = false;
};

inline HttpSession& reach(HttpEngine& engine, Collaborator<HttpSession>) {
    return engine.session();
}

inline HttpSettings& reach(HttpEngine& engine, Collaborator<HttpSettings>) {
    return engine.settings();
}

/// That of the server. HttpSession speaks for the proxy's.
inline Authenticator& reach(HttpEngine& engine, Collaborator<Authenticator>) {
    return engine.session().authenticator;
}

inline HttpProxy& reach(HttpEngine& engine, Collaborator<HttpProxy>) {
    return engine.session().proxy;
}

inline CookieJar& reach(HttpEngine& engine, Collaborator<CookieJar>) {
    return engine.session().cookies;
}

inline HttpResponse& reach(HttpEngine& engine, Collaborator<HttpResponse>) {
    return engine.session().response;
}

inline HeaderList& reach(HttpEngine& engine, Collaborator<HeaderList>) {
    return engine.session().response.headers;
}

inline const Url& reach(HttpEngine& engine, Collaborator<Url>) {
    return engine.session().url();
}

} // namespace corvane
