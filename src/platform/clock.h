// The clock behind every deadline and rate. It never wraps and does not follow changes of the wall time.
#pragma once

#include <chrono>
#include <cstdint>

namespace corvane {

inline constexpr int millisecondsPerSecond = 1000;

/// Milliseconds since an arbitrary moment.
inline std::int64_t millisecondClock() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

} // namespace corvane
