// A list of byte strings for array properties, indexed by the host's own numbers: any int is safe to pass.
#pragma once

#include "foundation/status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class PackedStringList {
public:
    int count() const { return static_cast<int>(entries_.size()); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    /// The empty text outside the list.
    const std::string& at(int index) const;
    /// The first entry from `startIndex` on that equals the name exactly.
    std::optional<int> findIndex(std::string_view name, int startIndex = 0) const;

    void append(std::string_view bytes) { entries_.emplace_back(bytes); }
    void appendInt(std::int64_t value) { append(std::to_string(value)); }
    Status setAt(int index, std::string_view bytes);

    /// Cuts the list or adds empty entries. A negative count changes nothing.
    void setCount(int count);
    void clear() { entries_.clear(); }

    /// These two differ only in the code for a bad index: CORVANE_ERR_NO_SUCH_ENTRY and CORVANE_ERR_INVALID_INDEX.
    Status removeAt(int index);
    Status removeEntry(int index);
    Status removeLast();

private:
    bool has(int index) const { return index >= 0 && index < count(); }

    std::vector<std::string> entries_;
};

} // namespace corvane
