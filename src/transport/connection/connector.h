// One attempt to reach a remote host: the TCP connect and, where there is a proxy, the negotiation with it.
#pragma once

#include "transport/connection/route.h"
#include "transport/proxy/proxy_negotiator.h"
#include "transport/stream/stream.h"

namespace corvane {

class ConnectorHandler {
public:
    virtual void onProxyReached() = 0;
    // One of these is the last call.
    virtual void onLinkUp(Link link) = 0;
    virtual void onUnreachable(const Status& failure) = 0;
    /// `refusal` holds the proxy's own words, if it sent any.
    virtual void onProxyFailed(const Status& failure, std::string_view refusal) = 0;

protected:
    ~ConnectorHandler() = default;
};

class Connector final : public Watched {
public:
    Connector(ConnectorHandler& handler, WaitLoop& loop, const Route& route, std::string transcriptPath);

    /// The address that a route's socket connects to, which is the proxy's if there is one.
    static Result<SocketAddress> firstHop(const Route& route);

    Status start(Socket socket, const SocketAddress& address);
    /// Closes the socket without a word to the handler.
    void cancel();

    bool isRunning() const { return link_.socket.isOpen(); }
    bool isNegotiating() const { return isRunning() && reached_; }
    const Socket& socket() const { return link_.socket; }

private:
    SocketInterest interest() const override;
    void serve(Readiness ready) override;

    void finishConnect();
    void receiveFromProxy();
    void follow(const Result<ProxyStep>& step);
    void failNegotiation(const Status& failure);
    void handOver();

    ConnectorHandler& handler_;
    WaitLoop& loop_;
    std::unique_ptr<ProxyNegotiator> negotiator_;
    std::string transcriptPath_;
    bool recordsTraffic_;
    Link link_;
    bool reached_ = false;
    bool requested_ = false;
};

} // namespace corvane
