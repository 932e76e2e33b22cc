/*
 * Runs an exchange under one fault, then again without it on the same Subject, and checks both
 * with test expectations. A fault is armed before attempt() and disarmed before runWithoutFault(),
 * and the caller learns whether it struck. Descriptors are counted before the peer starts and
 * compared once subject and peer are gone.
 */
#include "faults/trial.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace corvane::test {
namespace {

std::ptrdiff_t openDescriptors() {
    // The iterator's own descriptor is in both counts, so it cancels out in the comparison.
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

} // namespace

Trial::Trial(const Stage& stage, const Exchange& exchange, bool hasPeer, const std::string& name)
    : stage_(stage), exchange_(exchange), hasPeer_(hasPeer), name_(name), watchdog_(name),
      descriptorsBefore_(openDescriptors()), peer_(std::in_place, stage.port, exchange.serve),
      subject_(exchange.exports) {}

Trial::~Trial() {
    subject_.destroy();
    peer_.reset();
    EXPECT_EQ(openDescriptors(), descriptorsBefore_) << "a descriptor is lost";
    EXPECT_EQ(stage_.scratch.list(), std::vector<std::string>()) << "a temporary file is left";
    EXPECT_FALSE(testing::Test::HasFailure()) << "The fault: " << name_;
}

bool Trial::attempt() {
    subject_.begin();
    const std::string result = exchange_.run(subject_, *peer_);
    // Also false when the object has been destroyed from an event, even though no failure is
    // recorded.
    if (!subject_.ok())
        return false;
    EXPECT_EQ(result, exchange_.expected) << "a success has the wrong result";
    EXPECT_TRUE(!hasPeer_ || peer_->takeCompletion()) << "an exchange that was cut is a success";
    return true;
}

void Trial::runWithoutFault() {
    EXPECT_TRUE(attempt()) << "without a fault the exchange gives " << subject_.failure().value_or(success);
}

bool Trial::failAllocation(Shortage shortage, int number) {
    std::optional<FailingAllocations> allocations(std::in_place, shortage, number);
    attempt();
    const bool struck = allocations->hasStruck();
    allocations.reset();
    // There may be no failure at all, as the exchange can survive a refused allocation; attempt()
    // has then compared its result.
    if (subject_.failure() && shortage != Shortage::InOpenSsl) {
        EXPECT_EQ(subject_.failure()->code, CORVANE_ERR_OUT_OF_MEMORY) << *subject_.failure();
    }
    runWithoutFault();
    return struck;
}

bool Trial::failAllocationsAndDestroy(int number) {
    std::optional<FailingAllocations> allocations(std::in_place, Shortage::Lasting, number);
    attempt();
    subject_.destroy();
    const bool struck = allocations->hasStruck();
    allocations.reset();
    // begin() creates a new object here, as the old one is gone.
    runWithoutFault();
    return struck;
}

bool Trial::cutAtByte(int number) {
    limit_.left = number;
    peer_->setLimit(&limit_);
    attempt();
    // Connections of the first attempt may still hold the address; limit_ is declared before peer_
    // and so outlives their threads.
    peer_->setLimit(nullptr);
    runWithoutFault();
    return limit_.reached;
}

bool Trial::callFromEvent(int number, const Call& call) {
    Outcome outcome;
    const bool struck = attemptActing(number, [&] { outcome = subject_.tryCall(call); });
    if (outcome.code == CORVANE_ERR_BUSY || outcome.code == CORVANE_ERR_SMTP_BUSY ||
        outcome.code == CORVANE_ERR_POP_BUSY) {
        // Only a refused call must leave the exchange unharmed; one that was accepted may change
        // its course.
        EXPECT_EQ(subject_.failure(), std::nullopt) << "a call that was refused has done harm";
    }
    runWithoutFault();
    return struck;
}

bool Trial::destroyFromEvent(int number) {
    const bool struck = attemptActing(number, [&] { subject_.destroy(); });
    runWithoutFault();
    return struck;
}

bool Trial::attemptActing(int number, const std::function<void()>& action) {
    int seen = 0;
    subject_.afterEvent = [&](int event) {
        // For number 2 the third event acts and seen ends at 3 or more; with just two events it
        // ends at 2 and the result is false. Events raised by the action itself get higher
        // numbers, so it does not run twice.
        if (seen++ != number)
            return;
        name_ += ", which is event " + std::to_string(event);
        action();
    };
    attempt();
    // The lambda refers to locals of this method, and begin() would leave it in place for the next
    // run.
    subject_.afterEvent = nullptr;
    return seen > number;
}

} // namespace corvane::test

/// Enough to see the use of what a trial has freed. With the usual 256 MB, much of the time goes into touching fresh
/// pages.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}
