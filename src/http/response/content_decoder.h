// Undoes the content codings of a response body (RFC 9110 section 8.4.1) as it arrives, the last one first.
#pragma once

#include "foundation/codecs/zlib_codec.h"

#include <optional>
#include <string_view>
#include <vector>

namespace corvane {

class ContentDecoder {
public:
    /// The most codings that are undone, since each holds a window and a block of its own.
    static constexpr std::size_t maxCodings = 5;

    /// The decoder for a Content-Encoding list in the order in which the codings were applied, such as
    /// "deflate, gzip", if it names at least one and no more than maxCodings, each "gzip" or "deflate".
    static std::optional<ContentDecoder> forCodings(std::string_view list);

    /// Takes bytes off the input and gives the next block, which is followed by a NUL and valid until the next call.
    /// Call it until the block is empty.
    Result<std::string_view> nextBlock(std::string_view& input);
    /// Fails when the body has ended inside a compressed stream.
    Status finish() const;

private:
    /// Undoes one coding.
    class Stage {
    public:
        explicit Stage(ZlibFormat format) : format_(format), inflater_(format) {}

        /// As ContentDecoder::nextBlock.
        Result<std::string_view> nextBlock(std::string_view& input);
        Status finish() const;

    private:
        Status checkMagic(std::string_view input);
        void leaveStream(std::string_view& input);

        ZlibFormat format_;
        Inflater inflater_;
        bool started_ = false;
        std::size_t magicSeen_ = 0;
        bool inPadding_ = false;
    };

    ContentDecoder() = default;

    /// The last coding first: each takes the blocks of the one before.
    std::vector<Stage> stages_;
    /// What is left for each stage but the first of the block that the one before gave last.
    std::vector<std::string_view> pending_;
    /// The stage that is being drained.
    std::size_t depth_ = 0;
};

} // namespace corvane
