// The ways to measure: time in turns with a peer, and the growth of peak memory or of the heap.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace corvane::bench {

inline constexpr std::int64_t kibibyte = 1024;
inline constexpr std::int64_t mebibyte = 1024 * kibibyte;
inline constexpr std::int64_t gibibyte = 1024 * mebibyte;

struct Figure {
    /// What is held against the case's limit.
    double value;
    std::string details;
};

/// Does the work once, and gives an account of what it did, such as "200 messages".
using Work = std::function<std::string()>;

/// The median ratio of our time to the peer's. Throws when an account is not the expected one.
Figure timeRatio(const std::string& expected, const Work& ours, const Work& peer);

/// By how many MiB the work raises the peak memory of the process. Throws likewise.
Figure memoryGrowth(const std::string& expected, const Work& work);
/// By how many MiB the heap is larger once the work is done. Throws likewise.
Figure heapGrowth(const std::string& expected, const Work& work);

/// "<count> <things>", for an account.
std::string counted(std::int64_t count, const std::string& things);

/// A hash of a sequence of texts (64-bit FNV-1a), for an account of what arrived. Each text's end counts, so that
/// "ab" and "c" differ from "a" and "bc".
class Checksum {
public:
    void add(std::string_view text);
    /// How many texts were added.
    std::int64_t count() const { return count_; }
    std::string account() const { return "hash " + std::to_string(value_); }

private:
    std::uint64_t value_ = 14695981039346656037U;
    std::int64_t count_ = 0;
};

/// Makes a file of zeros that takes no room on the disk.
void writeSparseFile(const std::string& path, std::int64_t size);

} // namespace corvane::bench
