#include "platform/large_pages.h"

#include <memory>
#include <sys/mman.h>

namespace corvane {

void adviseLargePages(void* block, std::size_t size) {
    constexpr std::size_t largePageSize = 2 * 1024 * 1024;
    if (std::align(largePageSize, largePageSize, block, size))
        madvise(block, size - size % largePageSize, MADV_HUGEPAGE);
}

} // namespace corvane
