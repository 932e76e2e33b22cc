#include "foundation/files/file_handle.h"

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
    if (!S_ISREG(status.st_mode))
        return true;
    if (access == FileAccess::OwnerOnly && fchmod(descriptor, static_cast<mode_t>(access)) != 0)
        return false;
    return keepBytes || retryOnInterrupt([&] { return ftruncate(descriptor, 0); }) == 0;
}

} // namespace

bool FileHandle::open(const std::string& path, int flags, FileAccess access) {
    descriptor_.close();
    descriptor_ = Descriptor(
        retryOnInterrupt([&] { return ::open(path.c_str(), flags | O_CLOEXEC, static_cast<mode_t>(access)); }));
    return isOpen();
}

Status FileHandle::openRead(const std::string& path) {
    return open(path, O_RDONLY) ? Status() : fail(CORVANE_ERR_FILE_OPEN);
}

Status FileHandle::openForWrite(const std::string& path, std::int64_t offset, FileAccess access) {
    const bool resuming = offset != 0;
    if (!open(path, O_CREAT | (resuming ? O_RDWR : O_WRONLY), access))
        return fail(CORVANE_ERR_FILE_CREATE);
    if (!prepareForWriting(descriptor(), access, resuming)) {
        descriptor_.close();
        return fail(CORVANE_ERR_FILE_CREATE);
    }
    return resuming ? seek(offset) : Status();
}

Status FileHandle::createNew(const std::string& path, FileAccess access) {
    return open(path, O_RDWR | O_CREAT | O_EXCL, access) ? Status() : fail(CORVANE_ERR_FILE_CREATE);
}

Status FileHandle::replacePlainFile(const std::string& path, FileAccess access) {
    // O_NONBLOCK keeps a FIFO planted there from holding the open; it is refused below in any case.
    if (!open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK, access))
        return fail(CORVANE_ERR_FILE_CREATE);
    struct stat status {};
    if (fstat(descriptor(), &status) != 0 || !S_ISREG(status.st_mode) ||
        retryOnInterrupt([&] { return ftruncate(descriptor(), 0); }) != 0 ||
        fcntl(descriptor(), F_SETFL, fcntl(descriptor(), F_GETFL) & ~O_NONBLOCK) != 0) {
        descriptor_.close();
        return fail(CORVANE_ERR_FILE_CREATE);
    }
    return {};
}

Result<std::size_t> FileHandle::read(std::span<char> buffer) {
    if (!isOpen())
        return fail(CORVANE_ERR_FILE_NOT_OPEN);
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        const std::span<char> rest = buffer.subspan(filled);
        const ssize_t count = retryOnInterrupt([&] { return ::read(descriptor(), rest.data(), rest.size()); });
        if (count == 0)
            break;
        if (count < 0) {
            descriptor_.close();
            return fail(CORVANE_ERR_FILE_READ);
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
        if (count <= 0)
            return fail(CORVANE_ERR_FILE_WRITE);
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return {};
}

Status FileHandle::seek(std::int64_t offset) {
    return lseek(descriptor(), offset, SEEK_SET) >= 0 ? Status() : fail(CORVANE_ERR_FILE_SEEK);
}

Result<std::int64_t> FileHandle::size() const {
    struct stat status {};
    if (fstat(descriptor(), &status) != 0 || S_ISDIR(status.st_mode))
        return fail(CORVANE_ERR_FILE_READ);
    return status.st_size;
}

Status FileHandle::close() {
    return descriptor_.close() ? Status() : fail(CORVANE_ERR_FILE_WRITE);
}

Result<std::string> readWholeFile(const std::string& path) {
    FileHandle file;
    CORVANE_TRY(file.openRead(path));
    std::string bytes;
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
    CORVANE_TRY(file.openForWrite(path, 0, access));
    CORVANE_TRY(file.write(bytes));
    return file.close();
}

std::string_view baseName(std::string_view path) {
    return path.substr(path.find_last_of("/\\") + 1);
}

std::string_view safeFileName(std::string_view path) {
    const std::string_view name = baseName(path.substr(0, path.find('\0')));
    return name == "." || name == ".." ? std::string_view() : name;
}

} // namespace corvane
