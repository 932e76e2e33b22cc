#include "transport/protocols/file_sender.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr std::string_view cannotRead = "Error reading file.";

} // namespace

Status FileSender::open(const std::string& path, int code, std::string_view cannotOpen) {
    if (const Status opened = file_.openRead(path); opened.failed())
        return fileFailure(code, cannotOpen, opened.text());
    const Result<std::int64_t> size = file_.size();
    if (size.failed())
        return fileFailure(CORVANE_ERR_FILE_READ, cannotRead, size.status().text());
    size_ = *size;
    position_ = 0;
    return {};
}

Result<std::string_view> FileSender::nextBlock() {
    constexpr std::int64_t blockSize = 16384;
    block_.resize(static_cast<std::size_t>(std::min(size_ - position_, blockSize)));
    if (block_.empty())
        return std::string_view();
    const Result<std::size_t> count = file_.read(block_);
    if (count.failed())
        return fileFailure(CORVANE_ERR_FILE_READ, cannotRead, count.status().text());
    if (*count < block_.size())
        return fail(CORVANE_ERR_FILE_SHRANK, cannotRead);
    position_ += static_cast<std::int64_t>(*count);
    return std::string_view(block_);
}

Status FileSender::rewind() {
    if (std::exchange(position_, 0) == 0)
        return {};
    const Status sought = file_.seek(0);
    return sought.ok() ? sought : fileFailure(CORVANE_ERR_FILE_READ, cannotRead, sought.text());
}

Status FileSender::sendAll(const std::function<Status(std::string_view block)>& send) {
    while (position_ < size_) {
        const Result<std::string_view> block = nextBlock();
        CORVANE_TRY(block);
        CORVANE_TRY(send(*block));
    }
    return {};
}

Status checkSendFileName(std::string_view path) {
    return path.empty() ? fail(CORVANE_ERR_FILE_OPEN, "You must provide the name of a file to send.") : Status();
}

Status openSendFile(FileSender& file, const std::string& path) {
    return file.open(path, CORVANE_ERR_FILE_OPEN, "Cannot open file for reading.");
}

} // namespace corvane
