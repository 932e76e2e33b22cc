#include "components/common/certificate_properties.h"
#include "components/common/connection_properties.h"
#include "components/frame/export.h"
#include "components/tcp/tcp_server/tcp_server.h"

#include <corvane/tcp_server.h>

namespace corvane {
namespace {

using Connection = ServerConnection;

template <auto getter>
decltype(auto) getOn(const TcpServer& server, int id) {
    return std::invoke(getter, server.connection(id));
}

template <auto function>
Status runOn(TcpServer& server, int id) {
    return server.withConnection<function>(id);
}

template <auto function>
Status passTo(TcpServer& server, int id, ValueOf<function> value) {
    return server.withConnection<function>(id, std::move(value));
}

/// Makes a property's index a connection id.
template <PropertyKind kind, auto getter, auto setter>
constexpr auto byId(TypedProperty<kind, getter, setter> property) {
    return property.template indexed<&TcpServer::hasConnection>({.text = "Invalid ConnectionId.",
                                                                 .quietGet = kind == PropertyKind::Integer,
                                                                 .quietText = invalidConnectionId,
                                                                 .clearsCode = true});
}

struct TcpServerComponent {
    using Engine = TcpServer;
    static constexpr bool recordsBadIndexOnSet = true;

    static constexpr PropertyRow<Engine> properties[] = {
        {CORVANE_TCP_SERVER_PROP_LISTEN_BACKLOG, integer<&TcpServer::backlog>()},
        {CORVANE_TCP_SERVER_PROP_CONNECTED_COUNT, integer<&TcpServer::connectedCount>()},
        {CORVANE_TCP_SERVER_PROP_ACCEPT_DATA,
         byId(integer<&getOn<&Connection::acceptData>, &passTo<&Connection::setAcceptData>>())},
        {CORVANE_TCP_SERVER_PROP_LAST_SEND_COUNT, byId(integer<&getOn<&Connection::lastSendCount>>())},
        {CORVANE_TCP_SERVER_PROP_IS_CONNECTED,
         byId(integer<&getOn<&Connection::isConnected>, &passTo<&Connection::setConnected>>())},
        {CORVANE_TCP_SERVER_PROP_CONNECTION_ID, byId(text<&getOn<&Connection::idText>>())},
        {CORVANE_TCP_SERVER_PROP_OUTGOING_DATA, byId(bytes<writeOnly, &passTo<&Connection::send>>())},
        {CORVANE_TCP_SERVER_PROP_EOL, byId(bytes<&getOn<&Connection::eol>, &passTo<&Connection::setEol>>())},
        {CORVANE_TCP_SERVER_PROP_LOCAL_ADDRESS, byId(text<&getOn<&Connection::localHost>>())},
        {CORVANE_TCP_SERVER_PROP_REMOTE_HOST, byId(text<&getOn<&Connection::remoteHost>>())},
        {CORVANE_TCP_SERVER_PROP_REMOTE_PORT, byId(integer<&getOn<&Connection::remotePort>>())},
        {CORVANE_TCP_SERVER_PROP_SPLIT_CRLF,
         byId(integer<&getOn<&Connection::splitsAnyLineEnding>, &passTo<&Connection::splitAnyLineEnding>>())},
        {CORVANE_TCP_SERVER_PROP_CONNECTION_TIMEOUT,
         byId(integer<&getOn<&Connection::timeoutSeconds>, &passTo<&Connection::setTimeoutSeconds>>())},
        {CORVANE_TCP_SERVER_PROP_DEFAULT_EOL, bytes<&ConnectionDefaults::eol>()},
        {CORVANE_TCP_SERVER_PROP_DEFAULT_MAX_LINE_LENGTH, integer<&ConnectionDefaults::maxLineLength>()},
        {CORVANE_TCP_SERVER_PROP_DEFAULT_SPLIT_CRLF, integer<&ConnectionDefaults::splitCrlf>()},
        {CORVANE_TCP_SERVER_PROP_DEFAULT_TIMEOUT, integer<&ConnectionDefaults::timeoutSeconds>()},
        {CORVANE_TCP_SERVER_PROP_KEEP_ALIVE, integer<&SocketOptions::keepAlive>()},
        {CORVANE_TCP_SERVER_PROP_LINGER, integer<&SocketOptions::linger>()},
        {CORVANE_TCP_SERVER_PROP_LISTENING, integer<&TcpServer::isListening, &TcpServer::setListening>()},
        {CORVANE_TCP_SERVER_PROP_LOCAL_HOST, text<&SocketBase::localHost, &TcpServer::setListenHost>()},
        {CORVANE_TCP_SERVER_PROP_LOCAL_PORT, integer<&TcpServer::localPort, &TcpServer::setLocalPort>()},
        {CORVANE_TCP_SERVER_PROP_REQUIRE_CLIENT_CERTIFICATE, integer<&ServerTls::requiresClientCertificate>()},
        {CORVANE_TCP_SERVER_PROP_CERT_ENCODED, certificate::encoded},
        {CORVANE_TCP_SERVER_PROP_CERT_STORE, certificate::store},
        {CORVANE_TCP_SERVER_PROP_CERT_STORE_PASSWORD, certificate::storePassword},
        {CORVANE_TCP_SERVER_PROP_CERT_STORE_TYPE, certificate::storeType},
        {CORVANE_TCP_SERVER_PROP_CERT_SUBJECT, certificate::subjectOrNull},
        {CORVANE_TCP_SERVER_PROP_TLS_START_MODE, integer<&TcpServer::startMode>()},
    };

    static constexpr MethodRow<Engine> methods[] = {
        {CORVANE_TCP_SERVER_METHOD_CONFIG, configMethod},
        {CORVANE_TCP_SERVER_METHOD_DISCONNECT, method<&TcpServer::disconnect>()},
        {CORVANE_TCP_SERVER_METHOD_DO_EVENTS, connection::doEvents},
        {CORVANE_TCP_SERVER_METHOD_INTERRUPT, method<&runOn<&Connection::interruptSend>>()},
        {CORVANE_TCP_SERVER_METHOD_SEND, method<&passTo<&Connection::send>>()},
        {CORVANE_TCP_SERVER_METHOD_SEND_FILE, method<&passTo<&Connection::sendFile>>()},
        {CORVANE_TCP_SERVER_METHOD_SEND_LINE, method<&passTo<&Connection::sendLine>>()},
        {CORVANE_TCP_SERVER_METHOD_SHUTDOWN, method<&TcpServer::shutdown>()},
        {CORVANE_TCP_SERVER_METHOD_START_SSL, method<&TcpServer::startSsl>()},
        {CORVANE_TCP_SERVER_METHOD_SOCKET_ACTIVITY, method<&TcpServer::pumpSocket>()},
    };

    static constexpr EventRow events[] = {
        {CORVANE_TCP_SERVER_EVENT_CONNECTED, Event::Connected},
        {CORVANE_TCP_SERVER_EVENT_CONNECTION_REQUEST, Event::ConnectionRequest},
        {CORVANE_TCP_SERVER_EVENT_DATA_IN, Event::DataIn},
        {CORVANE_TCP_SERVER_EVENT_DISCONNECTED, Event::Disconnected},
        {CORVANE_TCP_SERVER_EVENT_ERROR, Event::Error},
        {CORVANE_TCP_SERVER_EVENT_READY_TO_SEND, Event::ReadyToSend},
        {CORVANE_TCP_SERVER_EVENT_SSL_CLIENT_AUTHENTICATION, Event::SslClientAuthentication},
        {CORVANE_TCP_SERVER_EVENT_SSL_STATUS, Event::SslStatus},
    };
};

} // namespace

CORVANE_EXPORT_COMPONENT(RERiveziZ, TcpServerComponent)

} // namespace corvane
