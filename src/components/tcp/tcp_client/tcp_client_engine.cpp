#include "components/tcp/tcp_client/tcp_client_engine.h"

#include "foundation/text/line_ends.h"
#include "transport/protocols/file_sender.h"

namespace corvane {

Status TcpClientEngine::connect(std::string host, int port) {
    CORVANE_TRY(setRemoteHost(std::move(host)));
    CORVANE_TRY(setRemotePort(port));
    return setConnected(true);
}

Status TcpClientEngine::setConnected(bool on) {
    if (!on) {
        disconnect();
        return {};
    }
    const auto action = beginAction();
    Route next = route(startsWithTls() ? Security::Tls : Security::None);
    return isBlocking() ? connectAndWait(std::move(next)) : startConnect(std::move(next));
}

void TcpClientEngine::disconnect() {
    const auto action = beginAction();
    ClientConnection::disconnect();
}

Status TcpClientEngine::startSsl() {
    setAcceptData(true);
    return hasSocket() ? beginTls() : startConnect(route(Security::Tls));
}

Status TcpClientEngine::send(Bytes bytes) {
    const auto action = beginAction();
    const Status sent = sendBytes(bytes);
    if (isBlocking())
        resumeUnlessLineMode();
    return sent;
}

Status TcpClientEngine::sendBytes(Bytes bytes) {
    if (!isBlocking()) {
        const Transferred sent = sendOnce(bytes.data);
        bytesSent_ = static_cast<std::int64_t>(sent.count);
        return sent.status;
    }
    Status sent = sendData(bytes.data);
    bytesSent_ = static_cast<std::int64_t>(lastSendCount());
    return sent;
}

Status TcpClientEngine::sendLine(std::string text) {
    // The answer is to stay unread until GetLine asks for it.
    if (lineMode)
        setAcceptData(false);
    return send({text.append(crlf)});
}

Status TcpClientEngine::sendFile(const std::string& path) {
    CORVANE_TRY(checkSendFileName(path));
    if (!isBlocking())
        return fail(CORVANE_ERR_MUST_BLOCK, "This operation cannot be performed in a non-blocking manner.");
    const auto action = beginAction();
    const Status sent = sendFileBlocks(path);
    resumeUnlessLineMode();
    return sent;
}

Status TcpClientEngine::sendFileBlocks(const std::string& path) {
    bytesSent_ = 0;
    FileSender file;
    CORVANE_TRY(openSendFile(file, path));
    const std::shared_ptr<Stream> target = stream();
    return file.sendAll([&](std::string_view block) {
        // The rest of the file is not for a connection that the host has made from an event.
        CORVANE_TRY(stream() == target ? sendData(block) : fail(CORVANE_ERR_NOT_CONNECTED));
        bytesSent_ = file.position();
        return Status();
    });
}

void TcpClientEngine::resumeUnlessLineMode() {
    if (!lineMode)
        setAcceptData(true);
}

Result<std::string> TcpClientEngine::getLine() {
    if (!isBlocking())
        return fail(CORVANE_ERR_INTERRUPTED, "GetLine requires a positive Timeout value.");
    const auto action = beginAction();
    setLineMode(true);
    if (hasSocket()) {
        CORVANE_TRY(waitForReply());
        return reply();
    }
    if (const std::optional<std::string_view> held = stream()->takeHeldLine())
        return std::string(*held);
    return lostConnection();
}

void TcpClientEngine::setLineMode(bool on) {
    lineMode = on;
    if (on)
        setAcceptData(false);
    splitAnyLineEnding(on);
}

void TcpClientEngine::onDataIn(std::string_view data, bool endOfLine) {
    // Without GetLine to switch it on again, AcceptData must not go off after each line.
    if (isBlocking())
        ClientConnection::onDataIn(data, endOfLine);
    else
        fire(Event::DataIn, Bytes{data}, endOfLine);
}

} // namespace corvane
