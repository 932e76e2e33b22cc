// The base of the protocols that speak in lines. An engine says how its replies are judged, and its dialogue then reads
// like the protocol:
//
//     CORVANE_TRY(sendCommand("USER", user_));
//     return sendCommand("PASS", Secret{password_});
#pragma once

#include "foundation/codecs/byte_sink.h"
#include "transport/connection/client_connection.h"

namespace corvane {

/// Credentials: traces and transcripts show a mask in their place.
struct Secret {
    std::string_view text;
};

class LineClient : public ClientConnection {
public:
    /// Lines end at CR LF, or at either alone.
    LineClient();

protected:
    /// Connects and reads the server's first reply.
    Status connectAndReadGreeting(Route route);

    /// Sends the command, a blank and the argument if there is one, and CR LF; then gives what readReply() gives. When
    /// either holds a line break, or the action was interrupted, nothing is sent.
    Status sendCommand(std::string_view command, std::string_view argument = {});
    /// With the empty command, the line is the secret alone.
    Status sendCommand(std::string_view command, Secret argument);
    /// Sends a block that brings its own line ends, unchecked and untraced; then gives what readReply() gives.
    Status sendRawCommand(std::string_view block);

    /// Told of each command before it goes out, without its CR LF and with any secret masked.
    virtual void onCommand(std::string_view /*line*/) {}
    /// Reads one whole reply, by waitForReply() for each of its lines, and judges it.
    virtual Status readReply() { return waitForReply(); }

    /// Passes the next `count` bytes to the sink, whatever lines they hold. A failure leaves the rest unread.
    Status readRaw(std::uint64_t count, ByteSink& sink);

    void onDataIn(std::string_view data, bool endOfLine) override;

private:
    Status sendLine(std::string_view command, std::string_view argument, bool isSecret);
    Status sendOrResume(std::string_view bytes, SecretSpans secrets = {});

    ByteSink* rawSink_ = nullptr;
    Status rawFailure_;
};

} // namespace corvane
