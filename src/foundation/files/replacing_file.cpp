#include "foundation/files/replacing_file.h"

#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"

#include <cerrno>
#include <cstdio>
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
    target_ = target;
    struct stat existing {};
    const bool exists = ::lstat(target.c_str(), &existing) == 0;
    if (mode == Mode::InPlace || (exists && !S_ISREG(existing.st_mode)))
        return file_.openForWrite(target);

    // Beside the target, so that the rename stays within one file system.
    const std::string stem =
        concat({folderOf(target), ".", std::string_view(target).substr(folderOf(target).size()), ".crvpart"});
    for (unsigned counter = 0; counter < nameCount; ++counter) {
        std::string candidate = stem + formatNumber(counter, 0, Radix::Hex);
        if (file_.createNew(candidate, FileAccess::Everyone).ok()) {
            temporary_ = std::move(candidate);
            // The file keeps the permissions it had.
            if (exists)
                ::fchmod(file_.descriptor(), existing.st_mode & 07777);
            return {};
        }
        if (errno != EEXIST)
            break;
    }
    // A folder that takes no new file may still hold a file that can be written.
    return file_.openForWrite(target);
}

Status ReplacingFile::commit() {
    const Status closed = file_.close();
    if (closed.failed()) {
        abandon();
        return closed;
    }
    if (!temporary_.empty() && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        abandon();
        return fail(CORVANE_ERR_FILE_WRITE);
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
