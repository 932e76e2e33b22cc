#include "platform/large_pages.h"

#include <sys/mman.h>

#include <memory>
#include <new>

namespace corvane {
namespace {

constexpr std::size_t largePageSize = 2 * 1024 * 1024;

/// Rounding such a block up to whole pages at most doubles it.
bool isLarge(std::size_t size) {
    return size >= largePageSize / 2;
}

std::size_t inWholePages(std::size_t size) {
    return (size + largePageSize - 1) / largePageSize * largePageSize;
}

/// Straight from the system, since blocks with so wide an alignment leave holes in the heap that malloc never fills.
void* mapAligned(std::size_t size) {
    std::size_t room = size + largePageSize;
    void* const start = mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED)
        throw std::bad_alloc();

    void* block = start;
    std::align(largePageSize, size, block, room);
    if (block != start)
        munmap(start, size + largePageSize - room);
    munmap(static_cast<char*>(block) + size, room - size);
    return block;
}

/// Asks for large pages wherever whole ones fit into the block.
void adviseLargePages(void* block, std::size_t size) {
    if (std::align(largePageSize, largePageSize, block, size))
        madvise(block, size - size % largePageSize, MADV_HUGEPAGE);
}

} // namespace

void* allocateLarge(std::size_t size) {
    if (!isLarge(size))
        return operator new(size);
    void* block = mapAligned(inWholePages(size));
    adviseLargePages(block, inWholePages(size));
    return block;
}

void freeLarge(void* block, std::size_t size) noexcept {
    if (isLarge(size))
        munmap(block, inWholePages(size));
    else
        operator delete(block);
}

void reserveLarge(std::string& text, std::size_t size) {
    if (size <= text.capacity())
        return;
    // Advised before the old text is copied in, which would otherwise fault the new block in a small page at a time.
    std::string larger;
    larger.reserve(size);
    adviseLargePages(larger.data(), larger.capacity());
    larger.append(text);
    text.swap(larger);
}

} // namespace corvane
