// The Config settings of HttpEngine.
#include "http/http_engine.h"

#include "foundation/text/ascii.h"

namespace corvane {
namespace {

ConfigReply allowHttpCompression(HttpSettings& settings, const ConfigRequest& request) {
    if (request.isQuery)
        return configAnswer(settings.allowHttpCompression);
    settings.allowHttpCompression = request.valueAsBool() ? 1 : 0;
    return std::string();
}

void recordRequests(HttpSettings& settings, std::string_view value) {
    settings.recordRequest = equalsNoCase(value, "on");
}

/// A URL with an IPv6 address switches it on for as long as that URL is set.
bool usesIPv6(const HttpEngine& engine) {
    return engine.usesIPv6() || looksLikeIPv6(engine.session().url().server);
}

/// A change of these is refused like that of an unknown setting.
constexpr Setting<HttpEngine> queries[] = {
    {"BytesTransferred", setting<&HttpResponse::bytesTransferred, readOnly>()},
    {"SentHeaders", setting<&HttpSession::sentHeaders, readOnly>()},
    {"TransferredData", setting<&HttpResponse::transferredData, readOnly>()},
};

constexpr Setting<HttpEngine> httpSettings[] = {
    {"AbsoluteURI", setting<&HttpSettings::absoluteUri>()},
    {"AcceptEncoding", setting<&HttpSettings::acceptEncoding>()},
    {"AllowHTTPCompression", customSetting<&allowHttpCompression>()},
    {"AllowIdenticalRedirectURL", setting<&HttpSettings::allowIdenticalRedirectUrl>()},
    {"Authorization", setting<&Authenticator::value, &Authenticator::supplyValue>()},
    {"ChunkSize", setting<&HttpSettings::chunkSize>()},
    {"DebugTrace", setting<&HttpSettings::debugTrace>()},
    {"DontClearCookiesOnUrlChange", setting<&CookieJar::sharedAcrossServers>()},
    {"EncodeQueryString", setting<&HttpSettings::encodeQueryString>()},
    {"EncodeRedirectLocation", setting<&HttpSettings::encodeRedirectLocation>()},
    {"EncodeURL", setting<&HttpSettings::encodeUrl>()},
    {"FollowRedirects", setting<&HttpSettings::followRedirects>()},
    {"GetOn302Redirect", numericFlag<&HttpSettings::getOn302Redirect>()},
    {"HttpCookies", setting<&HttpSettings::cookieHeaderText>()},
    {"HTTPVersion", setting<&HttpSettings::httpVersion>()},
    {"IfModifiedSince", setting<&HttpSettings::ifModifiedSince>()},
    {"KeepAlive", setting<&HttpSettings::keepAlive>()},
    {"LocalFile", setting<&HttpSettings::localFile>()},
    {"MaxRedirectAttempts", setting<&HttpSettings::maxRedirectAttempts>()},
    {"MaxTransferredData", setting<&HttpSettings::transferredDataLimit>()},
    {"PostDataAfterNegotiate", setting<&HttpSettings::postDataAfterNegotiate>()},
    {"ProxyAuthorization", setting<&HttpSession::proxyAuthorization, &HttpSession::setProxyAuthorization>()},
    {"ProxyAuthScheme", setting<&HttpSession::proxyAuthScheme, &HttpSession::setProxyAuthScheme>()},
    {"ProxyPassword", setting<&HttpSession::proxyPassword, &HttpSession::setProxyPassword>()},
    {"ProxyPort", setting<&HttpProxy::port>()},
    {"ProxyServer", setting<&HttpProxy::server>()},
    {"ProxyUser", setting<&HttpSession::proxyUser, &HttpSession::setProxyUser>()},
    {"SingleLineMode", numericFlag<&ClientConnection::lineMode>()},
    {"TransferredDataLimit", setting<&HttpSettings::transferredDataLimit>()},
    {"TransferredRequest", setting<&HttpSession::transferredRequest, &recordRequests>()},
    {"UseChunkedEncoding", setting<&HttpSettings::useChunkedEncoding>()},
    {"UseIPv6", setting<&usesIPv6, &SocketBase::setUseIPv6>()},
    {"UsePlatformHTTPClient", setting<&HttpSettings::usePlatformHttpClient>()},
    {"UserAgent", setting<&HttpSettings::userAgent>()},
};

} // namespace

ConfigReply HttpEngine::handleConfig(const ConfigRequest& request) {
    if (const auto* found = findSetting(queries, request); found && request.isQuery)
        return found->apply(*this, request);
    if (const auto* found = findSetting(httpSettings, request))
        return found->apply(*this, request);
    return ClientConnection::handleConfig(request);
}

} // namespace corvane
