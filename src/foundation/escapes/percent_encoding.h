// Percent-encoding (RFC 3986 section 2.1).
#pragma once

#include "foundation/text/ascii.h"

#include <string>
#include <string_view>

namespace corvane {

/// The bytes that a form's names and values keep as they are.
inline constexpr ByteSet formSafeBytes = lettersAndDigits | ByteSet("*-.@_");

/// Appends the text with every byte outside `safe` as "%" and two upper-case hex digits.
void appendUrlEncoded(std::string& out, std::string_view text, const ByteSet& safe);

/// The same, but a "%" that begins an escape stays, so that a text encoded already is not encoded twice.
void appendUrlEncodedKeepingEscapes(std::string& out, std::string_view text, const ByteSet& safe);

enum class PlusSign { IsBlank, IsItself };

/// Turns every %XX into its byte. Any other "%" stays.
std::string urlDecode(std::string_view text, PlusSign plus = PlusSign::IsBlank);

} // namespace corvane
