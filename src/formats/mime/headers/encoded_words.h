// Cutting a text into encoded words of the "B" kind (RFC 2047), never inside a character.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

/// Words of at most 75 bytes, labelled with the character set, with `separator` between them.
std::string encodeBase64Words(std::string_view text, std::string_view charset, std::string_view separator);

} // namespace corvane
