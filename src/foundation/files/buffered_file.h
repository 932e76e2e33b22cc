// Reads a file line by line, and its rest in chunks. Lines end at CR, LF, CR LF or LF CR.
#pragma once

#include "foundation/files/file_handle.h"
#include "foundation/text/line_buffer.h"

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

/// The views that it hands out stay valid until the next call.
class BufferedFile {
public:
    struct Line {
        std::string_view text;
        /// False for a piece of a line that is longer than the buffer.
        bool complete = true;
    };

    BufferedFile();

    Status openRead(const std::string& path);

    /// The next line without its end, which the last one may lack; nothing at the end of the file.
    Result<std::optional<Line>> readLine();
    /// The next bytes, at most `limit` of them; none at the end of the file.
    Result<std::string_view> readChunk(std::size_t limit = std::string_view::npos);

private:
    /// False at the end of the file.
    Result<bool> fill();

    FileHandle file_;
    LineBuffer buffer_;
};

} // namespace corvane
