#include "foundation/codecs/codec.h"

namespace corvane {

Status Codec::update(std::string_view piece, std::string& out) {
    return feed(piece, false, out);
}

Status Codec::finish(std::string& out, std::string_view piece) {
    return feed(piece, true, out);
}

Status Codec::feed(std::string_view piece, bool isLast, std::string& out) {
    const bool joined = !held_.empty();
    if (joined)
        piece = held_.append(piece);
    Status converted = convert(piece, isLast, out);

    if (isLast || converted.failed())
        held_.clear();
    else if (joined)
        held_.erase(0, held_.size() - piece.size());
    else
        held_ = piece;
    return converted;
}

Result<std::string> convertWhole(Codec&& codec, std::string_view input) {
    std::string output;
    CORVANE_TRY(codec.finish(output, input));
    return output;
}

Status CodecSink::passOn(const Status& converted) {
    const Status written = output_.empty() ? Status() : target_.write(output_);
    output_.clear();
    return converted.failed() ? converted : written;
}

Status copyBytes(ByteSource& source, ByteSink& sink, const ReadProgress& progress) {
    ProgressMeter meter(progress, source.size());
    for (;;) {
        const Result<std::string_view> block = source.read();
        CORVANE_TRY(block);
        CORVANE_TRY(sink.write(*block));
        meter.advance(block->size());
        if (block->empty())
            return {};
    }
}

Status transcode(ByteSource& source, Codec& codec, ByteSink& sink, const ReadProgress& progress) {
    CodecSink converting(codec, sink);
    CORVANE_TRY(copyBytes(source, converting, progress));
    return converting.close();
}

} // namespace corvane
