// Sends data and files on one of a server's connections. With a timeout it waits until all has gone. Without one, data
// gets a single attempt, and a file goes out as the socket makes room.
#pragma once

#include "transport/protocols/file_sender.h"
#include "transport/sockets/transfer_throttle.h"
#include "transport/stream/stream.h"

namespace corvane {

class ConnectionSender {
public:
    ConnectionSender(Stream& stream, WaitLoop& loop) : stream_(stream), loop_(loop) {}

    /// Holds for the sends that wait.
    void setMaxRate(std::int64_t bytesPerSecond) { throttle_.maxRate = bytesPerSecond; }

    bool waits() const { return loop_.timeout.value() > 0; }
    Status send(std::string_view bytes);
    /// Without a timeout, what the socket has room for goes at once, and continueFile() sees the file to its end.
    Status sendFile(const std::string& path);
    bool hasFile() const { return file_ != nullptr; }
    std::size_t lastCount() const { return lastCount_; }
    /// Ends the send that is waiting, if one is.
    void interrupt();

    /// To be called when there is room. Gives CORVANE_ERR_WOULD_BLOCK while a file has more to send, and else how that
    /// ended; without a file, a success.
    Status continueFile();
    /// To be called when the stream has closed.
    void dropFile();

private:
    struct RunningFile {
        FileSender reader;
        std::string_view unsent;
    };

    Status sendWaiting(std::string_view bytes, std::size_t sentBefore);
    Status startFile(std::unique_ptr<RunningFile> file);
    Status sendFileBlocks();

    Stream& stream_;
    WaitLoop& loop_;
    TransferThrottle throttle_;
    std::size_t lastCount_ = 0;
    std::unique_ptr<RunningFile> file_;
    bool waiting_ = false;
    bool sendingBlocks_ = false;
};

} // namespace corvane
