#include "components/common/certificate_properties.h"
#include "components/common/connection_properties.h"
#include "components/common/firewall_properties.h"
#include "components/common/tls_properties.h"
#include "components/frame/export.h"
#include "components/messaging/xmpp/xmpp_engine.h"

#include <corvane/xmpp.h>

namespace corvane {
namespace {

struct XmppComponent {
    using Engine = XmppEngine;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_XMPP_PROP_AUTH_DOMAIN, text<&XmppEngine::authDomain, &XmppEngine::setAuthDomain>()},
        {CORVANE_XMPP_PROP_AUTH_METHODS, text<&XmppEngine::authMethodsText, &XmppEngine::setAuthMethods>()},
        {CORVANE_XMPP_PROP_CONNECTED, integer<&TcpConnection::isConnected, &XmppEngine::setConnected>()},
        {CORVANE_XMPP_PROP_FIREWALL_AUTO_DETECT, firewall::autoDetect},
        {CORVANE_XMPP_PROP_FIREWALL_TYPE, firewall::type},
        {CORVANE_XMPP_PROP_FIREWALL_HOST, firewall::host},
        {CORVANE_XMPP_PROP_FIREWALL_PASSWORD, firewall::password},
        {CORVANE_XMPP_PROP_FIREWALL_PORT, firewall::port},
        {CORVANE_XMPP_PROP_FIREWALL_USER, firewall::user},
        {CORVANE_XMPP_PROP_REMOTE_PORT, integer<&TcpConnection::remotePort, &XmppEngine::changeRemotePort>()},
        {CORVANE_XMPP_PROP_IM_SERVER, text<&XmppEngine::imServer, &XmppEngine::setImServer>()},
        {CORVANE_XMPP_PROP_LOCAL_HOST, connection::localHost},
        {CORVANE_XMPP_PROP_MESSAGE_HTML, text<&XmppEngine::messageHtml, &XmppEngine::setMessageHtml>()},
        {CORVANE_XMPP_PROP_MESSAGE_OTHER_DATA, text<&XmppEngine::messageOtherData>()},
        {CORVANE_XMPP_PROP_MESSAGE_SUBJECT, text<&XmppEngine::messageSubject>()},
        {CORVANE_XMPP_PROP_MESSAGE_TEXT, text<&XmppEngine::messageText>()},
        {CORVANE_XMPP_PROP_MESSAGE_THREAD, text<&XmppEngine::messageThread>()},
        {CORVANE_XMPP_PROP_MESSAGE_TYPE, integer<&XmppEngine::messageType>()},
        {CORVANE_XMPP_PROP_PASSWORD, text<&XmppEngine::password>()},
        {CORVANE_XMPP_PROP_RESOURCE, text<&XmppEngine::resource, &XmppSession::setResource>()},
        {CORVANE_XMPP_PROP_SERVER_DOMAIN, text<&XmppEngine::serverDomain, &XmppEngine::setServerDomain>()},
        {CORVANE_XMPP_PROP_SSL_ACCEPT_SERVER_CERT, tls::acceptedServerCert},
        {CORVANE_XMPP_PROP_SSL_CERT_ENCODED, certificate::encoded},
        {CORVANE_XMPP_PROP_SSL_CERT_STORE, certificate::store},
        {CORVANE_XMPP_PROP_SSL_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_XMPP_PROP_SSL_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_XMPP_PROP_SSL_CERT_SUBJECT, certificate::subject},
        {CORVANE_XMPP_PROP_SSL_SERVER_CERT, tls::serverCert},
        {CORVANE_XMPP_PROP_SSL_START_MODE, integer<&SslConnection::startMode, &XmppEngine::setSslStartMode>()},
        {CORVANE_XMPP_PROP_TIMEOUT, connection::timeout},
        {CORVANE_XMPP_PROP_USER, text<&XmppEngine::user, &XmppSession::setUser>()},
        {CORVANE_XMPP_PROP_USER_DOMAIN, text<&XmppEngine::userDomain, &XmppEngine::setUserDomain>()},
    };

    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_XMPP_METHOD_CONFIG, configMethod},
        {CORVANE_XMPP_METHOD_CONNECT, method<&XmppEngine::connect>()},
        {CORVANE_XMPP_METHOD_DISCONNECT, method<&XmppEngine::disconnect>()},
        {CORVANE_XMPP_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_XMPP_METHOD_INTERRUPT, connection::interrupt},
        {CORVANE_XMPP_METHOD_SEND_COMMAND, method<&XmppEngine::sendCommand>()},
        {CORVANE_XMPP_METHOD_SEND_MESSAGE, method<&XmppEngine::sendMessage>()},
    };

    static constexpr EventRow events[] = {
        {CORVANE_XMPP_EVENT_CONNECTED, Event::Connected},
        {CORVANE_XMPP_EVENT_CONNECTION_STATUS, Event::ConnectionStatus},
        {CORVANE_XMPP_EVENT_DISCONNECTED, Event::Disconnected},
        {CORVANE_XMPP_EVENT_ERROR, Event::Error},
        {CORVANE_XMPP_EVENT_IQ, Event::Iq},
        {CORVANE_XMPP_EVENT_MESSAGE_IN, Event::MessageIn},
        {CORVANE_XMPP_EVENT_PACKET_TRACE, Event::PacketTrace},
        {CORVANE_XMPP_EVENT_READY_TO_SEND, Event::ReadyToSend},
        {CORVANE_XMPP_EVENT_SSL_SERVER_AUTHENTICATION, Event::SslServerAuthentication},
        {CORVANE_XMPP_EVENT_SSL_STATUS, Event::SslStatus},
    };

    static void setDefaults(Engine& engine) { engine.setTimeout(60); }

    static constexpr bool recordsBadIndexOnSet = true;
};

} // namespace

CORVANE_EXPORT_COMPONENT(XMPPS, XmppComponent)

} // namespace corvane
