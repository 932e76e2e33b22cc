#include "components/common/certificate_properties.h"
#include "components/common/connection_properties.h"
#include "components/common/firewall_properties.h"
#include "components/common/tls_properties.h"
#include "components/frame/export.h"
#include "components/tcp/tcp_client/tcp_client_engine.h"

#include <corvane/tcp_client.h>

namespace corvane {
namespace {

struct TcpClientComponent {
    using Engine = TcpClientEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_TCP_CLIENT_PROP_ACCEPT_DATA, connection::acceptData},
        {CORVANE_TCP_CLIENT_PROP_LAST_SEND_COUNT, integer<&Engine::bytesSent>()},
        {CORVANE_TCP_CLIENT_PROP_CONNECTED, integer<&Engine::isConnected, &Engine::setConnected>()},
        {CORVANE_TCP_CLIENT_PROP_OUTGOING_DATA, bytes<writeOnly, &Engine::send>()},
        {CORVANE_TCP_CLIENT_PROP_EOL, bytes<&Engine::eol, &Engine::setEol>()},
        {CORVANE_TCP_CLIENT_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_TCP_CLIENT_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_TCP_CLIENT_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_TCP_CLIENT_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_TCP_CLIENT_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_TCP_CLIENT_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_TCP_CLIENT_PROP_KEEP_ALIVE, connection::keepAlive},
        {CORVANE_TCP_CLIENT_PROP_LINGER, connection::linger},
        {CORVANE_TCP_CLIENT_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_TCP_CLIENT_PROP_LOCAL_PORT, connection::localPort},
        {CORVANE_TCP_CLIENT_PROP_REMOTE_HOST, connection::remoteHost},
        {CORVANE_TCP_CLIENT_PROP_REMOTE_PORT, connection::remotePort},
        {CORVANE_TCP_CLIENT_PROP_LINE_MODE, integer<&Engine::lineMode, &Engine::setLineMode>()},
        {CORVANE_TCP_CLIENT_PROP_ACCEPTED_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_TCP_CLIENT_PROP_CERT_ENCODED, certificate::encoded},
        {CORVANE_TCP_CLIENT_PROP_CERT_STORE, certificate::store},
        {CORVANE_TCP_CLIENT_PROP_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_TCP_CLIENT_PROP_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_TCP_CLIENT_PROP_CERT_SUBJECT, certificate::subjectOrNull},
        {CORVANE_TCP_CLIENT_PROP_SERVER_CERT, tls::serverCert},
        {CORVANE_TCP_CLIENT_PROP_START_MODE, tls::startMode},
        {CORVANE_TCP_CLIENT_PROP_TIMEOUT, connection::timeout},
    };
    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_TCP_CLIENT_METHOD_CONFIG, configMethod},
        {CORVANE_TCP_CLIENT_METHOD_CONNECT, method<&Engine::connect>()},
        {CORVANE_TCP_CLIENT_METHOD_DISCONNECT, method<&Engine::disconnect>()},
        {CORVANE_TCP_CLIENT_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_TCP_CLIENT_METHOD_GET_LINE, method<&Engine::getLine>()},
        {CORVANE_TCP_CLIENT_METHOD_INTERRUPT, connection::interrupt},
        {CORVANE_TCP_CLIENT_METHOD_SEND, method<&Engine::send>()},
        {CORVANE_TCP_CLIENT_METHOD_SEND_FILE, method<&Engine::sendFile>()},
        {CORVANE_TCP_CLIENT_METHOD_SEND_LINE, method<&Engine::sendLine>()},
        {CORVANE_TCP_CLIENT_METHOD_START_SSL, method<&Engine::startSsl>()},
    };
    static constexpr EventRow events[] = {
        {CORVANE_TCP_CLIENT_EVENT_CONNECTED, Event::Connected},
        {CORVANE_TCP_CLIENT_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_TCP_CLIENT_EVENT_DATA_IN, Event::DataIn},
        {CORVANE_TCP_CLIENT_EVENT_DISCONNECTED, Event::Disconnected},
        {CORVANE_TCP_CLIENT_EVENT_ERROR, Event::Error},
        {CORVANE_TCP_CLIENT_EVENT_READY_TO_SEND, Event::ReadyToSend},
        {CORVANE_TCP_CLIENT_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_TCP_CLIENT_EVENT_SSL_STATUS, Event::SslStatus},
    };
};

} // namespace

CORVANE_EXPORT_COMPONENT(DUVariZ, TcpClientComponent)

} // namespace corvane
