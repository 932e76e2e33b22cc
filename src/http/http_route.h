// The HTTP proxy as the host describes it, and the way that a request takes because of it.
#pragma once

#include "http/authenticator.h"
#include "http/url.h"
#include "transport/proxy/firewall_settings.h"

#include <cstdint>
#include <string>

namespace corvane {

/// A host can store any other byte too, which means a plain proxy that speaks TLS when the URL does.
enum class ProxySsl : std::uint8_t { Automatic = 0, Always = 1, Never = 2, Tunnel = 3 };

struct HttpProxy {
    std::string server;
    int port = plainPort;
    ProxySsl ssl = ProxySsl::Automatic;
    bool autoDetect = false;
    Authenticator authenticator{Authenticator::Peer::Proxy};
};

/// The settings with which a connection asks the proxy for a tunnel. Looks its name up.
Result<FirewallSettings> tunnelThrough(const HttpProxy& proxy);

/// A connection serves a further request only when that has the same route.
struct HttpRoute {
    /// Platform is the "platform client" of the setting UsePlatformHTTPClient: direct, and with fewer features.
    enum class Kind { Direct, PlainProxy, Tunnel, Platform };

    static Result<HttpRoute> to(const Url& url, const HttpProxy& proxy, bool usePlatformClient);

    bool operator==(const HttpRoute&) const = default;

    bool leadsTo(const Url& url) const { return url.sameOriginAs({.scheme = scheme, .server = server, .port = port}); }
    /// Who reads the request: the URL's server, or else the plain proxy.
    const std::string& peerHost() const { return kind == Kind::PlainProxy ? proxyServer : server; }
    int peerPort() const { return kind == Kind::PlainProxy ? proxyPort : port; }

    Kind kind = Kind::Direct;
    /// Whether that peer is spoken to over TLS.
    bool secure = false;
    std::string scheme;
    std::string server;
    int port = 0;
    std::string proxyServer;
    int proxyPort = 0;
};

} // namespace corvane
