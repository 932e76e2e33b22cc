/*
 * Plays the server's side of a passive FTP upload and inflates what arrives without keeping it.
 * converse greets a client and passes its commands to answer, where PASV opens a data port and
 * STOR accepts one connection on it. The inflated count goes into an atomic, since the caller
 * collects it from another thread.
 */
#include "peers/compressed_ftp_sink.h"

#include "peers/sockets.h"

#include <vector>
#include <zlib.h>

namespace corvane::bench {
namespace {

constexpr std::size_t blockSize = 64 * 1024;
// PASV gives the port as two bytes: 50000 becomes 195,80, as 195 * 256 + 80 = 50000.
constexpr int portDivisor = 256;

} // namespace

// server_ is the last member, so the state that converse uses exists before the server starts and
// outlives it.
CompressedFtpSink::CompressedFtpSink() : server_([this](int client) { converse(client); }) {}

void CompressedFtpSink::converse(int client) {
    sendBytes(client, "220 Ready\r\n");
    receiveLines(client, [&](std::string_view command) { answer(client, command); });
}

void CompressedFtpSink::answer(int client, std::string_view command) {
    // Without a space find returns npos, and substr then takes the whole command, as for "QUIT".
    const std::string_view verb = command.substr(0, command.find(' '));
    if (verb == "USER") {
        sendBytes(client, "331 Go on\r\n");
    } else if (verb == "PASS") {
        sendBytes(client, "230 Logged in\r\n");
    } else if (verb == "PASV") {
        dataPort_ = std::make_unique<test::ReservedPort>();
        // Listening comes before the reply, because the client may connect as soon as it has read
        // the port.
        listenOn(*dataPort_);
        const int port = dataPort_->number();
        sendBytes(client, "227 Entering Passive Mode (127,0,0,1," + std::to_string(port / portDivisor) + ',' +
                              std::to_string(port % portDivisor) + ")\r\n");
    } else if (verb == "STOR" && dataPort_) {
        sendBytes(client, "150 Go on\r\n");
        const Descriptor data = acceptOn(*dataPort_);
        // A port serves one upload, so the next STOR needs a new PASV.
        dataPort_.reset();
        const std::int64_t inflated = data.isOpen() ? inflateAll(data.get()) : -1;
        // Counted before the reply, so that a client that has seen 226 finds its bytes in the
        // total.
        stored_ += inflated;
        sendBytes(client, inflated >= 0 ? "226 Stored\r\n" : "451 Broken stream\r\n");
    } else if (verb == "QUIT") {
        sendBytes(client, "221 Bye\r\n");
    } else {
        // Commands such as TYPE and MODE are accepted without keeping any state.
        sendBytes(client, "200 OK\r\n");
    }
}

/// Reads until the connection ends, which must be after the end of the stream.
std::int64_t CompressedFtpSink::inflateAll(int data) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return -1;
    std::vector<char> in(blockSize);
    std::vector<unsigned char> out(4 * blockSize);
    std::int64_t inflated = 0;
    int result = Z_OK;
    for (std::string_view received; !(received = receiveBytes(data, in)).empty();) {
        // Whatever follows the end of the stream is read and dropped.
        if (result == Z_STREAM_END)
            continue;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(received.data()));
        stream.avail_in = static_cast<uInt>(received.size());
        do {
            // Each turn overwrites the last one's output, as only its size counts. A full buffer
            // may mean that more is waiting, so the loop then goes on even with no input left.
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            result = inflate(&stream, Z_NO_FLUSH);
            inflated += static_cast<std::int64_t>(out.size() - stream.avail_out);
        } while (result == Z_OK && (stream.avail_in > 0 || stream.avail_out == 0));
        // All the input is taken, and there is no more output without more of it.
        if (result == Z_BUF_ERROR)
            result = Z_OK;
        if (result != Z_OK && result != Z_STREAM_END)
            break;
    }
    inflateEnd(&stream);
    // A connection that closes in mid-stream leaves Z_OK here, and so gives -1.
    return result == Z_STREAM_END ? inflated : -1;
}

} // namespace corvane::bench
