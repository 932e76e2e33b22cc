// Quoted strings as the internet protocols write them (RFC 5322 section 3.2.4, RFC 9110 section 5.6.4).
#pragma once

#include <string>
#include <string_view>

namespace corvane {

/// Appends the text with a backslash before every backslash and double quote.
void appendBackslashEscaped(std::string& out, std::string_view text);
/// The same between double quotes.
void appendQuoted(std::string& out, std::string_view text);

/// Takes the quoted string off a text that starts with a double quote, and gives its content with the quoted pairs
/// undone. One that is never closed runs to the end.
std::string takeQuoted(std::string_view& text);

/// The text without the pair of double quotes around the whole of it, if there is one.
std::string_view withoutQuotes(std::string_view text);

} // namespace corvane
