// Changes the number of descriptors that this process, and the programs that it starts, may have.
#pragma once

#include <stdexcept>
#include <string>
#include <sys/resource.h>

namespace corvane::test {

class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t count) {
        getrlimit(RLIMIT_NOFILE, &saved_);
        const rlimit wanted{count, saved_.rlim_max};
        if (setrlimit(RLIMIT_NOFILE, &wanted) != 0)
            throw std::runtime_error("the hard limit on descriptors is below " + std::to_string(count));
    }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;
    ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &saved_); }

private:
    rlimit saved_{};
};

} // namespace corvane::test
