// HTML's named character references (the HTML Living Standard, section 13.5), which documents that pass for XML use
// without declaring them.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

/// The one or two characters that a name such as "eacute" or "nbsp" stands for, without its "&" and ";"; the empty
/// text for a name that HTML does not know. Names are case-sensitive: "Eacute" is another character.
std::u32string htmlEntityCharacters(std::string_view name);

} // namespace corvane
