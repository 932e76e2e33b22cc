#include "foundation/containers/packed_string_list.h"

#include "foundation/containers/element_count.h"

#include <algorithm>

namespace corvane {

const std::string& PackedStringList::at(int index) const {
    static const std::string none;
    return has(index) ? entries_[index] : none;
}

std::optional<int> PackedStringList::findIndex(std::string_view name, int startIndex) const {
    for (int index = std::max(startIndex, 0); index < count(); ++index)
        if (entries_[index] == name)
            return index;
    return std::nullopt;
}

Status PackedStringList::setAt(int index, std::string_view bytes) {
    if (!has(index))
        return fail(CORVANE_ERR_INVALID_INDEX);
    entries_[index] = bytes;
    return {};
}

void PackedStringList::setCount(int count) {
    setElementCount(entries_, count);
}

Status PackedStringList::removeAt(int index) {
    return has(index) ? removeEntry(index) : fail(CORVANE_ERR_NO_SUCH_ENTRY);
}

Status PackedStringList::removeEntry(int index) {
    if (!has(index))
        return fail(CORVANE_ERR_INVALID_INDEX);
    entries_.erase(entries_.begin() + index);
    return {};
}

Status PackedStringList::removeLast() {
    return empty() ? fail(CORVANE_ERR_LIST_EMPTY) : removeEntry(count() - 1);
}

} // namespace corvane
