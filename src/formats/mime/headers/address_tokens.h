// The smallest pieces of an address list (RFC 5322 section 3.2). The texts must not be empty.
#pragma once

#include "foundation/text/charset_mode.h"

#include <string_view>

namespace corvane {

struct AddressToken {
    enum class Kind { Character, Quoted, Comment, Bracketed, DomainLiteral };

    bool startsDomain() const { return text.front() == '@'; }

    Kind kind;
    std::string_view text;
    /// The text without the bytes that enclose it.
    std::string_view content;
};

AddressToken takeAddressToken(std::string_view& text, CharsetMode mode);

/// Takes one character off a quoted text, or a backslash with the character behind it.
std::string_view takeQuotedCharacter(std::string_view& text, CharsetMode mode);

} // namespace corvane
