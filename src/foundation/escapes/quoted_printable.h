// The "=XX" escapes of quoted-printable (RFC 2045 section 6.7) in short texts that are in memory. Nothing here fails: a
// bad escape stays as written.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

void appendQuotedPrintableEscape(std::string& out, char byte);

/// Soft line breaks stay, but an "=" at the very end is dropped.
std::string decodeQuotedPrintable(std::string_view text);

/// Decodes a line that came without its end, and adds CR LF unless it ends in a soft line break.
std::string decodeQuotedPrintableLine(std::string_view line);

/// The "Q" encoding of encoded words (RFC 2047 section 4.2), in which "_" is a blank.
std::string decodeQEncoding(std::string_view text);

} // namespace corvane
