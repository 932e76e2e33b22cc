/*
 * Decides where encoded text may be cut into files, and writes the banners around the parts. Each
 * limit lies below the maximum size, to leave room for what must still follow, and comes with a
 * test that the sink applies to the places beyond it.
 */
#include "foundation/codecs/file_codec/part_layout.h"

#include "foundation/codecs/file_codec/uuencode.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"

namespace corvane {
namespace {

// The cut comes before the CR, so the line break itself opens the next part.
bool isBeforeLineEnd(const TextPlace& place) {
    return place.next == '\r';
}

bool isAfterLineEnd(const TextPlace& place) {
    return place.previous == '\n';
}

// Unbroken text has no line ends to look for, so only the offset in the part can tell.
bool isAfterUnbrokenLine(const TextPlace& place) {
    return place.offset % Base64Encoder::lineLength == 0;
}

bool isAfterUuData(const TextPlace& place) {
    return isAfterLineEnd(place) && UuEncoder::startsDataLine(place.lineStart);
}

PartLayout layoutOfLines(std::int64_t maxFileSize, bool (*mayEndAt)(const TextPlace&)) {
    constexpr std::int64_t roomForLine = 76;
    return maxFileSize < roomForLine ? PartLayout() : PartLayout{maxFileSize - roomForLine, mayEndAt};
}

std::string banner(std::string_view rule, std::string_view label, std::int64_t part, std::int64_t count) {
    if (count == 0)
        return {};
    return concat({rule, " ", label, " ", std::to_string(part), " of ", std::to_string(count), " ", rule, crlf});
}

} // namespace

std::string PartLayout::header(std::int64_t part) const {
    return banner("------------", "Part", part, partCount);
}

std::string PartLayout::trailer(std::int64_t part) const {
    return banner("--------", "End of part", part, partCount);
}

PartLayout base64Layout(std::int64_t maxFileSize, Base64Lines lines) {
    return layoutOfLines(maxFileSize, lines == Base64Lines::Broken ? isBeforeLineEnd : isAfterUnbrokenLine);
}

PartLayout quotedPrintableLayout(std::int64_t maxFileSize) {
    return layoutOfLines(maxFileSize, isAfterLineEnd);
}

PartLayout uuLayout(std::int64_t maxFileSize, std::string_view name, std::int64_t inputSize) {
    constexpr std::int64_t roomForLastLines = 235;
    constexpr std::int64_t overheadPerPart = 244;
    constexpr std::int64_t beginAndEndLength = 22;
    if (maxFileSize <= overheadPerPart)
        return {};
    // Multiplies before it divides, to lose no more than the last fraction: 10000 bytes make
    // 14000.
    const auto dataLength = static_cast<std::int64_t>(inputSize * UuEncoder::lineLength / UuEncoder::bytesPerLine);
    const std::int64_t textLength = std::ssize(name) + beginAndEndLength + dataLength;
    // With a name of 5 bytes, that input and a maximum of 1000, this is 14027 / 756 + 1, or 19
    // parts.
    return {maxFileSize - roomForLastLines, isAfterUuData, textLength / (maxFileSize - overheadPerPart) + 1};
}

} // namespace corvane
