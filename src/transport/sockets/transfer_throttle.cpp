/*
 * Lets a send go while the bytes counted since the window began are no more than maxRate allows
 * for the time passed. allowsSend() has to come before countSent(), since it is what starts the
 * window.
 */
#include "transport/sockets/transfer_throttle.h"

#include "platform/clock.h"

#include <algorithm>
#include <limits>

namespace corvane {
namespace {

/// After a longer pause the average starts again.
constexpr std::int64_t maxPauseMs = 60'000;
constexpr std::int64_t maxLimitedSend = 65536;

} // namespace

bool TransferThrottle::allowsSend() {
    if (maxRate <= 0)
        return true;
    const std::int64_t now = millisecondClock();
    // Idle time would otherwise build up as credit: at 1000 bytes a second, an hour's pause would
    // let 3.6 MB go unchecked.
    if (sentBytes_ == 0 || now - lastSendMs_ > maxPauseMs) {
        windowStartMs_ = lastSendMs_ = now;
        sentBytes_ = 0;
    }
    const double seconds = static_cast<double>(now - windowStartMs_) / millisecondsPerSecond;
    // At a rate of 1000, 500 bytes sent hold back the next send until half a second into the
    // window.
    return static_cast<double>(sentBytes_) <= static_cast<double>(maxRate) * seconds;
}

std::size_t TransferThrottle::largestSend() const {
    if (maxRate <= 0)
        return std::numeric_limits<std::size_t>::max();
    return static_cast<std::size_t>(std::min(maxRate, maxLimitedSend));
}

void TransferThrottle::countSent(std::size_t bytes) {
    if (maxRate <= 0)
        return;
    sentBytes_ += static_cast<std::int64_t>(bytes);
    lastSendMs_ = millisecondClock();
}

} // namespace corvane
