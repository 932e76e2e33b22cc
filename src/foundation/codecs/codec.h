// An encoder or decoder that takes one input in pieces. Where the pieces were cut never shows in its output.
#pragma once

#include "foundation/codecs/byte_sink.h"
#include "foundation/codecs/byte_source.h"
#include "foundation/codecs/read_progress.h"

#include <string>
#include <string_view>

namespace corvane {

/// What was appended before a failure stays in the output.
class Codec {
public:
    virtual ~Codec() = default;

    /// Appends as much of the output as the input so far decides.
    Status update(std::string_view piece, std::string& out);
    /// Ends the input, with `piece` as its last bytes, and appends the rest of the output.
    Status finish(std::string& out, std::string_view piece = {});

protected:
    /// Takes bytes off the input and appends their output. Unless the input `isLast`, it may leave a tail whose meaning
    /// is still open, and sees that again in front of the next piece.
    virtual Status convert(std::string_view& input, bool isLast, std::string& out) = 0;

private:
    Status feed(std::string_view piece, bool isLast, std::string& out);

    std::string held_;
};

/// The output for an input that is all in memory.
Result<std::string> convertWhole(Codec&& codec, std::string_view input);

/// Passes what is written to it through a codec. Closing it finishes the codec and leaves the target open.
class CodecSink final : public ByteSink {
public:
    CodecSink(Codec& codec, ByteSink& target) : codec_(codec), target_(target) {}

    Status write(std::string_view bytes) override { return passOn(codec_.update(bytes, output_)); }
    Status close() override { return passOn(codec_.finish(output_)); }

private:
    Status passOn(const Status& converted);

    Codec& codec_;
    ByteSink& target_;
    std::string output_;
};

/// Both leave the sink open, for more to be written.
Status copyBytes(ByteSource& source, ByteSink& sink, const ReadProgress& progress = {});
Status transcode(ByteSource& source, Codec& codec, ByteSink& sink, const ReadProgress& progress = {});

} // namespace corvane
