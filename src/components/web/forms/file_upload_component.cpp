#include "components/frame/export.h"
#include "components/web/forms/file_upload_engine.h"
#include "components/web/forms/form_properties.h"

#include <corvane/file_upload.h>

namespace corvane {
namespace {

constexpr IndexRule fileIndex{.text = "Invalid file index (out of range).", .clearsCode = true};

template <auto field>
constexpr auto fileText = form::fieldText<FileVariables, field>(fileIndex);
constexpr auto fileData =
    bytes<writeOnly, &FileVariables::set<&FileVariable::data>>().indexed<&FileVariables::count>(fileIndex);

struct FileUploadComponent {
    using Engine = FileUploadEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_FILE_UPLOAD_PROP_ACCEPT, http::accept},
        {CORVANE_FILE_UPLOAD_PROP_AUTHORIZATION, http::authorization},
        {CORVANE_FILE_UPLOAD_PROP_AUTH_SCHEME, http::authScheme},
        {CORVANE_FILE_UPLOAD_PROP_CONNECTED, http::connected},
        {CORVANE_FILE_UPLOAD_PROP_CONTENT_TYPE, http::contentType},
        {CORVANE_FILE_UPLOAD_PROP_COOKIE_COUNT, http::cookieCount},
        {CORVANE_FILE_UPLOAD_PROP_COOKIE_DOMAIN, http::cookieDomain},
        {CORVANE_FILE_UPLOAD_PROP_COOKIE_EXPIRATION, http::cookieExpiration},
        {CORVANE_FILE_UPLOAD_PROP_COOKIE_NAME, http::cookieName},
        {CORVANE_FILE_UPLOAD_PROP_COOKIE_PATH, http::cookiePath},
        {CORVANE_FILE_UPLOAD_PROP_COOKIE_SECURE, http::cookieSecure},
        {CORVANE_FILE_UPLOAD_PROP_COOKIE_VALUE, http::cookieValue},
        {CORVANE_FILE_UPLOAD_PROP_FILE_COUNT, integer<&FileVariables::count, &FileVariables::setCount>()},
        {CORVANE_FILE_UPLOAD_PROP_FILE_CONTENT_TYPE, fileText<&FileVariable::contentType>},
        {CORVANE_FILE_UPLOAD_PROP_FILE_NAME, fileText<&FileVariable::path>},
        {CORVANE_FILE_UPLOAD_PROP_FILE_DATA, fileData},
        {CORVANE_FILE_UPLOAD_PROP_FILE_VAR_NAME, fileText<&FileVariable::name>},
        {CORVANE_FILE_UPLOAD_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_FILE_UPLOAD_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_FILE_UPLOAD_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_FILE_UPLOAD_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_FILE_UPLOAD_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_FILE_UPLOAD_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_FILE_UPLOAD_PROP_FOLLOW_REDIRECTS, http::followRedirects},
        {CORVANE_FILE_UPLOAD_PROP_FORM_VAR_COUNT, form::varCount},
        {CORVANE_FILE_UPLOAD_PROP_FORM_VAR_NAME, form::varName},
        {CORVANE_FILE_UPLOAD_PROP_FORM_VAR_VALUE, form::varValue},
        {CORVANE_FILE_UPLOAD_PROP_FROM, http::from},
        {CORVANE_FILE_UPLOAD_PROP_IDLE, http::idle},
        {CORVANE_FILE_UPLOAD_PROP_LOCAL_FILE, http::localFile},
        {CORVANE_FILE_UPLOAD_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_FILE_UPLOAD_PROP_OTHER_HEADERS, http::otherHeaders},
        {CORVANE_FILE_UPLOAD_PROP_PARSED_HEADER_COUNT, http::parsedHeaderCount},
        {CORVANE_FILE_UPLOAD_PROP_PARSED_HEADER_FIELD, http::parsedHeaderField},
        {CORVANE_FILE_UPLOAD_PROP_PARSED_HEADER_VALUE, http::parsedHeaderValue},
        {CORVANE_FILE_UPLOAD_PROP_PASSWORD, http::password},
        {CORVANE_FILE_UPLOAD_PROP_PROXY_AUTH_SCHEME, http::proxyAuthScheme},
        {CORVANE_FILE_UPLOAD_PROP_PROXY_AUTO_DETECT, http::proxyAutoDetect},
        {CORVANE_FILE_UPLOAD_PROP_PROXY_PASSWORD, http::proxyPassword},
        {CORVANE_FILE_UPLOAD_PROP_PROXY_PORT, http::proxyPort},
        {CORVANE_FILE_UPLOAD_PROP_PROXY_SERVER, http::proxyServer},
        {CORVANE_FILE_UPLOAD_PROP_PROXY_SSL, http::proxySsl},
        {CORVANE_FILE_UPLOAD_PROP_PROXY_USER, http::proxyUser},
        {CORVANE_FILE_UPLOAD_PROP_REFERER, http::referer},
        {CORVANE_FILE_UPLOAD_PROP_SSL_ACCEPT_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_FILE_UPLOAD_PROP_SSL_CERT_ENCODED, certificate::encoded},
        {CORVANE_FILE_UPLOAD_PROP_SSL_CERT_STORE, certificate::store},
        {CORVANE_FILE_UPLOAD_PROP_SSL_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_FILE_UPLOAD_PROP_SSL_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_FILE_UPLOAD_PROP_SSL_CERT_SUBJECT, certificate::subject},
        {CORVANE_FILE_UPLOAD_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_FILE_UPLOAD_PROP_STATUS_LINE, http::statusLine},
        {CORVANE_FILE_UPLOAD_PROP_TIMEOUT, connection::timeout},
        {CORVANE_FILE_UPLOAD_PROP_TRANSFERRED_DATA, http::transferredData},
        {CORVANE_FILE_UPLOAD_PROP_TRANSFERRED_DATA_LIMIT, http::transferredDataLimit},
        {CORVANE_FILE_UPLOAD_PROP_TRANSFERRED_HEADERS, http::transferredHeaders},
        {CORVANE_FILE_UPLOAD_PROP_URL, http::url},
        {CORVANE_FILE_UPLOAD_PROP_USER, http::user},
    };
    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_FILE_UPLOAD_METHOD_ADD_COOKIE, http::addCookie},
        {CORVANE_FILE_UPLOAD_METHOD_ADD_FILE_VAR, method<&Engine::addFileVar>()},
        {CORVANE_FILE_UPLOAD_METHOD_ADD_FORM_VAR, form::addVar},
        {CORVANE_FILE_UPLOAD_METHOD_CONFIG, configMethod},
        {CORVANE_FILE_UPLOAD_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_FILE_UPLOAD_METHOD_INTERRUPT, connection::interrupt},
        {CORVANE_FILE_UPLOAD_METHOD_RESET, form::reset},
        {CORVANE_FILE_UPLOAD_METHOD_UPLOAD, form::submit},
        {CORVANE_FILE_UPLOAD_METHOD_UPLOAD_TO, form::submitTo},
    };
    static constexpr EventRow events[] = {
        {CORVANE_FILE_UPLOAD_EVENT_CONNECTED, Event::Connected},
        {CORVANE_FILE_UPLOAD_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_FILE_UPLOAD_EVENT_DISCONNECTED, Event::Disconnected},
        {CORVANE_FILE_UPLOAD_EVENT_END_TRANSFER, Event::EndTransfer},
        {CORVANE_FILE_UPLOAD_EVENT_ERROR, Event::Error},
        {CORVANE_FILE_UPLOAD_EVENT_HEADER, Event::Header},
        {CORVANE_FILE_UPLOAD_EVENT_REDIRECT, Event::Redirect},
        {CORVANE_FILE_UPLOAD_EVENT_SET_COOKIE, Event::SetCookie},
        {CORVANE_FILE_UPLOAD_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_FILE_UPLOAD_EVENT_SSL_STATUS, Event::SslStatus},
        {CORVANE_FILE_UPLOAD_EVENT_START_TRANSFER, Event::StartTransfer},
        {CORVANE_FILE_UPLOAD_EVENT_STATUS, Event::Status},
        {CORVANE_FILE_UPLOAD_EVENT_TRANSFER, Event::Transfer},
        {CORVANE_FILE_UPLOAD_EVENT_UPLOAD_PROGRESS, Event::UploadProgress},
    };
};

} // namespace

CORVANE_EXPORT_COMPONENT(VezEredovE, FileUploadComponent)

} // namespace corvane
