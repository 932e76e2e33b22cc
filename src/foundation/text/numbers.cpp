#include "foundation/text/numbers.h"

#include "foundation/escapes/hex.h"

#include <algorithm>
#include <charconv>

namespace corvane {

std::int64_t leadingInt64(std::string_view text, Radix radix) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);

    const auto base = static_cast<unsigned>(radix);
    std::uint64_t number = 0;
    for (const char c : text) {
        const std::optional<unsigned> digit = hexDigitValue(c);
        if (!digit || *digit >= base)
            break;
        number = number * base + *digit;
    }
    return static_cast<std::int64_t>(negative ? 0 - number : number);
}

int leadingInt(std::string_view text) {
    return static_cast<int>(leadingInt64(text));
}

std::optional<std::int64_t> parseCount(std::string_view text, Radix radix) {
    std::int64_t count = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count, static_cast<int>(radix));
    if (error != std::errc() || stop != end || text.starts_with('-'))
        return std::nullopt;
    return count;
}

std::string formatNumber(std::uint64_t number, std::size_t width, Radix radix) {
    const auto base = static_cast<unsigned>(radix);
    std::string digits;
    do {
        digits += hexDigit(static_cast<unsigned>(number % base), LetterCase::Lower);
        number /= base;
    } while (number != 0 || digits.size() < width);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

} // namespace corvane
