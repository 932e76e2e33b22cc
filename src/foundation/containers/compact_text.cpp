#include "foundation/containers/compact_text.h"

#include <cstring>

namespace corvane {

std::size_t CompactText::size() const noexcept {
    std::size_t length = 0;
    if (block_)
        std::memcpy(&length, block_, sizeof length);
    return length;
}

void CompactText::assign(std::string_view text) {
    char* block = nullptr;
    if (!text.empty()) {
        const std::size_t length = text.size();
        block = new char[sizeof length + length + 1];
        std::memcpy(block, &length, sizeof length);
        std::memcpy(block + sizeof length, text.data(), length);
        block[sizeof length + length] = '\0';
    }
    delete[] std::exchange(block_, block);
}

} // namespace corvane
