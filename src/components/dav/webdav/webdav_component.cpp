#include "components/dav/dav_properties.h"
#include "components/dav/webdav/webdav_engine.h"
#include "components/frame/export.h"
#include "components/https/http_properties.h"

#include <corvane/webdav.h>

namespace corvane {
namespace {

template <std::string DavProperty::*field>
const std::string& propertyField(WebDavEngine& engine, int index) {
    return engine.propertyAt(index).*field;
}

template <std::string DavProperty::*field>
void setPropertyField(WebDavEngine& engine, int index, std::string value) {
    engine.propertyAt(index).*field = std::move(value);
}

template <std::string DavNamespace::*field>
const std::string& namespaceField(WebDavEngine& engine, int index) {
    return engine.namespaceAt(index).*field;
}

template <std::string DavNamespace::*field>
void setNamespaceField(WebDavEngine& engine, int index, std::string value) {
    engine.namespaceAt(index).*field = std::move(value);
}

template <std::string DavResource::*field>
const std::string& resourceField(WebDavEngine& engine, int index) {
    return engine.resourceAt(index).*field;
}

constexpr IndexRule namespaceIndex{.text = "Invalid array index."};
constexpr IndexRule propertyIndex{.text = "Invalid property index."};
constexpr IndexRule resourceIndex{.text = "Invalid Resource Index."};

template <std::string DavProperty::*field, auto setter = &setPropertyField<field>>
inline constexpr auto
    propertyRow = text<&propertyField<field>, setter>().template indexed<&WebDavEngine::propertyCount>(propertyIndex);

template <std::string DavNamespace::*field>
inline constexpr auto namespaceRow = text<&namespaceField<field>, &setNamespaceField<field>>()
                                         .template indexed<&WebDavEngine::namespaceCount>(namespaceIndex);

template <std::string DavResource::*field>
inline constexpr auto
    resourceRow = text<&resourceField<field>>().template indexed<&WebDavEngine::resourceCount>(resourceIndex);

struct WebDavComponent {
    using Engine = WebDavEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_WEBDAV_PROP_ACCEPT, http::accept},
        {CORVANE_WEBDAV_PROP_AUTHORIZATION, http::authorization},
        {CORVANE_WEBDAV_PROP_AUTH_SCHEME, http::authScheme},
        {CORVANE_WEBDAV_PROP_CONNECTED, http::connected},
        {CORVANE_WEBDAV_PROP_COOKIE_COUNT, http::cookieCount},
        {CORVANE_WEBDAV_PROP_COOKIE_DOMAIN, http::cookieDomain},
        {CORVANE_WEBDAV_PROP_COOKIE_EXPIRATION, http::cookieExpiration},
        {CORVANE_WEBDAV_PROP_COOKIE_NAME, http::cookieName},
        {CORVANE_WEBDAV_PROP_COOKIE_PATH, http::cookiePath},
        {CORVANE_WEBDAV_PROP_COOKIE_SECURE, http::cookieSecure},
        {CORVANE_WEBDAV_PROP_COOKIE_VALUE, http::cookieValue},
        {CORVANE_WEBDAV_PROP_DEPTH, dav::depth},
        {CORVANE_WEBDAV_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_WEBDAV_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_WEBDAV_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_WEBDAV_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_WEBDAV_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_WEBDAV_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_WEBDAV_PROP_FOLLOW_REDIRECTS, http::followRedirects},
        {CORVANE_WEBDAV_PROP_IDLE, http::idle},
        {CORVANE_WEBDAV_PROP_LOCAL_FILE, text<&WebDavEngine::localFile>().unfoldedOnly()},
        {CORVANE_WEBDAV_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_WEBDAV_PROP_LOCK_OWNER, dav::lockOwner},
        {CORVANE_WEBDAV_PROP_LOCK_SCOPE, dav::lockScope},
        {CORVANE_WEBDAV_PROP_LOCK_TIMEOUT, dav::lockTimeout},
        {CORVANE_WEBDAV_PROP_LOCK_TOKEN, dav::lockToken},
        {CORVANE_WEBDAV_PROP_LOCK_TYPE, dav::lockType},
        {CORVANE_WEBDAV_PROP_NAMESPACE_COUNT,
         integer<&WebDavEngine::namespaceCount, &WebDavEngine::setNamespaceCount>()},
        {CORVANE_WEBDAV_PROP_NAMESPACE_PREFIX, namespaceRow<&DavNamespace::prefix>},
        {CORVANE_WEBDAV_PROP_NAMESPACE_URI, namespaceRow<&DavNamespace::uri>},
        {CORVANE_WEBDAV_PROP_OTHER_HEADERS, dav::otherHeaders},
        {CORVANE_WEBDAV_PROP_PARSED_HEADER_COUNT, http::parsedHeaderCount},
        {CORVANE_WEBDAV_PROP_PARSED_HEADER_FIELD, http::parsedHeaderField},
        {CORVANE_WEBDAV_PROP_PARSED_HEADER_VALUE, http::parsedHeaderValue},
        {CORVANE_WEBDAV_PROP_PASSWORD, http::password},
        {CORVANE_WEBDAV_PROP_PROPERTY_COUNT, integer<&WebDavEngine::propertyCount, &WebDavEngine::setPropertyCount>()},
        {CORVANE_WEBDAV_PROP_PROPERTY_ATTR, propertyRow<&DavProperty::attributes>},
        {CORVANE_WEBDAV_PROP_PROPERTY_NAME, propertyRow<&DavProperty::name>},
        {CORVANE_WEBDAV_PROP_PROPERTY_NAMESPACE_URI, propertyRow<&DavProperty::namespaceUri>},
        {CORVANE_WEBDAV_PROP_PROPERTY_OPERATION,
         integer<&WebDavEngine::propertyOperation, &WebDavEngine::setPropertyOperation>()
             .indexed<&WebDavEngine::propertyCount>(
                 {.text = propertyIndex.text, .quietGet = true, .quietText = propertyIndex.text, .quietNumber = -1})},
        {CORVANE_WEBDAV_PROP_PROPERTY_STATUS, propertyRow<&DavProperty::status, readOnly>},
        {CORVANE_WEBDAV_PROP_PROPERTY_VALUE, propertyRow<&DavProperty::value>},
        {CORVANE_WEBDAV_PROP_PROXY_AUTH_SCHEME, http::proxyAuthScheme},
        {CORVANE_WEBDAV_PROP_PROXY_AUTO_DETECT, http::proxyAutoDetect},
        {CORVANE_WEBDAV_PROP_PROXY_PASSWORD, http::proxyPassword},
        {CORVANE_WEBDAV_PROP_PROXY_PORT, http::proxyPort},
        {CORVANE_WEBDAV_PROP_PROXY_SERVER, http::proxyServer},
        {CORVANE_WEBDAV_PROP_PROXY_SSL, http::proxySsl},
        {CORVANE_WEBDAV_PROP_PROXY_USER, http::proxyUser},
        {CORVANE_WEBDAV_PROP_REFERER, http::referer},
        {CORVANE_WEBDAV_PROP_RESOURCE_COUNT, integer<&WebDavEngine::resourceCount>()},
        {CORVANE_WEBDAV_PROP_RESOURCE_CONTENT_LANGUAGE, resourceRow<&DavResource::contentLanguage>},
        {CORVANE_WEBDAV_PROP_RESOURCE_CONTENT_LENGTH, resourceRow<&DavResource::contentLength>},
        {CORVANE_WEBDAV_PROP_RESOURCE_CONTENT_TYPE, resourceRow<&DavResource::contentType>},
        {CORVANE_WEBDAV_PROP_RESOURCE_DISPLAY_NAME, resourceRow<&DavResource::displayName>},
        {CORVANE_WEBDAV_PROP_RESOURCE_LAST_MODIFIED, resourceRow<&DavResource::lastModified>},
        {CORVANE_WEBDAV_PROP_RESOURCE_URI, resourceRow<&DavResource::href>},
        {CORVANE_WEBDAV_PROP_SSL_ACCEPT_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_WEBDAV_PROP_SSL_CERT_ENCODED, certificate::encoded},
        {CORVANE_WEBDAV_PROP_SSL_CERT_STORE, certificate::store},
        {CORVANE_WEBDAV_PROP_SSL_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_WEBDAV_PROP_SSL_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_WEBDAV_PROP_SSL_CERT_SUBJECT, certificate::subject},
        {CORVANE_WEBDAV_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_WEBDAV_PROP_STATUS_LINE, http::statusLine},
        {CORVANE_WEBDAV_PROP_TIMEOUT, connection::timeout},
        {CORVANE_WEBDAV_PROP_TRANSFERRED_DATA, http::transferredData},
        {CORVANE_WEBDAV_PROP_TRANSFERRED_DATA_LIMIT, http::transferredDataLimit},
        {CORVANE_WEBDAV_PROP_TRANSFERRED_HEADERS, http::transferredHeaders},
        {CORVANE_WEBDAV_PROP_USER, http::user},
    };
    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_WEBDAV_METHOD_ADD_COOKIE, http::addCookie},
        {CORVANE_WEBDAV_METHOD_ADD_NAMESPACE, method<&WebDavEngine::addNamespace>()},
        {CORVANE_WEBDAV_METHOD_CONFIG, configMethod},
        {CORVANE_WEBDAV_METHOD_COPY_RESOURCE, method<&WebDavEngine::copyResource>()},
        {CORVANE_WEBDAV_METHOD_DELETE_RESOURCE, method<&WebDavEngine::deleteResource>()},
        {CORVANE_WEBDAV_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, method<&WebDavEngine::findProperties>()},
        {CORVANE_WEBDAV_METHOD_FIND_PROPERTY_NAMES, method<&WebDavEngine::findPropertyNames>()},
        {CORVANE_WEBDAV_METHOD_GET_PROPERTY, method<&WebDavEngine::getProperty>()},
        {CORVANE_WEBDAV_METHOD_GET_RESOURCE, method<&WebDavEngine::getResource>()},
        {CORVANE_WEBDAV_METHOD_INTERRUPT, connection::interrupt},
        {CORVANE_WEBDAV_METHOD_LIST_DIRECTORY, method<&WebDavEngine::listDirectory>()},
        {CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, method<&WebDavEngine::lockResource>()},
        {CORVANE_WEBDAV_METHOD_MAKE_DIRECTORY, method<&WebDavEngine::makeDirectory>()},
        {CORVANE_WEBDAV_METHOD_MOVE_RESOURCE, method<&WebDavEngine::moveResource>()},
        {CORVANE_WEBDAV_METHOD_PATCH_PROPERTIES, method<&WebDavEngine::patchProperties>()},
        {CORVANE_WEBDAV_METHOD_POST_TO_RESOURCE, method<&WebDavEngine::postToResource>()},
        {CORVANE_WEBDAV_METHOD_PUT_RESOURCE, method<&WebDavEngine::putResource>()},
        {CORVANE_WEBDAV_METHOD_RESET, method<&WebDavEngine::reset>()},
        {CORVANE_WEBDAV_METHOD_SET_PROPERTY, method<&WebDavEngine::setProperty>()},
        {CORVANE_WEBDAV_METHOD_UNLOCK_RESOURCE, method<&WebDavEngine::unlockResource>()},
    };
    static constexpr EventRow events[] = {
        {CORVANE_WEBDAV_EVENT_CONNECTED, Event::Connected},
        {CORVANE_WEBDAV_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_WEBDAV_EVENT_RESOURCE_ENTRY, Event::ResourceEntry},
        {CORVANE_WEBDAV_EVENT_DISCONNECTED, Event::Disconnected},
        {CORVANE_WEBDAV_EVENT_END_TRANSFER, Event::EndTransfer},
        {CORVANE_WEBDAV_EVENT_ERROR, Event::Error},
        {CORVANE_WEBDAV_EVENT_HEADER, Event::Header},
        {CORVANE_WEBDAV_EVENT_REDIRECT, Event::Redirect},
        {CORVANE_WEBDAV_EVENT_RESOURCE_PROPERTY, Event::ResourceProperty},
        {CORVANE_WEBDAV_EVENT_SET_COOKIE, Event::SetCookie},
        {CORVANE_WEBDAV_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_WEBDAV_EVENT_SSL_STATUS, Event::SslStatus},
        {CORVANE_WEBDAV_EVENT_START_TRANSFER, Event::StartTransfer},
        {CORVANE_WEBDAV_EVENT_STATUS, Event::Status},
        {CORVANE_WEBDAV_EVENT_TRANSFER, Event::Transfer},
    };

    static void setDefaults(Engine& engine) { engine.lock.type = "write"; }
};

} // namespace

CORVANE_EXPORT_COMPONENT(WebDAVS, WebDavComponent)

} // namespace corvane
