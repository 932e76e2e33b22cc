// Undoes the content coding of a response body (RFC 9110 section 8.4.1) as it arrives.
#pragma once

#include "foundation/codecs/zlib_codec.h"

#include <optional>
#include <string_view>

namespace corvane {

class ContentDecoder {
public:
    /// The decoder for the value of a Content-Encoding header, if that is "gzip" or "deflate".
    static std::optional<ContentDecoder> forCoding(std::string_view name);

    /// Takes bytes off the input and gives the next block, which is followed by a NUL and valid until the next call.
    /// Call it until the block is empty.
    Result<std::string_view> nextBlock(std::string_view& input);
    /// Fails when the body has ended inside a compressed stream.
    Status finish() const;

private:
    explicit ContentDecoder(ZlibFormat format) : format_(format), inflater_(format) {}

    Status checkMagic(std::string_view input);
    void leaveStream(std::string_view& input);

    ZlibFormat format_;
    Inflater inflater_;
    bool started_ = false;
    std::size_t magicSeen_ = 0;
    bool inPadding_ = false;
};

} // namespace corvane
