#include "components/common/document_properties.h"
#include "components/frame/export.h"
#include "components/https/http_properties.h"
#include "components/web/documents/json_engine.h"

#include <corvane/json.h>

namespace corvane {
namespace {

struct JsonComponent {
    using Engine = JsonEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_JSON_PROP_ACCEPT, http::accept},
        {CORVANE_JSON_PROP_AUTHORIZATION, http::authorization},
        {CORVANE_JSON_PROP_AUTH_SCHEME, http::authScheme},
        {CORVANE_JSON_PROP_BUILD_DOM, integer<&DocumentEngine::buildDom, &DocumentEngine::setBuildDom>()},
        {CORVANE_JSON_PROP_CONNECTED, http::connected},
        {CORVANE_JSON_PROP_CONTENT_TYPE, http::contentType},
        {CORVANE_JSON_PROP_COOKIE_COUNT, http::cookieCount},
        {CORVANE_JSON_PROP_COOKIE_DOMAIN, http::cookieDomain},
        {CORVANE_JSON_PROP_COOKIE_EXPIRATION, http::cookieExpiration},
        {CORVANE_JSON_PROP_COOKIE_NAME, http::cookieName},
        {CORVANE_JSON_PROP_COOKIE_PATH, http::cookiePath},
        {CORVANE_JSON_PROP_COOKIE_SECURE, http::cookieSecure},
        {CORVANE_JSON_PROP_COOKIE_VALUE, http::cookieValue},
        {CORVANE_JSON_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_JSON_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_JSON_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_JSON_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_JSON_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_JSON_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_JSON_PROP_FOLLOW_REDIRECTS, http::followRedirects},
        {CORVANE_JSON_PROP_FROM, http::from},
        {CORVANE_JSON_PROP_HTTP_METHOD, http::httpMethod},
        {CORVANE_JSON_PROP_IDLE, http::idle},
        {CORVANE_JSON_PROP_IF_MODIFIED_SINCE, http::ifModifiedSince},
        {CORVANE_JSON_PROP_LOCAL_FILE, http::localFile.unfoldedOnly()},
        {CORVANE_JSON_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_JSON_PROP_OTHER_HEADERS, http::otherHeaders},
        {CORVANE_JSON_PROP_PARSED_HEADER_COUNT, http::parsedHeaderCount},
        {CORVANE_JSON_PROP_PARSED_HEADER_FIELD, http::parsedHeaderField},
        {CORVANE_JSON_PROP_PARSED_HEADER_VALUE, http::parsedHeaderValue},
        {CORVANE_JSON_PROP_PASSWORD, http::password},
        {CORVANE_JSON_PROP_POST_DATA, http::postData},
        {CORVANE_JSON_PROP_PROXY_AUTH_SCHEME, http::proxyAuthScheme},
        {CORVANE_JSON_PROP_PROXY_AUTO_DETECT, http::proxyAutoDetect},
        {CORVANE_JSON_PROP_PROXY_PASSWORD, http::proxyPassword},
        {CORVANE_JSON_PROP_PROXY_PORT, http::proxyPort},
        {CORVANE_JSON_PROP_PROXY_SERVER, http::proxyServer},
        {CORVANE_JSON_PROP_PROXY_SSL, http::proxySsl},
        {CORVANE_JSON_PROP_PROXY_USER, http::proxyUser},
        {CORVANE_JSON_PROP_REFERER, http::referer},
        {CORVANE_JSON_PROP_SSL_ACCEPT_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_JSON_PROP_SSL_CERT_ENCODED, certificate::encoded},
        {CORVANE_JSON_PROP_SSL_CERT_STORE, certificate::store},
        {CORVANE_JSON_PROP_SSL_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_JSON_PROP_SSL_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_JSON_PROP_SSL_CERT_SUBJECT, certificate::subject},
        {CORVANE_JSON_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_JSON_PROP_STATUS_LINE, http::statusLine},
        {CORVANE_JSON_PROP_TIMEOUT, connection::timeout},
        {CORVANE_JSON_PROP_TRANSFERRED_DATA, bytes<&HttpResponse::transferredData, &JsonEngine::setTransferredData>()},
        {CORVANE_JSON_PROP_TRANSFERRED_DATA_LIMIT, http::transferredDataLimit},
        {CORVANE_JSON_PROP_TRANSFERRED_HEADERS, http::transferredHeaders},
        {CORVANE_JSON_PROP_URL, http::url},
        {CORVANE_JSON_PROP_USER, http::user},
        {CORVANE_JSON_PROP_XCHILD_COUNT, document::childCount},
        {CORVANE_JSON_PROP_XCHILD_NAME, document::childName},
        {CORVANE_JSON_PROP_XCHILD_TEXT, document::childText},
        {CORVANE_JSON_PROP_XELEMENT, document::element},
        {CORVANE_JSON_PROP_XPATH_AFTER_PARSE, text<&DocumentEngine::xPathAfterParse>()},
        {CORVANE_JSON_PROP_XPARENT, document::parent},
        {CORVANE_JSON_PROP_XPATH, text<&DocumentCursor::path, &JsonEngine::setXPath>()},
        {CORVANE_JSON_PROP_XSUBTREE, document::subtree},
        {CORVANE_JSON_PROP_XTEXT, document::elementText},
    };
    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_JSON_METHOD_ADD_COOKIE, http::addCookie},
        {CORVANE_JSON_METHOD_CONFIG, configMethod},
        {CORVANE_JSON_METHOD_DELETE, http::remove},
        {CORVANE_JSON_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_JSON_METHOD_GET, method<&JsonEngine::get>()},
        {CORVANE_JSON_METHOD_HAS_XPATH, document::hasPath},
        {CORVANE_JSON_METHOD_INPUT, method<&JsonEngine::parseText>()},
        {CORVANE_JSON_METHOD_INTERRUPT, connection::interrupt},
        {CORVANE_JSON_METHOD_PARSE_FILE, method<&JsonEngine::parseFile>()},
        {CORVANE_JSON_METHOD_POST, method<&JsonEngine::send<HttpAction::Post>>()},
        {CORVANE_JSON_METHOD_PUT, method<&JsonEngine::send<HttpAction::Put>>()},
        {CORVANE_JSON_METHOD_RESET, method<&DocumentEngine::resetAll>()},
    };
    static constexpr EventRow events[] = {
        {CORVANE_JSON_EVENT_CHARACTERS, Event::Characters},
        {CORVANE_JSON_EVENT_CONNECTED, Event::Connected},
        {CORVANE_JSON_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_JSON_EVENT_DISCONNECTED, Event::Disconnected},
        {CORVANE_JSON_EVENT_END_ELEMENT, Event::EndElement},
        {CORVANE_JSON_EVENT_ERROR, Event::Error},
        {CORVANE_JSON_EVENT_HEADER, Event::Header},
        {CORVANE_JSON_EVENT_IGNORABLE_WHITESPACE, Event::IgnorableWhitespace},
        {CORVANE_JSON_EVENT_REDIRECT, Event::Redirect},
        {CORVANE_JSON_EVENT_SET_COOKIE, Event::SetCookie},
        {CORVANE_JSON_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_JSON_EVENT_SSL_STATUS, Event::SslStatus},
        {CORVANE_JSON_EVENT_START_ELEMENT, Event::StartElement},
        {CORVANE_JSON_EVENT_STATUS, Event::Status},
    };
};

} // namespace

CORVANE_EXPORT_COMPONENT(RAROZ, JsonComponent)

} // namespace corvane
