// An open file. Failures carry the file codes of corvane/errors.h and a text that names the file and gives the
// system's reason ("/tmp/in: No such file or directory"); the engine knows what the file was for and words the rest
// with fileFailure().
#pragma once

#include "foundation/status.h"
#include "platform/descriptor.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

/// The size in which files and bodies are streamed.
inline constexpr std::size_t fileBlockSize = 64 * 1024;

enum class FileAccess { Everyone = 0666, OwnerOnly = 0600 };

class FileHandle {
public:
    FileHandle() = default;
    /// `path` names the file in the texts of failures.
    FileHandle(Descriptor descriptor, std::string path) : descriptor_(std::move(descriptor)), path_(std::move(path)) {}

    Status openRead(const std::string& path);
    /// At offset 0 the file is created or emptied. At any other it keeps its bytes, to resume a transfer.
    Status openForWrite(const std::string& path, std::int64_t offset = 0, FileAccess access = FileAccess::Everyone);
    /// Creates a file where nothing, not even a link, has the name yet. After a failure errno says why.
    Status createNew(const std::string& path, FileAccess access);
    /// Creates the file or empties the plain file that has the name, but never follows a link or opens anything else
    /// that stands there, for a name that came from outside.
    Status replacePlainFile(const std::string& path, FileAccess access);

    bool isOpen() const { return descriptor_.isOpen(); }
    int descriptor() const { return descriptor_.get(); }

    /// Fills the buffer, or as much of it as the file still holds; 0 at its end. A failure closes the file.
    Result<std::size_t> read(std::span<char> buffer);
    /// Writes all the bytes, or fails.
    Status write(std::string_view bytes);
    Status seek(std::int64_t offset);
    Result<std::int64_t> size() const;

    /// A writer must check this: some file systems report a full disk only here.
    Status close();

private:
    bool open(const std::string& path, int flags, FileAccess access = FileAccess::Everyone);

    Status failure(corvane_error code, int errnoValue) const;

    Descriptor descriptor_;
    std::string path_;
};

/// The text of a failure of a call on the file: its name and the system's reason.
std::string describeFileError(std::string_view path, int errnoValue);
/// An engine's own text for a file failure, with the file and the reason (the text of the FileHandle's failure) in
/// brackets: "Can't open local file for writing (/tmp/out: Permission denied)." An empty reason leaves the text as it
/// is.
Status fileFailure(int code, std::string_view text, std::string_view reason);

Result<std::string> readWholeFile(const std::string& path);
Status writeWholeFile(const std::string& path, std::string_view bytes, FileAccess access = FileAccess::Everyone);

/// What follows the last "/" or backslash.
std::string_view baseName(std::string_view path);
/// The base name of a path that came from outside, up to any NUL; empty when that would not name a file in a folder.
std::string_view safeFileName(std::string_view path);

} // namespace corvane
