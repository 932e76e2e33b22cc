// The user data header in front of a short message (3GPP TS 23.040 section 9.2.3.24): a length octet and elements of
// an identifier, a length and a value. Element 0 places the message in a concatenated one.
#pragma once

#include <optional>
#include <string_view>

namespace corvane {

struct Concatenation {
    int reference;
    int total;
    int part;
};

struct UserDataHeader {
    /// The length octet and the elements.
    std::string_view header;
    /// What follows the header.
    std::string_view rest;
    std::optional<Concatenation> concatenation;
};

/// The header at the front of the data, when its elements fill its length exactly.
std::optional<UserDataHeader> splitUserDataHeader(std::string_view data);

} // namespace corvane
