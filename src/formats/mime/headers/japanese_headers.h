// Header texts in the Japanese mode: Shift_JIS goes out as ISO-2022-JP encoded words (RFC 1468, RFC 2047). The texts
// hold no line breaks.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

/// Free text, folded. Decoding gives the text back.
std::string encodeJapaneseValue(std::string_view text, int foldLength);

/// An address list, not folded, with its Japanese names and comments encoded where they stand.
std::string encodeJapaneseNames(std::string_view list);

/// A fold and name="value", to follow a ";".
std::string encodeJapaneseParameter(std::string_view name, std::string_view value);

} // namespace corvane
