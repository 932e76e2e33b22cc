/*
 * Turns the name of a reference into text of the requested form, and looks for a foreign encoding
 * name in the text of a processing instruction. The two functions are independent and keep no
 * state.
 */
#include "formats/xml/reading/xml_references.h"

#include "formats/xml/xml_syntax.h"
#include "foundation/escapes/xml_escape.h"
#include "foundation/text/utf8.h"
#include "platform/charset.h"

#include <climits>

namespace corvane {

std::optional<std::string> resolveXmlReference(std::string_view name, XmlTextForm form) {
    // XML 1.0 section 4.1 knows only the lower-case "x".
    const std::optional<char32_t> character = name.starts_with("#X") ? std::nullopt : xmlReferenceValue(name);
    // One byte holds at most 255: in SingleByte form 233 becomes the byte 0xE9, while 8364 leaves
    // the reference unresolved.
    if (!character || (form == XmlTextForm::SingleByte && *character > UCHAR_MAX))
        return std::nullopt;
    std::string text;
    if (form == XmlTextForm::Utf8)
        appendUtf8(text, *character);
    else
        text += static_cast<char>(*character);
    return text;
}

bool declaresOtherEncoding(std::string_view instruction) {
    constexpr std::string_view key = "encoding";
    constexpr ByteSet punctuation = xmlWhitespace | ByteSet("=\"'");

    if (!skipPrefix(instruction, "xml") || xmlWhitespace.span(instruction) == 0 || !contains(instruction, key))
        return false;
    instruction.remove_prefix(instruction.find(key) + key.size());
    // Steps over any mix of whitespace, equals signs and quotes, so `encoding = "latin1"` leaves
    // `latin1"` and the name stops at the quote.
    instruction.remove_prefix(punctuation.span(instruction));
    const std::string_view name = instruction.substr(0, xmlNameBytes.span(instruction));
    return !equalsNoCase(name, utf8Charset) && !equalsNoCase(name, "UTF8");
}

} // namespace corvane
