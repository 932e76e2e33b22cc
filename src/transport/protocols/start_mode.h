// What SslStartMode means for a protocol that has a port for clear text and an upgrade command on it.
#pragma once

#include "transport/tls/tls_settings.h"

namespace corvane {

/// Automatic is the upgrade on the protocol's clear-text port and TLS from the first byte on any other. Values
/// outside the enumeration mean clear text.
constexpr SslStartMode effectiveStartMode(SslStartMode mode, int port, int plainPort) {
    if (mode == SslStartMode::Automatic)
        return port == plainPort ? SslStartMode::Explicit : SslStartMode::Implicit;
    return mode;
}

} // namespace corvane
