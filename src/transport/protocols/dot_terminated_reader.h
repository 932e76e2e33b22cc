// The data of a reply that ends at a line of one "." (RFC 1939 section 3, RFC 3977 section 3.1.1). It takes lines,
// and the pieces of overlong lines, as the connection cuts them, and gives them back without the stuffed dot. Only a
// piece that starts a line is looked at for dots.
#pragma once

#include <optional>
#include <string_view>

namespace corvane {

class DotTerminatedReader {
public:
    struct Piece {
        std::string_view data;
        bool startsLine;
        bool endsLine;
    };

    /// Empty for the terminating line, after which ended() holds. With `dotIsData`, a line of one "." is data.
    std::optional<Piece> take(std::string_view data, bool endOfLine, bool dotIsData = false);
    bool ended() const { return ended_; }

private:
    bool atLineStart_ = true;
    bool ended_ = false;
    bool loneDot_ = false;
};

} // namespace corvane
