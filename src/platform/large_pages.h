// Memory for large arrays that are filled at once. Touching fresh memory a small page at a time can cost more than the
// work that fills it, above all in a virtual machine.
#pragma once

#include <cstddef>

namespace corvane {

/// Asks for large pages wherever whole ones fit into the block. The system is free to refuse.
void adviseLargePages(void* block, std::size_t size);

/// reserve() for a vector or a string.
template <typename Container>
void reserveLarge(Container& container, std::size_t count) {
    if (count <= container.capacity())
        return;
    container.reserve(count);
    adviseLargePages(container.data(), container.capacity() * sizeof(typename Container::value_type));
}

} // namespace corvane
