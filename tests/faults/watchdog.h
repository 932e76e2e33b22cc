// Ends the program when a trial hangs, and names the trial whenever the program dies in it.
#pragma once

#include <string>

namespace corvane::test {

class Watchdog {
public:
    explicit Watchdog(const std::string& trial);
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog();
};

} // namespace corvane::test
