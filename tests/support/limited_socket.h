// A test peer's socket, which can be made to give out after a number of bytes on the wire, those of TLS included.
#pragma once

#include <atomic>
#include <cstdint>
#include <sys/types.h>

struct bio_st;

namespace corvane::test {

/// Counts both directions. Of the sockets that share it, only the one that reaches it is cut.
struct ByteLimit {
    std::atomic<std::int64_t> left = INT64_MAX;
    std::atomic<bool> reached = false;
};

class LimitedSocket {
public:
    LimitedSocket(int descriptor, ByteLimit* limit) : descriptor_(descriptor), limit_(limit) {}

    /// As the system's calls. Once the socket is cut they fail.
    ssize_t send(const char* bytes, std::size_t size);
    ssize_t receive(char* room, std::size_t size);
    bool isCut() const { return cut_; }

    /// Lets OpenSSL use this socket, which must outlive the result.
    bio_st* makeBio();

private:
    template <typename Transfer>
    ssize_t withinLimit(std::size_t size, Transfer transfer);

    int descriptor_;
    ByteLimit* limit_;
    bool cut_ = false;
};

} // namespace corvane::test
