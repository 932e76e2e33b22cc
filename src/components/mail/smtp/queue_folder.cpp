#include "components/mail/smtp/queue_folder.h"

#include "components/mail/smtp/millisecond_stamp.h"
#include "components/mail/smtp/queue_file.h"
#include "foundation/text/ascii.h"
#include "platform/random.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace corvane {
namespace {

constexpr std::string_view queuedExtension = ".queued";
/// The last letter of a name tells the files of one millisecond apart.
constexpr std::string_view nameSuffixes = "0abcdefghijklmnopqrstuvwxyz";

bool isQueuedFileName(std::string_view name) {
    return name.size() > queuedExtension.size() && name.ends_with(queuedExtension);
}

std::string withExtension(std::string_view queuedPath, std::string_view extension) {
    return concat({queuedPath.substr(0, queuedPath.size() - queuedExtension.size()), extension});
}

/// After a failure errno says why.
bool renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Some file systems, NFS among them, do not know the flag.
    if (errno == EEXIST || link(from.c_str(), to.c_str()) != 0)
        return false;
    unlink(from.c_str());
    return true;
}

} // namespace

QueueFolder::QueueFolder(std::string_view folder) : path_(folder.substr(0, folder.find_last_not_of('/') + 1)) {
    path_ += '/';
}

std::string QueueFolder::pathOf(std::string_view name) const {
    return concat({path_, name});
}

Result<std::vector<std::string>> QueueFolder::queuedNames() const {
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(path_.c_str()), closedir);
    if (!folder)
        return fail(CORVANE_ERR_MAIL_QUEUE, "Can't open queue folder");

    std::vector<std::string> names;
    while (const dirent* entry = readdir(folder.get()))
        if (isQueuedFileName(entry->d_name))
            names.emplace_back(entry->d_name);
    std::ranges::sort(names,
                      [](const auto& left, const auto& right) { return strcoll(left.c_str(), right.c_str()) < 0; });
    return names;
}

QueueDraft::QueueDraft(const QueueFolder& folder, std::uint32_t writerId)
    : stem_(folder.pathOf(std::to_string(writerId) + "l_")) {}

QueueDraft::~QueueDraft() {
    if (!draftPath_.empty())
        unlink(draftPath_.c_str());
}

Status QueueDraft::create() {
    std::string path = concat({stem_, std::to_string(randomNumber()), ".writing"});
    if (file_.createNew(path, FileAccess::Everyone).failed())
        return cannotOpenQueueFile(CORVANE_ERR_MAIL_QUEUE, queuedPath(millisecondStamp(), nameSuffixes.back()));
    draftPath_ = std::move(path);
    return {};
}

Status QueueDraft::write(std::string_view bytes) {
    return file_.write(bytes).ok() ? Status() : writeFailure();
}

Result<std::string> QueueDraft::publish() {
    if (file_.close().failed())
        return writeFailure();
    // A writer that has used up the names of this millisecond goes on with those of the next.
    for (std::int64_t stamp = millisecondStamp();; ++stamp) {
        for (const char suffix : nameSuffixes) {
            std::string path = queuedPath(stamp, suffix);
            if (renameWithoutReplacing(draftPath_, path)) {
                draftPath_.clear();
                return path;
            }
            if (errno != EEXIST)
                return cannotOpenQueueFile(CORVANE_ERR_MAIL_QUEUE, path);
        }
    }
}

std::string QueueDraft::queuedPath(std::int64_t stamp, char suffix) const {
    return concat({stem_, std::to_string(stamp), "l", {&suffix, 1}, queuedExtension});
}

Status QueueDraft::writeFailure() const {
    return fail(CORVANE_ERR_FILE_WRITE, concat({"Can't write queue file [", draftPath_, "]."}));
}

QueueClaim::QueueClaim(const std::string& queuedPath)
    : sendingPath_(withExtension(queuedPath, ".sending")), sentPath_(withExtension(queuedPath, ".sent")),
      failedPath_(withExtension(queuedPath, ".failed")), held_(renameWithoutReplacing(queuedPath, sendingPath_)) {}

QueueClaim::~QueueClaim() {
    if (held_)
        std::rename(sendingPath_.c_str(), failedPath_.c_str());
}

bool QueueClaim::markSent(bool keep) {
    held_ = false;
    return (keep ? std::rename(sendingPath_.c_str(), sentPath_.c_str()) : unlink(sendingPath_.c_str())) == 0;
}

} // namespace corvane
