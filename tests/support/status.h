// Checks on the library's Status and Result, for the tests that reach inside it.
#pragma once

#include "foundation/status.h"
#include "support/hosts/host.h"

#include <gtest/gtest.h>

namespace corvane::test {

/// The code and the text that the failure carries, in the form that compares and prints.
inline Outcome outcomeOf(const auto& statusOrResult) {
    const Status& status = statusOf(statusOrResult);
    return {status.code(), std::string(status.text())};
}

} // namespace corvane::test

#define EXPECT_OK(...) EXPECT_EQ(::corvane::test::outcomeOf(__VA_ARGS__), ::corvane::test::success)
#define ASSERT_OK(...) ASSERT_EQ(::corvane::test::outcomeOf(__VA_ARGS__), ::corvane::test::success)
