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
        return codecFailure(CORVANE_ERR_CODEC_FILE_NAME, created);
    // Its text says why already.
    if (errno == EEXIST)
        return codecFailure(CORVANE_ERR_CODEC_FILE_EXISTS);
    return codecFailure(CORVANE_ERR_CODEC_CREATE, created);
}

Status FileSink::write(std::string_view bytes) {
    buffer_ += bytes;
    size_ += static_cast<std::int64_t>(bytes.size());
    return buffer_.size() < fileBlockSize ? Status() : flush();
}

Status FileSink::close() {
    CORVANE_TRY(flush());
    const Status closed = file_.close();
    return closed.ok() ? Status() : codecFailure(CORVANE_ERR_CODEC_WRITE, closed);
}

Status FileSink::flush() {
    const Status written = file_.write(buffer_);
    buffer_.clear();
    if (written.ok())
        return {};
    // A file with a gap in it must not be written on, or closed, as if all were well.
    file_ = {};
    return codecFailure(CORVANE_ERR_CODEC_WRITE, written);
}

} // namespace corvane
