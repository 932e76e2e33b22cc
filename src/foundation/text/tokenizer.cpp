#include "foundation/text/tokenizer.h"

#include "foundation/text/ascii.h"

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

std::optional<std::vector<TextPair>> splitPairList(std::string_view text) {
    std::vector<TextPair> pairs;
    while (!text.empty()) {
        const bool isLast = !contains(text, ",");
        std::string_view value = takeUntil(text, ',');
        if (!isLast && !contains(value, "="))
            return std::nullopt;
        const std::string_view name = takeUntil(value, '=');
        if (contains(value, "="))
            return std::nullopt;
        pairs.emplace_back(name, value);
    }
    return pairs;
}

} // namespace corvane
