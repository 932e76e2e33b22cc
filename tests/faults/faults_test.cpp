// Repeats every exchange with each fault in turn. trial.h says what must hold.
#include "faults/trial.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

struct Slice {
    ExchangeRow row;
    int index;
};

std::vector<Slice> slices(bool needsPeer) {
    std::vector<Slice> all;
    for (const ExchangeRow& row : allExchanges())
        for (int index = 0; index < row.slices && (row.hasPeer || !needsPeer); ++index)
            all.push_back({row, index});
    return all;
}

std::string nameOf(const testing::TestParamInfo<Slice>& info) {
    return info.param.row.name + std::to_string(info.param.index);
}

class Faults : public testing::TestWithParam<Slice> {
protected:
    /// What a process sets up only once must not shift the numbers, nor pass for a lost descriptor.
    void SetUp() override { Trial(stage, exchange, row.hasPeer, "none").runWithoutFault(); }

    /// Tries this slice's share of the numbers, until the fault no longer strikes. Gives how often it did.
    int sweep(const std::string& name, const std::function<bool(Trial&, int)>& fault) {
        int strikes = 0;
        for (int number = GetParam().index; !HasFailure(); number += row.slices, ++strikes) {
            Trial trial(stage, exchange, row.hasPeer, name + " " + std::to_string(number));
            if (!fault(trial, number))
                break;
        }
        std::cout << name << ": " << strikes << " trials\n";
        return strikes;
    }

    int sweepAllocations(const std::string& name, Shortage shortage) {
        return sweep(name, [=](Trial& trial, int number) { return trial.failAllocation(shortage, number); });
    }

    const ExchangeRow& row = GetParam().row;
    const Stage stage;
    const Exchange exchange = row.describe(stage);
};

TEST_P(Faults, EachAllocationFails) {
    EXPECT_GT(sweepAllocations("no memory for allocation", Shortage::Brief), 0);
    sweepAllocations("no memory from allocation", Shortage::Lasting);
    sweep("Destroy without memory from allocation", &Trial::failAllocationsAndDestroy);
    sweepAllocations("no memory for OpenSSL in call", Shortage::InOpenSsl);
}

TEST_P(Faults, TheHostActsFromEachEvent) {
    const int events = sweep("Destroy from event", &Trial::destroyFromEvent);
    EXPECT_TRUE(events > 0 || GetParam().index > 0) << "the exchange raises no event";
    for (const Call& call : exchange.intrusions)
        sweep("method " + std::to_string(call.method) + " from event",
              [&](Trial& trial, int number) { return trial.callFromEvent(number, call); });
}

using Cuts = Faults;

TEST_P(Cuts, ThePeerClosesAtEachByte) {
    EXPECT_GT(sweep("the peer closes after byte", &Trial::cutAtByte), 0);
}

INSTANTIATE_TEST_SUITE_P(, Faults, testing::ValuesIn(slices(false)), nameOf);
INSTANTIATE_TEST_SUITE_P(, Cuts, testing::ValuesIn(slices(true)), nameOf);

} // namespace
} // namespace corvane::test
