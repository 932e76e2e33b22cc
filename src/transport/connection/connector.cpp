/*
 * Carries one connection attempt through the wait loop without blocking on the socket. After
 * start(), serve() first completes the connect; a direct route is then handed over at once, while
 * a proxied one passes the negotiator's steps through follow() until the link is open. reached_
 * marks the finished connect and requested_ the moment when proxy replies may be read. The attempt
 * ends with a closing call to the handler, or silently through cancel().
 */
#include "transport/connection/connector.h"

#include "transport/sockets/resolver.h"

#include <array>

namespace corvane {
namespace {

constexpr std::size_t proxyReadSize = 4096;

Status proxyGone() {
    return fail(CORVANE_ERR_FIREWALL, "The firewall closed the connection.");
}

Result<std::uint32_t> resolveIPv4(std::string_view host) {
    const Result<SocketAddress> address = resolveHost(host, AddressFamily::IPv4);
    CORVANE_TRY(address);
    return address->ipv4();
}

Result<SocketAddress> proxyAddress(const FirewallSettings& firewall) {
    if (firewall.address == 0)
        return fail(CORVANE_ERR_NO_ADDRESS, "The FirewallHost address is invalid (0.0.0.0).");
    if (firewall.port == 0)
        return fail(CORVANE_ERR_NO_PORT, "The FirewallPort is invalid (0).");
    return SocketAddress::fromIPv4(firewall.address).withPort(firewall.port);
}

} // namespace

// With a firewall enabled, only the proxy's address and port are checked here. Otherwise an
// address already in the route spares the lookup of its host.
Result<SocketAddress> Connector::firstHop(const Route& route) {
    if (route.firewall.enabled())
        return proxyAddress(route.firewall);
    const Result<SocketAddress> address =
        route.address.isAny() ? resolveHost(route.host, route.address.family()) : route.address;
    CORVANE_TRY(address);
    if (address->isAny())
        return fail(CORVANE_ERR_NO_ADDRESS, "The RemoteHost address is invalid (0.0.0.0).");
    if (route.port == 0)
        return fail(CORVANE_ERR_NO_PORT, "RemotePort can't be zero. Please specify a valid service port number.");
    return address->withPort(route.port);
}

Connector::Connector(ConnectorHandler& handler, WaitLoop& loop, const Route& route, std::string transcriptPath)
    : handler_(handler), loop_(loop), transcriptPath_(std::move(transcriptPath)),
      recordsTraffic_(route.security == Security::None) {
    if (route.firewall.enabled())
        negotiator_ =
            makeProxyNegotiator(route.firewall, {route.host, static_cast<std::uint16_t>(route.port), &resolveIPv4});
}

Status Connector::start(Socket socket, const SocketAddress& address) {
    // On failure link_ is untouched and the loop is not yet watching, so nothing needs undoing.
    CORVANE_TRY(socket.startConnect(address));
    link_.socket = std::move(socket);
    loop_.watch(*this);
    return {};
}

void Connector::cancel() {
    // The local keeps the socket open until the loop has forgotten this object, and closes it on
    // return.
    const Link closing = std::move(link_);
    loop_.forget(*this);
}

// Until the connect finishes, write and connect events are wanted too. Reading is paused between
// that point and the first request to the proxy.
SocketInterest Connector::interest() const {
    constexpr int connectEvents = CORVANE_SOCKET_WRITE | CORVANE_SOCKET_CONNECT;
    return {.descriptor = link_.socket.descriptor(),
            .events = CORVANE_SOCKET_READ | CORVANE_SOCKET_CLOSE | (reached_ ? 0 : connectEvents),
            .readingPaused = reached_ && !requested_};
}

void Connector::serve(Readiness /*ready*/) {
    try {
        if (!reached_)
            finishConnect();
        else if (requested_)
            receiveFromProxy();
    } catch (const std::bad_alloc&) {
        // Stops the watch and closes the socket before the exception leaves, so a half-done
        // attempt is not served again.
        cancel();
        throw;
    }
}

void Connector::finishConnect() {
    if (const Status result = link_.socket.connectResult(); result.failed()) {
        // Cleaned up before the handler hears of it, since that is the last call.
        cancel();
        return handler_.onUnreachable(result);
    }
    reached_ = true;
    link_.transcript.open(transcriptPath_);
    if (!recordsTraffic_)
        link_.transcript.close();
    if (!negotiator_)
        return handOver();

    // The loop has to learn that interest() changed with reached_. While onProxyReached() runs,
    // requested_ is still false, so serve() reads nothing; the handler may also cancel, hence the
    // check of isRunning().
    loop_.update(*this);
    handler_.onProxyReached();
    requested_ = true;
    if (isRunning())
        follow(negotiator_->start());
}

void Connector::receiveFromProxy() {
    std::array<char, proxyReadSize> block;
    const Transferred received = link_.socket.receive(block);
    if (received.wouldBlock())
        return;
    // Nothing received without wouldBlock() means that the connection has ended or failed.
    if (received.count == 0)
        return failNegotiation(proxyGone());
    const std::string_view bytes(block.data(), received.count);
    link_.transcript.recordReceived(bytes);
    loop_.timeout.noteActivity();
    follow(negotiator_->receive(bytes));
}

// Sends what the negotiator put out as one block and, once the tunnel is open, gives up the link.
// A step that is not open leaves the object watching for the next reply.
void Connector::follow(const Result<ProxyStep>& step) {
    if (step.failed())
        return failNegotiation(step.status());

    std::string request;
    std::vector<SecretSpan> secrets;
    for (const ProxyOutput& output : step->output) {
        if (output.secret)
            secrets.push_back({request.size(), output.bytes.size()});
        request += output.bytes;
    }
    // A request is far smaller than the buffer of a new socket, so one attempt is enough.
    if (!request.empty() && link_.socket.send(request).status.failed())
        return failNegotiation(proxyGone());
    link_.transcript.recordSent(request, secrets);

    if (step->open) {
        // Bytes that came after the proxy's reply belong to the remote host and travel on with the
        // link.
        link_.received = step->surplus;
        handOver();
    }
}

void Connector::failNegotiation(const Status& failure) {
    cancel();
    // The negotiator outlives cancel(), so its refusal text can still be read.
    handler_.onProxyFailed(failure, negotiator_->refusal());
}

void Connector::handOver() {
    // The watch must end before the socket moves to its new owner.
    loop_.forget(*this);
    if (isRunning())
        handler_.onLinkUp(std::move(link_));
}

} // namespace corvane
