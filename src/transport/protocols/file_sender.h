// Reads a file block by block for sending, up to the size that it had when it was opened:
//
//     CORVANE_TRY(file.open(path));
//     return file.sendAll([&](std::string_view block) { return sendData(block); });
#pragma once

#include "foundation/files/file_handle.h"

#include <functional>

namespace corvane {

class FileSender {
public:
    /// Fails with `code` and `cannotOpen`, to which the file and the system's reason are added, or with
    /// CORVANE_ERR_FILE_READ when the size is unknown.
    Status open(const std::string& path, int code = CORVANE_ERR_SEND_FILE_OPEN,
                std::string_view cannotOpen = "Can't open file for reading.");

    std::int64_t size() const { return size_; }
    /// How many bytes have been handed out, with the current block.
    std::int64_t position() const { return position_; }

    /// Valid until the next call; empty at the end. Fails with CORVANE_ERR_FILE_READ or CORVANE_ERR_FILE_SHRANK.
    Result<std::string_view> nextBlock();
    /// Goes back to the start, to send the same bytes again.
    Status rewind();
    /// Gives each block to `send`, whose first failure ends it.
    Status sendAll(const std::function<Status(std::string_view block)>& send);

private:
    FileHandle file_;
    std::string block_;
    std::int64_t size_ = 0;
    std::int64_t position_ = 0;
};

/// For the components with a SendFile method: refuses the empty name, and words a failure to open as they do.
Status checkSendFileName(std::string_view path);
Status openSendFile(FileSender& file, const std::string& path);

} // namespace corvane
