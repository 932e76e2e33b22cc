// Names with their values, as views into a text that outlives them.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

using TextPair = std::pair<std::string_view, std::string_view>;

/// Splits "name=value,name=value". Nothing when a pair has a second "=", or none before its ",".
std::optional<std::vector<TextPair>> splitPairList(std::string_view text);

} // namespace corvane
