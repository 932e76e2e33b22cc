#include "transport/protocols/dot_terminated_reader.h"

namespace corvane {

std::optional<DotTerminatedReader::Piece> DotTerminatedReader::take(std::string_view data, bool endOfLine,
                                                                    bool dotIsData) {
    const bool startsLine = atLineStart_;
    atLineStart_ = endOfLine;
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
