#include "platform/random.h"

#include <cstdlib>

namespace corvane {

// glibc's arc4random family reads the kernel's generator and cannot fail.

std::string randomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    arc4random_buf(bytes.data(), bytes.size());
    return bytes;
}

std::uint32_t randomNumber() {
    return arc4random();
}

} // namespace corvane
