// An array of records that keep their addresses while others come and go. A record is made when it is first asked
// for, so a large count costs little.
#pragma once

#include "foundation/status.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace corvane {

template <typename T>
class PtrArray {
public:
    int count() const { return static_cast<int>(slots_.size()); }
    void clear() { slots_.clear(); }
    /// A negative count empties the array.
    void resize(int count) { slots_.resize(static_cast<std::size_t>(std::max(count, 0))); }

    /// Null outside the array.
    T* elementAt(int index) { return madeElement(index); }
    const T* elementAt(int index) const { return madeElement(index); }

    T& appendNew() { return *slots_.emplace_back(std::make_unique<T>()); }

    /// An index beyond the end appends.
    Status insertAt(int index, T element) {
        if (index < 0)
            return fail(CORVANE_ERR_NEGATIVE_INDEX);
        slots_.insert(slots_.begin() + std::min(index, count()), std::make_unique<T>(std::move(element)));
        return {};
    }

private:
    T* madeElement(int index) const {
        if (index < 0 || index >= count())
            return nullptr;
        if (!slots_[index])
            slots_[index] = std::make_unique<T>();
        return slots_[index].get();
    }

    mutable std::vector<std::unique_ptr<T>> slots_;
};

} // namespace corvane
