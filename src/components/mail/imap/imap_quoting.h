// The forms in which a text goes into an IMAP command line (RFC 3501 section 4.3).
#pragma once

#include <string>
#include <string_view>

namespace corvane {

/// Between double quotes, with a backslash before each backslash and double quote, and nothing else escaped.
std::string quotedString(std::string_view text);

/// The same after one pair of quotes around the text is taken off.
std::string quoteImapString(std::string_view text);

/// As it is when it is an atom (RFC 3501 section 9) or quoted already; quoted otherwise. The empty text is "".
std::string atomOrQuoted(std::string_view text);

/// Flags in parentheses: "" gives "()", and a list that has them stays as it is.
std::string parenthesized(std::string_view flags);

} // namespace corvane
