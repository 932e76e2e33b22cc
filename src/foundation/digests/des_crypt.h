// The traditional Unix password hash, crypt(3).
#pragma once

#include <string>
#include <string_view>

namespace corvane {

/// The two salt characters ("." for a missing one) and eleven more. Only eight bytes of the password count.
std::string desCrypt(std::string_view password, std::string_view salt);

} // namespace corvane
