// What setting a count property does to the list behind it.
#pragma once

#include <cstddef>
#include <vector>

namespace corvane {

/// Drops the last elements or appends empty ones. A negative count changes nothing.
template <typename Element>
void setElementCount(std::vector<Element>& elements, int count) {
    if (count >= 0)
        elements.resize(static_cast<std::size_t>(count));
}

} // namespace corvane
