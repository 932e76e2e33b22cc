// Waiting for a condition instead of for a time.
#pragma once

#include <chrono>
#include <thread>

namespace corvane::test {

/// How long a test waits for something that should happen at once, on a machine that may be very busy.
inline constexpr std::chrono::seconds patience{60};

/// Whether the condition came true before the patience ran out.
template <typename Condition>
[[nodiscard]] bool eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace corvane::test
