// Memory for large arrays that are filled at once. Touching fresh memory a small page at a time can cost more than the
// work that fills it, above all in a virtual machine.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace corvane {

/// A block of half a large page or more is made of whole large pages, if the system grants them.
void* allocateLarge(std::size_t size);
void freeLarge(void* block, std::size_t size) noexcept;

template <typename T>
struct LargeAllocator {
    using value_type = T;

    LargeAllocator() = default;
    template <typename Other>
    LargeAllocator(const LargeAllocator<Other>& /*other*/) {}

    T* allocate(std::size_t count) { return static_cast<T*>(allocateLarge(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { freeLarge(block, count * sizeof(T)); }
    bool operator==(const LargeAllocator&) const = default;
};

template <typename T>
using LargeVector = std::vector<T, LargeAllocator<T>>;
using LargeString = std::basic_string<char, std::char_traits<char>, LargeAllocator<char>>;

/// reserve() for a text that has to be a std::string. Its two ends stay on small pages.
void reserveLarge(std::string& text, std::size_t size);

} // namespace corvane
