// The backslash escapes of JSON strings (RFC 8259 section 7).
#pragma once

#include <string>
#include <string_view>

namespace corvane {

/// Appends the content of a string with its escapes decoded, to UTF-8. An unknown or malformed escape and a lone
/// surrogate stay as written; so does U+0000, which would end the text for the host.
void appendJsonUnescaped(std::string& out, std::string_view content);

} // namespace corvane
