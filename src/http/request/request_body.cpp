#include "http/request/request_body.h"

#include "foundation/digests/digest.h"
#include "foundation/escapes/hex.h"
#include "foundation/text/ascii.h"

namespace corvane {

Status missingAttachedFile() {
    return fail(CORVANE_ERR_SEND_FILE_OPEN, "Can't open AttachedFile.");
}

Result<RequestBody> RequestBody::open(const HttpRequest& request) {
    RequestBody body;
    if (!request.carriesBody())
        return body;
    body.data_ = request.data;
    if (!request.attachedFile.empty())
        CORVANE_TRY(body.file_.emplace().open(request.attachedFile, CORVANE_ERR_SEND_FILE_OPEN,
                                              concat({"Can't open ", request.attachedFileName, "."})));
    return body;
}

Status RequestBody::rewind() {
    unreadData_ = data();
    return file_ ? file_->rewind() : Status();
}

Result<std::string_view> RequestBody::nextBlock(std::size_t dataBlockSize) {
    if (!unreadData_.empty() || !file_)
        return takeFront(unreadData_, dataBlockSize);
    return file_->nextBlock();
}

Result<std::string> RequestBody::md5Hex() {
    CORVANE_TRY(rewind());
    for (Md5 digest;;) {
        const Result<std::string_view> block = nextBlock(std::string_view::npos);
        CORVANE_TRY(block);
        if (block->empty())
            return encodeHex(digest.finish());
        digest.update(*block);
    }
}

} // namespace corvane
