#include "foundation/files/local_file_sink.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

Status LocalFileSink::open(const std::string& path) {
    abandon();
    if (path.empty())
        return {};
    int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    created_ = descriptor >= 0;
    if (descriptor < 0 && errno == EEXIST)
        descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0)
        return fail(CORVANE_ERR_LOCAL_FILE, "Can't open local file for writing.");
    file_ = FileHandle(Descriptor(descriptor));
    path_ = path;
    failed_ = false;
    return {};
}

void LocalFileSink::begin() {
    struct stat status {};
    // A device such as /dev/null cannot be emptied, and needs not be.
    if (isOpen() && ::fstat(file_.descriptor(), &status) == 0 && S_ISREG(status.st_mode) &&
        ::ftruncate(file_.descriptor(), 0) != 0)
        failed_ = true;
    created_ = false;
}

void LocalFileSink::abandon() {
    if (!isOpen())
        return;
    file_.close().ignore();
    pending_.clear();
    if (created_)
        ::unlink(path_.c_str());
    created_ = false;
}

void LocalFileSink::write(std::string_view bytes) {
    if (!isOpen() || failed_)
        return;
    pending_ += bytes;
    if (pending_.size() >= fileBlockSize)
        flush();
}

void LocalFileSink::flush() {
    if (!failed_ && file_.write(pending_).failed())
        failed_ = true;
    pending_.clear();
}

Status LocalFileSink::finish() {
    if (!isOpen())
        return {};
    flush();
    if (file_.close().failed())
        failed_ = true;
    if (failed_)
        return fail(CORVANE_ERR_FILE_WRITE, "Error writing to LocalFile");
    return {};
}

} // namespace corvane
