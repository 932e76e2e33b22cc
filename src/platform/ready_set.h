// Sleeping on any number of descriptors at a cost that follows the ready ones.
#pragma once

#include "platform/descriptor.h"

#include <poll.h>

#include <span>

namespace corvane {

/// Requests and results have the form of polling.h.
class ReadySet {
public:
    /// Does nothing when it is open already. After a failure errno says why.
    bool open();

    /// Replaces a descriptor's request. False when the system has no room for it.
    bool change(const pollfd& before, const pollfd& after) const;
    /// Fills the start of `ready` and gives that part. A signal ends the sleep early, with nothing ready.
    std::span<pollfd> wait(std::span<pollfd> ready, int waitMs) const;

    /// The most that one wait() reports. The others come first in the next.
    static constexpr std::size_t batchSize = 256;

private:
    Descriptor epoll_;
};

} // namespace corvane
