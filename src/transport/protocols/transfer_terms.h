// What the transfer events of every protocol say about a body: which way it moves, and how far it has come.
#pragma once

namespace corvane {

enum class Direction { Sending = 0, Receiving = 1 };

inline constexpr int unknownPercent = -1;
inline constexpr int wholePercent = 100;

} // namespace corvane
