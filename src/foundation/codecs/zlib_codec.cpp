#include "foundation/codecs/zlib_codec.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <span>

#define ZLIB_CONST
#include <zlib.h>

namespace corvane {
namespace {

constexpr std::size_t maxInput = std::numeric_limits<uInt>::max();

/// zlib takes its memory where the rest of the library does, so a host's own operator new sees all of it.
void* allocate(void* /*context*/, uInt count, uInt size) noexcept {
    return operator new (std::size_t{count} * size, std::nothrow);
}

void release(void* /*context*/, void* block) noexcept {
    operator delete(block);
}

template <int (*end)(z_streamp)>
ZlibStream makeStream() {
    // Ending a stream that was never initialised is harmless.
    return {new z_stream{.zalloc = &allocate, .zfree = &release},
            [](z_stream* stream) { end(std::unique_ptr<z_stream>(stream).get()); }};
}

Status checkStart(int result) {
    if (result == Z_MEM_ERROR)
        throw std::bad_alloc();
    return result == Z_OK ? Status() : fail(CORVANE_ERR_ZLIB_INIT);
}

struct Step {
    int result;
    std::size_t written;
};

/// One call of inflate() or deflate(), which takes what it has read off the input.
Step step(int (*operation)(z_streamp, int), z_stream& stream, int flush, std::string_view& input,
          std::span<char> room) {
    const std::size_t offered = std::min(input.size(), maxInput);
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(offered);
    stream.next_out = reinterpret_cast<Bytef*>(room.data());
    stream.avail_out = static_cast<uInt>(room.size());
    const int result = operation(&stream, flush);
    input.remove_prefix(offered - stream.avail_in);
    return {result, room.size() - stream.avail_out};
}

/// RFC 1950 section 2.2.
bool isZlibHeader(unsigned char method, unsigned char flags) {
    return (method & 0x0F) == Z_DEFLATED && (method >> 4) + 8 <= MAX_WBITS && (method << 8 | flags) % 31 == 0;
}

int windowBits(ZlibFormat format) {
    constexpr int gzipWrapper = 16;
    if (format == ZlibFormat::Raw)
        return -MAX_WBITS;
    return format == ZlibFormat::Gzip ? MAX_WBITS + gzipWrapper : MAX_WBITS;
}

} // namespace

Result<std::string_view> Inflater::nextBlock(std::string_view& input) {
    if (!stream_) {
        if (format_ == ZlibFormat::ZlibOrRaw && firstByte_.size() + input.size() < 2) {
            firstByte_ += std::exchange(input, {});
            return std::string_view();
        }
        CORVANE_TRY(start(input));
    }
    return ended_ ? std::string_view() : inflateBlock(input);
}

Status Inflater::start(std::string_view input) {
    if (format_ == ZlibFormat::ZlibOrRaw) {
        const std::string header = firstByte_ + std::string(input.substr(0, 2));
        format_ = isZlibHeader(header[0], header[1]) ? ZlibFormat::Zlib : ZlibFormat::Raw;
    }
    block_ = std::make_unique_for_overwrite<char[]>(blockSize + 1);
    ZlibStream stream = makeStream<inflateEnd>();
    CORVANE_TRY(checkStart(inflateInit2(stream.get(), windowBits(format_))));
    stream_ = std::move(stream);

    // One byte is too little to give any output.
    std::string_view held = firstByte_;
    return inflateBlock(held).status();
}

Result<std::string_view> Inflater::inflateBlock(std::string_view& input) {
    const auto [result, written] = step(inflate, *stream_, Z_SYNC_FLUSH, input, {block_.get(), blockSize});
    if (result == Z_MEM_ERROR)
        throw std::bad_alloc();
    // What was sound before a fault is handed out first; zlib reports the fault again on the next call.
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR && written == 0)
        return fail(CORVANE_ERR_ZLIB_DATA);
    ended_ = result == Z_STREAM_END;
    block_[written] = '\0';
    return std::string_view(block_.get(), written);
}

Status Deflater::deflateData(std::string_view piece, std::string& out) {
    return run(piece, Z_FULL_FLUSH, out);
}

Status Deflater::finish(std::string& out) {
    return run({}, Z_FINISH, out);
}

Status Deflater::run(std::string_view piece, int flush, std::string& out) {
    if (!stream_) {
        ZlibStream stream = makeStream<deflateEnd>();
        CORVANE_TRY(checkStart(deflateInit(stream.get(), level_)));
        stream_ = std::move(stream);
    }

    std::array<char, 16 * 1024> block;
    for (;;) {
        // Z_BUF_ERROR only says that there was nothing left to flush.
        const auto [result, written] = step(deflate, *stream_, flush, piece, block);
        if (result == Z_STREAM_ERROR)
            return fail(CORVANE_ERR_ZLIB_DATA);
        out.append(block.data(), written);
        if (written < block.size() && piece.empty())
            return {};
    }
}

} // namespace corvane
