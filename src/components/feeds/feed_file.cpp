/*
 * Moves whole feed documents from disk or an HTTP response into memory, and back to disk. A read
 * gathers blocks into one string until a block comes back empty. A response body is either such a
 * read or a loan of the engine's own string, without a copy. A write goes through ReplacingFile
 * and counts only once commit() has succeeded. A failure below is turned into a feed error that
 * carries the lower layer's text.
 */
#include "components/feeds/feed_file.h"

#include "foundation/files/file_handle.h"
#include "foundation/files/replacing_file.h"
#include "platform/large_pages.h"

#include <array>

namespace corvane {

Result<std::string> readFeedFile(const std::string& path) {
    FileHandle file;
    if (const Status opened = file.openRead(path); opened.failed())
        return fileFailure(CORVANE_ERR_FEED_FILE_OPEN, "Can't open file for reading.", opened.text());
    std::string text;
    // Room for the whole file at once, rather than a copy each time that the text outgrows its room.
    if (const Result<std::int64_t> size = file.size(); size.ok() && *size > 0)
        reserveLarge(text, static_cast<std::size_t>(*size));
    std::array<char, fileBlockSize> block{};
    for (;;) {
        const Result<std::size_t> count = file.read(block);
        if (!count.ok())
            return fileFailure(CORVANE_ERR_FILE_READ, "Error reading from local file.", count.status().text());
        // Only a count of zero ends the file; after a block that is merely short, the loop reads
        // on.
        if (*count == 0)
            return text;
        text.append(block.data(), *count);
    }
}

Result<FeedDocument> feedResponseBody(HttpEngine& engine) {
    if (!engine.settings().localFile.empty() && engine.response().bytesTransferred > 0) {
        Result<std::string> text = readFeedFile(engine.settings().localFile);
        CORVANE_TRY(text);
        return FeedDocument(std::move(*text));
    }
    return FeedDocument::lent(engine.response().transferredData);
}

Status replaceFeedFile(const std::string& path, std::string_view bytes) {
    ReplacingFile file;
    if (const Status opened = file.open(path); opened.failed())
        return fileFailure(CORVANE_ERR_FEED_FILE_CREATE, "Can't open file for writing.", opened.text());
    Status written = file.write(bytes);
    // After a failed write commit() is never reached.
    if (written.ok())
        written = file.commit();
    return written.ok() ? written
                        : fileFailure(CORVANE_ERR_FEED_FILE_WRITE, "Error writing to local file.", written.text());
}

} // namespace corvane
