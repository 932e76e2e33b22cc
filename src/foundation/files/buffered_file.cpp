/*
 * Reads a file through one buffer that readLine() and readChunk() share, so a caller can switch
 * from lines to chunks without losing bytes already read. Both serve what is buffered first and
 * call fill() only when that is not enough.
 */
#include "foundation/files/buffered_file.h"

#include "foundation/text/line_ends.h"

namespace corvane {
namespace {

constexpr std::size_t bufferSize = 4096;

} // namespace

BufferedFile::BufferedFile() : buffer_(bufferSize) {
    buffer_.setEol(crlf);
    buffer_.setAnyLineEnding(true);
}

Status BufferedFile::openRead(const std::string& path) {
    // Bytes left from an earlier file would otherwise come before those of the new one.
    buffer_.clear();
    return file_.openRead(path);
}

Result<std::optional<BufferedFile::Line>> BufferedFile::readLine() {
    for (;;) {
        if (const std::optional<std::string_view> line = buffer_.nextLine())
            return std::optional(Line{*line});
        // This has to come before fill(): a read into no space gives 0 bytes, which would pass for
        // the end of the file.
        if (buffer_.full())
            return std::optional(Line{buffer_.takePartialLine(), false});

        const Result<bool> filled = fill();
        CORVANE_TRY(filled);
        if (!*filled)
            return buffer_.empty() ? std::nullopt : std::optional(Line{buffer_.take()});
    }
}

Result<std::string_view> BufferedFile::readChunk(std::size_t limit) {
    for (;;) {
        const std::string_view chunk = buffer_.take(limit);
        // With a limit of 0 the chunk is empty although bytes are waiting, and reading more would
        // not change that.
        if (!chunk.empty() || !buffer_.empty())
            return chunk;

        const Result<bool> filled = fill();
        CORVANE_TRY(filled);
        if (!*filled)
            return std::string_view();
    }
}

Result<bool> BufferedFile::fill() {
    const Result<std::size_t> count = file_.read(buffer_.writeSpace());
    CORVANE_TRY(count);
    buffer_.commit(*count);
    return *count != 0;
}

} // namespace corvane
