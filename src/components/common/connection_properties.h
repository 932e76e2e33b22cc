// The properties and methods of a component's socket and of its waiting.
#pragma once

#include "components/frame/method.h"
#include "components/frame/property.h"
#include "transport/connection/tcp_connection.h"

namespace corvane::connection {

inline constexpr auto acceptData = integer<&TcpConnection::acceptData, &TcpConnection::setAcceptData>();
inline constexpr auto keepAlive =
    integer<&SocketOptions::keepAlive, &TcpConnection::setSocketOption<&SocketOptions::keepAlive>>();
inline constexpr auto linger =
    integer<&SocketOptions::linger, &TcpConnection::setSocketOption<&SocketOptions::linger>>();
inline constexpr auto localHost = text<&SocketBase::localHost, &SocketBase::setLocalHost>();
inline constexpr auto localPort = integer<&TcpConnection::localPort, &TcpConnection::setLocalPort>();
inline constexpr auto remoteHost = text<&TcpConnection::remoteHost, &TcpConnection::setRemoteHost>();
inline constexpr auto remotePort = integer<&TcpConnection::remotePort, &TcpConnection::setRemotePort>();
inline constexpr auto timeout = integer<&SocketBase::timeout, &SocketBase::setTimeout>();

inline constexpr auto doEvents = method<&SocketBase::doEvents>();
inline constexpr auto interrupt = method<&SocketBase::interrupt>();

} // namespace corvane::connection
