#include "components/tcp/tcp_server/tcp_server.h"

#include "foundation/text/ascii.h"

namespace corvane {

TcpServer::TcpServer()
    : listenerLoop_(std::make_shared<MemberLoop>(events(), group_)),
      listener_(std::make_shared<ListeningSocket>(*listenerLoop_,
                                                  [this](Result<Socket> socket) { admit(std::move(socket)); })) {
    useWaitLoop(group_);
}

TcpServer::~TcpServer() {
    listener_->close();
    for (const auto& connection : connections_.slots())
        if (connection)
            connection->discard();
}

Status TcpServer::setListening(bool on) {
    clearError();
    if (on)
        return isListening() ? Status() : listen();
    connections_.sweep();
    listener_->close();
    return {};
}

Status TcpServer::listen() {
    if (startMode != SslStartMode::None)
        CORVANE_TRY(tls.prepare(certificateStore().selected()));
    listeningRequested_ = true;
    CORVANE_TRY(group_.open());
    listener_->exclusive = bindExclusively_;
    return listener_->open(localAddress(addressFamily()).withPort(localPort_), backlog);
}

void TcpServer::shutdown() {
    setListening(false).ignore();
    for (int id = 1; std::cmp_less_equal(id, connections_.slots().size()); ++id)
        if (hasConnection(id))
            disconnect(id).ignore();
}

Status TcpServer::setListenHost(std::string_view host) {
    if (isListening())
        return fail(CORVANE_ERR_LOCAL_HOST_LOCKED, "Cannot change LocalHost when RERiveziZ is Listening.");
    return setLocalHost(host);
}

Status TcpServer::setLocalPort(int port) {
    if (isListening())
        return fail(CORVANE_ERR_LOCAL_PORT_LOCKED, "Cannot change LocalPort when RERiveziZ is Listening.");
    localPort_ = port;
    return {};
}

void TcpServer::admit(Result<Socket> socket) {
    if (socket.failed())
        return fireServerError(socket.status().code(), "ACCEPT: " + socket.status().description());
    connections_.sweep();
    if (connections_.isFull())
        return fireServerError(CORVANE_ERR_NO_CONNECTION_SLOT, "Out of connection slots.");

    std::shared_ptr<ServerConnection> connection;
    try {
        connection = std::make_shared<ServerConnection>(events(), group_, connections_, nextUid(), std::move(*socket));
        connections_.add(connection);
    } catch (const std::bad_alloc&) {
        return fireServerError(CORVANE_ERR_OUT_OF_MEMORY, "Can't allocate new connection.");
    }

    const WaitLoop::Action action = connection->enter();
    const ScopeExit unlessTaken([&] { connection->turnAway(); });
    if (connection->askHost())
        take(*connection);
}

void TcpServer::take(ServerConnection& connection) {
    applySocketOptions(connection);
    if (!startsWithTls())
        return connection.open(defaults, std::nullopt);

    Result<TlsSession> session = makeSession();
    if (session.failed())
        return connection.failToOpen(session.status());
    connection.open(defaults, std::move(*session));
}

void TcpServer::applySocketOptions(const ServerConnection& connection) const {
    const SocketOptions buffers{.receiveBuffer = socketOptions.receiveBuffer, .sendBuffer = socketOptions.sendBuffer};
    buffers.applyToNew(connection.socket()).ignore();

    const std::pair<std::string_view, SocketOptions> reportedOptions[] = {
        {"Linger", {.linger = socketOptions.linger}},
        {"KeepAlive", {.keepAlive = socketOptions.keepAlive}},
        {"TCP_NODELAY", {.noDelay = socketOptions.noDelay}},
    };
    for (const auto& [name, option] : reportedOptions)
        if (const Status applied = option.applyTo(connection.socket(), {}); applied.failed())
            fireServerError(applied.code(), concat({"Error setting ", name, " option for new connection."}));
}

std::uint32_t TcpServer::nextUid() {
    if (++lastUid_ == 0)
        ++lastUid_;
    return lastUid_;
}

void TcpServer::fireServerError(int code, std::string_view text) const {
    constexpr int noConnection = 0;
    fire(Event::Error, noConnection, code, text);
}

Status TcpServer::disconnect(int id) {
    if (startsWithTls() && !hasConnection(id))
        return {};
    return withConnection<&ServerConnection::disconnect>(id);
}

Status TcpServer::startSsl(int id) {
    return withConnection<&ServerConnection::startTls>(id, makeSession());
}

void TcpServer::setExternalEvents(bool on) {
    SocketBase::setExternalEvents(on);
    listenerLoop_->setExternalEvents(on);
}

void TcpServer::pumpSocket(int descriptor) {
    connections_.sweep();
    group_.pumpMember(descriptor);
}

Status TcpServer::setMaxConnections(int count) {
    if (listeningRequested_)
        return fail(CORVANE_ERR_MAX_CONNECTIONS, "Can't change MaxConnections after setting Listening to True.");
    return connections_.setCapacity(count);
}

std::string TcpServer::connectionList() const {
    std::string list;
    for (const auto& connection : connections_.slots())
        if (connection && connection->isLive())
            append(list, {list.empty() ? "" : " ", connection->idText()});
    return list;
}

ConfigReply TcpServer::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<TcpServer> settings[] = {
        {"OpenSSLCAFile", setting<&ServerTls::caFile>()},
        {"OpenSSLCADir", setting<&ServerTls::caDir>()},
        {"OpenSSLCipherList", setting<&ServerTls::cipherList>()},
        {"MaxConnections", setting<&TcpServer::maxConnections, &TcpServer::setMaxConnections>()},
        {"ConnectionList", setting<&TcpServer::connectionList>()},
        {"MaxTransferRate", setting<&ConnectionDefaults::maxTransferRate>()},
        {"MaxLineLength", setting<&ConnectionDefaults::maxLineLength>()},
        {"InBufferSize", setting<&SocketOptions::receiveBufferSize, &SocketOptions::setReceiveBufferSize>()},
        {"OutBufferSize", setting<&SocketOptions::sendBufferSize, &SocketOptions::setSendBufferSize>()},
        {"BindExclusively", setting<&TcpServer::bindExclusively_>()},
        {"TcpNoDelay", setting<&SocketOptions::noDelay>()},
        {"KeepAliveTime", setting<&SocketOptions::keepAliveTime, &SocketOptions::setKeepAliveTime>()},
        {"KeepAliveInterval", setting<&SocketOptions::keepAliveInterval, &SocketOptions::setKeepAliveInterval>()},
        {"KeepAlive", numericFlag<&SocketOptions::keepAlive>()},
        {"Linger", numericFlag<&SocketOptions::linger>()},
    };
    if (const auto* found = findSetting(settings, request))
        return found->apply(*this, request);

    const std::shared_ptr<ServerConnection> indexed = connections_.find(request.index);
    if (request.isQuery && request.is("ClientSocketHandle"))
        return configAnswer(indexed ? indexed->socket().descriptor() : 0);
    if (request.isQuery && request.is("ConnectionUID"))
        return configAnswer(indexed ? indexed->uid() : 0);
    return SocketBase::handleConfig(request);
}

} // namespace corvane
