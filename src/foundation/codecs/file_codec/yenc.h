// yEnc 1.3, the encoding of binaries on news servers: a "=ybegin" line, data, and a "=yend" line with its CRC-32.
#pragma once

#include "foundation/codecs/file_codec/line_codec.h"

#include <cstdint>

namespace corvane {

/// Writes one block, with no line end behind its trailer. It cannot fail.
class YencEncoder final : public Codec {
public:
    /// The header announces the size, and the base name of the path if there is one.
    YencEncoder(std::int64_t size, std::string_view path);

private:
    Status convert(std::string_view& input, bool isLast, std::string& out) override;
    void endLine(std::string& out);

    std::string header_;
    std::size_t column_ = 0;
    std::size_t size_ = 0;
    std::uint32_t crc_ = 0;
};

/// Decodes all the blocks of its input, one after another, and skips what stands between them.
class YencDecoder final : public LineCodec {
public:
    /// A header that names a file stores the name, without its folders, in `fileName`.
    explicit YencDecoder(std::string& fileName) : fileName_(fileName) {}

private:
    enum class State { BeforeFirstHeader, BeforePart, InData, BetweenBlocks };

    Status convertLine(const Line& line, std::string& out) override;
    Status checkEnd() const override;
    void readHeader(std::string_view line);
    Status decodeData(const Line& line, std::string& out);
    Status readTrailer(std::string_view line);

    std::string& fileName_;
    State state_ = State::BeforeFirstHeader;
    bool inEscape_ = false;
    std::uint32_t partCrc_ = 0;
    std::uint32_t totalCrc_ = 0;
};

} // namespace corvane
