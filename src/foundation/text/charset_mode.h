// How the bytes of the host's texts make characters. Hosts see these numbers.
#pragma once

#include <cstdint>

namespace corvane {

/// In the Japanese mode the texts are Shift_JIS, where the second byte of a character can look like ASCII.
enum class CharsetMode : std::uint8_t { Plain = 0, Japanese = 1 };

} // namespace corvane
