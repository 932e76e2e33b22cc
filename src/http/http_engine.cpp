#include "http/http_engine.h"

#include "http/http_exchange.h"
#include "platform/clock.h"
#include "transport/stream/stream_texts.h"

namespace corvane {
namespace {

constexpr int nominalBufferSize = 256 * 1024;
constexpr int nominalLineLength = 4000;
constexpr int deferredTimeoutSeconds = 10;

bool usesFirewallProperties(const HttpRoute& route) {
    return route.kind == HttpRoute::Kind::Direct || route.kind == HttpRoute::Kind::PlainProxy;
}

Security securityOf(const HttpRoute& route) {
    if (!route.secure)
        return Security::None;
    return route.kind == HttpRoute::Kind::Platform ? Security::SystemTls : Security::Tls;
}

} // namespace

HttpEngine::HttpEngine() {
    useBulkMode();
    expectTextFromServer();
    socketOptions().receiveBuffer.bytes = nominalBufferSize;
    socketOptions().sendBuffer.bytes = nominalBufferSize;
    setMaxLineLength(nominalLineLength).ignore();
}

Status HttpEngine::setUrl(std::string_view url) {
    CORVANE_TRY(session_.setUrl(url));
    if (isIdle() && !url.empty() && usableRoute_ && !usableRoute_->leadsTo(session_.url()))
        return setConnected(false);
    return {};
}

void HttpEngine::setProxySsl(ProxySsl mode) {
    session_.proxy.ssl = mode;
    firewall().setType(mode == ProxySsl::Tunnel ? FirewallType::Tunnel : FirewallType::None);
}

Status HttpEngine::setConnected(bool on) {
    if (!on) {
        // The server did not close, so this is not the end of a body of unknown length.
        if (exchange_)
            exchange_->connectionEnded(incompleteResponse());
        deferred_.reset();
        closeNow();
        return {};
    }
    if (hasSocket())
        return alreadyConnected();
    CORVANE_TRY(checkIdle());
    const Result<HttpRoute> route = HttpRoute::to(session_.url(), session_.proxy, settings().usePlatformHttpClient);
    CORVANE_TRY(route);
    return startConnectOn(*route);
}

Status HttpEngine::checkIdle() const {
    return busy_ ? fail(CORVANE_ERR_BUSY, "Busy performing current action.") : Status();
}

Status HttpEngine::resetRequest() {
    return performAction([this] {
        deferred_.reset();
        session_.resetRequestHeaders();
        return Status();
    });
}

Status HttpEngine::performRequest(std::string_view url, HttpRequest request) {
    return performAction([&] {
        clearResponse();
        CORVANE_TRY(setUrl(url));
        return sendRequest(std::move(request));
    });
}

Status HttpEngine::sendRequest(HttpRequest request) {
    deferred_.reset();
    clearResponse();
    CORVANE_TRY(session_.restartAuthentication());
    Result<RequestBody> body = RequestBody::open(request);
    CORVANE_TRY(body);
    const bool defers = timeout() < 0 && request.mayBeDeferred;
    auto chain = std::make_unique<RequestChain>(session_, events(), std::move(request), std::move(*body));
    return defers ? defer(std::move(chain)) : follow(*chain);
}

void HttpEngine::clearResponse() {
    releaseResponse();
    session_.response.clear();
}

Status HttpEngine::follow(RequestChain& chain) {
    for (;;) {
        CORVANE_TRY(exchange(chain));
        const Result<RequestChain::Verdict> verdict = chain.judgeResponse();
        if (verdict.failed() && response().isRedirect())
            closeNow();
        CORVANE_TRY(checkInterrupt());
        CORVANE_TRY(verdict);
        if (*verdict == RequestChain::Verdict::Done)
            return chain.request().readResponse ? chain.request().readResponse() : Status();
        clearResponse();
    }
}

Status HttpEngine::exchange(RequestChain& chain) {
    CORVANE_TRY(chain.planRoute());
    Timeout& timeLimit = waitLoop().timeout;
    timeLimit.armDeadline();
    std::optional<ScopedValue<bool>> wholeRequest;
    if (chain.route().kind == HttpRoute::Kind::Platform)
        wholeRequest.emplace(timeLimit.absolute, true);
    CORVANE_TRY(connectFor(chain));

    std::optional<HttpRoute> route = std::exchange(usableRoute_, std::nullopt);
    const ScopeExit dropUnlessUsable([this] {
        if (!usableRoute_)
            discardConnection();
    });
    HttpExchange current(*this, {session_, events(), *this, waitLoop()}, chain);
    const ScopedValue running(exchange_, &current);
    const Status outcome = current.run();
    if (settings().keepAlive && current.leavesConnectionUsable() && !waitLoop().interrupted())
        usableRoute_ = std::move(route);
    else
        closeNow();
    return outcome.ok() ? checkInterrupt() : outcome;
}

Status HttpEngine::connectFor(RequestChain& chain) {
    if (canReuseConnection(chain.route()))
        return {};
    // A head that cannot be sent is not worth a connection.
    CORVANE_TRY(chain.composeHead());
    Result<Route> route = prepareConnect(chain.route());
    CORVANE_TRY(route);
    const Status connected = connectAndWait(std::move(*route));
    const bool hidesCause = chain.route().kind == HttpRoute::Kind::Platform;
    return hidesCause && connected.failed() && connected.code() != CORVANE_ERR_INTERRUPTED ? incompleteResponse()
                                                                                           : connected;
}

bool HttpEngine::canReuseConnection(const HttpRoute& route) {
    if (!isConnected() || usableRoute_ != route)
        return false;
    if (usesFirewallProperties(route) && firewall() != currentRoute().firewall)
        return false;
    // Finds out whether the server has closed it meanwhile.
    waitLoop().pump();
    return isConnected();
}

/// Closes the last connection, and says where the next one goes.
Result<Route> HttpEngine::prepareConnect(const HttpRoute& route) {
    closeNow();
    CORVANE_TRY(checkInterrupt());
    const AddressFamily family = looksLikeIPv6(route.peerHost()) ? AddressFamily::IPv6 : addressFamily();
    Route next{.host = route.peerHost(),
               .port = route.peerPort(),
               .address = SocketAddress(family),
               .security = securityOf(route)};
    if (usesFirewallProperties(route)) {
        next.firewall = firewall();
    } else if (route.kind == HttpRoute::Kind::Tunnel) {
        Result<FirewallSettings> tunnel = tunnelThrough(session_.proxy);
        CORVANE_TRY(tunnel);
        next.firewall = std::move(*tunnel);
    }
    usableRoute_ = route;
    return next;
}

Status HttpEngine::startConnectOn(const HttpRoute& route) {
    const auto action = beginAction();
    Result<Route> next = prepareConnect(route);
    CORVANE_TRY(next);
    return startConnect(std::move(*next));
}

Status HttpEngine::defer(std::unique_ptr<RequestChain> chain) {
    CORVANE_TRY(chain->planRoute());
    CORVANE_TRY(chain->composeHead());
    CORVANE_TRY(startConnectOn(chain->route()));
    deferred_ = std::move(chain);
    return {};
}

void HttpEngine::doEvents() {
    ClientConnection::doEvents();
    runDeferred();
}

Status HttpEngine::pumpOnce() {
    CORVANE_TRY(ClientConnection::pumpOnce());
    runDeferred();
    return {};
}

/// Runs here, and not from onConnected(), so that its waits do not nest in the pass that made the connection.
void HttpEngine::runDeferred() {
    if (!deferred_ || busy_ || !isConnected())
        return;
    const std::unique_ptr<RequestChain> chain = std::move(deferred_);
    const Status outcome = performAction([&] {
        const ScopeExit restore([this, given = timeout()] { setTimeout(given); });
        setTimeout(deferredTimeoutSeconds * (waitLoop().timeout.inMilliseconds() ? millisecondsPerSecond : 1));
        return follow(*chain);
    });
    if (outcome.failed())
        fireError(outcome.code(), outcome.description());
}

void HttpEngine::onConnected(const Status& result) {
    if (result.failed())
        deferred_.reset();
    ClientConnection::onConnected(result);
}

void HttpEngine::onDataIn(std::string_view data, bool /*endOfLine*/) {
    if (exchange_)
        exchange_->receive(data);
    else
        closeNow(); // Nobody asked for these bytes, and they must not pass for the next response.
}

void HttpEngine::onDisconnected(const Status& reason) {
    deferred_.reset();
    if (exchange_)
        exchange_->connectionEnded(reason);
    ClientConnection::onDisconnected(reason);
}

void HttpEngine::notifyStartTransfer(Direction direction) {
    fire(Event::StartTransfer, static_cast<int>(direction));
}

void HttpEngine::fireTransfer(const TransferProgress& progress) {
    fire(Event::Transfer, static_cast<int>(progress.direction), progress.count, progress.percent, progress.data);
}

void HttpEngine::notifyEndTransfer(Direction direction) {
    fire(Event::EndTransfer, static_cast<int>(direction));
}

} // namespace corvane
