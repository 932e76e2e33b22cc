// Stands for a stream of blocks, wherever it was cut, in an account. It reads so few bytes that it adds next to no
// time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::bench {

class Fingerprint {
public:
    void add(std::string_view block) {
        constexpr std::size_t stride = 4093;
        constexpr std::uint64_t multiplier = 31;
        for (; nextSample_ < size_ + block.size(); nextSample_ += stride)
            hash_ = hash_ * multiplier + static_cast<unsigned char>(block[nextSample_ - size_]);
        size_ += block.size();
    }

    std::string account() const { return std::to_string(size_) + " bytes, hash " + std::to_string(hash_); }

private:
    std::size_t size_ = 0;
    std::size_t nextSample_ = 0;
    std::uint64_t hash_ = 0;
};

} // namespace corvane::bench
