// Hands a stream of bytes, a message's data say, to a connection to send.
#pragma once

#include "foundation/codecs/byte_sink.h"
#include "transport/connection/client_connection.h"

namespace corvane {

class ConnectionSink final : public ByteSink {
public:
    explicit ConnectionSink(ClientConnection& connection) : connection_(connection) {}

    Status write(std::string_view bytes) override { return connection_.sendData(bytes); }

private:
    ClientConnection& connection_;
};

} // namespace corvane
