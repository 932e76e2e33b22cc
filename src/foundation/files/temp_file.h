// A temporary file that only its owner can read and that is deleted when it is no longer needed.
#pragma once

#include "foundation/files/file_handle.h"

#include <string>
#include <string_view>

namespace corvane {

class TempFile {
public:
    TempFile() = default;
    TempFile(TempFile&& other) noexcept { *this = std::move(other); }
    TempFile& operator=(TempFile&& other) noexcept;
    ~TempFile() { remove(); }

    /// Creates "crvtmp<name>.t<counter>" in the directory ("/tmp" when empty), with the first counter that is free.
    /// Fails with CORVANE_ERR_TEMP_FILE.
    Status create(std::string_view name, std::string_view directory);
    /// Whether create() failed because every name was taken, and not because the directory cannot be used.
    bool ranOutOfNames() const { return ranOutOfNames_; }

    const std::string& path() const { return path_; }
    /// Open for reading and writing. Closing it does not delete the file.
    FileHandle& file() { return file_; }

    /// Leaves the file on disk and gives its path.
    std::string release() { return std::exchange(path_, {}); }

private:
    void remove() noexcept;

    std::string path_;
    FileHandle file_;
    bool ranOutOfNames_ = false;
};

} // namespace corvane
