// Files and data for tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::test {

/// A new folder that is deleted with all it holds.
class TempDir {
public:
    TempDir() : TempDir(std::filesystem::temp_directory_path()) {}
    /// Inside that folder.
    explicit TempDir(const std::filesystem::path& parent);
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::string& path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

    /// Writes a file, making its folders, and gives its path.
    std::string write(std::string_view name, std::string_view bytes) const;
    /// The same, with zeros that take no room after the first bytes.
    std::string writeSparse(std::string_view name, std::int64_t size, std::string_view start = {}) const;
    /// The names in the folder, sorted.
    std::vector<std::string> list() const;

private:
    std::string path_;
};

/// Throws when the file cannot be read.
std::string readFile(const std::string& path);
/// Such as 0600. Throws when there is no such file.
unsigned permissionsOf(const std::string& path);

/// Bytes of every value that do not compress, the same on every run.
std::string noise(std::size_t size, unsigned seed = 1);

/// The most memory that this process has held, in bytes.
std::int64_t peakMemory();
/// Forgets the peak, behind which growth could hide, and gives what the process holds now.
std::int64_t resetPeakMemory();
/// The bytes that the program has allocated and not yet freed. Exact, unlike the resident size, which also counts
/// what malloc keeps for later.
std::int64_t heapInUse();

} // namespace corvane::test
