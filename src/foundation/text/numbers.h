// Numbers in text: a lenient reader for what hosts type, and a strict one for what peers send.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

enum class Radix { Decimal = 10, Hex = 16 };

/// An optional sign and the digits that follow it; 0 without any. Large numbers wrap.
std::int64_t leadingInt64(std::string_view text, Radix radix = Radix::Decimal);
int leadingInt(std::string_view text);

/// The whole text as a number from 0 to 2^63 - 1, or nothing.
std::optional<std::int64_t> parseCount(std::string_view text, Radix radix = Radix::Decimal);

/// The number with zeros in front up to `width` digits. Hex digits are lower case.
std::string formatNumber(std::uint64_t number, std::size_t width = 0, Radix radix = Radix::Decimal);

} // namespace corvane
