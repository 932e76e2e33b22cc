#include "components/web/oauth/redirect_listener.h"

namespace corvane {
namespace {

/// Far more than a browser opens, and too few to use up the host's descriptors.
constexpr int maxConnections = 64;
/// The port that the system finds free on one address may be taken on the other.
constexpr int maxPortChoices = 8;

bool isInUse(const Status& status) {
    return status.code() == CORVANE_ERR_ADDRESS_IN_USE;
}

/// Closing one may raise an event, from which the host may change the list.
void closeAll(auto& sockets) {
    while (!sockets.empty()) {
        const auto socket = std::move(sockets.back());
        sockets.pop_back();
        socket->close();
    }
}

} // namespace

Status RedirectListener::start() {
    Status listening = listenOnLocalhost();
    for (int choices = 1; wantedPort == 0 && isInUse(listening) && choices < maxPortChoices; ++choices)
        listening = listenOnLocalhost();
    return listening;
}

void RedirectListener::stop() {
    closeAll(sockets_);
    closeAll(connections_);
}

/// A browser may take "localhost" to mean either address, so a program that held the other would be given the code.
Status RedirectListener::listenOnLocalhost() {
    stop();
    CORVANE_TRY(listenOn(SocketAddress::loopback(AddressFamily::IPv4).withPort(wantedPort)));
    if (!isListening())
        return {}; // The host has stopped it from an event.
    const Status second = listenOn(SocketAddress::loopback(AddressFamily::IPv6).withPort(port()));
    if (!isInUse(second))
        return {}; // Not every machine has IPv6.
    stop();
    return second;
}

Status RedirectListener::listenOn(const SocketAddress& address) {
    const auto socket =
        std::make_shared<ListeningSocket>(loop_, [this](Result<Socket> accepted) { accept(std::move(accepted)); });
    sockets_.push_back(socket);
    return socket->open(address, maxConnections);
}

void RedirectListener::accept(Result<Socket> socket) {
    if (socket.failed()) {
        events_.fire(Event::Error, static_cast<int>(CORVANE_ERR_ACCEPT), acceptFailureText);
        return;
    }
    const auto connection = std::make_shared<BrowserConnection>(
        loop_, std::move(*socket),
        [this](const BrowserConnection& from, const RedirectRequest& request) { return respond(from, request); });
    connections_.push_back(connection);
    loop_.watch(*connection);
    makeRoom();
}

void RedirectListener::makeRoom() {
    std::erase_if(connections_, [](const auto& connection) { return !connection->isOpen(); });
    if (connections_.size() > maxConnections) {
        const auto oldest = connections_.front();
        oldest->close();
    }
}

std::string RedirectListener::respond(const BrowserConnection& connection, const RedirectRequest& request) {
    if (!expectation_ || expectation_->isMet() || !request.isGet)
        return {};

    // Any page can make the browser call this server; only the state tells the real redirect (RFC 6749 section 10.12).
    const bool genuine = expectation_->state_.empty() || request.state == expectation_->state_;
    const bool granted = genuine && !request.code.empty();
    if (granted)
        expectation_->code_ = request.code;
    if (granted || (genuine && !request.error.empty()))
        expectation_->bearer_ = std::static_pointer_cast<const BrowserConnection>(connection.shared_from_this());

    std::string headers = "Content-Type: text/html\r\n";
    std::string page = granted ? successPage : failurePage;
    events_.fire(Event::ReturnUrl, request.path, request.query, InOut(headers), InOut(page));
    return composeRedirectResponse(headers, page);
}

} // namespace corvane
