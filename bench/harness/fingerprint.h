// A cheap account of a large stream of bytes: its length and a hash of samples.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::bench {

/// Stands for a stream of blocks, wherever it was cut. It reads so few bytes that it adds next to no time.
class Fingerprint {
public:
    void add(std::string_view block);

    std::string account() const { return std::to_string(size_) + " bytes, hash " + std::to_string(hash_); }

private:
    std::size_t size_ = 0;
    std::size_t nextSample_ = 0;
    std::uint64_t hash_ = 0;
};

/// The fingerprint of a file's bytes, read through a mapping so that only the sampled pages are touched.
std::string fingerprintOfFile(const std::string& path);

} // namespace corvane::bench
