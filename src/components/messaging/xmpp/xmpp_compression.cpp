#include "components/messaging/xmpp/xmpp_compression.h"

namespace corvane {
namespace {

constexpr int compressionLevel = 1;

} // namespace

void XmppCompression::start() {
    deflater_.emplace(compressionLevel);
    inflater_.emplace(ZlibFormat::Zlib);
}

void XmppCompression::stop() {
    deflater_.reset();
    inflater_.reset();
}

Status XmppCompression::compress(std::string_view text, std::string& out) {
    const Status packed = deflater_->deflateData(text, out);
    return packed.ok() ? packed : fail(CORVANE_ERR_ZLIB_DATA, "Cannot compress the stream.");
}

Status XmppCompression::decompress(std::string_view bytes, const std::function<Status(std::string_view)>& take) {
    for (;;) {
        const Result<std::string_view> block = inflater_->nextBlock(bytes);
        if (block.failed())
            return block.status().code() == CORVANE_ERR_ZLIB_INIT
                       ? fail(CORVANE_ERR_ZLIB_INIT, "Cannot start the compressed stream.")
                       : fail(CORVANE_ERR_ZLIB_DATA, "The compressed stream is corrupt.");
        if (block->empty())
            return {};
        CORVANE_TRY(take(*block));
    }
}

} // namespace corvane
