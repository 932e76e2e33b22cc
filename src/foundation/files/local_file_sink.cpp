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
        return fileFailure(CORVANE_ERR_LOCAL_FILE, "Can't open local file for writing.",
                           describeFileError(path, errno));
    file_ = FileHandle(Descriptor(descriptor), path);
    path_ = path;
    failure_ = {};
    return {};
}

void LocalFileSink::begin() {
    struct stat status {};
    // A device such as /dev/null cannot be emptied, and needs not be.
    if (isOpen() && ::fstat(file_.descriptor(), &status) == 0 && S_ISREG(status.st_mode) &&
        ::ftruncate(file_.descriptor(), 0) != 0)
        failure_ = fail(CORVANE_ERR_FILE_WRITE, describeFileError(path_, errno));
    created_ = false;
}

void LocalFileSink::abandon() {
    if (!isOpen())
        return;
    // What arrived of a message cut short stays in the file. Before begin() nothing is pending.
    flush();
    file_.close().ignore();
    if (created_)
        ::unlink(path_.c_str());
    created_ = false;
}

void LocalFileSink::write(std::string_view bytes) {
    if (!isOpen() || failure_.failed())
        return;
    pending_ += bytes;
    if (pending_.size() >= fileBlockSize)
        flush();
}

void LocalFileSink::flush() {
    if (failure_.ok())
        failure_ = file_.write(pending_);
    pending_.clear();
}

Status LocalFileSink::finish() {
    if (!isOpen())
        return {};
    flush();
    if (Status closed = file_.close(); failure_.ok())
        failure_ = std::move(closed);
    if (failure_.failed())
        return fileFailure(CORVANE_ERR_FILE_WRITE, "Error writing to LocalFile", failure_.text());
    return {};
}

} // namespace corvane
