#include "components/common/document_properties.h"
#include "components/frame/export.h"
#include "components/https/http_properties.h"
#include "components/services/soap/soap_engine.h"

#include <corvane/soap.h>

namespace corvane {
namespace {

template <std::string SoapParam::*part>
const std::string& paramPart(SoapEngine& engine, int index) {
    return engine.param(index).*part;
}

template <std::string SoapParam::*part>
void setParamPart(SoapEngine& engine, int index, std::string value) {
    engine.param(index).*part = std::move(value);
}

constexpr IndexRule namespaceIndex{.text = "Invalid namespace index (out of range).", .clearsCode = true};
constexpr IndexRule paramIndex{.text = "Invalid param index (out of range).", .clearsCode = true};
constexpr IndexRule attributeIndex{.text = "Invalid attribute index.", .textWhenEmpty = "No attributes available."};

template <std::string SoapParam::*part>
inline constexpr auto
    paramArray = text<&paramPart<part>, &setParamPart<part>>().template indexed<&SoapEngine::paramCount>(paramIndex);

template <std::string_view XmlAttribute::*part>
inline constexpr auto
    attributeRow = text<&document::ofAttribute<part>>().template indexed<&XmlParser::attributeCount>(attributeIndex);

struct SoapComponent {
    using Engine = SoapEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_SOAP_PROP_ACCEPT, http::accept},
        {CORVANE_SOAP_PROP_ACTION_URI, text<&SoapEngine::soapAction>()},
        {CORVANE_SOAP_PROP_AUTHORIZATION, http::authorization},
        {CORVANE_SOAP_PROP_AUTH_SCHEME, http::authScheme},
        {CORVANE_SOAP_PROP_CONNECTED, http::connected},
        {CORVANE_SOAP_PROP_CONTENT_TYPE, http::contentType},
        {CORVANE_SOAP_PROP_COOKIE_COUNT, http::cookieCount},
        {CORVANE_SOAP_PROP_COOKIE_DOMAIN, http::cookieDomain},
        {CORVANE_SOAP_PROP_COOKIE_EXPIRATION, http::cookieExpiration},
        {CORVANE_SOAP_PROP_COOKIE_NAME, http::cookieName},
        {CORVANE_SOAP_PROP_COOKIE_PATH, http::cookiePath},
        {CORVANE_SOAP_PROP_COOKIE_SECURE, http::cookieSecure},
        {CORVANE_SOAP_PROP_COOKIE_VALUE, http::cookieValue},
        {CORVANE_SOAP_PROP_FAULT_ACTOR, text<&SoapEngine::faultActor>()},
        {CORVANE_SOAP_PROP_FAULT_CODE, text<&SoapEngine::faultCode>()},
        {CORVANE_SOAP_PROP_FAULT_STRING, text<&SoapEngine::faultString>()},
        {CORVANE_SOAP_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_SOAP_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_SOAP_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_SOAP_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_SOAP_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_SOAP_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_SOAP_PROP_FOLLOW_REDIRECTS, http::followRedirects},
        {CORVANE_SOAP_PROP_IDLE, http::idle},
        {CORVANE_SOAP_PROP_IF_MODIFIED_SINCE, http::ifModifiedSince},
        {CORVANE_SOAP_PROP_LOCAL_FILE, http::localFile.unfoldedOnly()},
        {CORVANE_SOAP_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_SOAP_PROP_METHOD, text<&SoapEngine::method, &SoapEngine::setMethod>()},
        {CORVANE_SOAP_PROP_METHOD_URI, text<&SoapEngine::methodUri, &SoapEngine::setMethodUri>()},
        {CORVANE_SOAP_PROP_NAMESPACE_COUNT, integer<&SoapEngine::namespaceCount, &SoapEngine::setNamespaceCount>()},
        {CORVANE_SOAP_PROP_NAMESPACE_PREFIX,
         text<&SoapEngine::namespacePrefix, &SoapEngine::setNamespacePrefix>().indexed<&SoapEngine::namespaceCount>(
             namespaceIndex)},
        {CORVANE_SOAP_PROP_NAMESPACE_URI,
         text<&SoapEngine::namespaceUri, &SoapEngine::setNamespaceUri>().indexed<&SoapEngine::namespaceCount>(
             namespaceIndex)},
        {CORVANE_SOAP_PROP_OTHER_HEADERS, http::otherHeaders},
        {CORVANE_SOAP_PROP_PARAM_COUNT, integer<&SoapEngine::paramCount, &SoapEngine::setParamCount>()},
        {CORVANE_SOAP_PROP_PARAM_ATTRIBUTES, paramArray<&SoapParam::attributes>},
        {CORVANE_SOAP_PROP_PARAM_NAME, paramArray<&SoapParam::name>},
        {CORVANE_SOAP_PROP_PARAM_VALUE, paramArray<&SoapParam::value>},
        {CORVANE_SOAP_PROP_RESPONSE_HEADER_COUNT, http::parsedHeaderCount},
        {CORVANE_SOAP_PROP_RESPONSE_HEADER_NAME, http::parsedHeaderField},
        {CORVANE_SOAP_PROP_RESPONSE_HEADER_VALUE, http::parsedHeaderValue},
        {CORVANE_SOAP_PROP_PASSWORD, http::password},
        {CORVANE_SOAP_PROP_PRAGMA, http::pragma},
        {CORVANE_SOAP_PROP_PROXY_AUTH_SCHEME, http::proxyAuthScheme},
        {CORVANE_SOAP_PROP_PROXY_AUTO_DETECT, http::proxyAutoDetect},
        {CORVANE_SOAP_PROP_PROXY_PASSWORD, http::proxyPassword},
        {CORVANE_SOAP_PROP_PROXY_PORT, http::proxyPort},
        {CORVANE_SOAP_PROP_PROXY_SERVER, http::proxyServer},
        {CORVANE_SOAP_PROP_PROXY_SSL_MODE, http::proxySsl},
        {CORVANE_SOAP_PROP_PROXY_USER, http::proxyUser},
        {CORVANE_SOAP_PROP_REFERER, http::referer},
        {CORVANE_SOAP_PROP_RETURN_VALUE, text<&SoapEngine::returnValue>()},
        {CORVANE_SOAP_PROP_ENCODING_STYLE, text<&SoapCall::encodingStyle>()},
        {CORVANE_SOAP_PROP_SOAP_HEADER, text<&SoapCall::header>()},
        {CORVANE_SOAP_PROP_POST_DATA, text<&SoapEngine::postData, &SoapEngine::setPostData>()},
        {CORVANE_SOAP_PROP_SSL_ACCEPTED_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_SOAP_PROP_SSL_CLIENT_CERT, certificate::encoded},
        {CORVANE_SOAP_PROP_SSL_CLIENT_CERT_STORE, certificate::store},
        {CORVANE_SOAP_PROP_SSL_CLIENT_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_SOAP_PROP_SSL_CLIENT_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_SOAP_PROP_SSL_CLIENT_CERT_SUBJECT, certificate::subject},
        {CORVANE_SOAP_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_SOAP_PROP_STATUS_LINE, http::statusLine},
        {CORVANE_SOAP_PROP_TIMEOUT, connection::timeout},
        {CORVANE_SOAP_PROP_TRANSFERRED_DATA, http::transferredData},
        {CORVANE_SOAP_PROP_TRANSFERRED_DATA_LIMIT, http::transferredDataLimit},
        {CORVANE_SOAP_PROP_TRANSFERRED_HEADERS, http::transferredHeaders},
        {CORVANE_SOAP_PROP_URL, http::url},
        {CORVANE_SOAP_PROP_USER, http::user},
        {CORVANE_SOAP_PROP_PARAM_VALUE_FORMAT, integer<&SoapCall::valueFormat>()},
        {CORVANE_SOAP_PROP_XATTR_COUNT, document::attributeCount},
        {CORVANE_SOAP_PROP_XATTR_NAME, attributeRow<&XmlAttribute::localName>},
        {CORVANE_SOAP_PROP_XATTR_NAMESPACE, attributeRow<&XmlAttribute::namespaceUri>},
        {CORVANE_SOAP_PROP_XATTR_PREFIX, attributeRow<&XmlAttribute::prefix>},
        {CORVANE_SOAP_PROP_XATTR_VALUE, attributeRow<&XmlAttribute::value>},
        {CORVANE_SOAP_PROP_XCHILD_COUNT, document::childCount},
        {CORVANE_SOAP_PROP_XELEMENT, document::element},
        {CORVANE_SOAP_PROP_XNAMESPACE, document::elementNamespace},
        {CORVANE_SOAP_PROP_XPARENT, document::parent},
        {CORVANE_SOAP_PROP_XPATH, text<&SoapEngine::xPath, &SoapEngine::setXPath>()},
        {CORVANE_SOAP_PROP_XPREFIX, document::elementPrefix},
        {CORVANE_SOAP_PROP_XTEXT, document::elementText},
    };
    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_SOAP_METHOD_ADD_COOKIE, http::addCookie},
        {CORVANE_SOAP_METHOD_ADD_NAMESPACE, method<&SoapEngine::addNamespace>()},
        {CORVANE_SOAP_METHOD_ADD_PARAM, method<&SoapEngine::addParam>()},
        {CORVANE_SOAP_METHOD_ATTRIBUTE_VALUE, method<&SoapEngine::attributeValue>()},
        {CORVANE_SOAP_METHOD_BUILD_PACKET, method<&SoapEngine::buildPacket>()},
        {CORVANE_SOAP_METHOD_CONFIG, configMethod},
        {CORVANE_SOAP_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_SOAP_METHOD_EVALUATE_PACKET, method<&SoapEngine::evaluatePacket>()},
        {CORVANE_SOAP_METHOD_HAS_XPATH, method<&SoapEngine::hasXPath>()},
        {CORVANE_SOAP_METHOD_INTERRUPT, connection::interrupt},
        {CORVANE_SOAP_METHOD_RESET, method<&SoapEngine::reset>()},
        {CORVANE_SOAP_METHOD_SEND_PACKET, method<&SoapEngine::sendPacket>()},
        {CORVANE_SOAP_METHOD_SEND_REQUEST, method<&SoapEngine::sendRequest>()},
        {CORVANE_SOAP_METHOD_VALUE, method<&SoapEngine::paramValue>()},
    };
    static constexpr EventRow events[] = {
        {CORVANE_SOAP_EVENT_CONNECTED, Event::Connected},
        {CORVANE_SOAP_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_SOAP_EVENT_DISCONNECTED, Event::Disconnected},
        {CORVANE_SOAP_EVENT_END_TRANSFER, Event::EndTransfer},
        {CORVANE_SOAP_EVENT_ERROR, Event::Error},
        {CORVANE_SOAP_EVENT_HEADER, Event::Header},
        {CORVANE_SOAP_EVENT_REDIRECT, Event::Redirect},
        {CORVANE_SOAP_EVENT_SET_COOKIE, Event::SetCookie},
        {CORVANE_SOAP_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_SOAP_EVENT_SSL_STATUS, Event::SslStatus},
        {CORVANE_SOAP_EVENT_START_TRANSFER, Event::StartTransfer},
        {CORVANE_SOAP_EVENT_STATUS, Event::Status},
        {CORVANE_SOAP_EVENT_TRANSFER, Event::Transfer},
    };
    /// A bad index of an array is left as the last error, beside being returned.
    static constexpr bool recordsBadIndexOnSet = true;
};

} // namespace

CORVANE_EXPORT_COMPONENT(DEZAV, SoapComponent)

} // namespace corvane
