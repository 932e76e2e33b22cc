#include "http/request/request_body.h"

#include "foundation/digests/digest.h"
#include "foundation/text/hex.h"
#include "http/http_settings.h"

#include <algorithm>

namespace corvane {

Result<RequestBody> RequestBody::open(const HttpRequest& request) {
    RequestBody body;
    if (!request.carriesBody())
        return body;
    body.data_ = request.data;
    if (request.attachedFile.empty())
        return body;

    if (body.file_.openRead(request.attachedFile).failed())
        return fail(CORVANE_ERR_LOCAL_FILE, "Can't open AttachedFile.");
    const Result<std::int64_t> size = body.file_.size();
    CORVANE_TRY(size);
    body.fileSize_ = *size;
    // A folder opens like a file and fails only here.
    CORVANE_TRY(body.fillBuffer(0));
    return body;
}

Result<std::string_view> RequestBody::blockAt(std::int64_t offset, std::size_t dataBlockSize) {
    if (offset < std::ssize(data()))
        return data().substr(static_cast<std::size_t>(offset), dataBlockSize);

    const std::int64_t position = offset - std::ssize(data());
    if (position < bufferPosition_ || position >= bufferPosition_ + std::ssize(buffer_))
        CORVANE_TRY(fillBuffer(position));
    return std::string_view(buffer_).substr(static_cast<std::size_t>(position - bufferPosition_), uploadBlockSize);
}

Result<std::string> RequestBody::md5Hex() {
    Md5 digest;
    for (std::int64_t offset = 0; offset < length();) {
        const Result<std::string_view> block = blockAt(offset, fileBlockSize);
        CORVANE_TRY(block);
        digest.update(*block);
        offset += std::ssize(*block);
    }
    return encodeHex(digest.finish());
}

Status RequestBody::fillBuffer(std::int64_t position) {
    buffer_.resize(std::min(fileBlockSize, static_cast<std::size_t>(fileSize_ - position)));
    bufferPosition_ = position;
    const Result<std::size_t> count = file_.seek(position).ok() ? file_.read(buffer_) : Result<std::size_t>(0);
    if (count.failed())
        return fail(CORVANE_ERR_FILE_READ, "Error reading from AttachedFile.");
    if (*count < buffer_.size())
        return fail(CORVANE_ERR_FILE_SHORT_READ, "AttachedFile is shorter than its size.");
    return {};
}

} // namespace corvane
