// How far something has come, as progress events tell it.
#pragma once

namespace corvane {

inline constexpr int unknownPercent = -1;
inline constexpr int wholePercent = 100;

} // namespace corvane
