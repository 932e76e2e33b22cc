/*
 * Turns a configured number into a deadline on the millisecond clock; setting the value or the
 * unit drops the deadline until it is armed again.
 */
#include "transport/wait/timeout.h"

#include "platform/clock.h"

#include <algorithm>

namespace corvane {

void Timeout::setValue(int value) {
    value_ = value;
    clearDeadline();
}

void Timeout::setInMilliseconds(bool on) {
    inMilliseconds_ = on;
    clearDeadline();
}

void Timeout::armDeadline() {
    clearDeadline();
    if (value_ > 0)
        deadlineMs_ = millisecondClock() + std::int64_t{value_} * (inMilliseconds_ ? 1 : millisecondsPerSecond);
}

void Timeout::noteActivity() {
    if (!absolute)
        armDeadline();
}

bool Timeout::expired() const {
    return deadlineMs_ && millisecondClock() > *deadlineMs_;
}

int Timeout::limit(int waitMs) const {
    if (!deadlineMs_ || waitMs <= 0)
        return waitMs;
    // expired() compares strictly, so with 5 ms left this allows 6, and the caller wakes past the
    // deadline.
    return static_cast<int>(std::clamp<std::int64_t>(*deadlineMs_ + 1 - millisecondClock(), 0, waitMs));
}

} // namespace corvane
