/*
 * Encodes and decodes yEnc, which shifts each byte by 42 and escapes the few results that could be
 * mistaken for something else. The encoder puts a header before the data, and a trailer with size
 * and CRC after it. The decoder goes from header to data to trailer, by way of a part line if the
 * header names a part, and is then ready for another block. One checksum covers the current part;
 * the other runs on across parts until a header without a part number resets it.
 */
#include "foundation/codecs/file_codec/yenc.h"

#include "foundation/codecs/codec_error.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "foundation/text/numbers.h"

#include <zlib.h>

namespace corvane {
namespace {

constexpr std::size_t lineLength = 128;
constexpr int byteOffset = 42;
constexpr int escapeOffset = 64;
constexpr char escape = '=';
constexpr ByteSet escapedBytes = ByteSet::range('\0', '\0') | ByteSet("\r\n=.");

constexpr std::string_view headerWord = "=ybegin ";
constexpr std::string_view partWord = "=ypart ";
constexpr std::string_view trailerWord = "=yend ";
constexpr std::string_view nameKey = " name=";
constexpr std::string_view partKey = " part=";
constexpr std::string_view partCrcKey = " pcrc32=";
constexpr std::string_view totalCrcKey = " crc32=";
constexpr std::string_view whitespace = " \t\r\n";

void updateCrc(std::uint32_t& crc, std::string_view bytes) {
    // zlib takes the null pointer of an empty view for an order to start afresh.
    if (!bytes.empty())
        crc = static_cast<std::uint32_t>(crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

// Passes a trailer that lacks the key, as there is nothing to compare. The blank that starts each
// key keeps " crc32=" from matching inside " pcrc32=".
Status checkCrc(std::string_view trailer, std::string_view key, std::uint32_t crc) {
    const std::size_t at = trailer.find(key);
    if (at == std::string_view::npos)
        return {};
    const std::string_view rest = trailer.substr(at + key.size());
    if (rest.empty())
        return fail(CORVANE_ERR_YENC_EMPTY_CRC);
    const bool matches = parseCount(rest.substr(0, rest.find_first_of(whitespace)), Radix::Hex) == crc;
    return matches ? Status() : codecFailure(CORVANE_ERR_YENC_CRC);
}

} // namespace

YencEncoder::YencEncoder(std::int64_t size, std::string_view path)
    : header_(concat({headerWord, "line=", std::to_string(lineLength), " size=", std::to_string(size)})) {
    if (!path.empty())
        append(header_, {nameKey, trim(baseName(path), whitespace)});
    // Must come before the CR LF is added, since it strips line breaks from the whole header.
    std::erase_if(header_, isLineBreak);
    header_ += crlf;
}

Status YencEncoder::convert(std::string_view& input, bool isLast, std::string& out) {
    out += std::exchange(header_, {});
    updateCrc(crc_, input);
    size_ += input.size();
    for (const char byte : std::exchange(input, {})) {
        // The sum wraps at 256: byte 214 becomes 0, which is escaped and goes out as "=@".
        auto encoded = static_cast<char>(byte + byteOffset);
        if (escapedBytes.contains(encoded)) {
            out += escape;
            encoded += escapeOffset;
            ++column_;
        }
        out += encoded;
        // An escape and its byte stay on one line, which can therefore reach 129 characters.
        if (++column_ >= lineLength)
            endLine(out);
    }

    if (isLast) {
        endLine(out);
        append(out, {trailerWord, "size=", std::to_string(size_), totalCrcKey, formatNumber(crc_, 0, Radix::Hex)});
    }
    return {};
}

void YencEncoder::endLine(std::string& out) {
    // Adds nothing at column 0, so no blank line comes before the trailer when the data ends with
    // a full line.
    if (std::exchange(column_, 0) != 0)
        out += crlf;
}

Status YencDecoder::convertLine(const Line& line, std::string& out) {
    // Data from the encoder cannot look like a trailer, because "=" is followed there by '@', 'J',
    // 'M', 'n' or '}', not by 'y'. A later stretch of a long line does not count as a line's
    // start.
    if (state_ == State::InData)
        return line.startsLine && line.text.starts_with(trailerWord) ? readTrailer(line.text) : decodeData(line, out);
    if (state_ == State::BeforePart) {
        if (contains(line.text, partWord))
            state_ = State::InData;
    } else if (contains(line.text, headerWord)) {
        readHeader(line.text.substr(line.text.find(headerWord)));
    }
    return {};
}

Status YencDecoder::checkEnd() const {
    if (state_ == State::BeforeFirstHeader)
        return codecFailure(CORVANE_ERR_YENC_FORMAT);
    return state_ == State::BetweenBlocks ? Status() : codecFailure(CORVANE_ERR_YENC_NO_END);
}

void YencDecoder::readHeader(std::string_view line) {
    // The name comes last and may hold anything.
    const bool isPart = contains(takeFront(line, line.find(nameKey)), partKey);
    // takeFront() has already moved `line` up to the name key, so what remains after this is the
    // name.
    skipPrefix(line, nameKey);
    if (const std::string_view name = safeFileName(trim(baseName(line), whitespace)); !name.empty())
        fileName_ = name;

    state_ = isPart ? State::BeforePart : State::InData;
    partCrc_ = 0;
    if (!isPart)
        totalCrc_ = 0;
}

Status YencDecoder::decodeData(const Line& line, std::string& out) {
    const std::size_t start = out.size();
    for (const char c : line.text) {
        // The flag is a field because a long line may be cut between "=" and the byte it applies
        // to.
        if (std::exchange(inEscape_, false))
            out += static_cast<char>(c - escapeOffset - byteOffset);
        else if (c == escape)
            inEscape_ = true;
        else if (!isLineBreak(c))
            out += static_cast<char>(c - byteOffset);
    }
    if (inEscape_ && line.endsLine) {
        // Takes back what this stretch has added, so that its bytes are not left in the output.
        out.resize(start);
        return codecFailure(CORVANE_ERR_YENC_ESCAPE);
    }

    const std::string_view decoded = std::string_view(out).substr(start);
    updateCrc(partCrc_, decoded);
    updateCrc(totalCrc_, decoded);
    return {};
}

Status YencDecoder::readTrailer(std::string_view line) {
    state_ = State::BetweenBlocks;
    // For a part only its own checksum is compared, even if the trailer also gives the total.
    return contains(line, partKey) ? checkCrc(line, partCrcKey, partCrc_) : checkCrc(line, totalCrcKey, totalCrc_);
}

} // namespace corvane
