// Values in the pointer-sized slots of the C interface.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string_view>

namespace corvane::slot {

template <typename Number>
void* fromNumber(Number number) {
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(number));
}

/// The interface has no const; hosts do not write through what it hands out.
inline void* fromPointer(const void* pointer) {
    return const_cast<void*>(pointer);
}

/// An int, bool or enum. A narrower type keeps the low bits.
template <typename Number>
Number toNumber(const void* slot) {
    return static_cast<Number>(static_cast<int>(reinterpret_cast<std::intptr_t>(slot)));
}

inline std::int64_t toInt64(const void* slot) {
    return slot ? *static_cast<const std::int64_t*>(slot) : 0;
}

inline std::string_view toText(const void* slot) {
    return slot ? static_cast<const char*>(slot) : "";
}

inline std::string_view toBytes(const void* slot, int length) {
    return slot && length > 0 ? std::string_view(static_cast<const char*>(slot), length) : "";
}

inline int lengthOf(std::string_view bytes) {
    return static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
}

} // namespace corvane::slot
