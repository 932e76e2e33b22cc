#include "components/common/certificate_properties.h"
#include "components/common/connection_properties.h"
#include "components/common/firewall_properties.h"
#include "components/common/tls_properties.h"
#include "components/frame/export.h"
#include "components/terminal/telnet/telnet_engine.h"

#include <corvane/telnet.h>

namespace corvane {
namespace {

struct TelnetComponent {
    using Engine = TelnetEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_TELNET_PROP_ACCEPT_DATA, connection::acceptData},
        {CORVANE_TELNET_PROP_BYTES_SENT, integer<&TcpClientEngine::bytesSent>()},
        {CORVANE_TELNET_PROP_COMMAND, integer<writeOnly, &Engine::sendTelnetCommand>()},
        {CORVANE_TELNET_PROP_CONNECTED, integer<&Engine::isConnected, &Engine::setConnected>()},
        {CORVANE_TELNET_PROP_DATA_TO_SEND, bytes<writeOnly, &Engine::send>()},
        {CORVANE_TELNET_PROP_DONT_OPTION, integer<writeOnly, &Engine::sendDont>()},
        {CORVANE_TELNET_PROP_DO_OPTION, integer<writeOnly, &Engine::sendDo>()},
        {CORVANE_TELNET_PROP_DO_SUB_OPTION, bytes<writeOnly, &Engine::sendSubnegotiation>()},
        {CORVANE_TELNET_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_TELNET_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_TELNET_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_TELNET_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_TELNET_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_TELNET_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_TELNET_PROP_KEEP_ALIVE, connection::keepAlive},
        {CORVANE_TELNET_PROP_LINGER, connection::linger},
        {CORVANE_TELNET_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_TELNET_PROP_LOCAL_PORT, connection::localPort},
        {CORVANE_TELNET_PROP_REMOTE_HOST, connection::remoteHost},
        {CORVANE_TELNET_PROP_REMOTE_PORT, connection::remotePort},
        {CORVANE_TELNET_PROP_SSL_ACCEPT_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_TELNET_PROP_SSL_CERT_ENCODED, certificate::encoded},
        {CORVANE_TELNET_PROP_SSL_CERT_STORE, certificate::store},
        {CORVANE_TELNET_PROP_SSL_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_TELNET_PROP_SSL_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_TELNET_PROP_SSL_CERT_SUBJECT, certificate::subject},
        {CORVANE_TELNET_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_TELNET_PROP_SSL_START_MODE, tls::startMode},
        {CORVANE_TELNET_PROP_TIMEOUT, connection::timeout},
        {CORVANE_TELNET_PROP_TRANSPARENT, integer<&Engine::transparent>()},
        {CORVANE_TELNET_PROP_URGENT_DATA, bytes<writeOnly, &Engine::sendUrgent>()},
        {CORVANE_TELNET_PROP_WILL_OPTION, integer<writeOnly, &Engine::sendWill>()},
        {CORVANE_TELNET_PROP_WONT_OPTION, integer<writeOnly, &Engine::sendWont>()},
    };

    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_TELNET_METHOD_CONFIG, configMethod},
        {CORVANE_TELNET_METHOD_CONNECT, method<&Engine::connectTo>()},
        {CORVANE_TELNET_METHOD_DISCONNECT, method<&TcpClientEngine::disconnect>()},
        {CORVANE_TELNET_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_TELNET_METHOD_SEND, method<&Engine::send>()},
    };

    static constexpr EventRow events[] = {
        {CORVANE_TELNET_EVENT_COMMAND, Event::Command},
        {CORVANE_TELNET_EVENT_CONNECTED, Event::Connected},
        {CORVANE_TELNET_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_TELNET_EVENT_DATA_IN, Event::DataIn},
        {CORVANE_TELNET_EVENT_DISCONNECTED, Event::Disconnected},
        {CORVANE_TELNET_EVENT_DO, Event::DoOption},
        {CORVANE_TELNET_EVENT_DONT, Event::DontOption},
        {CORVANE_TELNET_EVENT_ERROR, Event::Error},
        {CORVANE_TELNET_EVENT_READY_TO_SEND, Event::ReadyToSend},
        {CORVANE_TELNET_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_TELNET_EVENT_SSL_STATUS, Event::SslStatus},
        {CORVANE_TELNET_EVENT_SUB_OPTION, Event::SubOption},
        {CORVANE_TELNET_EVENT_WILL, Event::WillOption},
        {CORVANE_TELNET_EVENT_WONT, Event::WontOption},
    };
};

} // namespace

CORVANE_EXPORT_COMPONENT(TelnetS, TelnetComponent)

} // namespace corvane
