// The number that tells Message-Ids apart, and keeps the names of queue files in order.
#pragma once

#include <chrono>
#include <cstdint>

namespace corvane {

/// The wall time in milliseconds, cut to its last nine digits.
inline std::int64_t millisecondStamp() {
    constexpr std::int64_t period = 1'000'000'000;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % period;
}

} // namespace corvane
