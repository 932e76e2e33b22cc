// Breaking long header values into lines, and joining them again (RFC 5322 section 2.2.3).
#pragma once

#include "foundation/text/ascii.h"

#include <string>
#include <string_view>

namespace corvane {

inline constexpr ByteSet headerBlanks(" \t");
inline constexpr ByteSet headerWordBytes = ~headerBlanks;
inline constexpr std::string_view headerWhitespace = " \t\r\n";
inline constexpr std::string_view spaceFold = "\r\n ";

/// The text with each CR and LF as a space, so that it cannot start a header of its own.
std::string onOneLine(std::string_view text);

/// Puts the text on one line and folds it at the first blank from `foldLength` bytes on, again and again. A length of 0
/// or less means no folding.
std::string foldHeaderText(std::string_view text, int foldLength);
/// The same for addresses and newsgroups, which may also fold after a comma outside quotes.
std::string foldHeaderList(std::string_view text, int foldLength);

/// Appends blanks and a text. The blanks start a new line if the text would make the line longer than `limit`.
void appendFolding(std::string& value, std::string_view blanks, std::string_view text, std::size_t limit);

/// The text without the line ends of its folds. A line end that no blank follows becomes a space.
std::string unfoldHeaderText(std::string_view text);

} // namespace corvane
