// The parameters of a received header value (RFC 2045 section 5.1), extended and continued ones too (RFC 2231).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// Views into the header, without the white space around them.
struct HeaderParameter {
    std::string_view name;
    /// As written, with its quotes. unquoteHeaderToken() reads it.
    std::string_view value;
    /// Whether white space stood beside the "=".
    bool spaced;
};

/// Pieces without a "=", such as the value in front of the parameters, are passed over.
std::vector<HeaderParameter> parseHeaderParameters(std::string_view text);
/// The first parameter of that name, in any case.
std::optional<HeaderParameter> findHeaderParameter(std::string_view text, std::string_view name);

/// Decodes charset'language'percent-encoded-text and converts it to the code page.
std::string decodeExtendedValue(std::string_view value, int codePage);

/// The parameters as name="value"; ... with the extended ones decoded and the continued ones joined. Nothing when all
/// are plain already.
std::optional<std::string> rewriteExtendedParameters(std::string_view text, int codePage);

} // namespace corvane
