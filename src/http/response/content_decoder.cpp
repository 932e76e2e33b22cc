#include "http/response/content_decoder.h"

#include "foundation/text/ascii.h"

namespace corvane {
namespace {

constexpr std::string_view gzipMagic = "\x1F\x8B\x08";

Status damagedContent() {
    return fail(CORVANE_ERR_HTTP_PROTOCOL, "Could not decompress content.");
}

} // namespace

std::optional<ContentDecoder> ContentDecoder::forCoding(std::string_view name) {
    if (equalsNoCase(trim(name), "gzip"))
        return ContentDecoder(ZlibFormat::Gzip);
    if (equalsNoCase(trim(name), "deflate"))
        return ContentDecoder(ZlibFormat::ZlibOrRaw);
    return std::nullopt;
}

Result<std::string_view> ContentDecoder::nextBlock(std::string_view& input) {
    started_ = started_ || !input.empty();
    CORVANE_TRY(checkMagic(input));
    for (;;) {
        Result<std::string_view> block = inflater_.nextBlock(input);
        if (block.status().code() == CORVANE_ERR_ZLIB_INIT)
            return fail(CORVANE_ERR_HTTP_PROTOCOL, "Could not initialize decompressor.");
        if (block.failed())
            return damagedContent();
        if (!block->empty() || input.empty())
            return block;
        leaveStream(input);
    }
}

Status ContentDecoder::checkMagic(std::string_view input) {
    if (format_ != ZlibFormat::Gzip)
        return {};
    const std::string_view arrived = input.substr(0, gzipMagic.size() - magicSeen_);
    if (!gzipMagic.substr(magicSeen_).starts_with(arrived))
        return fail(CORVANE_ERR_GZIP_HEADER, "The GZIP header is invalid.");
    magicSeen_ += arrived.size();
    return {};
}

/// What follows a stream is a further gzip member (RFC 1952 section 2.2), or else padding.
void ContentDecoder::leaveStream(std::string_view& input) {
    inPadding_ = inPadding_ || format_ != ZlibFormat::Gzip || input.front() != gzipMagic.front();
    if (inPadding_)
        input = {};
    else
        inflater_ = Inflater(format_);
}

Status ContentDecoder::finish() const {
    return started_ && !inflater_.ended() ? damagedContent() : Status();
}

} // namespace corvane
