// Where the HTML of a message comes from: a text, and then a file. The file's folder is remembered, so that the names
// in the HTML mean the same files wherever the process's current directory goes.
#pragma once

#include "formats/mime/html_converter.h"

#include <string>
#include <string_view>

namespace corvane {

struct LoadedHtml {
    /// The file that a reference in the HTML names.
    std::string pathOf(std::string_view reference) const;

    ConvertedHtml content;
    /// Ends in "/"; empty for the current directory.
    std::string folder;
    /// The file could not be read, or its markup is at fault. The content then holds what there was.
    Status fileOutcome;
};

class HtmlSource {
public:
    void setText(std::string text) { text_ = std::move(text); }
    const std::string& fileName() const { return fileName_; }
    void setFileName(std::string name);

    /// Derives the plain text, and lists the files to embed.
    LoadedHtml convert(CharsetMode mode) const;
    /// The HTML alone, byte for byte.
    LoadedHtml read() const;

private:
    Result<std::string> readFile() const;

    std::string text_;
    std::string fileName_;
    std::string absolutePath_;
};

} // namespace corvane
