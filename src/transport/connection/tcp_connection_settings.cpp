// The properties and settings of a connection.
#include "transport/connection/tcp_connection.h"

#include "foundation/text/ascii.h"
#include "transport/sockets/resolver.h"

#include <algorithm>

namespace corvane {
namespace {

/// Accepted and never used.
std::string_view firewallData(const TcpConnection& /*engine*/) {
    return {};
}

template <auto getter, auto setter = getter>
constexpr auto socketOption() {
    return setting<getter, &TcpConnection::setSocketOption<setter>>();
}

template <auto flag>
constexpr auto numericSocketFlag() {
    return numericFlag<flag, &TcpConnection::setSocketOption<flag>>();
}

} // namespace

Status TcpConnection::refuseWhileOpen(corvane_error code, std::string_view what) const {
    if (!hasSocket())
        return {};
    return fail(code, concat({"You cannot change ", what, " at this time. A connection is in progress."}));
}

std::string TcpConnection::remoteHost() const {
    if (firewall_.enabled())
        return remoteHost_;
    const SocketAddress address = remoteAddress();
    return address.isAny() && !usesIPv6() ? std::string() : address.host();
}

Status TcpConnection::setRemoteHost(std::string host) {
    if (!firewall_.enabled())
        CORVANE_TRY(refuseWhileOpen(CORVANE_ERR_REMOTE_HOST_LOCKED, "the RemoteHost"));
    remoteHost_ = std::move(host);
    remoteAddress_ = SocketAddress();
    if (firewall_.enabled())
        return {};
    const Result<SocketAddress> address = resolveHost(remoteHost_, addressFamily());
    CORVANE_TRY(address);
    remoteAddress_ = *address;
    return {};
}

SocketAddress TcpConnection::remoteAddress() const {
    return remoteAddress_.family() == addressFamily() ? remoteAddress_ : SocketAddress(addressFamily());
}

Status TcpConnection::setRemotePort(int port) {
    CORVANE_TRY(refuseWhileOpen(CORVANE_ERR_REMOTE_PORT_LOCKED, "the RemotePort"));
    remotePort_ = port;
    return {};
}

Route TcpConnection::route(Security security) const {
    return {remoteHost_, remotePort_, remoteAddress(), firewall_, security};
}

std::string TcpConnection::localHost() const {
    return stream_->isClosed() ? SocketBase::localHost() : socket().localAddress().host();
}

int TcpConnection::localPort() const {
    return hasSocket() ? socket().localAddress().port() : localPort_;
}

Status TcpConnection::setLocalPort(int port) {
    CORVANE_TRY(refuseWhileOpen(CORVANE_ERR_LOCAL_PORT_LOCKED, "the LocalPort"));
    localPort_ = port;
    return {};
}

Status TcpConnection::setFirewallHost(std::string_view host) {
    const Result<SocketAddress> address = resolveHost(host, AddressFamily::IPv4);
    CORVANE_TRY(address);
    firewall_.address = address->ipv4();
    return {};
}

Status TcpConnection::replaceSocketOptions(const SocketOptions& options) {
    if (hasSocket())
        CORVANE_TRY(options.applyTo(socket(), options_));
    options_ = options;
    return {};
}

void TcpConnection::setEol(std::string_view eol) {
    stream_->changeInput([&](InputBuffer& input) { input.setEol(eol); });
}

void TcpConnection::splitAnyLineEnding(bool on) {
    stream_->changeInput([&](InputBuffer& input) { input.splitAnyLineEnding(on); });
}

void TcpConnection::useBulkMode() {
    stream_->changeInput([](InputBuffer& input) { input.useBulkMode(); });
}

std::size_t TcpConnection::lineLengthLimit() const {
    return maxClearTextLineLength;
}

Status TcpConnection::setMaxLineLength(int length) {
    if (stream_->isClosing())
        closeNow();
    CORVANE_TRY(refuseWhileOpen(CORVANE_ERR_LINE_LENGTH_LOCKED, "MaxLineLength"));
    // A delivery further up the stack may still be showing a line of the old buffer.
    InputBuffer input = stream_->input().emptyCopy();
    input.setMaxLineLength(std::min<std::size_t>(std::max(length, 1), lineLengthLimit()));
    replaceStream(std::move(input));
    return {};
}

ConfigReply TcpConnection::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<TcpConnection> settings[] = {
        {"MaxTransferRate", setting<&TransferThrottle::maxRate>()},
        {"SplitCRLF", setting<&TcpConnection::splitsAnyLineEnding, &TcpConnection::splitAnyLineEnding>()},
        {"MaxLineLength", setting<&TcpConnection::maxLineLength, &TcpConnection::setMaxLineLength>()},
        {"FirewallAutoDetect", setting<&FirewallSettings::autoDetect>()},
        {"FirewallHost", setting<&TcpConnection::firewallHost, &TcpConnection::setFirewallHost>()},
        {"FirewallPort", setting<&FirewallSettings::port>()},
        {"FirewallType", setting<&FirewallSettings::type, &FirewallSettings::setType>()},
        {"FirewallUser", setting<&FirewallSettings::user, &FirewallSettings::setUser>()},
        {"FirewallPassword", setting<&FirewallSettings::password, &FirewallSettings::setPassword>()},
        {"FirewallData", setting<&firewallData>()},
        {"InBufferSize", socketOption<&SocketOptions::receiveBufferSize, &SocketOptions::setReceiveBufferSize>()},
        {"OutBufferSize", socketOption<&SocketOptions::sendBufferSize, &SocketOptions::setSendBufferSize>()},
        {"TcpNoDelay", socketOption<&SocketOptions::noDelay>()},
        {"TCPKeepAlive", numericSocketFlag<&SocketOptions::keepAlive>()},
        {"KeepAliveTime", socketOption<&SocketOptions::keepAliveTime, &SocketOptions::setKeepAliveTime>()},
        {"KeepAliveInterval", socketOption<&SocketOptions::keepAliveInterval, &SocketOptions::setKeepAliveInterval>()},
        {"LingerTime", socketOption<&SocketOptions::lingerSeconds>()},
        {"Linger", numericSocketFlag<&SocketOptions::linger>()},
        {"BindIPv6Address", setting<&TcpConnection::bindIPv6Address_>()},
    };
    if (const auto* found = findSetting(settings, request))
        return found->apply(*this, request);
    if (request.isQuery && request.is("SocketHandle"))
        return configAnswer(socket().descriptor());
    return SocketBase::handleConfig(request);
}

} // namespace corvane
