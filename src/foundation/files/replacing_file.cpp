#include "foundation/files/replacing_file.h"

#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

constexpr unsigned nameCount = 10000;

std::string_view folderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

} // namespace

Status ReplacingFile::open(const std::string& target, Mode mode) {
    abandon();
    // A link stays a link: the file that it names is replaced.
    target_ = target;
    if (char* resolved = ::realpath(target.c_str(), nullptr)) {
        target_ = resolved;
        std::free(resolved);
    }
    struct stat existing {};
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    if (mode == Mode::InPlace || (exists && !S_ISREG(existing.st_mode)))
        return file_.openForWrite(target_);

    // Beside the target, so that the rename stays within one file system.
    const std::string stem =
        concat({folderOf(target_), ".", std::string_view(target_).substr(folderOf(target_).size()), ".crvpart"});
    for (unsigned counter = 0; counter < nameCount; ++counter) {
        std::string candidate = stem + formatNumber(counter, 0, Radix::Hex);
        // A new file gets the mode that the umask gives; an old one's bytes are readable by no one else until the
        // file has the old one's mode back.
        if (file_.createNew(candidate, exists ? FileAccess::OwnerOnly : FileAccess::Everyone).ok()) {
            temporary_ = std::move(candidate);
            if (exists && ::fchmod(file_.descriptor(), existing.st_mode & 07777) != 0) {
                Status failure = fail(CORVANE_ERR_FILE_CREATE, describeFileError(temporary_, errno));
                abandon();
                return failure;
            }
            return {};
        }
        if (errno != EEXIST)
            break;
    }
    // A folder that takes no new file may still hold a file that can be written.
    return file_.openForWrite(target_);
}

Status ReplacingFile::commit() {
    const Status closed = file_.close();
    if (closed.failed()) {
        abandon();
        return closed;
    }
    if (!temporary_.empty() && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        Status failure = fail(CORVANE_ERR_FILE_WRITE, describeFileError(target_, errno));
        abandon();
        return failure;
    }
    temporary_.clear();
    return {};
}

void ReplacingFile::abandon() noexcept {
    file_ = {};
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}

} // namespace corvane
