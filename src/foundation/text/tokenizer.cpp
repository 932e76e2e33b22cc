#include "foundation/text/tokenizer.h"

#include <algorithm>

namespace corvane {

std::optional<std::string_view> Tokenizer::nextToken() {
    if (emptyTokens_ == EmptyTokens::Skip)
        position_ = std::min(text_.find_first_not_of(delimiters_, position_), text_.size());
    if (atEnd())
        return std::nullopt;
    const std::string_view token = rest().substr(0, rest().find_first_of(delimiters_));
    position_ = std::min(position_ + token.size() + 1, text_.size());
    return token;
}

} // namespace corvane
