// Ownership of a file descriptor.
#pragma once

#include <cerrno>
#include <utility>

namespace corvane {

class Descriptor {
public:
    Descriptor() = default;
    /// Takes over `number`; a negative one, as a failed system call gives, means none.
    explicit Descriptor(int number) : number_(number) {}
    Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    ~Descriptor() { close(); }

    int get() const { return number_; }
    bool isOpen() const { return number_ >= 0; }

    /// False when the system reports an error, such as a delayed write that failed. It is closed either way.
    bool close() noexcept;

private:
    int number_ = -1;
};

/// Repeats a system call for as long as a signal interrupts it.
template <typename Call>
auto retryOnInterrupt(Call call) {
    auto result = call();
    while (result == -1 && errno == EINTR)
        result = call();
    return result;
}

} // namespace corvane
