#include "transport/protocols/dot_terminated_reader.h"

#include <utility>

namespace corvane {

std::optional<DotTerminatedReader::Piece> DotTerminatedReader::take(std::string_view data, bool endOfLine,
                                                                    bool dotIsData) {
    const bool startsLine = atLineStart_;
    atLineStart_ = endOfLine;
    // A piece of one "." was a line of its own when the line ends right behind it.
    if (std::exchange(loneDot_, false) && data.empty() && endOfLine && !dotIsData) {
        ended_ = true;
        return std::nullopt;
    }
    loneDot_ = startsLine && data == "." && !endOfLine;
    if (startsLine && data.starts_with('.')) {
        if (data.size() == 1 && endOfLine && !dotIsData) {
            ended_ = true;
            return std::nullopt;
        }
        if (data.size() > 1 || !endOfLine)
            data.remove_prefix(1);
    }
    return Piece{data, startsLine, endOfLine};
}

} // namespace corvane
