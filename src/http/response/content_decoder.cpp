#include "http/response/content_decoder.h"

#include "foundation/text/ascii.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr std::string_view gzipMagic = "\x1F\x8B\x08";

Status damagedContent() {
    return fail(CORVANE_ERR_HTTP_PROTOCOL, "Could not decompress content.");
}

std::optional<ZlibFormat> formatOf(std::string_view coding) {
    if (equalsNoCase(coding, "gzip"))
        return ZlibFormat::Gzip;
    if (equalsNoCase(coding, "deflate"))
        return ZlibFormat::ZlibOrRaw;
    return std::nullopt;
}

} // namespace

std::optional<ContentDecoder> ContentDecoder::forCodings(std::string_view list) {
    ContentDecoder decoder;
    for (std::string_view coding; !(coding = takeListItem(list)).empty();) {
        const std::optional<ZlibFormat> format = formatOf(coding);
        if (!format || decoder.stages_.size() == maxCodings)
            return std::nullopt;
        decoder.stages_.emplace_back(*format);
    }
    if (decoder.stages_.empty())
        return std::nullopt;
    std::ranges::reverse(decoder.stages_);
    decoder.pending_.resize(decoder.stages_.size());
    return decoder;
}

/// A block of one stage goes through all the later ones before that stage is asked for more, which keeps each block
/// valid for as long as it is read.
Result<std::string_view> ContentDecoder::nextBlock(std::string_view& input) {
    for (;;) {
        Result<std::string_view> block = stages_[depth_].nextBlock(depth_ == 0 ? input : pending_[depth_]);
        if (block.failed() || (block->empty() && depth_ == 0))
            return block;
        if (block->empty())
            --depth_;
        else if (depth_ + 1 == stages_.size())
            return block;
        else
            pending_[++depth_] = *block;
    }
}

Status ContentDecoder::finish() const {
    for (const Stage& stage : stages_)
        CORVANE_TRY(stage.finish());
    return {};
}

Result<std::string_view> ContentDecoder::Stage::nextBlock(std::string_view& input) {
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

Status ContentDecoder::Stage::checkMagic(std::string_view input) {
    if (format_ != ZlibFormat::Gzip)
        return {};
    const std::string_view arrived = input.substr(0, gzipMagic.size() - magicSeen_);
    if (!gzipMagic.substr(magicSeen_).starts_with(arrived))
        return fail(CORVANE_ERR_GZIP_HEADER, "The GZIP header is invalid.");
    magicSeen_ += arrived.size();
    return {};
}

/// What follows a stream is a further gzip member (RFC 1952 section 2.2), or else padding.
void ContentDecoder::Stage::leaveStream(std::string_view& input) {
    inPadding_ = inPadding_ || format_ != ZlibFormat::Gzip || input.front() != gzipMagic.front();
    if (inPadding_)
        input = {};
    else
        inflater_ = Inflater(format_);
}

Status ContentDecoder::Stage::finish() const {
    return started_ && !inflater_.ended() ? damagedContent() : Status();
}

} // namespace corvane
