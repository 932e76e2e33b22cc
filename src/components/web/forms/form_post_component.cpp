#include "components/frame/export.h"
#include "components/web/forms/form_post_engine.h"
#include "components/web/forms/form_properties.h"

#include <corvane/form_post.h>

namespace corvane {
namespace {

struct FormPostComponent {
    using Engine = FormPostEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_FORM_POST_PROP_ACCEPT, http::accept},
        {CORVANE_FORM_POST_PROP_AUTHORIZATION, http::authorization},
        {CORVANE_FORM_POST_PROP_AUTH_SCHEME, http::authScheme},
        {CORVANE_FORM_POST_PROP_CONNECTED, http::connected},
        {CORVANE_FORM_POST_PROP_CONTENT_TYPE, http::contentType},
        {CORVANE_FORM_POST_PROP_COOKIE_COUNT, http::cookieCount},
        {CORVANE_FORM_POST_PROP_COOKIE_DOMAIN, http::cookieDomain},
        {CORVANE_FORM_POST_PROP_COOKIE_EXPIRATION, http::cookieExpiration},
        {CORVANE_FORM_POST_PROP_COOKIE_NAME, http::cookieName},
        {CORVANE_FORM_POST_PROP_COOKIE_PATH, http::cookiePath},
        {CORVANE_FORM_POST_PROP_COOKIE_SECURE, http::cookieSecure},
        {CORVANE_FORM_POST_PROP_COOKIE_VALUE, http::cookieValue},
        {CORVANE_FORM_POST_PROP_ENCODING, integer<&Engine::encoding, &Engine::setEncoding>()},
        {CORVANE_FORM_POST_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_FORM_POST_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_FORM_POST_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_FORM_POST_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_FORM_POST_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_FORM_POST_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_FORM_POST_PROP_FOLLOW_REDIRECTS, http::followRedirects},
        {CORVANE_FORM_POST_PROP_FORM_VAR_COUNT, form::varCount},
        {CORVANE_FORM_POST_PROP_FORM_VAR_NAME, form::varName},
        {CORVANE_FORM_POST_PROP_FORM_VAR_VALUE, form::varValue},
        {CORVANE_FORM_POST_PROP_FROM, http::from},
        {CORVANE_FORM_POST_PROP_IDLE, http::idle},
        {CORVANE_FORM_POST_PROP_LOCAL_FILE, http::localFile},
        {CORVANE_FORM_POST_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_FORM_POST_PROP_OTHER_HEADERS, http::otherHeaders},
        {CORVANE_FORM_POST_PROP_PARSED_HEADER_COUNT, http::parsedHeaderCount},
        {CORVANE_FORM_POST_PROP_PARSED_HEADER_FIELD, http::parsedHeaderField},
        {CORVANE_FORM_POST_PROP_PARSED_HEADER_VALUE, http::parsedHeaderValue},
        {CORVANE_FORM_POST_PROP_PASSWORD, http::password},
        {CORVANE_FORM_POST_PROP_PROXY_AUTH_SCHEME, http::proxyAuthScheme},
        {CORVANE_FORM_POST_PROP_PROXY_AUTO_DETECT, http::proxyAutoDetect},
        {CORVANE_FORM_POST_PROP_PROXY_PASSWORD, http::proxyPassword},
        {CORVANE_FORM_POST_PROP_PROXY_PORT, http::proxyPort},
        {CORVANE_FORM_POST_PROP_PROXY_SERVER, http::proxyServer},
        {CORVANE_FORM_POST_PROP_PROXY_SSL, http::proxySsl},
        {CORVANE_FORM_POST_PROP_PROXY_USER, http::proxyUser},
        {CORVANE_FORM_POST_PROP_REFERER, http::referer},
        {CORVANE_FORM_POST_PROP_SSL_ACCEPT_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_FORM_POST_PROP_SSL_CERT_ENCODED, certificate::encoded},
        {CORVANE_FORM_POST_PROP_SSL_CERT_STORE, certificate::store},
        {CORVANE_FORM_POST_PROP_SSL_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_FORM_POST_PROP_SSL_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_FORM_POST_PROP_SSL_CERT_SUBJECT, certificate::subject},
        {CORVANE_FORM_POST_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_FORM_POST_PROP_STATUS_LINE, http::statusLine},
        {CORVANE_FORM_POST_PROP_TIMEOUT, connection::timeout},
        {CORVANE_FORM_POST_PROP_TRANSFERRED_DATA, http::transferredData},
        {CORVANE_FORM_POST_PROP_TRANSFERRED_DATA_LIMIT, http::transferredDataLimit},
        {CORVANE_FORM_POST_PROP_TRANSFERRED_HEADERS, http::transferredHeaders},
        {CORVANE_FORM_POST_PROP_URL, http::url},
        {CORVANE_FORM_POST_PROP_USER, http::user},
    };
    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_FORM_POST_METHOD_ADD_COOKIE, http::addCookie},
        {CORVANE_FORM_POST_METHOD_ADD_FORM_VAR, form::addVar},
        {CORVANE_FORM_POST_METHOD_CONFIG, configMethod},
        {CORVANE_FORM_POST_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_FORM_POST_METHOD_INTERRUPT, connection::interrupt},
        {CORVANE_FORM_POST_METHOD_RESET, form::reset},
        {CORVANE_FORM_POST_METHOD_SUBMIT, form::submit},
        {CORVANE_FORM_POST_METHOD_SUBMIT_TO, form::submitTo},
    };
    static constexpr EventRow events[] = {
        {CORVANE_FORM_POST_EVENT_CONNECTED, Event::Connected},
        {CORVANE_FORM_POST_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_FORM_POST_EVENT_DISCONNECTED, Event::Disconnected},
        {CORVANE_FORM_POST_EVENT_END_TRANSFER, Event::EndTransfer},
        {CORVANE_FORM_POST_EVENT_ERROR, Event::Error},
        {CORVANE_FORM_POST_EVENT_HEADER, Event::Header},
        {CORVANE_FORM_POST_EVENT_REDIRECT, Event::Redirect},
        {CORVANE_FORM_POST_EVENT_SET_COOKIE, Event::SetCookie},
        {CORVANE_FORM_POST_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_FORM_POST_EVENT_SSL_STATUS, Event::SslStatus},
        {CORVANE_FORM_POST_EVENT_START_TRANSFER, Event::StartTransfer},
        {CORVANE_FORM_POST_EVENT_STATUS, Event::Status},
        {CORVANE_FORM_POST_EVENT_TRANSFER, Event::Transfer},
    };
};

} // namespace

CORVANE_EXPORT_COMPONENT(ZerAvavA, FormPostComponent)

} // namespace corvane
