/*
 * Keeps requests registered with an epoll descriptor, so that they need not be passed to each
 * wait. change() compares the old request with the new one to choose the epoll operation, and
 * wait() turns the events back into pollfd entries.
 */
#include "platform/ready_set.h"

#include "platform/polling.h"

#include <sys/epoll.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace corvane {

// The event bits are handed between poll and epoll unchanged, in both directions.
static_assert(POLLIN == EPOLLIN && POLLOUT == EPOLLOUT && POLLRDHUP == EPOLLRDHUP && POLLERR == EPOLLERR &&
              POLLHUP == EPOLLHUP);

bool ReadySet::open() {
    if (!epoll_.isOpen())
        epoll_ = Descriptor(epoll_create1(EPOLL_CLOEXEC));
    return epoll_.isOpen();
}

bool ReadySet::change(const pollfd& before, const pollfd& after) const {
    if (after.events == before.events)
        return true;
    if (after.events == 0)
        return epoll_ctl(epoll_.get(), EPOLL_CTL_DEL, before.fd, nullptr) == 0;
    epoll_event event{.events = static_cast<std::uint32_t>(after.events), .data = {.fd = after.fd}};
    // No events before means that the descriptor is not registered yet, so it is added rather than
    // modified.
    return epoll_ctl(epoll_.get(), before.events == 0 ? EPOLL_CTL_ADD : EPOLL_CTL_MOD, after.fd, &event) == 0;
}

std::span<pollfd> ReadySet::wait(std::span<pollfd> ready, int waitMs) const {
    if (!epoll_.isOpen()) {
        // Without an epoll descriptor this still sleeps for the given time, so a caller's loop
        // does not spin.
        pollDescriptors({}, waitMs);
        return {};
    }
    std::array<epoll_event, batchSize> events;
    const int most = static_cast<int>(std::min(ready.size(), batchSize));
    const int count = std::max(epoll_wait(epoll_.get(), events.data(), most, waitMs), 0);
    for (int i = 0; i < count; ++i)
        ready[i] = {.fd = events[i].data.fd, .events = 0, .revents = static_cast<short>(events[i].events)};
    return ready.first(count);
}

} // namespace corvane
