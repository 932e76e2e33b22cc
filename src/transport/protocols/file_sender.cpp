#include "transport/protocols/file_sender.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr std::string_view cannotRead = "Error reading file.";

} // namespace

Status FileSender::open(const std::string& path) {
    if (file_.openRead(path).failed())
        return fail(CORVANE_ERR_SEND_FILE_OPEN, "Can't open file for reading.");
    const Result<std::int64_t> size = file_.size();
    if (size.failed())
        return fail(CORVANE_ERR_FILE_READ, cannotRead);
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
    if (count.failed() || *count < block_.size())
        return fail(count.failed() ? CORVANE_ERR_FILE_READ : CORVANE_ERR_FILE_SHRANK, cannotRead);
    position_ += static_cast<std::int64_t>(*count);
    return std::string_view(block_);
}

Status FileSender::rewind() {
    if (std::exchange(position_, 0) != 0 && file_.seek(0).failed())
        return fail(CORVANE_ERR_FILE_READ, cannotRead);
    return {};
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

Status sendFileFailure(const Status& failure) {
    if (failure.code() == CORVANE_ERR_SEND_FILE_OPEN)
        return fail(CORVANE_ERR_FILE_OPEN, "Cannot open file for reading.");
    return failure;
}

} // namespace corvane
