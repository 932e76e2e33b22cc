// Turns input bytes into the text to tokenize: UTF-16 becomes UTF-8, and NUL bytes and a leading byte-order mark go.
#pragma once

#include "formats/xml/xml_options.h"

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

class XmlInputDecoder {
public:
    /// The text of the next piece, valid as long as the piece and until the next call. Mostly it is the piece itself.
    std::string_view decode(std::string_view bytes, XmlEncoding encoding);
    /// What was held back at the end of the input.
    std::string_view finish();

private:
    std::string_view fromUtf16(std::string_view bytes, bool bigEndian);
    void appendUnit(char32_t unit);
    std::string_view withoutNulBytes(std::string_view text);
    std::string_view withoutLeadingMark(std::string_view text);

    std::string buffer_;
    /// The bytes so far, while they may still become a byte-order mark.
    std::string lead_;
    bool pastLead_ = false;

    std::optional<unsigned char> firstByte_;
    char32_t highSurrogate_ = 0;
    bool pastFirstUnit_ = false;
    /// The document's byte-order mark contradicts the order that was named.
    bool swapped_ = false;
};

} // namespace corvane
