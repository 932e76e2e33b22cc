#include "components/common/certificate_properties.h"
#include "components/common/connection_properties.h"
#include "components/common/firewall_properties.h"
#include "components/common/tls_properties.h"
#include "components/frame/export.h"
#include "components/paging/snpp/snpp_engine.h"

#include <corvane/snpp.h>

namespace corvane {
namespace {

struct SnppComponent {
    using Engine = SnppEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_SNPP_PROP_CALLER_ID, text<&SnppEngine::callerId>()},
        {CORVANE_SNPP_PROP_COMMAND, text<writeOnly, &SnppEngine::runCommand>()},
        {CORVANE_SNPP_PROP_CONNECTED, integer<&TcpConnection::isConnected, &SnppEngine::setConnected>()},
        {CORVANE_SNPP_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_SNPP_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_SNPP_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_SNPP_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_SNPP_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_SNPP_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_SNPP_PROP_IDLE, integer<&LineClient::isIdle>()},
        {CORVANE_SNPP_PROP_LAST_REPLY, text<&SnppEngine::replyLine>()},
        {CORVANE_SNPP_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_SNPP_PROP_MESSAGE, text<&SnppEngine::message>()},
        {CORVANE_SNPP_PROP_PAGER_ID, text<&SnppEngine::pagerId>()},
        {CORVANE_SNPP_PROP_REMOTE_HOST, connection::remoteHost},
        {CORVANE_SNPP_PROP_REMOTE_PORT, connection::remotePort},
        {CORVANE_SNPP_PROP_SSL_ACCEPT_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_SNPP_PROP_SSL_CERT_ENCODED, certificate::encoded},
        {CORVANE_SNPP_PROP_SSL_CERT_STORE, certificate::store},
        {CORVANE_SNPP_PROP_SSL_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_SNPP_PROP_SSL_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_SNPP_PROP_SSL_CERT_SUBJECT, certificate::subject},
        {CORVANE_SNPP_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_SNPP_PROP_SSL_START_MODE, tls::startMode},
        {CORVANE_SNPP_PROP_TIMEOUT, connection::timeout},
    };

    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_SNPP_METHOD_CONFIG, configMethod},
        {CORVANE_SNPP_METHOD_CONNECT, method<&SnppEngine::connect>()},
        {CORVANE_SNPP_METHOD_DISCONNECT, method<&SnppEngine::quit>()},
        {CORVANE_SNPP_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_SNPP_METHOD_INTERRUPT, connection::interrupt},
        {CORVANE_SNPP_METHOD_RESET, method<&SnppEngine::resetTexts>()},
        {CORVANE_SNPP_METHOD_SEND_PAGE, method<&SnppEngine::sendPage>()},
    };

    static constexpr EventRow events[] = {
        {CORVANE_SNPP_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_SNPP_EVENT_ERROR, Event::Error},
        {CORVANE_SNPP_EVENT_PROTOCOL_TRACE, Event::ProtocolTrace},
        {CORVANE_SNPP_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_SNPP_EVENT_SSL_STATUS, Event::SslStatus},
    };
};

} // namespace

CORVANE_EXPORT_COMPONENT(SNPPS, SnppComponent)

} // namespace corvane
