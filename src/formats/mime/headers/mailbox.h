// One address with its display name (RFC 5322 section 3.4), read as leniently as people write them.
#pragma once

#include "foundation/text/charset_mode.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// The mode matters to all of these because the second byte of a Shift_JIS character can be a backslash.
struct Mailbox {
    /// Without its quotes, but with the backslashes that stood between them.
    std::string name;
    std::string address;

    /// The name as a reader should see it.
    std::string displayName(CharsetMode mode) const;
    /// The bare address, or "name" <address>.
    std::string format(CharsetMode mode) const;
};

/// Angle brackets hold the address; else it is the bare text, or at last a comment, that has an "@". What is left is
/// the name. An address that stands alone in angle brackets is its own name.
Mailbox parseMailbox(std::string_view text, CharsetMode mode = CharsetMode::Plain);

struct AddressPiece {
    /// A view into the list, without the white space around it.
    std::string_view text;
    /// "Friends" in "Friends: a@b, c@d;".
    bool isGroupLabel;
};

/// Cuts a list at the commas and semicolons outside quotes, comments and angle brackets. Empty pieces are left out.
std::vector<AddressPiece> splitAddressList(std::string_view text, CharsetMode mode);

} // namespace corvane
