// One run of an exchange with one fault in it, followed by one without. Whatever the fault:
//
//   - nothing hangs, and no descriptor or temporary file is left behind (the sanitizers see to crashes and leaks);
//   - a failure has a code and a text;
//   - a success has the ordinary result, and the peer has seen the exchange through;
//   - the same object then makes the exchange as if nothing had happened.
#pragma once

#include "faults/exchange.h"
#include "faults/failing_allocations.h"
#include "faults/watchdog.h"

namespace corvane::test {

/// Each fault gives whether it struck, which it does not when its number lies beyond the end of the exchange.
class Trial {
public:
    Trial(const Stage& stage, const Exchange& exchange, bool hasPeer, const std::string& name);
    ~Trial();

    void runWithoutFault();
    bool failAllocation(Shortage shortage, int number);
    /// The host gives up, and destroys the object while memory is still short.
    bool failAllocationsAndDestroy(int number);
    bool cutAtByte(int number);
    bool callFromEvent(int number, const Call& call);
    bool destroyFromEvent(int number);

private:
    bool attemptActing(int number, const std::function<void()>& action);
    bool attempt();

    const Stage& stage_;
    const Exchange& exchange_;
    bool hasPeer_;
    std::string name_;
    Watchdog watchdog_;
    std::ptrdiff_t descriptorsBefore_;
    ByteLimit limit_;
    std::optional<Peer> peer_;
    Subject subject_;
};

} // namespace corvane::test
