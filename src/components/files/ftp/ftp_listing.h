// The lines of a directory listing as directory entries: names alone (NLST), the long listing of LIST in its Unix or
// DOS layout, told apart line by line, and the facts of MLSD and MLST (RFC 3659 section 7).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

enum class ListingFormat { Names, Long, Facts };

struct DirEntry {
    std::string line;
    std::string name;
    std::int64_t size = 0;
    /// As the listing gives it.
    std::string time;
    /// Only "type=dir" counts in facts: the cdir and pdir of RFC 3659 do not, so that a caller that recurses stops.
    bool isDirectory = false;
};

/// Nothing for an empty line and for the line with the word "total" that opens a Unix long listing.
std::optional<DirEntry> parseListingLine(std::string_view line, ListingFormat format);

/// Cuts listing data into lines, whatever the blocks: LF ends a line and a CR before it is dropped.
class ListingSplitter {
public:
    using LineHandler = std::function<void(std::string_view)>;
    explicit ListingSplitter(LineHandler handler) : handler_(std::move(handler)) {}

    void take(std::string_view data);
    /// The data has ended: a last line without its LF counts too.
    void finish();

private:
    void deliver(std::string_view line);

    LineHandler handler_;
    std::string pending_;
};

} // namespace corvane
