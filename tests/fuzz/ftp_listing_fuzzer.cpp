/*
 * Splits a listing that arrives in pieces and parses each line, checking that entries stay within
 * their line.
 */
#include "components/files/ftp/ftp_listing.h"
#include "fuzz/fuzz.h"

using namespace corvane;

/// The first byte chooses the format and how the data is cut; every line becomes at most one entry.
CORVANE_FUZZ(input) {
    if (input.empty())
        return;
    const auto format = static_cast<ListingFormat>(static_cast<unsigned char>(input.front()) % 3);
    // A first byte of 200 gives format 2 and pieces of 67 bytes; the 1 keeps the loop below
    // moving.
    const std::size_t piece = 1 + static_cast<unsigned char>(input.front()) / 3;
    input.remove_prefix(1);
    std::size_t lines = 0;
    ListingSplitter splitter([&](std::string_view line) {
        fuzz::require(line.find('\n') == std::string_view::npos, "a line holds no LF");
        ++lines;
        if (const std::optional<DirEntry> entry = parseListingLine(line, format)) {
            fuzz::require(entry->line == line, "an entry keeps its line");
            fuzz::require(entry->name.size() <= line.size(), "a name comes from its line");
        }
    });
    for (std::size_t at = 0; at < input.size(); at += piece)
        splitter.take(input.substr(at, piece));
    splitter.finish();
    // Each LF ends at most one line, and finish may add a last one without LF.
    fuzz::require(lines <= input.size() + 1, "no more lines than bytes");
}
