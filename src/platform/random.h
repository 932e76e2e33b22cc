// Unpredictable values from the system, for nonces, boundaries and temporary names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace corvane {

std::string randomBytes(std::size_t count);
std::uint32_t randomNumber();

} // namespace corvane
