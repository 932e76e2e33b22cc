#include "components/feeds/feed_file.h"

#include "foundation/files/file_handle.h"
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

Status cannotCreate() {
    return fail(CORVANE_ERR_FEED_FILE_CREATE, "Can't open file for writing.");
}

Status cannotWrite() {
    return fail(CORVANE_ERR_FEED_FILE_WRITE, "Error writing to local file.");
}

Status writeAndClose(FileHandle& file, std::string_view bytes) {
    const Status written = file.write(bytes);
    const Status closed = file.close();
    return written.ok() && closed.ok() ? Status() : cannotWrite();
}

} // namespace

Result<std::string> readFeedFile(const std::string& path) {
    FileHandle file;
    if (!file.openRead(path).ok())
        return fail(CORVANE_ERR_FEED_FILE_OPEN, "Can't open file for reading.");
    std::string text;
    std::array<char, fileBlockSize> block{};
    for (;;) {
        const Result<std::size_t> count = file.read(block);
        if (!count.ok())
            return fail(CORVANE_ERR_FILE_READ, "Error reading from local file.");
        if (*count == 0)
            return text;
        text.append(block.data(), *count);
    }
}

Result<std::string> feedResponseBody(HttpEngine& engine) {
    const std::string& file = engine.settings().localFile;
    if (!file.empty() && engine.response().bytesTransferred > 0)
        return readFeedFile(file);
    return engine.response().transferredData;
}

Status replaceFeedFile(const std::string& given, std::string_view bytes) {
    // A link stays a link: the file that it names is replaced.
    std::string path = given;
    if (char* resolved = realpath(given.c_str(), nullptr)) {
        path = resolved;
        std::free(resolved);
    }
    struct stat old {};
    const bool exists = stat(path.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        FileHandle device;
        if (!device.openForWrite(path).ok())
            return cannotCreate();
        return writeAndClose(device, bytes);
    }

    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    FileHandle file;
    std::string temporary;
    for (int attempt = 0; attempt < 100 && !file.isOpen(); ++attempt) {
        temporary = folder + "." + std::string(slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp" +
                    std::to_string(getpid()) + "-" + std::to_string(attempt);
        // A new file gets the mode that the umask gives, an old one keeps its own once the new bytes are in.
        if (!file.createNew(temporary, exists ? FileAccess::OwnerOnly : FileAccess::Everyone).ok() && errno != EEXIST)
            return cannotCreate();
    }
    if (!file.isOpen())
        return cannotCreate();
    Status written =
        !exists || fchmod(file.descriptor(), old.st_mode & 07777) == 0 ? writeAndClose(file, bytes) : cannotWrite();
    if (written.ok() && std::rename(temporary.c_str(), path.c_str()) != 0)
        written = cannotCreate();
    if (!written.ok())
        unlink(temporary.c_str());
    return written;
}

} // namespace corvane
