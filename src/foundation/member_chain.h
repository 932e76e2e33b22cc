// Reaching a field through a chain of data members.
#pragma once

namespace corvane {

/// A member is reached as it is, unless its type has an overload of its own, as a LazyPart has.
template <typename Member>
Member& reachMember(Member& member) {
    return member;
}

/// The field that a chain of members reaches, such as &AtomFeedHeader::author, &AtomPerson::email. Through a const
/// object it is read, and through another written.
template <auto first, auto... rest, typename Object>
auto& fieldOf(Object& object) {
    auto& member = reachMember(object.*first);
    if constexpr (sizeof...(rest) == 0)
        return member;
    else
        return fieldOf<rest...>(member);
}

} // namespace corvane
