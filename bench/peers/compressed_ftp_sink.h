// An FTP server that takes compressed uploads (MODE Z) in clear text and only counts the bytes that they inflate to. A
// real one would have to store them; proftpd, the one at hand that speaks MODE Z, takes several seconds over each
// MiB of a compressed upload.
#pragma once

#include "peers/loopback_server.h"
#include "support/peers/server.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>

namespace corvane::bench {

/// Serves one connection at a time, on a thread of its own, and takes any login. Its clients must be gone before it is.
class CompressedFtpSink {
public:
    CompressedFtpSink();

    int port() const { return server_.port(); }

    /// The inflated bytes of the uploads since the last call; -1 for an upload whose stream was not whole.
    std::int64_t takeStoredBytes() { return stored_.exchange(0); }

private:
    void converse(int client);
    void answer(int client, std::string_view command);
    std::int64_t inflateAll(int data);

    std::unique_ptr<test::ReservedPort> dataPort_;
    std::atomic<std::int64_t> stored_ = 0;
    LoopbackServer server_;
};

} // namespace corvane::bench
