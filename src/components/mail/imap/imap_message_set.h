// Message sets such as "1:5,7" (RFC 3501 section 9): which messages one names, and its numbers one by one.
#pragma once

#include "foundation/status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

/// The messages that a set names, read once so that each response of a command is looked up, not the set read
/// again. A range with "*" may reach any message, and a set of another form names every one, so that nothing is
/// refused on a guess; so does the empty set.
class NamedMessages {
public:
    explicit NamedMessages(std::string_view set);
    bool contains(std::int64_t id) const;

private:
    /// Apart and in order.
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges_;
    bool all_ = false;
};

/// The numbers of a set one by one, "1:2,5" giving "1,2,5", when they come to no more than `most`, none is above
/// `largest` and no "*" stands for one; otherwise none. Fails for what is no set.
Result<std::optional<std::string>> spellOutSet(std::string_view set, std::uint64_t most, std::uint64_t largest);

} // namespace corvane
