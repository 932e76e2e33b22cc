#include "foundation/text/pair_list.h"

#include "foundation/text/ascii.h"

namespace corvane {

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
