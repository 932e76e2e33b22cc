#include "platform/system_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace corvane::test {
namespace {

TEST(SystemError, HostsSeeTheBsdNumberWithTheSystemsText) {
    const std::pair<int, std::string_view> cases[] = {
        {ENOENT, "[2] No such file or directory"},
        {EDEADLK, "[11] Resource deadlock avoided"},
        {EAGAIN, "[35] Resource temporarily unavailable"},
        {EINPROGRESS, "[36] Operation now in progress"},
        {ECONNRESET, "[54] Connection reset by peer"},
        {ENOTCONN, "[57] Transport endpoint is not connected"},
        {ETIMEDOUT, "[60] Connection timed out"},
        {ECONNREFUSED, "[61] Connection refused"},
        {ENOMEDIUM, "[5] Input/output error"},
    };
    for (const auto& [errnoValue, text] : cases)
        EXPECT_EQ(describeCode(codeFromErrno(errnoValue)), text);
    EXPECT_EQ(describeCode(111), "[111] Unknown error 111");
    EXPECT_EQ(describeCode(-7), "[-7] Unknown error -7");
}

TEST(SystemError, NoErrnoBecomesSuccessOrOneOfTheLibrarysOwnCodes) {
    for (int errnoValue = 1; errnoValue <= EHWPOISON; ++errnoValue) {
        EXPECT_GT(codeFromErrno(errnoValue), 0) << errnoValue;
        EXPECT_LT(codeFromErrno(errnoValue), 100) << errnoValue;
    }
}

} // namespace
} // namespace corvane::test
