#include "platform/descriptor.h"

#include <unistd.h>

namespace corvane {

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        close();
        number_ = std::exchange(other.number_, -1);
    }
    return *this;
}

bool Descriptor::close() noexcept {
    // Linux releases the descriptor even when a signal interrupts the call, so it is never repeated.
    return !isOpen() || ::close(std::exchange(number_, -1)) == 0 || errno == EINTR;
}

} // namespace corvane
