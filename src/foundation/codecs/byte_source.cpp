#include "foundation/codecs/byte_source.h"

#include "foundation/codecs/codec_error.h"

#include <algorithm>
#include <unistd.h>

namespace corvane {

Result<std::string_view> MemorySource::read() {
    const std::string_view block = bytes_.substr(position_, fileBlockSize);
    position_ += block.size();
    return block;
}

Status FileSource::open(const std::string& path, FileKind kind) {
    if (const Status opened = file_.openRead(path); opened.failed())
        return codecFailure(errno == ENAMETOOLONG ? CORVANE_ERR_CODEC_FILE_NAME : CORVANE_ERR_CODEC_OPEN, opened);
    const Result<std::int64_t> size = file_.size();
    if (size.failed())
        return codecFailure(CORVANE_ERR_CODEC_READ, size.status());

    size_ = *size;
    remaining_.reset();
    if (kind == FileKind::Text && endsWithEndOfFileMark())
        remaining_ = --size_;
    return {};
}

Status FileSource::openRange(const std::string& path, std::int64_t offset, std::int64_t length) {
    CORVANE_TRY(open(path));
    if (length < 0)
        return codecFailure(CORVANE_ERR_CODEC_READ);
    if (const Status sought = file_.seek(offset); sought.failed())
        return codecFailure(CORVANE_ERR_CODEC_READ, sought);
    remaining_ = size_ = length;
    return {};
}

Result<std::string_view> FileSource::read() {
    constexpr auto blockSize = static_cast<std::int64_t>(fileBlockSize);
    block_.resize(static_cast<std::size_t>(std::min(remaining_.value_or(blockSize), blockSize)));
    const Result<std::size_t> count = file_.read(block_);
    if (count.failed())
        return codecFailure(CORVANE_ERR_CODEC_READ, count.status());
    if (remaining_ && *count < block_.size())
        return codecFailure(CORVANE_ERR_CODEC_READ);
    if (remaining_)
        *remaining_ -= static_cast<std::int64_t>(*count);
    return std::string_view(block_).substr(0, *count);
}

bool FileSource::endsWithEndOfFileMark() const {
    constexpr char endOfFileMark = 0x1A;
    char last = 0;
    return size_ > 0 && retryOnInterrupt([&] { return pread(file_.descriptor(), &last, 1, size_ - 1); }) == 1 &&
           last == endOfFileMark;
}

} // namespace corvane
