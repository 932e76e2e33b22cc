#include "http/http_route.h"

#include "foundation/text/ascii.h"

namespace corvane {
namespace {

HttpRoute::Kind kindOfRoute(const Url& url, const HttpProxy& proxy) {
    if (proxy.server.empty())
        return HttpRoute::Kind::Direct;
    const bool tunnels = proxy.ssl == ProxySsl::Tunnel || (proxy.ssl == ProxySsl::Automatic && url.isSecure());
    return tunnels ? HttpRoute::Kind::Tunnel : HttpRoute::Kind::PlainProxy;
}

} // namespace

Result<HttpRoute> HttpRoute::to(const Url& url, const HttpProxy& proxy, bool usePlatformClient) {
    CORVANE_TRY(url.checkServer());
    const Kind kind = usePlatformClient ? Kind::Platform : kindOfRoute(url, proxy);
    if (kind == Kind::PlainProxy) {
        const bool secure = proxy.ssl == ProxySsl::Always || (proxy.ssl != ProxySsl::Never && url.isSecure());
        return HttpRoute{.kind = kind, .host = proxy.server, .port = proxy.port, .secure = secure};
    }

    if (!url.isSecure() && !equalsNoCase(url.scheme, plainScheme))
        return fail(CORVANE_ERR_HTTP_SCHEME, concat({"Specified URLScheme (", url.scheme, ") is invalid."}));
    HttpRoute route{.kind = kind, .host = toLower(url.server), .port = url.port, .secure = url.isSecure()};
    if (kind == Kind::Tunnel) {
        route.tunnelHost = proxy.server;
        route.tunnelPort = proxy.port;
    }
    return route;
}

} // namespace corvane
