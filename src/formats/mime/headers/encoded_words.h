// Cutting a text into encoded words of the "B" kind (RFC 2047), never inside a character.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

/// Words of at most 75 bytes, labelled with the character set, with `separator` between them.
std::string encodeBase64Words(std::string_view text, std::string_view charset, std::string_view separator);

/// Shift_JIS as ISO-2022-JP words with CR LF TAB between them. A word ends once it holds its number of the text's
/// bytes.
std::string encodeJapaneseWords(std::string_view text, std::size_t firstWordBytes, std::size_t laterWordBytes);

} // namespace corvane
