// Received header values as local text. Whatever is not a well-formed encoded word (RFC 2047) stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

inline constexpr int noCodePage = -1;

/// The bytes in the character set of a CodePage number, or unchanged where that cannot be done.
std::string convertToCodePage(std::string bytes, std::string_view charset, int codePage);

/// Decodes every word and converts it to the code page. White space between words, and after a final one, is dropped.
std::string decodeWords(std::string_view text, int codePage = noCodePage);
/// The same after unfolding: a CR LF and the blanks behind it become the last of those bytes.
std::string unfoldAndDecode(std::string_view text, int codePage = noCodePage);

/// For the Japanese mode: decodes the ISO-2022-JP words to Shift_JIS, and leaves all others.
std::string decodeEncodedWords(std::string_view text);

} // namespace corvane
