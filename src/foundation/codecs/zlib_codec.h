// Compressed streams that run on from piece to piece, over zlib.
#pragma once

#include "foundation/status.h"

#include <memory>
#include <string>
#include <string_view>

struct z_stream_s;

namespace corvane {

enum class ZlibFormat {
    /// RFC 1950.
    Zlib,
    /// RFC 1952, one member.
    Gzip,
    /// RFC 1951.
    Raw,
    /// Whichever the first two bytes suggest: servers send both as HTTP's "deflate".
    ZlibOrRaw,
};

using ZlibStream = std::unique_ptr<z_stream_s, void (*)(z_stream_s*)>;

/// Decompresses in blocks of bounded size, so a small input that unpacks to a huge one costs no memory.
class Inflater {
public:
    static constexpr std::size_t blockSize = 64 * 1024;

    explicit Inflater(ZlibFormat format = ZlibFormat::Zlib) : format_(format) {}

    /// Takes bytes off the input and gives the next block, which is followed by a NUL and valid until the next call.
    /// Call it until the block is empty: then the input is used up, or is what follows the end of the stream.
    /// Fails with CORVANE_ERR_ZLIB_INIT or CORVANE_ERR_ZLIB_DATA.
    Result<std::string_view> nextBlock(std::string_view& input);

    /// Whether the stream's end has been read, and its checksum found right.
    bool ended() const { return ended_; }

private:
    Status start(std::string_view input);
    Result<std::string_view> inflateBlock(std::string_view& input);

    ZlibFormat format_;
    ZlibStream stream_{nullptr, nullptr};
    std::unique_ptr<char[]> block_;
    /// A first byte that came alone, and so did not yet tell the format.
    std::string firstByte_;
    bool ended_ = false;
};

/// Compresses into the zlib format. Fails with CORVANE_ERR_ZLIB_INIT for a bad level.
class Deflater {
public:
    /// From 0 (none) to 9 (best); -1 is zlib's default.
    explicit Deflater(int level = -1) : level_(level) {}

    /// Appends the compressed piece, flushed so that the peer can decompress all of it at once.
    Status deflateData(std::string_view piece, std::string& out);
    /// Appends the end of the stream.
    Status finish(std::string& out);

private:
    Status run(std::string_view piece, int flush, std::string& out);

    int level_;
    ZlibStream stream_{nullptr, nullptr};
};

} // namespace corvane
