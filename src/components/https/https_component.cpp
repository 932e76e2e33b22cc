/*
 * Assembles the HTTPS component from shared definitions: three constant tables tie its public
 * numbers to properties, methods and events, and the export at the end hands them over. Each
 * property row binds its definition to HttpsEngine, which turns typed accessors into plain
 * functions that take an EngineBase. A Get or Set then goes through the row's function, which
 * casts back to HttpsEngine, calls the accessor and converts the value to or from a pointer-sized
 * slot. The tables are constant and hold no values; those live in the engine.
 */
#include "components/frame/export.h"
#include "components/https/http_properties.h"
#include "http/https_engine.h"

#include <corvane/https.h>

namespace corvane {
namespace {

// Serves as a bundle of names passed on as a type, with static members only. Engine has to be the
// type of the object that the bound functions really receive: they reach it by a static_cast from
// EngineBase, which checks nothing at run time, so a mismatch would be undefined behaviour.
struct HttpsComponent {
    using Engine = HttpsEngine;

    // The rows are built at compile time, so an accessor that does not fit HttpsEngine stops the
    // build instead of failing in a call. What a definition lacks stays a null pointer: the cookie
    // domain, for one, gets get and hasElement but no set. The local file's unfoldedOnly() returns
    // a changed copy, so http::localFile itself stays as it is for other components.
    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_HTTPS_PROP_ACCEPT, http::accept},
        {CORVANE_HTTPS_PROP_ALLOW_HTTP_COMPRESSION, http::allowHttpCompression},
        {CORVANE_HTTPS_PROP_ATTACHED_FILE, http::attachedFile},
        {CORVANE_HTTPS_PROP_AUTHORIZATION, http::authorization},
        {CORVANE_HTTPS_PROP_AUTH_SCHEME, http::authScheme},
        {CORVANE_HTTPS_PROP_CONNECTED, http::connected},
        {CORVANE_HTTPS_PROP_CONTENT_TYPE, http::contentType},
        {CORVANE_HTTPS_PROP_COOKIE_COUNT, http::cookieCount},
        {CORVANE_HTTPS_PROP_COOKIE_DOMAIN, http::cookieDomain},
        {CORVANE_HTTPS_PROP_COOKIE_EXPIRATION, http::cookieExpiration},
        {CORVANE_HTTPS_PROP_COOKIE_NAME, http::cookieName},
        {CORVANE_HTTPS_PROP_COOKIE_PATH, http::cookiePath},
        {CORVANE_HTTPS_PROP_COOKIE_SECURE, http::cookieSecure},
        {CORVANE_HTTPS_PROP_COOKIE_VALUE, http::cookieValue},
        {CORVANE_HTTPS_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_HTTPS_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_HTTPS_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_HTTPS_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_HTTPS_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_HTTPS_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_HTTPS_PROP_FOLLOW_REDIRECTS, http::followRedirects},
        {CORVANE_HTTPS_PROP_FROM, http::from},
        {CORVANE_HTTPS_PROP_HTTP_METHOD, http::httpMethod},
        {CORVANE_HTTPS_PROP_IDLE, http::idle},
        {CORVANE_HTTPS_PROP_IF_MODIFIED_SINCE, http::ifModifiedSince},
        {CORVANE_HTTPS_PROP_LOCAL_FILE, http::localFile.unfoldedOnly()},
        {CORVANE_HTTPS_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_HTTPS_PROP_OTHER_HEADERS, http::otherHeaders},
        {CORVANE_HTTPS_PROP_PARSED_HEADER_COUNT, http::parsedHeaderCount},
        {CORVANE_HTTPS_PROP_PARSED_HEADER_FIELD, http::parsedHeaderField},
        {CORVANE_HTTPS_PROP_PARSED_HEADER_VALUE, http::parsedHeaderValue},
        {CORVANE_HTTPS_PROP_PASSWORD, http::password},
        {CORVANE_HTTPS_PROP_POST_DATA, http::postData},
        {CORVANE_HTTPS_PROP_PRAGMA, http::pragma},
        {CORVANE_HTTPS_PROP_PROXY_AUTH_SCHEME, http::proxyAuthScheme},
        {CORVANE_HTTPS_PROP_PROXY_AUTO_DETECT, http::proxyAutoDetect},
        {CORVANE_HTTPS_PROP_PROXY_PASSWORD, http::proxyPassword},
        {CORVANE_HTTPS_PROP_PROXY_PORT, http::proxyPort},
        {CORVANE_HTTPS_PROP_PROXY_SERVER, http::proxyServer},
        {CORVANE_HTTPS_PROP_PROXY_SSL, http::proxySsl},
        {CORVANE_HTTPS_PROP_PROXY_USER, http::proxyUser},
        {CORVANE_HTTPS_PROP_RANGE, http::range},
        {CORVANE_HTTPS_PROP_REFERER, http::referer},
        {CORVANE_HTTPS_PROP_SSL_ACCEPT_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_HTTPS_PROP_SSL_CERT_ENCODED, certificate::encoded},
        {CORVANE_HTTPS_PROP_SSL_CERT_STORE, certificate::store},
        {CORVANE_HTTPS_PROP_SSL_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_HTTPS_PROP_SSL_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_HTTPS_PROP_SSL_CERT_SUBJECT, certificate::subject},
        {CORVANE_HTTPS_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_HTTPS_PROP_STATUS_LINE, http::statusLine},
        {CORVANE_HTTPS_PROP_TIMEOUT, connection::timeout},
        {CORVANE_HTTPS_PROP_TRANSFERRED_DATA, http::transferredData},
        {CORVANE_HTTPS_PROP_TRANSFERRED_DATA_LIMIT, http::transferredDataLimit},
        {CORVANE_HTTPS_PROP_TRANSFERRED_HEADERS, http::transferredHeaders},
        {CORVANE_HTTPS_PROP_URL, http::url},
        {CORVANE_HTTPS_PROP_URL_PATH, http::urlPath},
        {CORVANE_HTTPS_PROP_URL_PORT, http::urlPort},
        {CORVANE_HTTPS_PROP_URL_SCHEME, http::urlScheme},
        {CORVANE_HTTPS_PROP_URL_SERVER, http::urlServer},
        {CORVANE_HTTPS_PROP_USER, http::user},
    };
    // Methods come from three places: the HTTP group, the connection group, and configMethod,
    // which belongs to neither. The get, head, post, put and remove entries are instances of one
    // template, HttpEngine::request, and differ only in their HttpAction, so a change to that
    // template reaches all five.
    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_HTTPS_METHOD_ADD_COOKIE, http::addCookie},
        {CORVANE_HTTPS_METHOD_CONFIG, configMethod},
        {CORVANE_HTTPS_METHOD_DELETE, http::remove},
        {CORVANE_HTTPS_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_HTTPS_METHOD_GET, http::get},
        {CORVANE_HTTPS_METHOD_HEAD, http::head},
        {CORVANE_HTTPS_METHOD_INTERRUPT, connection::interrupt},
        {CORVANE_HTTPS_METHOD_POST, http::post},
        {CORVANE_HTTPS_METHOD_PUT, http::put},
        {CORVANE_HTTPS_METHOD_RESET, http::reset},
    };
    // These rows pair a number with an Event value and need no engine type, as no accessor is
    // bound. The Event values are shared between components while the numbers are this component's
    // own; Event::ProtocolTrace, which the IMAP client fires, has no row here.
    static constexpr EventRow events[] = {
        {CORVANE_HTTPS_EVENT_CONNECTED, Event::Connected},
        {CORVANE_HTTPS_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_HTTPS_EVENT_DISCONNECTED, Event::Disconnected},
        {CORVANE_HTTPS_EVENT_END_TRANSFER, Event::EndTransfer},
        {CORVANE_HTTPS_EVENT_ERROR, Event::Error},
        {CORVANE_HTTPS_EVENT_HEADER, Event::Header},
        {CORVANE_HTTPS_EVENT_REDIRECT, Event::Redirect},
        {CORVANE_HTTPS_EVENT_SET_COOKIE, Event::SetCookie},
        {CORVANE_HTTPS_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_HTTPS_EVENT_SSL_STATUS, Event::SslStatus},
        {CORVANE_HTTPS_EVENT_START_TRANSFER, Event::StartTransfer},
        {CORVANE_HTTPS_EVENT_STATUS, Event::Status},
        {CORVANE_HTTPS_EVENT_TRANSFER, Event::Transfer},
    };
};

} // namespace

// Has to stay in this file and after the struct: HttpsComponent sits in an unnamed namespace, so
// no other source file can name it, and without this line nothing would use the tables.
CORVANE_EXPORT_COMPONENT(HTTPS, HttpsComponent)

} // namespace corvane
