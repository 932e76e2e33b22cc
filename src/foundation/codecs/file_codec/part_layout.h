// How each encoding spreads its text over files of a limited size.
#pragma once

#include "foundation/codecs/base64_codec.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace corvane {

/// A place between two bytes of the encoded text.
struct TextPlace {
    /// From the start of the part.
    std::int64_t offset;
    /// The first byte of the line that `previous` belongs to.
    char lineStart;
    char previous;
    char next;
};

/// The default layout keeps all the text in one part.
struct PartLayout {
    /// A part that has grown beyond this ends at the next place where it may.
    std::int64_t limit = std::numeric_limits<std::int64_t>::max();
    bool (*mayEndAt)(const TextPlace&) = nullptr;
    /// The estimate that the banners around each part announce; 0 for no banners.
    std::int64_t partCount = 0;

    /// The banners of a part, counted from 1.
    std::string header(std::int64_t part) const;
    std::string trailer(std::int64_t part) const;
};

/// A `maxFileSize` that leaves no room for a line asks for no splitting.
PartLayout base64Layout(std::int64_t maxFileSize, Base64Lines lines);
PartLayout quotedPrintableLayout(std::int64_t maxFileSize);
PartLayout uuLayout(std::int64_t maxFileSize, std::string_view name, std::int64_t inputSize);

} // namespace corvane
