#include "formats/mime/message_lines.h"

#include "foundation/text/ascii.h"

#include <algorithm>

namespace corvane {

Result<bool> MessageLines::next(std::size_t limit) {
    const std::int64_t start = position_;
    bool endsInCr = false;
    bool ended = false;
    text_.clear();
    while (!ended) {
        if (block_.empty())
            CORVANE_TRY(readBlock());
        if (block_.empty())
            break;
        const std::string_view piece = takeFront(block_, block_.find('\n'));
        text_ += piece.substr(0, limit - text_.size());
        position_ += std::ssize(piece);
        endsInCr = piece.empty() ? endsInCr : piece.back() == '\r';
        ended = !takeFront(block_, 1).empty();
    }
    textEnd_ = position_ - (endsInCr ? 1 : 0);
    position_ += ended ? 1 : 0;
    text_.resize(std::min(text_.size(), static_cast<std::size_t>(textEnd_ - start)));
    return position_ > start;
}

std::int64_t MessageLines::remaining() const {
    return std::max<std::int64_t>(source_.size() - position_, 0);
}

Status MessageLines::readBlock() {
    const Result<std::string_view> block = source_.read();
    CORVANE_TRY(block);
    block_ = *block;
    meter_.advance(block_.size());
    return {};
}

} // namespace corvane
