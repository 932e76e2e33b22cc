// Header values as they are sent: folded, and with encoded words (RFC 2047) for what ASCII cannot say. A CR or LF in a
// text becomes a space, so unfold a value before encoding it a second time.
#pragma once

#include "foundation/text/charset_mode.h"

#include <string>
#include <string_view>

namespace corvane {

/// What the host's texts are written in. With neither member set, bytes from 0x80 up go out as they are.
struct HeaderCharset {
    /// In the Japanese mode, Shift_JIS is sent as ISO-2022-JP.
    CharsetMode mode = CharsetMode::Plain;
    /// The label for any other text that needs encoding.
    std::string_view name = {};
};

/// Whether the text holds a byte that is neither printable ASCII nor white space.
bool needsEncodedWords(std::string_view text);

/// Free text such as a subject. Only the words that need it are encoded, and decoding gives the text back.
std::string encodeHeaderValue(std::string_view text, int foldLength, HeaderCharset charset = {});

/// An address list. A display name that needs it is encoded, without its quotes; an address never is.
std::string encodeAddressHeader(std::string_view text, int foldLength, HeaderCharset charset = {});

/// White space and name="value", to follow a ";".
std::string encodeHeaderParameter(std::string_view name, std::string_view value, HeaderCharset charset = {});

} // namespace corvane
