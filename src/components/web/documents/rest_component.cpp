#include "components/common/document_properties.h"
#include "components/frame/export.h"
#include "components/https/http_properties.h"
#include "components/web/documents/rest_engine.h"

#include <corvane/rest.h>

namespace corvane {
namespace {

struct RestComponent {
    using Engine = RestEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_REST_PROP_ACCEPT, http::accept},
        {CORVANE_REST_PROP_AUTHORIZATION, http::authorization},
        {CORVANE_REST_PROP_AUTH_SCHEME, http::authScheme},
        {CORVANE_REST_PROP_BUILD_DOM, integer<&DocumentEngine::buildDom, &DocumentEngine::setBuildDom>()},
        {CORVANE_REST_PROP_CONNECTED, http::connected},
        {CORVANE_REST_PROP_CONTENT_TYPE, http::contentType},
        {CORVANE_REST_PROP_COOKIE_COUNT, http::cookieCount},
        {CORVANE_REST_PROP_COOKIE_DOMAIN, http::cookieDomain},
        {CORVANE_REST_PROP_COOKIE_EXPIRATION, http::cookieExpiration},
        {CORVANE_REST_PROP_COOKIE_NAME, http::cookieName},
        {CORVANE_REST_PROP_COOKIE_PATH, http::cookiePath},
        {CORVANE_REST_PROP_COOKIE_SECURE, http::cookieSecure},
        {CORVANE_REST_PROP_COOKIE_VALUE, http::cookieValue},
        {CORVANE_REST_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_REST_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_REST_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_REST_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_REST_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_REST_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_REST_PROP_FOLLOW_REDIRECTS, http::followRedirects},
        {CORVANE_REST_PROP_FROM, http::from},
        {CORVANE_REST_PROP_HTTP_METHOD, http::httpMethod},
        {CORVANE_REST_PROP_IDLE, http::idle},
        {CORVANE_REST_PROP_IF_MODIFIED_SINCE, http::ifModifiedSince},
        {CORVANE_REST_PROP_LOCAL_FILE, http::localFile},
        {CORVANE_REST_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_REST_PROP_XNAMESPACE_COUNT, document::namespaceCount},
        {CORVANE_REST_PROP_XNAMESPACE_PREFIX, document::namespacePrefix},
        {CORVANE_REST_PROP_XNAMESPACE_URI, document::namespaceUri},
        {CORVANE_REST_PROP_OTHER_HEADERS, http::otherHeaders},
        {CORVANE_REST_PROP_PARSED_HEADER_COUNT, http::parsedHeaderCount},
        {CORVANE_REST_PROP_PARSED_HEADER_FIELD, http::parsedHeaderField},
        {CORVANE_REST_PROP_PARSED_HEADER_VALUE, http::parsedHeaderValue},
        {CORVANE_REST_PROP_PASSWORD, http::password},
        {CORVANE_REST_PROP_POST_DATA, http::postData},
        {CORVANE_REST_PROP_PROXY_AUTH_SCHEME, http::proxyAuthScheme},
        {CORVANE_REST_PROP_PROXY_AUTO_DETECT, http::proxyAutoDetect},
        {CORVANE_REST_PROP_PROXY_PASSWORD, http::proxyPassword},
        {CORVANE_REST_PROP_PROXY_PORT, http::proxyPort},
        {CORVANE_REST_PROP_PROXY_SERVER, http::proxyServer},
        {CORVANE_REST_PROP_PROXY_SSL, http::proxySsl},
        {CORVANE_REST_PROP_PROXY_USER, http::proxyUser},
        {CORVANE_REST_PROP_REFERER, http::referer},
        {CORVANE_REST_PROP_SSL_ACCEPT_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_REST_PROP_SSL_CERT_ENCODED, certificate::encoded},
        {CORVANE_REST_PROP_SSL_CERT_STORE, certificate::store},
        {CORVANE_REST_PROP_SSL_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_REST_PROP_SSL_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_REST_PROP_SSL_CERT_SUBJECT, certificate::subject},
        {CORVANE_REST_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_REST_PROP_STATUS_LINE, http::statusLine},
        {CORVANE_REST_PROP_TIMEOUT, connection::timeout},
        {CORVANE_REST_PROP_TRANSFERRED_DATA, http::transferredData},
        {CORVANE_REST_PROP_TRANSFERRED_DATA_LIMIT, http::transferredDataLimit},
        {CORVANE_REST_PROP_TRANSFERRED_HEADERS, http::transferredHeaders},
        {CORVANE_REST_PROP_URL, http::url},
        {CORVANE_REST_PROP_USER, http::user},
        {CORVANE_REST_PROP_XML_MODE, integer<&RestEngine::xmlMode, &RestEngine::setXmlMode>()},
        {CORVANE_REST_PROP_XATTR_COUNT, document::attributeCount},
        {CORVANE_REST_PROP_XATTR_NAME, document::attributeName},
        {CORVANE_REST_PROP_XATTR_NAMESPACE, document::attributeNamespace},
        {CORVANE_REST_PROP_XATTR_PREFIX, document::attributePrefix},
        {CORVANE_REST_PROP_XATTR_VALUE, document::attributeValue},
        {CORVANE_REST_PROP_XCHILD_COUNT, document::childCount},
        {CORVANE_REST_PROP_XCHILD_NAME, document::childName},
        {CORVANE_REST_PROP_XCHILD_NAMESPACE, document::childNamespace},
        {CORVANE_REST_PROP_XCHILD_PREFIX, document::childPrefix},
        {CORVANE_REST_PROP_XCHILD_TEXT, document::childText},
        {CORVANE_REST_PROP_XELEMENT, document::element},
        {CORVANE_REST_PROP_XPATH_AFTER_PARSE, text<&DocumentEngine::xPathAfterParse>()},
        {CORVANE_REST_PROP_XNAMESPACE, document::elementNamespace},
        {CORVANE_REST_PROP_XPARENT, document::parent},
        {CORVANE_REST_PROP_XPATH, document::path},
        {CORVANE_REST_PROP_XPREFIX, document::elementPrefix},
        {CORVANE_REST_PROP_XSUBTREE, document::subtree},
        {CORVANE_REST_PROP_XTEXT, document::elementText},
    };
    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_REST_METHOD_ADD_COOKIE, http::addCookie},
        {CORVANE_REST_METHOD_ATTRIBUTE_VALUE, document::findAttribute},
        {CORVANE_REST_METHOD_CONFIG, configMethod},
        {CORVANE_REST_METHOD_DELETE, http::remove},
        {CORVANE_REST_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_REST_METHOD_GET, method<&RestEngine::sendAndParse<HttpAction::Get>>()},
        {CORVANE_REST_METHOD_HAS_XPATH, document::hasPath},
        {CORVANE_REST_METHOD_INTERRUPT, connection::interrupt},
        {CORVANE_REST_METHOD_POST, method<&RestEngine::sendAndParse<HttpAction::Post>>()},
        {CORVANE_REST_METHOD_PUT, method<&RestEngine::sendAndParse<HttpAction::Put>>()},
        {CORVANE_REST_METHOD_RESET, method<&DocumentEngine::resetAll>()},
    };
    static constexpr EventRow events[] = {
        {CORVANE_REST_EVENT_CHARACTERS, Event::Characters},
        {CORVANE_REST_EVENT_COMMENT, Event::Comment},
        {CORVANE_REST_EVENT_CONNECTED, Event::Connected},
        {CORVANE_REST_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_REST_EVENT_DISCONNECTED, Event::Disconnected},
        {CORVANE_REST_EVENT_END_ELEMENT, Event::EndElement},
        {CORVANE_REST_EVENT_END_PREFIX_MAPPING, Event::EndPrefixMapping},
        {CORVANE_REST_EVENT_ERROR, Event::Error},
        {CORVANE_REST_EVENT_EVAL_ENTITY, Event::EvalEntity},
        {CORVANE_REST_EVENT_HEADER, Event::Header},
        {CORVANE_REST_EVENT_IGNORABLE_WHITESPACE, Event::IgnorableWhitespace},
        {CORVANE_REST_EVENT_META, Event::Meta},
        {CORVANE_REST_EVENT_PI, Event::ProcessingInstruction},
        {CORVANE_REST_EVENT_REDIRECT, Event::Redirect},
        {CORVANE_REST_EVENT_SET_COOKIE, Event::SetCookie},
        {CORVANE_REST_EVENT_SPECIAL_SECTION, Event::SpecialSection},
        {CORVANE_REST_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_REST_EVENT_SSL_STATUS, Event::SslStatus},
        {CORVANE_REST_EVENT_START_ELEMENT, Event::StartElement},
        {CORVANE_REST_EVENT_START_PREFIX_MAPPING, Event::StartPrefixMapping},
        {CORVANE_REST_EVENT_STATUS, Event::Status},
    };
};

} // namespace

CORVANE_EXPORT_COMPONENT(RADAZ, RestComponent)

} // namespace corvane
