#include "support/files.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <random>
#include <sstream>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define CORVANE_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define CORVANE_SANITIZED_HEAP 1
#endif
#endif
#ifdef CORVANE_SANITIZED_HEAP
// From the sanitizers' allocator interface, whose header not every compiler ships.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace corvane::test {

namespace fs = std::filesystem;

TempDir::TempDir(const fs::path& parent) : path_(parent / "corvane-test-XXXXXX") {
    if (!mkdtemp(path_.data()))
        throw std::runtime_error("cannot make " + path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempDir::write(std::string_view name, std::string_view bytes) const {
    const std::string path = *this / name;
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream file(path, std::ios::binary);
    if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush())
        throw std::runtime_error("cannot write " + path);
    return path;
}

std::string TempDir::writeSparse(std::string_view name, std::int64_t size, std::string_view start) const {
    std::string path = write(name, start);
    fs::resize_file(path, static_cast<std::uintmax_t>(size));
    return path;
}

std::vector<std::string> TempDir::list() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

unsigned permissionsOf(const std::string& path) {
    const fs::file_status status = fs::status(path);
    if (!fs::exists(status))
        throw std::runtime_error("cannot find " + path);
    return static_cast<unsigned>(status.permissions());
}

std::string noise(std::size_t size, unsigned seed) {
    std::mt19937_64 generator(seed);
    std::string bytes(size, '\0');
    for (std::size_t at = 0; at < size; at += sizeof(std::uint64_t)) {
        const std::uint64_t word = generator();
        std::memcpy(bytes.data() + at, &word, std::min(sizeof word, size - at));
    }
    return bytes;
}

std::int64_t peakMemory() {
    // Unlike getrusage(), this leaves out the peak of the program that started this one.
    constexpr std::string_view label = "VmHWM:";
    constexpr std::int64_t kibibyte = 1024;
    const std::string status = readFile("/proc/self/status");
    return std::stoll(status.substr(status.find(label) + label.size())) * kibibyte;
}

std::int64_t resetPeakMemory() {
    constexpr std::string_view resetPeak = "5"; // See proc(5).
    std::ofstream("/proc/self/clear_refs") << resetPeak;
    return peakMemory();
}

std::int64_t heapInUse() {
#ifdef CORVANE_SANITIZED_HEAP
    // The sanitizer has an allocator of its own, which malloc's accounts do not see.
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
#endif
}

} // namespace corvane::test
