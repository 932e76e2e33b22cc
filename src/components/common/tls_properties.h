// The properties about the server's side of TLS. Those of a component's own certificate are a group of their own.
#pragma once

#include "components/frame/property.h"
#include "transport/connection/ssl_connection.h"

namespace corvane::tls {

inline constexpr auto acceptedServerCert = bytes<&TlsSettings::acceptedServerCert>();
inline constexpr auto serverCert = bytes<&SslConnection::serverCertificate>();
inline constexpr auto startMode = integer<&SslConnection::startMode>();

} // namespace corvane::tls
