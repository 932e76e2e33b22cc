// Limits that hold for this process, and the programs that it starts, while an object lives.
#pragma once

#include <csignal>
#include <stdexcept>
#include <string>
#include <sys/resource.h>

namespace corvane::test {

class ResourceLimit {
public:
    ResourceLimit(int resource, rlim_t limit) : resource_(resource) {
        getrlimit(resource_, &saved_);
        const rlimit wanted{limit, saved_.rlim_max};
        if (setrlimit(resource_, &wanted) != 0)
            throw std::runtime_error("a hard limit of this process is below " + std::to_string(limit));
    }
    ResourceLimit(const ResourceLimit&) = delete;
    ResourceLimit& operator=(const ResourceLimit&) = delete;
    ~ResourceLimit() { setrlimit(resource_, &saved_); }

private:
    int resource_;
    rlimit saved_{};
};

class DescriptorLimit : ResourceLimit {
public:
    explicit DescriptorLimit(rlim_t count) : ResourceLimit(RLIMIT_NOFILE, count) {}
};

/// A full disk: a write beyond the size fails.
class FileSizeLimit : ResourceLimit {
public:
    explicit FileSizeLimit(rlim_t size) : ResourceLimit(RLIMIT_FSIZE, size) {}
    ~FileSizeLimit() { std::signal(SIGXFSZ, savedHandler_); }

private:
    void (*savedHandler_)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

} // namespace corvane::test
