// What a message needs of an HTML text: a plain rendering, and the local files that must travel with it (RFC 2557).
#pragma once

#include "foundation/status.h"
#include "foundation/text/charset_mode.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct EmbeddedFile {
    /// As written in the HTML, percent escapes included, but with "&amp;" and its like decoded.
    std::string path;
    /// Without angle brackets.
    std::string contentId;
    /// For images only; see contentTypeOfPath().
    std::string contentType;
};

struct ConvertedHtml {
    std::string plainText;
    /// The source, with "cid:" references in place of the paths of the files below.
    std::string htmlText;
    std::vector<EmbeddedFile> images;
    /// Style sheets and backgrounds.
    std::vector<EmbeddedFile> linkedFiles;
    /// The parser's failure, if any. What follows the fault is in `htmlText` unchanged, and nowhere else.
    Status outcome;
};

/// What becomes of the local files that the HTML names.
enum class LocalFiles {
    /// Listed, and named by "cid:" references in the HTML text.
    Embed,
    /// Left as they are named.
    Keep,
};

ConvertedHtml convertHtml(std::string_view html, CharsetMode mode, LocalFiles files = LocalFiles::Embed);

} // namespace corvane
