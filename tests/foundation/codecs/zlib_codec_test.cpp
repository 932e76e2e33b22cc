#include "foundation/codecs/zlib_codec.h"
#include "support/process.h"
#include "support/status.h"

namespace corvane::test {
namespace {

Status inflateInto(std::string& out, Inflater& inflater, std::string_view piece) {
    for (;;) {
        const Result<std::string_view> block = inflater.nextBlock(piece);
        if (block.failed() || block->empty())
            return block.status();
        out += *block;
    }
}

std::string compressedByPython(std::string_view bytes, int windowBits) {
    return python("import sys, zlib\n"
                  "sys.stdout.buffer.write(zlib.compress(sys.stdin.buffer.read(), wbits=int(sys.argv[1])))",
                  bytes, {std::to_string(windowBits)});
}

TEST(Zlib, EachDeflatedPieceCanBeInflatedAtOnce) {
    Deflater deflater;
    Inflater inflater;
    std::string all;
    std::string stream;
    for (const std::string& piece : {noise(200000), std::string(), std::string(), std::string(300000, 'x')}) {
        std::string deflated;
        std::string inflated;
        ASSERT_OK(deflater.deflateData(piece, deflated));
        ASSERT_OK(inflateInto(inflated, inflater, deflated));
        EXPECT_EQ(inflated, piece);
        all += piece;
        stream += deflated;
    }
    EXPECT_FALSE(inflater.ended());
    ASSERT_OK(deflater.finish(stream));
    EXPECT_EQ(python("import sys, zlib; sys.stdout.buffer.write(zlib.decompress(sys.stdin.buffer.read()))", stream),
              all);
}

TEST(Zlib, PythonGetsEachPieceWithoutTheNext) {
    Deflater deflater;
    std::string stream;
    std::vector<std::string> ends;
    for (const std::size_t size : {1, 100000, 0, 30}) {
        ASSERT_OK(deflater.deflateData(noise(size), stream));
        ends.push_back(std::to_string(stream.size()));
    }
    EXPECT_EQ(python(R"(
import sys, zlib
stream, inflater, ends = sys.stdin.buffer.read(), zlib.decompressobj(), list(map(int, sys.argv[1:]))
print(*(len(inflater.decompress(stream[start:end])) for start, end in zip([0] + ends, ends)), end='')
)",
                     stream, ends),
              "1 100000 0 30");
}

TEST(Zlib, InflatesEveryFormatByteByByteAndSeesItsEnd) {
    const std::string bytes = noise(500) + std::string(200000, 'x');
    const std::pair<ZlibFormat, int> cases[] = {
        {ZlibFormat::Gzip, 31},
        {ZlibFormat::Raw, -15},
        {ZlibFormat::ZlibOrRaw, 15},
        {ZlibFormat::ZlibOrRaw, -15},
    };
    for (const auto& [format, windowBits] : cases) {
        Inflater inflater(format);
        std::string inflated;
        for (const char& byte : compressedByPython(bytes, windowBits)) {
            ASSERT_FALSE(inflater.ended());
            ASSERT_OK(inflateInto(inflated, inflater, {&byte, 1}));
        }
        EXPECT_TRUE(inflater.ended());
        EXPECT_EQ(inflated, bytes);
    }
}

TEST(Zlib, FailsOnAWrongChecksumAndABadLevel) {
    std::string stream = compressedByPython("some text", 15);
    stream.back() ^= 1;
    Inflater inflater;
    std::string out;
    EXPECT_EQ(inflateInto(out, inflater, stream).code(), 609);
    EXPECT_FALSE(inflater.ended());
    EXPECT_EQ(Deflater(10).deflateData("x", out).code(), 508);
}

} // namespace
} // namespace corvane::test
