/*
 * Runs a TLS client session over a TCP connection, either as soon as the link is up or later
 * through beginTls(). Both ways make a session, put it on the stream and call continueHandshake();
 * onHandshakeDone() then checks the certificate, asks the host, and reports the connection only
 * after acceptPeer(). A data connection takes route, settings, credentials and event sink from its
 * control connection through tlsOwner(), but keeps its own stream and certificate. onStreamFault()
 * turns faults into error texts, and onStreamClosed() reports the end.
 */
#include "transport/connection/ssl_connection.h"

#include "foundation/text/ascii.h"
#include "transport/certificates/openssl_error.h"
#include "transport/stream/stream_texts.h"

#include <climits>
#include <new>

namespace corvane {
namespace {

constexpr std::string_view attemptingStatus = "Attempting to connect to server.";
constexpr std::string_view handshakeFailedEvent = "SSL handshake failed.";

std::string_view describe(StreamFault fault) {
    switch (fault) {
    case StreamFault::Handshake:
        return "Error in making an SSL Connection";
    case StreamFault::TlsWrite:
        return "Error in writing to SSL Connection";
    default:
        return "Error in reading from SSL Connection";
    }
}

/// The first line of a clear-text answer, as far as it is printable.
std::string shownAnswer(std::string_view bytes) {
    std::string shown;
    for (const char byte : bytes) {
        if (byte == '\r' || byte == '\n')
            break;
        // Whatever lies outside the range from space to tilde becomes a question mark: "220", a
        // tab and "Hi" are shown as "220?Hi".
        shown += byte >= ' ' && byte <= '~' ? byte : '?';
    }
    return shown;
}

} // namespace

void SslConnection::onConnectStarting(const Route& route) {
    if (route.security == Security::None)
        return;
    serverCertificate_.clear();
    // The new route is tested directly, because this connection's currentRoute() is still that of
    // the previous connect: prepareConnection() stores the new one later. That is why
    // fireSslStatus() does not serve here.
    if (route.security == Security::Tls)
        tlsOwner().fire(Event::SslStatus, attemptingStatus);
}

void SslConnection::onTcpConnected(Link link) {
    if (currentRoute().security == Security::None)
        return TcpConnection::onTcpConnected(std::move(link));

    Result<TlsSession> session = makeSession();
    if (session.failed()) {
        // reportFailedSetUp() counts on a closed socket, so the link is given up before the first
        // event.
        link = {};
        fireError(session.status().code(), session.status().text());
        return reportFailedSetUp(handshakeFailedEvent, session.status());
    }

    // TLS is in place before the first event, so nothing that the host sends from one can leave in clear text.
    const std::shared_ptr<Stream> secured = stream();
    secured->open(std::move(link), std::move(*session));
    reportRemoteHostReached();
    fireSslStatus(socketEstablished);
    fireSslStatus("Starting to establish secure channel.");
    // This is still the stream opened above, even if a handler of those events has made stream()
    // return another.
    secured->continueHandshake();
}

Status SslConnection::beginTls() {
    const std::shared_ptr<Stream> secured = stream();
    if (!hasSocket())
        return fail(CORVANE_ERR_NOT_CONNECTED);
    // There is a socket, but a connect or handshake is still under way, or TLS is already on. In
    // both cases the call changes nothing.
    if (!secured->isOpen() || secured->tls())
        return alreadyConnected();

    try {
        CORVANE_TRY(putTlsOn(*secured));
    } catch (const std::bad_alloc&) {
        // Memory may run out before or after the session is attached. Discarding needs none, and
        // it ends the connection, so that it cannot go on in clear text.
        secured->discard();
        throw;
    }
    serverCertificate_.clear();
    fireSslStatus(attemptingStatus);
    secured->continueHandshake();
    return {};
}

Status SslConnection::putTlsOn(Stream& secured) {
    Result<TlsSession> session = makeSession();
    // This failure is returned by beginTls() itself. The host therefore gets the error and the
    // disconnect, but no second onConnected(). The stream is discarded first, so that handlers
    // already find the connection closed.
    if (session.failed()) {
        secured.discard();
        fireError(session.status().code(), session.status().text());
        reportDisconnected({});
        return session.status();
    }
    // Replaces the success of the first connect, so that connectResult() does not read as a
    // success while the handshake runs.
    awaitConnectResult();
    secured.startTls(std::move(*session));
    return {};
}

TlsSettings SslConnection::settingsInForce() const {
    if (usesOwnSettings())
        return tlsOwner().tlsSettings();
    TlsSettings defaults;
    defaults.enabledProtocols = tlsOwner().tlsSettings().enabledProtocols;
    return defaults;
}

// Gives the name to verify. The interface is cut off before the dot, which is at the end only
// after that. Behind Socks5, "*server.%eth0" becomes "server.%eth0", then "server.", then
// "server".
std::string SslConnection::serverName() const {
    const Route& route = tlsOwner().currentRoute();
    std::string_view name = route.host;
    if (route.firewall.type() == FirewallType::Socks5)
        skipPrefix(name, "*");
    name = takeUntil(name, '%'); // The interface of an IPv6 address
    if (name.ends_with('.'))
        name.remove_suffix(1);
    return std::string(name);
}

Result<TlsSession> SslConnection::makeSession() const {
    // Under SystemTls no client certificate is passed on, even if the store has one selected.
    const Credentials* credentials = usesOwnSettings() ? tlsOwner().certificateStore().selected() : nullptr;
    Result<TlsSession> session = makeClientSession(settingsInForce(), credentials, serverName());
    // isSecure() holds only while the control connection is open and has a TLS session, so tls()
    // can be dereferenced below.
    if (session.ok() && control_ && resumesControlSession && control_->isSecure())
        offerResumption(*session, *control_->stream()->tls());
    return session;
}

void SslConnection::onHandshakeDone() {
    const std::shared_ptr<Stream> secured = stream();
    fireSslStatus("Secure channel established.");
    // The host may have closed the connection from the event just raised. Then there is no
    // certificate to judge and nothing to report as connected.
    if (secured->isClosed())
        return;

    PeerVerdict verdict = checkServerCertificate(*secured->tls(), settingsInForce(), serverName());
    // Stored before the host is asked, so that serverCertificate() already gives this certificate
    // inside the SslServerAuthentication handler.
    serverCertificate_ = verdict.certificate;
    // The host may refuse a certificate that passed the check; then there is no reason to add.
    const std::string reason = verdict.status == "OK" ? "" : concat({" Reason: ", verdict.status, "."});
    // The verdict is moved away here, which is why its certificate and the reason were taken out
    // of it first.
    if (!hostAccepts(std::move(verdict))) {
        fireSslStatus("Server certificate verification failed. Aborting connection...");
        return secured->closeNow(fail(CORVANE_ERR_TLS_HANDSHAKE,
                                      concat({"Server certificate verification failed. Connection aborted.", reason})));
    }
    secured->acceptPeer();
    // The host may have closed the stream while it was being asked about the certificate.
    // reportConnected() makes the same test for itself.
    if (secured->isOpen())
        fireSslStatus("SSL connection established.");
    reportConnected(*secured);
}

bool SslConnection::hostAccepts(PeerVerdict verdict) const {
    // A data connection that shows the certificate which its control connection has taken asks nobody again.
    if (control_ && control_->isSecure() && !verdict.certificate.empty() &&
        verdict.certificate == control_->serverCertificate())
        return true;
    // The accept flag goes out with the answer of the check and may come back changed, so a host
    // that leaves it alone keeps that answer. Under SystemTls no event is raised and the check
    // alone decides.
    if (usesOwnSettings())
        tlsOwner().fire(Event::SslServerAuthentication, Bytes{verdict.certificate}, std::string_view(verdict.subject),
                        std::string_view(verdict.issuer), std::string_view(verdict.status), InOut(verdict.accept));
    return verdict.accept;
}

void SslConnection::onTlsTraffic(TlsDirection direction, std::size_t count) {
    // The text is composed only when somebody listens, in a member string that later calls use
    // again.
    if (!tlsOwner().events().wants(Event::SslStatus))
        return;
    describeTlsTraffic(trafficStatus_, direction, count);
    fireSslStatus(trafficStatus_);
}

// Raises what the host should hear and returns the status that describes the fault.
Status SslConnection::onStreamFault(StreamFault fault, const Status& socketError) {
    switch (fault) {
    case StreamFault::Receive:
        return TcpConnection::onStreamFault(fault, socketError);
    case StreamFault::HandshakeCutOff:
        // A socket error is raised under its own code, yet the returned status is the handshake
        // failure either way. A peer that just hangs up raises no Error event here.
        if (socketError.failed())
            fireError(socketError.code(), socketError.description());
        return fail(CORVANE_ERR_TLS_HANDSHAKE, "Peer disconnected during SSL handshake");
    case StreamFault::Renegotiation:
        fireSslStatus(unexpectedRenegotiation);
        return fail(CORVANE_ERR_OPENSSL, unexpectedRenegotiation);
    default:
        break;
    }

    // A server that greets with "220 ready" instead of a handshake is quoted, which tells more
    // than OpenSSL's complaint about malformed data.
    if (const TlsSession* tls = stream()->tls(); fault == StreamFault::Handshake && !tls->clearTextAnswer().empty()) {
        Status failure = fail(CORVANE_ERR_TLS_HANDSHAKE,
                              concat({"The server answered in clear text where a TLS handshake was due: \"",
                                      shownAnswer(tls->clearTextAnswer()), "\"."}));
        fireError(failure.code(), failure.text());
        return failure;
    }
    // The code applies only when the socket reported no error. A TlsWrite fault without one gives
    // CORVANE_ERR_OPENSSL, and the sentence from describe() goes into the error text; with one,
    // the socket's own status is returned.
    const corvane_error code = fault == StreamFault::Handshake ? CORVANE_ERR_TLS_HANDSHAKE : CORVANE_ERR_OPENSSL;
    const OpenSslErrors errors = takeOpenSslErrors(socketError.failed() ? socketError.description() : describe(fault));
    Status failure = socketError.failed() ? socketError : fail(code, errors.text);
    // OpenSSL's own numbers stay in the text: the host knows only ours.
    fireError(failure.code(), errors.text);
    return failure;
}

void SslConnection::reportTlsEnded(bool announced) const {
    if (announced)
        fireSslStatus(closingTls);
    fireSslStatus("SSL connection closed.");
}

void SslConnection::onStreamClosed(const StreamEnd& end) {
    // TLS runs on top of TCP, so its end is reported before that of the connection.
    if (end.hadTls)
        reportTlsEnded(end.announced);
    // A connect whose handshake failed still owes the host its onConnected(), which
    // reportFailedSetUp() raises ahead of the disconnect. Without a failure as the reason, only
    // the disconnect is reported.
    if (end.duringHandshake && end.reason.failed())
        reportFailedSetUp(handshakeFailedEvent, end.reason);
    else
        TcpConnection::onStreamClosed(end);
}

/// A data connection's messages are told from those of its control connection by "[DI] " in front.
void SslConnection::fireSslStatus(std::string_view text) const {
    if (!usesOwnSettings())
        return;
    // The prefix is put together only for a data connection whose owner has a listener.
    if (!control_ || !tlsOwner().events().wants(Event::SslStatus))
        return tlsOwner().fire(Event::SslStatus, text);
    // A report is never worth a half-opened connection: without memory for the prefix it goes out as it is.
    std::string prefixed;
    try {
        prefixed = concat({"[DI] ", text});
    } catch (const std::bad_alloc&) {
        return tlsOwner().fire(Event::SslStatus, text);
    }
    tlsOwner().fire(Event::SslStatus, std::string_view(prefixed));
}

std::size_t SslConnection::lineLengthLimit() const {
    // INT_MAX is the highest length that maxLineLength() can return as an int.
    return startsWithTls() ? INT_MAX : TcpConnection::lineLengthLimit();
}

ConfigReply SslConnection::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<SslConnection> settings[] = {
        {"OpenSSLCAFile", setting<&TlsSettings::caFile, &TlsSettings::setCaFile>()},
        {"OpenSSLCADir", setting<&TlsSettings::caDir, &TlsSettings::setCaDir>()},
        {"OpenSSLCipherList", setting<&TlsSettings::cipherList, &TlsSettings::setCipherList>()},
        {"GracefullyShutDownSSL", setting<&SslConnection::endsTlsGracefully_>()},
    };
    if (const auto* found = findSetting(settings, request))
        return found->apply(*this, request);
    return TcpConnection::handleConfig(request);
}

} // namespace corvane
