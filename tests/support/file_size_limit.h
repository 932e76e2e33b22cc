// A full disk: while it lives, no file of this process can grow beyond a size.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace corvane::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t size) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        const rlimit wanted{size, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &wanted);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

} // namespace corvane::test
