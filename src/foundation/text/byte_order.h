// Unsigned numbers as the bytes of binary formats.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace corvane {

/// The number at the start of the bytes. Those that are missing count as zeros.
template <std::unsigned_integral Number>
constexpr Number readBigEndian(std::string_view bytes) {
    Number number = 0;
    for (std::size_t at = 0; at < sizeof(Number); ++at)
        number = static_cast<Number>(number << 8 | (at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0U));
    return number;
}

template <std::unsigned_integral Number>
constexpr Number readLittleEndian(std::string_view bytes) {
    Number number = 0;
    for (std::size_t at = sizeof(Number); at-- > 0;)
        number = static_cast<Number>(number << 8 | (at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0U));
    return number;
}

template <std::unsigned_integral Number>
void appendBigEndian(std::string& out, Number number) {
    for (std::size_t at = sizeof(Number); at-- > 0;)
        out += static_cast<char>(number >> 8 * at);
}

template <std::unsigned_integral Number>
void appendLittleEndian(std::string& out, Number number) {
    for (std::size_t at = 0; at < sizeof(Number); ++at)
        out += static_cast<char>(number >> 8 * at);
}

} // namespace corvane
