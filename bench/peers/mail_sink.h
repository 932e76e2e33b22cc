// An SMTP server that takes every message and only counts. A real one would spend far more time on a message than its
// client does, hiding any difference between two clients, and would have to store a gibibyte.
#pragma once

#include "peers/loopback_server.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::bench {

/// Serves one connection at a time, on a thread of its own. Its clients must be gone before it is.
class MailSink {
public:
    explicit MailSink(std::string countedLine);

    int port() const { return server_.port(); }

    /// These count from their last call.
    std::int64_t takeMessageCount() { return messages_.exchange(0); }
    /// The lines, in any message, that equal the one given to the constructor.
    std::int64_t takeLineCount() { return lines_.exchange(0); }

private:
    void converse(int client);
    /// Gives the reply, if one is due.
    std::string_view takeLine(std::string_view line);
    std::string_view takeCommand(std::string_view line);

    std::string countedLine_;
    bool inMessage_ = false;
    std::atomic<std::int64_t> messages_ = 0;
    std::atomic<std::int64_t> lines_ = 0;
    LoopbackServer server_;
};

} // namespace corvane::bench
