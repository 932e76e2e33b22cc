// The text form of a GUID (RFC 4122 section 3).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace corvane {

struct Guid {
    std::uint32_t timeLow = 0;
    std::uint16_t timeMiddle = 0;
    std::uint16_t timeHigh = 0;
    std::array<std::uint8_t, 8> clockAndNode{};
};

/// 36 characters, with upper-case hex digits.
std::string formatGuid(const Guid& guid);

} // namespace corvane
