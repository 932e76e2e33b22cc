#include "components/mail/imap/imap_message_set.h"

#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"

#include <algorithm>

namespace corvane {
namespace {

/// "5", "2:4", "4:2" or "7:*".
struct Range {
    /// Where both bounds are numbers: the lower and the higher.
    std::optional<std::pair<std::int64_t, std::int64_t>> bounds;
    /// Each bound is a number above 0, or "*".
    bool isValid = false;
};

Range readRange(std::string_view text) {
    const std::size_t colon = std::min(text.find(':'), text.size());
    const std::string_view from = text.substr(0, colon);
    const std::string_view to = colon == text.size() ? from : text.substr(colon + 1);
    const auto isBound = [](std::string_view side) { return side == "*" || parseCount(side).value_or(0) > 0; };
    Range range{.bounds = {}, .isValid = isBound(from) && isBound(to)};
    const std::optional<std::int64_t> first = parseCount(from);
    const std::optional<std::int64_t> second = parseCount(to);
    if (first && second)
        range.bounds = std::pair(std::min(*first, *second), std::max(*first, *second));
    return range;
}

} // namespace

NamedMessages::NamedMessages(std::string_view set) : all_(set.empty()) {
    for (std::string_view rest = set; !rest.empty() && !all_;) {
        const Range range = readRange(takeUntil(rest, ','));
        all_ = !range.bounds;
        if (range.bounds)
            ranges_.push_back(*range.bounds);
    }
    std::ranges::sort(ranges_);
    std::size_t kept = 0;
    for (const auto& range : ranges_) {
        if (kept > 0 && range.first <= ranges_[kept - 1].second)
            ranges_[kept - 1].second = std::max(ranges_[kept - 1].second, range.second);
        else
            ranges_[kept++] = range;
    }
    ranges_.resize(kept);
}

bool NamedMessages::contains(std::int64_t id) const {
    if (all_)
        return true;
    const auto after = std::ranges::upper_bound(ranges_, id, {}, &std::pair<std::int64_t, std::int64_t>::first);
    return after != ranges_.begin() && std::prev(after)->second >= id;
}

Result<std::optional<std::string>> spellOutSet(std::string_view set, std::uint64_t most, std::uint64_t largest) {
    std::string numbers;
    std::uint64_t count = 0;
    bool fits = true;
    std::string_view rest = set;
    do {
        const std::string_view text = takeUntil(rest, ',');
        const Range range = readRange(text);
        if (!range.isValid)
            return fail(CORVANE_ERR_IMAP_PROTOCOL, concat({"The search result is not a set: ", text}));
        if (!range.bounds) {
            fits = false;
            continue;
        }
        const auto first = static_cast<std::uint64_t>(range.bounds->first);
        const auto last = static_cast<std::uint64_t>(range.bounds->second);
        fits = fits && last <= largest && last - first < most - std::min(count, most);
        if (!fits)
            continue;
        count += last - first + 1;
        for (std::uint64_t number = first; number <= last; ++number)
            append(numbers, {numbers.empty() ? "" : ",", std::to_string(number)});
    } while (!rest.empty());
    if (!fits)
        return std::optional<std::string>();
    return std::optional<std::string>(std::move(numbers));
}

} // namespace corvane
