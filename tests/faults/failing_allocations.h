// Makes the library run out of memory, on this thread. What the test itself allocates never fails.
#pragma once

#include <cstddef>
#include <set>

namespace corvane::test {

enum class Shortage {
    /// One allocation fails, of C++ or of zlib.
    Brief,
    /// That one and all that follow fail.
    Lasting,
    /// The first allocation of one call into OpenSSL fails. Going through the thousands that lie deeper in each call
    /// would only test OpenSSL.
    InOpenSsl,
};

class FailingAllocations {
public:
    /// The shortage begins after `spared` allocations of its kind.
    FailingAllocations(Shortage shortage, int spared);
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
    ~FailingAllocations();

    bool hasStruck() const { return spared_ < 0; }

    /// For the allocators.
    bool refusesNew();
    bool refusesOpenSsl();

private:
    Shortage shortage_;
    int spared_;
    std::set<std::size_t> callSites_;
};

} // namespace corvane::test
