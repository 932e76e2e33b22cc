// Sleeping until descriptors are ready, whatever their numbers.
#pragma once

#include <poll.h>

#include <chrono>
#include <span>

namespace corvane {

/// An error counts as all three, so that whoever waits meets it in their next call.
struct Readiness {
    bool readable = false;
    bool writable = false;
    /// The peer has closed its side, so reading will come to an end.
    bool hungUp = false;
};

/// A descriptor that is wanted for neither is left out, so that its errors wake nobody.
pollfd pollRequest(int descriptor, bool read, bool write);
/// A signal ends the sleep early, with nothing ready.
void pollDescriptors(std::span<pollfd> requests, int waitMs);
void pollDescriptors(std::span<pollfd> requests, std::chrono::microseconds wait);
/// How many bytes a socket must hold before it counts as readable. Reading takes what is there all the same.
void setReceiveLowWater(int descriptor, int bytes);
Readiness readinessOf(const pollfd& request);

} // namespace corvane
