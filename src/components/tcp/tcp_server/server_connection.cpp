#include "components/tcp/tcp_server/server_connection.h"

#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "transport/certificates/openssl_error.h"
#include "transport/stream/stream_texts.h"
#include "transport/tls/server_tls.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr std::size_t tlsReadSize = 8192;
constexpr std::string_view awaitingHandshake = "Waiting for SSL handshake.";
constexpr std::string_view handshakeFailed = "SSL handshake did not complete for";

} // namespace

ServerConnection::ServerConnection(const EventChannel& events, LoopGroup& group, ConnectionTable& table,
                                   std::uint32_t uid, Socket socket)
    : MemberLoop(events, group), events_(events), table_(table), id_(table.nextId()), uid_(uid),
      requestSocket_(std::move(socket)), localAddress_(requestSocket_.localAddress()),
      remoteAddress_(requestSocket_.peerAddress()),
      stream_(std::make_shared<Stream>(static_cast<StreamHandler&>(*this), *this)), sender_(*stream_, *this) {
    stream_->tlsReadSize = tlsReadSize;
    sliceMs = group.sliceMs;
    setExternalEvents(true);
}

bool ServerConnection::askHost() {
    bool accept = true;
    events_.fire(Event::ConnectionRequest, std::string_view(remoteHost()), remotePort(), InOut(accept));
    return accept && stage_ == Stage::Requested;
}

void ServerConnection::turnAway() noexcept {
    if (stream_->isClosed())
        markEnded();
}

void ServerConnection::failToOpen(const Status& failure) {
    if (stage_ != Stage::Requested)
        return;
    markEnded();
    onStreamClosed({.reason = reportError(failure)});
}

void ServerConnection::markEnded() noexcept {
    if (stage_ == Stage::Taken)
        --table_.connectedCount;
    if (std::exchange(stage_, Stage::Ended) != Stage::Ended)
        table_.markEnded(id_);
    // The object waits for a sweep that may be long in coming, so it lets go of its buffers now.
    requestSocket_.close();
    sender_.dropFile();
    stream_->releaseInput();
}

void ServerConnection::applyDefaults(const ConnectionDefaults& defaults, bool usesTls) {
    timeout.setValue(defaults.timeoutSeconds);
    sender_.setMaxRate(defaults.maxTransferRate);
    stream_->changeInput([&](InputBuffer& input) {
        const std::size_t length = std::max(defaults.maxLineLength, 1);
        input.setMaxLineLength(usesTls ? length : std::min(length, maxClearTextLineLength));
        if (defaults.eol.empty())
            input.splitAnyLineEnding(defaults.splitCrlf);
        else
            input.setEol(defaults.eol);
    });
}

void ServerConnection::open(const ConnectionDefaults& defaults, std::optional<TlsSession> tls) {
    if (stage_ != Stage::Requested)
        return;
    const bool usesTls = tls.has_value();
    applyDefaults(defaults, usesTls);
    stage_ = Stage::Taken;
    ++table_.connectedCount;
    stream_->open({.socket = std::move(requestSocket_)}, std::move(tls));

    if (!usesTls)
        return reportConnected();
    for (const std::string_view status : {socketEstablished, awaitingHandshake})
        if (stream_->isHandshaking())
            fireSslStatus(status);
}

void ServerConnection::reportConnected() {
    if (!isConnected())
        return;
    events_.fire(Event::Connected, id_, int{CORVANE_OK}, std::string_view("OK"));
    reportReadyToSend();
}

void ServerConnection::reportReadyToSend() const {
    if (stream_->canSend() && !sender_.hasFile())
        events_.fire(Event::ReadyToSend, id_);
}

Status ServerConnection::setConnected(bool on) {
    if (!on)
        disconnect();
    if (!on || stream_->tls())
        return {};
    return stream_->isClosed() ? fail(CORVANE_ERR_NOT_CONNECTED) : alreadyConnected();
}

void ServerConnection::disconnect() {
    turnAway();
    stream_->close(ClosePace::Prompt);
}

Status ServerConnection::startTls(Result<TlsSession> session) {
    if (stream_->tls())
        return fail(CORVANE_ERR_SERVER_TLS, "SSL already started on this connection.");
    CORVANE_TRY(session);
    if (!isConnected())
        return fail(CORVANE_ERR_NOT_CONNECTED);
    stream_->startTls(std::move(*session));
    update(*stream_);
    return {};
}

void ServerConnection::setEol(std::string_view eol) {
    stream_->changeInput([&](InputBuffer& input) { input.setEol(eol); });
}

void ServerConnection::splitAnyLineEnding(bool on) {
    stream_->changeInput([&](InputBuffer& input) { input.splitAnyLineEnding(on); });
}

Status ServerConnection::sendLine(std::string text) {
    return sender_.send(text += crlf);
}

Status ServerConnection::sendFile(const std::string& path) {
    const bool waits = sender_.waits();
    CORVANE_TRY(sender_.sendFile(path));
    if (!waits)
        reportReadyToSend(); // An empty file has ended already.
    return {};
}

void ServerConnection::onStreamData(InputPiece piece) {
    events_.fire(Event::DataIn, id_, Bytes{piece.data}, piece.endOfLine);
}

void ServerConnection::onStreamWritable() {
    const Status file = sender_.continueFile();
    if (file.code() == CORVANE_ERR_WOULD_BLOCK || stream_->isClosed())
        return;
    if (file.failed())
        reportError({file.code(), concat({"[", std::to_string(id_), "] Error reading/sending file data."})}).ignore();
    reportReadyToSend();
}

void ServerConnection::onHandshakeDone() {
    if (const Status verdict = authenticateClient(); verdict.failed())
        return stream_->closeNow(verdict);
    stream_->acceptPeer();
    reportConnected();
}

Status ServerConnection::authenticateClient() {
    if (!demandsCertificate(*stream_->tls()))
        return {};
    Result<PeerVerdict> verdict = checkClientCertificate(*stream_->tls());
    if (verdict.failed()) {
        const int code = verdict.status().code();
        const bool isMissing = code == CORVANE_ERR_TLS_HANDSHAKE;
        return reportError({code, aboutThis(isMissing ? handshakeFailed : "Could not encode client certificate for")});
    }

    events_.fire(Event::SslClientAuthentication, id_, Bytes{verdict->certificate}, std::string_view(verdict->subject),
                 std::string_view(verdict->issuer), std::string_view(verdict->status), InOut(verdict->accept));
    if (verdict->accept || stream_->isClosed())
        return {};
    fireSslStatus("Client certificate verification failed. Aborting connection...");
    return fail(CORVANE_ERR_TLS_HANDSHAKE, "Client certificate verification failed.");
}

void ServerConnection::onTlsTraffic(TlsDirection direction, std::size_t count) {
    if (!events_.wants(Event::SslStatus))
        return;
    std::string status;
    describeTlsTraffic(status, direction, count);
    fireSslStatus(status);
}

Status ServerConnection::onStreamFault(StreamFault fault, const Status& socketError) {
    switch (fault) {
    case StreamFault::Receive:
        if (const std::optional<std::string> text = describeReceiveError(socketError))
            events_.fire(Event::Error, id_, socketError.code(), std::string_view(*text));
        return socketError;
    case StreamFault::Handshake:
    case StreamFault::HandshakeCutOff:
        return reportError(openSslFailure(aboutThis(handshakeFailed), CORVANE_ERR_TLS_HANDSHAKE));
    case StreamFault::Renegotiation:
        fireSslStatus(unexpectedRenegotiation);
        return fail(CORVANE_ERR_SERVER_TLS, unexpectedRenegotiation);
    default:
        if (socketError.failed())
            return socketError;
        return reportError(openSslFailure(aboutThis("Error decrypting data from"), CORVANE_ERR_SERVER_TLS));
    }
}

void ServerConnection::onStreamClosed(const StreamEnd& end) {
    markEnded();
    if (end.peerNotified)
        fireSslStatus("Received close notify alert from client.");
    if (end.hadTls)
        fireSslStatus(closingTls);
    events_.fire(Event::Disconnected, id_, end.reason.code(), std::string_view(end.reason.description()));
}

Status ServerConnection::reportError(const Status& failure) const {
    events_.fire(Event::Error, id_, failure.code(), failure.text());
    return failure;
}

std::string ServerConnection::aboutThis(std::string_view text) const {
    return concat({text, " connection #", std::to_string(id_), "."});
}

} // namespace corvane
