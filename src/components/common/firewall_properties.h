// The properties that describe a connection's proxy (see corvane/connections.h).
#pragma once

#include "components/frame/property.h"
#include "transport/connection/tcp_connection.h"

namespace corvane::firewall {

inline constexpr auto autoDetect = integer<&FirewallSettings::autoDetect, &FirewallSettings::setAutoDetect>();
inline constexpr auto type = integer<&FirewallSettings::type, &FirewallSettings::setType>();
inline constexpr auto host = text<&TcpConnection::firewallHost, &TcpConnection::setFirewallHost>();
inline constexpr auto password = text<&FirewallSettings::password, &FirewallSettings::setPassword>();
inline constexpr auto port = integer<&FirewallSettings::port>();
inline constexpr auto user = text<&FirewallSettings::user, &FirewallSettings::setUser>();

} // namespace corvane::firewall
