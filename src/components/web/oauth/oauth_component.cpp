#include "components/frame/export.h"
#include "components/https/http_properties.h"
#include "components/web/oauth/oauth_engine.h"

#include <corvane/oauth.h>

namespace corvane {
namespace {

constexpr IndexRule paramIndex{.text = "Invalid param index (out of range).", .clearsCode = true};

struct OAuthComponent {
    using Engine = OAuthEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_OAUTH_PROP_ACCEPT, http::accept},
        {CORVANE_OAUTH_PROP_ACCESS_TOKEN, text<&OAuthClient::accessToken>()},
        {CORVANE_OAUTH_PROP_ALLOW_HTTP_COMPRESSION, http::allowHttpCompression},
        {CORVANE_OAUTH_PROP_AUTHORIZATION_CODE, text<&OAuthClient::authorizationCode>()},
        {CORVANE_OAUTH_PROP_AUTHORIZATION_SCOPE, text<&OAuthClient::scope>()},
        {CORVANE_OAUTH_PROP_CLIENT_ID, text<&OAuthClient::clientId>()},
        {CORVANE_OAUTH_PROP_CLIENT_PROFILE, integer<&OAuthClient::profile>()},
        {CORVANE_OAUTH_PROP_CLIENT_SECRET, text<&OAuthClient::clientSecret>()},
        {CORVANE_OAUTH_PROP_CONNECTED, http::connected},
        {CORVANE_OAUTH_PROP_CONTENT_TYPE, http::contentType},
        {CORVANE_OAUTH_PROP_COOKIE_COUNT, http::cookieCount},
        {CORVANE_OAUTH_PROP_COOKIE_DOMAIN, http::cookieDomain},
        {CORVANE_OAUTH_PROP_COOKIE_EXPIRATION, http::cookieExpiration},
        {CORVANE_OAUTH_PROP_COOKIE_NAME, http::cookieName},
        {CORVANE_OAUTH_PROP_COOKIE_PATH, http::cookiePath},
        {CORVANE_OAUTH_PROP_COOKIE_SECURE, http::cookieSecure},
        {CORVANE_OAUTH_PROP_COOKIE_VALUE, http::cookieValue},
        {CORVANE_OAUTH_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_OAUTH_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_OAUTH_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_OAUTH_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_OAUTH_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_OAUTH_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_OAUTH_PROP_FOLLOW_REDIRECTS, http::followRedirects},
        {CORVANE_OAUTH_PROP_FROM, http::from},
        {CORVANE_OAUTH_PROP_HTTP_METHOD, http::httpMethod},
        {CORVANE_OAUTH_PROP_IDLE, http::idle},
        {CORVANE_OAUTH_PROP_IF_MODIFIED_SINCE, http::ifModifiedSince},
        {CORVANE_OAUTH_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_OAUTH_PROP_OTHER_HEADERS, http::otherHeaders},
        {CORVANE_OAUTH_PROP_PARAM_COUNT, integer<&OAuthParameters::count, &OAuthParameters::setCount>()},
        {CORVANE_OAUTH_PROP_PARAM_NAME,
         text<&OAuthParameters::name, &OAuthParameters::setName>().indexed<&OAuthParameters::count>(paramIndex)},
        {CORVANE_OAUTH_PROP_PARAM_VALUE,
         text<&OAuthParameters::value, &OAuthParameters::setValue>().indexed<&OAuthParameters::count>(paramIndex)},
        {CORVANE_OAUTH_PROP_PARSED_HEADER_COUNT, http::parsedHeaderCount},
        {CORVANE_OAUTH_PROP_PARSED_HEADER_FIELD, http::parsedHeaderField},
        {CORVANE_OAUTH_PROP_PARSED_HEADER_VALUE, http::parsedHeaderValue},
        {CORVANE_OAUTH_PROP_POST_DATA, http::postData},
        {CORVANE_OAUTH_PROP_PRAGMA, http::pragma},
        {CORVANE_OAUTH_PROP_PROXY_AUTH_SCHEME, http::proxyAuthScheme},
        {CORVANE_OAUTH_PROP_PROXY_AUTO_DETECT, http::proxyAutoDetect},
        {CORVANE_OAUTH_PROP_PROXY_PASSWORD, http::proxyPassword},
        {CORVANE_OAUTH_PROP_PROXY_PORT, http::proxyPort},
        {CORVANE_OAUTH_PROP_PROXY_SERVER, http::proxyServer},
        {CORVANE_OAUTH_PROP_PROXY_SSL, http::proxySsl},
        {CORVANE_OAUTH_PROP_PROXY_USER, http::proxyUser},
        {CORVANE_OAUTH_PROP_RANGE, http::range},
        {CORVANE_OAUTH_PROP_REFERER, http::referer},
        {CORVANE_OAUTH_PROP_REFRESH_TOKEN, text<&OAuthClient::refreshToken>()},
        {CORVANE_OAUTH_PROP_RETURN_URL, text<&OAuthClient::returnUrl>()},
        {CORVANE_OAUTH_PROP_SERVER_AUTH_URL, text<&OAuthClient::serverAuthUrl>()},
        {CORVANE_OAUTH_PROP_SERVER_TOKEN_URL, text<&OAuthClient::serverTokenUrl>()},
        {CORVANE_OAUTH_PROP_SSL_ACCEPT_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_OAUTH_PROP_SSL_CERT_ENCODED, certificate::encoded},
        {CORVANE_OAUTH_PROP_SSL_CERT_STORE, certificate::store},
        {CORVANE_OAUTH_PROP_SSL_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_OAUTH_PROP_SSL_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_OAUTH_PROP_SSL_CERT_SUBJECT, certificate::subject},
        {CORVANE_OAUTH_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_OAUTH_PROP_STATUS_LINE, http::statusLine},
        {CORVANE_OAUTH_PROP_TIMEOUT, connection::timeout},
        {CORVANE_OAUTH_PROP_TRANSFERRED_DATA, http::transferredData},
        {CORVANE_OAUTH_PROP_TRANSFERRED_DATA_LIMIT, http::transferredDataLimit},
        {CORVANE_OAUTH_PROP_TRANSFERRED_HEADERS, http::transferredHeaders},
    };
    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_OAUTH_METHOD_ADD_COOKIE, http::addCookie},
        {CORVANE_OAUTH_METHOD_ADD_PARAM, method<&OAuthParameters::add>()},
        {CORVANE_OAUTH_METHOD_CONFIG, configMethod},
        {CORVANE_OAUTH_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_OAUTH_METHOD_GET_AUTHORIZATION, method<&OAuthEngine::getAuthorization>()},
        {CORVANE_OAUTH_METHOD_GET_AUTHORIZATION_URL, method<&OAuthEngine::getAuthorizationUrl>()},
        {CORVANE_OAUTH_METHOD_INTERRUPT, method<&OAuthEngine::interruptFlow>()},
        {CORVANE_OAUTH_METHOD_RESET, method<&OAuthEngine::resetState>()},
        {CORVANE_OAUTH_METHOD_START_WEB_SERVER, method<&RedirectListener::start>()},
        {CORVANE_OAUTH_METHOD_STOP_WEB_SERVER, method<&RedirectListener::stop>()},
    };
    static constexpr EventRow events[] = {
        {CORVANE_OAUTH_EVENT_CONNECTED, Event::Connected},
        {CORVANE_OAUTH_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_OAUTH_EVENT_DISCONNECTED, Event::Disconnected},
        {CORVANE_OAUTH_EVENT_END_TRANSFER, Event::EndTransfer},
        {CORVANE_OAUTH_EVENT_ERROR, Event::Error},
        {CORVANE_OAUTH_EVENT_HEADER, Event::Header},
        {CORVANE_OAUTH_EVENT_LAUNCH_BROWSER, Event::LaunchBrowser},
        {CORVANE_OAUTH_EVENT_REDIRECT, Event::Redirect},
        {CORVANE_OAUTH_EVENT_RETURN_URL, Event::ReturnUrl},
        {CORVANE_OAUTH_EVENT_SET_COOKIE, Event::SetCookie},
        {CORVANE_OAUTH_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_OAUTH_EVENT_SSL_STATUS, Event::SslStatus},
        {CORVANE_OAUTH_EVENT_START_TRANSFER, Event::StartTransfer},
        {CORVANE_OAUTH_EVENT_STATUS, Event::Status},
        {CORVANE_OAUTH_EVENT_TRANSFER, Event::Transfer},
    };
};

} // namespace

CORVANE_EXPORT_COMPONENT(OAuth, OAuthComponent)

} // namespace corvane
