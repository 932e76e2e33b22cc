#include "http/http_route.h"

#include "foundation/text/ascii.h"
#include "transport/sockets/resolver.h"

namespace corvane {
namespace {

HttpRoute::Kind kindOfRoute(const Url& url, const HttpProxy& proxy) {
    if (proxy.server.empty())
        return HttpRoute::Kind::Direct;
    const bool tunnels = proxy.ssl == ProxySsl::Tunnel || (proxy.ssl == ProxySsl::Automatic && url.isSecure());
    return tunnels ? HttpRoute::Kind::Tunnel : HttpRoute::Kind::PlainProxy;
}

Result<FirewallType> tunnelTypeFor(AuthScheme scheme) {
    switch (scheme) {
    case AuthScheme::Basic:
    case AuthScheme::None:
        return FirewallType::Tunnel;
    case AuthScheme::Ntlm:
        return FirewallType::NtlmTunnel;
    case AuthScheme::Negotiate:
        return FirewallType::NegotiateTunnel;
    default:
        return fail(CORVANE_ERR_HTTP_SCHEME, "Unknown proxy authentication scheme.");
    }
}

} // namespace

Result<FirewallSettings> tunnelThrough(const HttpProxy& proxy) {
    const Result<FirewallType> type = tunnelTypeFor(proxy.authenticator.scheme());
    CORVANE_TRY(type);
    const Result<SocketAddress> address = resolveHost(proxy.server, AddressFamily::IPv4);
    CORVANE_TRY(address);

    FirewallSettings tunnel;
    tunnel.setType(*type);
    tunnel.address = address->ipv4();
    tunnel.port = proxy.port;
    tunnel.setUser(proxy.authenticator.user());
    tunnel.setPassword(proxy.authenticator.password());
    return tunnel;
}

Result<HttpRoute> HttpRoute::to(const Url& url, const HttpProxy& proxy, bool usePlatformClient) {
    CORVANE_TRY(url.checkServer());
    HttpRoute route{.kind = usePlatformClient ? Kind::Platform : kindOfRoute(url, proxy),
                    .secure = url.isSecure(),
                    .scheme = toLower(url.scheme),
                    .server = toLower(url.server),
                    .port = url.port};
    if (route.kind == Kind::PlainProxy)
        route.secure = proxy.ssl == ProxySsl::Always || (proxy.ssl != ProxySsl::Never && url.isSecure());
    else if (route.scheme != plainScheme && route.scheme != secureScheme)
        return fail(CORVANE_ERR_HTTP_SCHEME, concat({"Specified URLScheme (", url.scheme, ") is invalid."}));

    if (route.kind == Kind::PlainProxy || route.kind == Kind::Tunnel) {
        route.proxyServer = proxy.server;
        route.proxyPort = proxy.port;
    }
    return route;
}

} // namespace corvane
