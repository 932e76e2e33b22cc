// Finding the first of a few given bytes in a text. A parser's runs of text are long, and a lookup for each byte is
// its slowest loop; where the processor compares sixteen bytes at once, the search goes a block at a time.
#pragma once

#include <bit>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvane {

/// How many bytes at the start of the text are none of `stops`.
template <char... stops>
std::size_t spanWithout(std::string_view text) {
    std::size_t length = 0;
#if defined(__SSE2__)
    constexpr std::size_t block = sizeof(__m128i);
    for (; length + block <= text.size(); length += block) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + length));
        __m128i found = _mm_setzero_si128();
        ((found = _mm_or_si128(found, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(stops)))), ...);
        if (const auto hits = static_cast<unsigned>(_mm_movemask_epi8(found)))
            return length + static_cast<std::size_t>(std::countr_zero(hits));
    }
#endif
    while (length < text.size() && ((text[length] != stops) && ...))
        ++length;
    return length;
}

} // namespace corvane
