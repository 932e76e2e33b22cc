// Where one connect leads and how it gets there. It is fixed when the connect starts, so properties that change later
// do not affect the connection.
#pragma once

#include "platform/socket_address.h"
#include "transport/proxy/firewall_settings.h"

#include <string>

namespace corvane {

enum class Security {
    None,
    Tls,
    /// TLS that ignores the component's certificate and all its TLS settings but the protocols, and raises no TLS
    /// event.
    SystemTls,
};

struct Route {
    /// As the host gave it. The server's certificate must bear this name.
    std::string host;
    int port = 0;
    /// While it isAny(), the connect looks `host` up in this address's family. A firewall does not need it.
    SocketAddress address;
    FirewallSettings firewall;
    Security security = Security::None;
};

} // namespace corvane
