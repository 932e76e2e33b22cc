#include "foundation/files/temp_file.h"

#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"

#include <unistd.h>

namespace corvane {
namespace {

constexpr unsigned nameCount = 10000;

} // namespace

TempFile& TempFile::operator=(TempFile&& other) noexcept {
    remove();
    path_ = other.release();
    file_ = std::move(other.file_);
    return *this;
}

Status TempFile::create(std::string_view name, std::string_view directory) {
    remove();
    ranOutOfNames_ = false;
    if (directory.empty())
        directory = "/tmp";
    const std::string stem = concat({directory, directory.ends_with('/') ? "" : "/", "crvtmp", name, ".t"});

    for (unsigned counter = 0; counter < nameCount; ++counter) {
        std::string candidate = stem + formatNumber(counter, 0, Radix::Hex);
        const Status created = file_.createNew(candidate, FileAccess::OwnerOnly);
        if (created.ok()) {
            path_ = std::move(candidate);
            return {};
        }
        if (errno != EEXIST)
            return fail(CORVANE_ERR_TEMP_FILE, created.text());
    }
    ranOutOfNames_ = true;
    return fail(CORVANE_ERR_TEMP_FILE);
}

void TempFile::remove() noexcept {
    if (!path_.empty())
        unlink(path_.c_str());
    path_.clear();
}

} // namespace corvane
