// Different objects may be used by different threads. The `threads` preset runs this under ThreadSanitizer.
#include "faults/exchange.h"

#include <gtest/gtest.h>

#include <array>
#include <barrier>
#include <set>

namespace corvane::test {
namespace {

constexpr int threadCount = 4;
constexpr int objectsPerThread = 3;
/// As many as the README lists.
constexpr std::size_t componentCount = 27;

void useOwnObjects(const ExchangeRow& row, const Stage& stage, std::barrier<>& start, int objects) {
    const Exchange exchange = row.describe(stage);
    Peer peer(stage.port, exchange.serve);
    // Together, so that the threads also meet in what the library sets up on first use.
    start.arrive_and_wait();
    for (int i = 0; i < objects; ++i) {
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
            threads.emplace_back([&] { useOwnObjects(row, stage, start, objectsPerThread); });
    }
}

/// The first exchange of each component.
std::vector<ExchangeRow> oneOfEachComponent() {
    const Stage stage;
    std::vector<ExchangeRow> rows;
    std::set<void* (*)(corvane_callback, void*)> components;
    for (const ExchangeRow& row : allExchanges())
        if (components.insert(row.describe(stage).exports.create).second)
            rows.push_back(row);
    return rows;
}

TEST(Threads, EveryComponentWorksBesideAllTheOthers) {
    const std::vector<ExchangeRow> rows = oneOfEachComponent();
    ASSERT_EQ(rows.size(), componentCount) << "a component has no exchange";
    const std::vector<Stage> stages(rows.size());
    std::barrier start(static_cast<std::ptrdiff_t>(rows.size()));
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < rows.size(); ++i)
        threads.emplace_back([&, i] { useOwnObjects(rows[i], stages[i], start, 1); });
}

} // namespace
} // namespace corvane::test
