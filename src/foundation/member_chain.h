// Reaching a field through a chain of data members.
#pragma once

namespace corvane {

/// The field that a chain of members reaches, such as &AtomEntry::author, &AtomPerson::email.
template <auto first, auto... rest, typename Object>
auto& fieldOf(Object& object) {
    if constexpr (sizeof...(rest) == 0)
        return object.*first;
    else
        return fieldOf<rest...>(object.*first);
}

} // namespace corvane
