// A download that takes the place of a file only once it is whole. The bytes go to a new file beside the target, which
// commit() renames over it, so that a cut or failed transfer leaves the old file as it was. A target that is no
// regular file (a device, a pipe) is written in place; a link stays, and the file that it names is replaced, as is one
// that a transfer resumes and one in a folder where no new file can be made.
#pragma once

#include "foundation/files/file_handle.h"

#include <string>
#include <string_view>

namespace corvane {

class ReplacingFile {
public:
    enum class Mode { Replace, InPlace };

    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile() { abandon(); }

    /// Fails with CORVANE_ERR_FILE_CREATE.
    Status open(const std::string& target, Mode mode = Mode::Replace);
    bool isOpen() const { return file_.isOpen(); }
    Status write(std::string_view bytes) { return file_.write(bytes); }
    /// Closes the file and puts it in the target's place. Fails with the code of FileHandle::close(), or with
    /// CORVANE_ERR_FILE_WRITE when the rename fails; the target then stays as it was.
    Status commit();
    /// Closes the file, and removes it unless it is the target itself.
    void abandon() noexcept;

private:
    FileHandle file_;
    std::string target_;
    /// Empty while the target is written in place.
    std::string temporary_;
};

} // namespace corvane
