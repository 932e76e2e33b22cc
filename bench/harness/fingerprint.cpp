/*
 * Reduces a stream of bytes to its length and a polynomial hash of one byte in 4093. Blocks must
 * come in stream order, since add carries the position over from one to the next.
 */
#include "harness/fingerprint.h"

#include "platform/descriptor.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/stat.h>

namespace corvane::bench {

void Fingerprint::add(std::string_view block) {
    constexpr std::size_t stride = 4093;
    constexpr std::uint64_t multiplier = 31;
    // Both offsets count from the start of the stream. After a block of 4000 bytes the next sample
    // is at 4093, which is byte 93 of the following block.
    for (; nextSample_ < size_ + block.size(); nextSample_ += stride)
        hash_ = hash_ * multiplier + static_cast<unsigned char>(block[nextSample_ - size_]);
    size_ += block.size();
}

std::string fingerprintOfFile(const std::string& path) {
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (!file.isOpen() || fstat(file.get(), &status) != 0)
        throw std::runtime_error("cannot read " + path);
    Fingerprint fingerprint;
    const auto size = static_cast<std::size_t>(status.st_size);
    // mmap refuses a length of zero.
    if (size == 0)
        return fingerprint.account();
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.get(), 0);
    if (mapped == MAP_FAILED)
        throw std::runtime_error("cannot map " + path);
    fingerprint.add({static_cast<const char*>(mapped), size});
    munmap(mapped, size);
    return fingerprint.account();
}

} // namespace corvane::bench
