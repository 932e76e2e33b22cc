// The plain TCP client: bytes, lines and files out, DataIn events and GetLine in. With a Timeout of 0 no method waits.
// A protocol that reads its own bytes, such as Telnet, derives from it and takes onDataIn().
#pragma once

#include "transport/connection/client_connection.h"

namespace corvane {

class TcpClientEngine : public ClientConnection {
public:
    TcpClientEngine() { lineMode = false; }

    Status connect(std::string host, int port);
    Status setConnected(bool on);
    void disconnect();
    Status startSsl();

    Status send(Bytes bytes);
    Status sendLine(std::string text);
    Status sendFile(const std::string& path);
    /// What the last of those three got out.
    std::int64_t bytesSent() const { return bytesSent_; }

    Result<std::string> getLine();
    void setLineMode(bool on);

protected:
    bool isBlocking() const { return timeout() != 0; }
    /// As send(), but leaves AcceptData as it is, and runs inside the caller's action.
    Status sendBytes(Bytes bytes);
    void setBytesSent(std::int64_t count) { bytesSent_ = count; }

private:
    Status sendFileBlocks(const std::string& path);
    void resumeUnlessLineMode();
    void onDataIn(std::string_view data, bool endOfLine) override;

    std::int64_t bytesSent_ = 0;
};

} // namespace corvane
