/*
 * Opens, reads and writes files through a descriptor that the FileHandle owns. The methods that
 * take a path go through open(), which closes the previous file and keeps the path for the texts
 * that failure() builds. Failure codes come from errno, which must be saved before any clean-up
 * that may change it. readWholeFile() and writeWholeFile() run the full sequence on a handle of
 * their own, while baseName() and safeFileName() work on the text of a path alone.
 */
#include "foundation/files/file_handle.h"

#include "foundation/text/ascii.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

/// A file that was there before still has its mode and its bytes. One that cannot be made private is not emptied.
bool prepareForWriting(int descriptor, FileAccess access, bool keepBytes) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0)
        return false;
    // Devices and pipes, such as /dev/null, have no content to empty, and their mode is left
    // alone.
    if (!S_ISREG(status.st_mode))
        return true;
    // The mode given to open() counts only for a file that it creates, so an older one with 0644
    // needs this call to become 0600. With Everyone the old mode stays.
    if (access == FileAccess::OwnerOnly && fchmod(descriptor, static_cast<mode_t>(access)) != 0)
        return false;
    return keepBytes || retryOnInterrupt([&] { return ftruncate(descriptor, 0); }) == 0;
}

} // namespace

std::string describeFileError(std::string_view path, int errnoValue) {
    // An errno of 0 would read as "Success" in the text of a failure.
    return concat({path, ": ", errnoValue != 0 ? strerrordesc_np(errnoValue) : "Input/output error"});
}

Status fileFailure(int code, std::string_view text, std::string_view reason) {
    if (reason.empty())
        return {code, text};
    const bool endsSentence = text.ends_with('.');
    if (endsSentence)
        text.remove_suffix(1);
    return {code, concat({text, " (", reason, endsSentence ? ")." : ")"})};
}

Status FileHandle::failure(corvane_error code, int errnoValue) const {
    Status failed = fail(code, describeFileError(path_, errnoValue));
    errno = errnoValue; // For the caller that looks at it, such as that of createNew().
    return failed;
}

bool FileHandle::open(const std::string& path, int flags, FileAccess access) {
    descriptor_.close();
    path_ = path;
    // O_CLOEXEC keeps programs started by this process from inheriting the file. Setting it in the
    // open itself leaves no gap in which another thread could fork and exec.
    descriptor_ = Descriptor(
        retryOnInterrupt([&] { return ::open(path.c_str(), flags | O_CLOEXEC, static_cast<mode_t>(access)); }));
    return isOpen();
}

Status FileHandle::openRead(const std::string& path) {
    return open(path, O_RDONLY) ? Status() : failure(CORVANE_ERR_FILE_OPEN, errno);
}

Status FileHandle::openForWrite(const std::string& path, std::int64_t offset, FileAccess access) {
    const bool resuming = offset != 0;
    if (!open(path, O_CREAT | (resuming ? O_RDWR : O_WRONLY), access))
        return failure(CORVANE_ERR_FILE_CREATE, errno);
    if (!prepareForWriting(descriptor(), access, resuming)) {
        // Closing may change errno, so the reason is taken first.
        const int reason = errno;
        descriptor_.close();
        return failure(CORVANE_ERR_FILE_CREATE, reason);
    }
    return resuming ? seek(offset) : Status();
}

Status FileHandle::createNew(const std::string& path, FileAccess access) {
    // O_EXCL makes the check and the creation one step, so no other process can put a file there
    // in between.
    return open(path, O_RDWR | O_CREAT | O_EXCL, access) ? Status() : failure(CORVANE_ERR_FILE_CREATE, errno);
}

// O_NOFOLLOW refuses a link only in the last part of the path; links among the folders before it
// are still followed. `access` applies only when the file is created, as an existing one keeps its
// mode.
Status FileHandle::replacePlainFile(const std::string& path, FileAccess access) {
    // O_NONBLOCK keeps a FIFO planted there from holding the open; it is refused below in any case.
    if (!open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK, access))
        return failure(CORVANE_ERR_FILE_CREATE, errno);
    // O_TRUNC is not among the flags, so nothing is emptied before fstat() has shown a plain file.
    // O_NONBLOCK was wanted for the open alone and is cleared last.
    struct stat status {};
    int reason = 0;
    if (fstat(descriptor(), &status) != 0)
        reason = errno;
    else if (!S_ISREG(status.st_mode))
        reason = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    else if (retryOnInterrupt([&] { return ftruncate(descriptor(), 0); }) != 0 ||
             fcntl(descriptor(), F_SETFL, fcntl(descriptor(), F_GETFL) & ~O_NONBLOCK) != 0)
        reason = errno;
    if (reason != 0) {
        descriptor_.close();
        return failure(CORVANE_ERR_FILE_CREATE, reason);
    }
    return {};
}

Result<std::size_t> FileHandle::read(std::span<char> buffer) {
    if (!isOpen())
        return fail(CORVANE_ERR_FILE_NOT_OPEN);
    std::size_t filled = 0;
    // One read may give less than was asked for, as from a pipe. Looping until the buffer is full
    // or a read gives 0 means that a short count marks the end of the file, which readWholeFile()
    // relies on.
    while (filled < buffer.size()) {
        const std::span<char> rest = buffer.subspan(filled);
        const ssize_t count = retryOnInterrupt([&] { return ::read(descriptor(), rest.data(), rest.size()); });
        if (count == 0)
            break;
        if (count < 0) {
            // Bytes that this call had already read are not reported after a failure.
            const int reason = errno;
            descriptor_.close();
            return failure(CORVANE_ERR_FILE_READ, reason);
        }
        filled += static_cast<std::size_t>(count);
    }
    return filled;
}

Status FileHandle::write(std::string_view bytes) {
    if (!isOpen())
        return fail(CORVANE_ERR_FILE_NOT_OPEN);
    while (!bytes.empty()) {
        const ssize_t count = retryOnInterrupt([&] { return ::write(descriptor(), bytes.data(), bytes.size()); });
        // A count of 0 would make the loop spin for ever, so it is reported as a full disk.
        if (count <= 0)
            return failure(CORVANE_ERR_FILE_WRITE, count < 0 ? errno : ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return {};
}

Status FileHandle::seek(std::int64_t offset) {
    // lseek() accepts an offset past the end; a later write there leaves a gap that reads as
    // zeros.
    return lseek(descriptor(), offset, SEEK_SET) >= 0 ? Status() : failure(CORVANE_ERR_FILE_SEEK, errno);
}

Result<std::int64_t> FileHandle::size() const {
    struct stat status {};
    if (fstat(descriptor(), &status) != 0)
        return failure(CORVANE_ERR_FILE_READ, errno);
    // A directory can be opened for reading and has a size of its own, which is not that of any
    // content.
    if (S_ISDIR(status.st_mode))
        return failure(CORVANE_ERR_FILE_READ, EISDIR);
    return status.st_size;
}

Status FileHandle::close() {
    return descriptor_.close() ? Status() : failure(CORVANE_ERR_FILE_WRITE, errno);
}

Result<std::string> readWholeFile(const std::string& path) {
    FileHandle file;
    CORVANE_TRY(file.openRead(path));
    std::string bytes;
    // The size is not asked for beforehand, so files that report 0, as many under /proc do, are
    // read too. For 100000 bytes the first block is full at 65536, the second brings 34464, and
    // the string is cut to their sum. A file of exactly one block takes a second read that gives
    // 0.
    for (std::size_t filled = 0;; filled += fileBlockSize) {
        bytes.resize(filled + fileBlockSize);
        const Result<std::size_t> count = file.read(std::span(bytes).subspan(filled));
        CORVANE_TRY(count);
        if (*count < fileBlockSize) {
            bytes.resize(filled + *count);
            return bytes;
        }
    }
}

Status writeWholeFile(const std::string& path, std::string_view bytes, FileAccess access) {
    FileHandle file;
    // Opening empties the file, so a failure after this point leaves it with part of the new bytes
    // or none.
    CORVANE_TRY(file.openForWrite(path, 0, access));
    CORVANE_TRY(file.write(bytes));
    return file.close();
}

std::string_view baseName(std::string_view path) {
    // Without a separator, npos + 1 wraps to 0 and the whole path is the name. A path that ends in
    // a separator gives an empty one.
    return path.substr(path.find_last_of("/\\") + 1);
}

std::string_view safeFileName(std::string_view path) {
    // The cut at NUL comes first because system calls stop there: ".." followed by NUL and more
    // text would pass the test below and still name the parent folder.
    const std::string_view name = baseName(path.substr(0, path.find('\0')));
    return name == "." || name == ".." ? std::string_view() : name;
}

} // namespace corvane
