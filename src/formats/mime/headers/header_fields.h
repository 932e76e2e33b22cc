// Taking a block of header lines apart. Lines may end in CR LF or LF, and bytes from 0x80 up are ordinary.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

/// Views into the block. Folds inside the value and the parameters are still there.
struct HeaderField {
    std::string_view name;
    /// Up to the first ";".
    std::string_view value;
    /// What follows that ";".
    std::string_view params;

    /// The value, with "; " and the parameters when there are any.
    std::string fullValue() const;
};

/// Takes the first field off the block; nothing when the block is empty.
std::optional<HeaderField> parseHeaderField(std::string_view& block);

/// The quoted string or the word with which a value starts. A word goes on behind a fold.
std::string unquoteHeaderToken(std::string_view text);

/// The text without its "(...)" comments, which do not nest, and without the spaces at its ends.
std::string stripHeaderComments(std::string_view text);

} // namespace corvane
