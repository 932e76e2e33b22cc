// The life of a connection. Its properties and settings are in tcp_connection_settings.cpp.
#include "transport/connection/tcp_connection.h"

#include "transport/stream/stream_texts.h"

namespace corvane {
namespace {

constexpr std::string_view remoteHostFailed = "Remote host connection failed.";

} // namespace

// The stream exists from the start and is only ever replaced by another, so the methods here use
// it without a test for null.
TcpConnection::TcpConnection() : stream_(std::make_shared<Stream>(static_cast<StreamHandler&>(*this), waitLoop())) {}

TcpConnection::~TcpConnection() {
    // closeNow() could raise events through virtual methods whose overrides are already destroyed
    // at this point.
    discardConnection();
}

bool TcpConnection::hasSocket() const {
    // While the connector runs, the socket is with it and not yet in the stream. A stream that is
    // closing no longer counts, so a new connect may follow.
    return isReaching() || !(stream_->isClosed() || stream_->isClosing());
}

const Socket& TcpConnection::socket() const {
    return isReaching() ? connector_->socket() : stream_->socket();
}

Status TcpConnection::lostConnection() {
    return fail(CORVANE_ERR_INTERRUPTED, "Disconnected.");
}

Status TcpConnection::startConnect(Route route) {
    if (stream_->isClosing())
        closeNow();
    if (!hasSocket())
        onConnectStarting(route);
    // Asked again after onConnectStarting(), because that can raise an event from which the host
    // starts a connect of its own.
    if (hasSocket())
        return alreadyConnected();
    if (events().abandoned())
        return checkInterrupt();

    // The address and the socket are obtained before prepareConnection(), so a failure in either
    // leaves the last stream, route and result untouched.
    const Result<SocketAddress> address = Connector::firstHop(route);
    CORVANE_TRY(address);
    Result<Socket> opened = openSocket(address->family());
    CORVANE_TRY(opened);

    prepareConnection(std::move(route));
    const auto connector =
        std::make_shared<Connector>(static_cast<ConnectorHandler&>(*this), waitLoop(), route_, transcriptPath());
    // Stored before it starts, so that closeNow() can find it from the first moment. The local
    // pointer keeps it alive for the cancel below.
    connector_ = connector;
    try {
        return connector->start(std::move(*opened), *address);
    } catch (const std::bad_alloc&) {
        connector->cancel();
        throw;
    }
}

Result<Socket> TcpConnection::openSocket(AddressFamily family) const {
    Result<Socket> opened = Socket::open(family);
    CORVANE_TRY(opened);
    const SocketAddress local = localAddress(family).withPort(localPort_);
    // With neither address nor port set there is nothing to bind, and the system chooses both.
    // Port 5000 alone binds that port on every interface. An IPv6 socket is bound only while
    // bindIPv6Address_ is on.
    if ((family == AddressFamily::IPv4 || bindIPv6Address_) && (!local.isAny() || local.port() != 0))
        CORVANE_TRY(opened->bind(local));
    // An option that the system refuses does not fail the connect.
    options_.applyToNew(*opened).ignore();
    return opened;
}

void TcpConnection::prepareConnection(Route route) {
    // The new stream takes over the line settings but none of the bytes received before. Whoever
    // still holds the old pointer can tell the two apart.
    replaceStream(stream_->input().emptyCopy());
    awaitConnectResult();
    route_ = std::move(route);
}

void TcpConnection::replaceStream(InputBuffer input) {
    auto next = std::make_shared<Stream>(static_cast<StreamHandler&>(*this), waitLoop(), std::move(input));
    // This switch is kept in the stream, so it would be lost with the old one if it were not
    // carried over.
    next->setAcceptData(stream_->acceptsData());
    stream_ = std::move(next);
}

void TcpConnection::awaitConnectResult() {
    // This stays the result when the host closes the connection before it is made.
    connectResult_ = lostConnection();
}

Transferred TcpConnection::sendOnce(std::string_view bytes, const WriteOptions& options) {
    return stream_->write(bytes, options);
}

void TcpConnection::closeNow() {
    if (!isReaching())
        return stream_->closeNow();
    // Read before the connector is cancelled. Once it negotiates with a proxy, a TCP connection
    // exists whose end has to be reported; before that, cancelling stays silent.
    const bool wasNegotiating = connector_->isNegotiating();
    discardConnection();
    if (wasNegotiating)
        reportDisconnected({});
}

void TcpConnection::discardConnection() {
    if (isReaching())
        connector_->cancel();
    else
        stream_->discard();
}

void TcpConnection::onProxyReached() {
    reportConnectionStatus("Firewall connection complete.", {});
}

void TcpConnection::onUnreachable(const Status& failure) {
    // Set before the events, so that their handlers can already read it. No disconnect follows,
    // since no TCP connection came about.
    connectResult_ = failure;
    if (route_.firewall.enabled())
        reportConnectionStatus("Firewall connection failed.", failure);
    reportConnectionStatus(remoteHostFailed, failure);
    onConnected(failure);
}

void TcpConnection::onProxyFailed(const Status& failure, std::string_view refusal) {
    // The proxy's own words, if it gave any, go into the Error event only; the later events carry
    // the failure itself.
    fireError(failure.code(), refusal.empty() ? failure.text() : refusal);
    reportFailedSetUp(remoteHostFailed, failure);
}

void TcpConnection::onTcpConnected(Link link) {
    // Held locally, because a handler of the status event below may close this stream and connect
    // again. reportConnected() then finds this one closed and keeps quiet, instead of announcing
    // the new one.
    const std::shared_ptr<Stream> stream = stream_;
    stream->expectsText = expectsText_;
    stream->open(std::move(link));
    reportRemoteHostReached();
    reportConnected(*stream);
}

void TcpConnection::reportRemoteHostReached() {
    reportConnectionStatus("Remote host connection complete. Initiating SSL handshake.", {});
}

void TcpConnection::reportConnected(const Stream& stream) {
    if (!stream.isOpen())
        return;
    connectResult_ = {};
    onConnected({});
    // Tested only after onConnected(), whose handler may have closed the stream or changed what it
    // can send.
    if (stream.canSend())
        onReadyToSend();
}

void TcpConnection::reportFailedSetUp(std::string_view event, const Status& failure) {
    // A socket at this point belongs to a connect that the host began from an earlier event, and
    // the old failure must not overwrite its result.
    if (!hasSocket())
        connectResult_ = failure;
    reportConnectionStatus(event, failure);
    onConnected(failure);
    reportDisconnected({});
}

void TcpConnection::reportDisconnected(const Status& reason) {
    // Where the host has connected again from an earlier event, these would seem to be about the new connection.
    if (!hasSocket() && route_.firewall.enabled())
        reportConnectionStatus("Firewall host disconnected.", reason);
    if (!hasSocket())
        reportConnectionStatus("Remote host disconnected.", reason);
    if (!hasSocket())
        onDisconnected(reason);
}

Status TcpConnection::onStreamFault(StreamFault /*fault*/, const Status& socketError) {
    // An error for which there is no text raises no event, but its status is still returned.
    if (const std::optional<std::string> text = describeReceiveError(socketError))
        fireError(socketError.code(), *text);
    return socketError;
}

void TcpConnection::onStreamClosed(const StreamEnd& end) {
    reportDisconnected(end.reason);
}

void TcpConnection::reportConnectionStatus(std::string_view event, const Status& status) const {
    // Spares the making of the description when nobody listens.
    if (events().wants(Event::ConnectionStatus))
        fire(Event::ConnectionStatus, event, status.code(), std::string_view(status.description()));
}

void TcpConnection::onConnected(const Status& result) {
    fire(Event::Connected, result.code(), std::string_view(result.description()));
}

void TcpConnection::onDataIn(std::string_view data, bool endOfLine) {
    fire(Event::DataIn, Bytes{data}, endOfLine);
}

void TcpConnection::onReadyToSend() {
    fire(Event::ReadyToSend);
}

// A failed set-up also arrives here with a success as its reason, since its failure has already
// gone out with onConnected().
void TcpConnection::onDisconnected(const Status& reason) {
    fire(Event::Disconnected, reason.code(), std::string_view(reason.description()));
}

} // namespace corvane
