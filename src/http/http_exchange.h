// One request and its response on an open connection. The response may begin while the body is still going out.
#pragma once

#include "http/request/request_chain.h"
#include "http/response/response_reader.h"
#include "transport/connection/client_connection.h"

namespace corvane {

class HttpExchange {
public:
    HttpExchange(ClientConnection& connection, const ResponseReader::Context& context, RequestChain& chain);

    /// Succeeds when the session holds a response to judge, whatever its status. It closes nothing.
    Status run();
    bool leavesConnectionUsable() const { return requestSent_ && reader_.leavesConnectionUsable(); }

    // What the connection brings meanwhile.
    void receive(std::string_view bytes) { reader_.feed(bytes); }
    void connectionEnded(const Status& reason);

private:
    Status sendRequest();
    void recordHead(const RequestHead& head);
    void traceHead(const RequestHead& head);
    void trace(std::string_view text, int percent);
    Status sendBody();
    Status sendBlocks();
    Status sendBlock(std::string_view block);
    Status send(std::string_view bytes, SecretSpans secrets = {});
    Status checkStillWelcome() const;

    Status conclude(const Status& sent);
    Status lossOfConnection(const Status& cause) const;

    ClientConnection& connection_;
    ResponseReader::Context context_;
    const HttpSettings& settings_;
    RequestChain& chain_;
    ResponseReader reader_;
    const bool chunked_;
    /// Room for a block with its framing.
    std::string chunk_;
    bool requestSent_ = false;
    /// The sending stopped because of the server, which may have said why.
    bool stoppedByServer_ = false;
    bool responseCut_ = false;
};

} // namespace corvane
