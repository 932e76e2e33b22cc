// The engine of the TCP server: it listens, admits clients, and finds their connections by id.
#pragma once

#include "components/tcp/tcp_server/server_connection.h"
#include "transport/connection/socket_base.h"
#include "transport/sockets/socket_options.h"
#include "transport/tls/server_tls.h"
#include "transport/wait/listening_socket.h"

namespace corvane {

inline constexpr std::string_view invalidConnectionId = "Invalid ConnectionId";

class TcpServer final : public SocketBase {
public:
    TcpServer();
    ~TcpServer() override;

    int backlog = 128;
    SslStartMode startMode = SslStartMode::Automatic;
    ConnectionDefaults defaults;
    SocketOptions socketOptions;
    ServerTls tls;

    bool isListening() const { return listener_->isWatched(); }
    Status setListening(bool on);
    /// Stops listening and closes every connection.
    void shutdown();

    Status setListenHost(std::string_view host);
    int localPort() const { return localPort_ == 0 ? listener_->port() : localPort_; }
    Status setLocalPort(int port);

    int connectedCount() const { return connections_.connectedCount; }
    bool hasConnection(int id) const { return connections_.contains(id); }
    /// The id must be in use.
    const ServerConnection& connection(int id) const { return *connections_.find(id); }

    /// Calls a function of a connection, which keeps its id and stays alive whatever the host does meanwhile.
    template <auto function, typename... Arguments>
    Status withConnection(int id, Arguments... arguments) {
        const std::shared_ptr<ServerConnection> found = connections_.find(id);
        if (!found)
            return fail(CORVANE_ERR_CONNECTION_ID, invalidConnectionId);
        clearError();
        const WaitLoop::Action action = found->enter();
        return perform<function>(*found, std::move(arguments)...);
    }
    Status disconnect(int id);
    Status startSsl(int id);

    void setExternalEvents(bool on) override;
    /// Serves the listener or the connection that has this descriptor.
    void pumpSocket(int descriptor);

private:
    ConfigReply handleConfig(const ConfigRequest& request) override;
    int maxConnections() const { return connections_.capacity(); }
    Status setMaxConnections(int count);
    std::string connectionList() const;

    bool startsWithTls() const { return startMode != SslStartMode::Explicit && startMode != SslStartMode::None; }
    Result<TlsSession> makeSession() const { return tls.makeSession(tlsSettings().enableRenegotiation); }
    Status listen();
    void admit(Result<Socket> socket);
    void take(ServerConnection& connection);
    void applySocketOptions(const ServerConnection& connection) const;
    std::uint32_t nextUid();
    void fireServerError(int code, std::string_view text) const;

    LoopGroup group_{events()};
    const std::shared_ptr<MemberLoop> listenerLoop_;
    const std::shared_ptr<ListeningSocket> listener_;
    ConnectionTable connections_;
    int localPort_ = 0;
    bool bindExclusively_ = false;
    bool listeningRequested_ = false;
    /// Starts above every connection id, so that neither can pass for the other.
    std::uint32_t lastUid_ = 0xFFFFFF;
};

inline ConnectionDefaults& reach(TcpServer& engine, Collaborator<ConnectionDefaults>) {
    return engine.defaults;
}

inline SocketOptions& reach(TcpServer& engine, Collaborator<SocketOptions>) {
    return engine.socketOptions;
}

inline ServerTls& reach(TcpServer& engine, Collaborator<ServerTls>) {
    return engine.tls;
}

} // namespace corvane
