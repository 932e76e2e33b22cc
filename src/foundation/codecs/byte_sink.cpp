#include "foundation/codecs/byte_sink.h"

#include "foundation/codecs/codec_error.h"

namespace corvane {

Status FileSink::create(const std::string& path, ExistingFile existing) {
    buffer_.clear();
    size_ = 0;
    const Status created = existing == ExistingFile::Replace ? file_.openForWrite(path, 0, FileAccess::OwnerOnly)
                                                             : file_.createNew(path, FileAccess::OwnerOnly);
    if (created.ok())
        return {};
    if (errno == ENAMETOOLONG)
        return codecFailure(CORVANE_ERR_CODEC_FILE_NAME);
    return codecFailure(errno == EEXIST ? CORVANE_ERR_CODEC_FILE_EXISTS : CORVANE_ERR_CODEC_CREATE);
}

Status FileSink::write(std::string_view bytes) {
    buffer_ += bytes;
    size_ += static_cast<std::int64_t>(bytes.size());
    return buffer_.size() < fileBlockSize ? Status() : flush();
}

Status FileSink::close() {
    CORVANE_TRY(flush());
    return file_.close().ok() ? Status() : codecFailure(CORVANE_ERR_CODEC_WRITE);
}

Status FileSink::flush() {
    const bool written = file_.write(buffer_).ok();
    buffer_.clear();
    if (written)
        return {};
    // A file with a gap in it must not be written on, or closed, as if all were well.
    file_ = {};
    return codecFailure(CORVANE_ERR_CODEC_WRITE);
}

} // namespace corvane
