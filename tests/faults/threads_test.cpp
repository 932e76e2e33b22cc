// Different objects may be used by different threads. The `threads` preset runs this under ThreadSanitizer.
#include "faults/exchange.h"

#include <gtest/gtest.h>

#include <array>
#include <barrier>

namespace corvane::test {
namespace {

constexpr int threadCount = 4;
constexpr int objectsPerThread = 3;

void useOwnObjects(const ExchangeRow& row, const Stage& stage, std::barrier<>& start) {
    const Exchange exchange = row.describe(stage);
    Peer peer(stage.port, exchange.serve);
    // Together, so that the threads also meet in what the library sets up on first use.
    start.arrive_and_wait();
    for (int i = 0; i < objectsPerThread; ++i) {
        Subject subject(exchange.exports);
        subject.begin();
        EXPECT_EQ(exchange.run(subject, peer), exchange.expected) << row.name;
        EXPECT_TRUE(subject.ok()) << row.name << ": " << subject.failure().value_or(success);
    }
}

TEST(Threads, EachCreatesUsesAndDestroysItsOwnObjects) {
    const std::array<Stage, threadCount> stages;
    for (const ExchangeRow& row : allExchanges()) {
        std::barrier start(threadCount);
        std::vector<std::jthread> threads;
        for (const Stage& stage : stages)
            threads.emplace_back([&] { useOwnObjects(row, stage, start); });
    }
}

} // namespace
} // namespace corvane::test
