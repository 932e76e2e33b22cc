/*
 * Wraps poll and ppoll: pollRequest() builds an entry, pollDescriptors() sleeps on a span of them,
 * and readinessOf() reads the result out of the same entry.
 */
#include "platform/polling.h"

#include <sys/socket.h>

namespace corvane {

pollfd pollRequest(int descriptor, bool read, bool write) {
    const auto events = static_cast<short>((read ? POLLIN | POLLRDHUP : 0) | (write ? POLLOUT : 0));
    // poll skips negative descriptors, but reports errors and hang-ups even for an entry that asks
    // for no events.
    return {.fd = events == 0 ? -1 : descriptor, .events = events, .revents = 0};
}

void pollDescriptors(std::span<pollfd> requests, int waitMs) {
    poll(requests.data(), requests.size(), waitMs);
}

void pollDescriptors(std::span<pollfd> requests, std::chrono::microseconds wait) {
    // Split because tv_nsec must stay below a billion: 2,500,000 microseconds become 2 seconds and
    // 500,000,000 nanoseconds.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
    const timespec limit{.tv_sec = seconds.count(),
                         .tv_nsec = std::chrono::duration_cast<std::chrono::nanoseconds>(wait - seconds).count()};
    ppoll(requests.data(), requests.size(), &limit, nullptr);
}

void setReceiveLowWater(int descriptor, int bytes) {
    setsockopt(descriptor, SOL_SOCKET, SO_RCVLOWAT, &bytes, sizeof bytes);
}

Readiness readinessOf(const pollfd& request) {
    const auto has = [&](int event) { return (request.revents & (event | POLLERR | POLLHUP | POLLNVAL)) != 0; };
    return {.readable = has(POLLIN), .writable = has(POLLOUT), .hungUp = has(POLLRDHUP)};
}

} // namespace corvane
