#include "platform/large_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sys/mman.h>

namespace corvane {
namespace {

constexpr std::size_t largePage = 2 * 1024 * 1024;

bool isMapped(void* page) {
    unsigned char resident = 0;
    return mincore(page, 1, &resident) == 0;
}

TEST(LargePages, ABlockIsAlignedWritableAndGivenBackWhole) {
    for (const std::size_t size : {largePage / 2, largePage, largePage + 1}) {
        auto* block = static_cast<char*>(allocateLarge(size));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % largePage, 0U) << size;
        std::memset(block, 'x', size);

        char* lastHalfPage = block + (size - 1) / largePage * largePage + largePage / 2;
        EXPECT_TRUE(isMapped(lastHalfPage)) << size;
        freeLarge(block, size);
        EXPECT_FALSE(isMapped(block) || isMapped(lastHalfPage)) << size;
    }
}

TEST(LargePages, ARefusalIsBadAlloc) {
    EXPECT_THROW(allocateLarge(std::size_t{1} << 60), std::bad_alloc);
}

} // namespace
} // namespace corvane
