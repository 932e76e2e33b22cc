/*
 * Escapes text for XML and resolves references. appendXmlEscaped() copies plain runs and whole
 * UTF-8 characters, and passes any other byte to appendSpecialByte(), which follows the caller's
 * XmlEscaping. appendXmlUnescaped() finds closed references, has xmlReferenceValue() look them up
 * and writes the characters as UTF-8. Both directions use the same table of five names.
 */
#include "foundation/escapes/xml_escape.h"

#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "foundation/text/numbers.h"
#include "foundation/text/utf8.h"

namespace corvane {
namespace {

struct Entity {
    std::string_view name;
    char character;
};

constexpr Entity entities[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};

constexpr char del = 0x7F;
constexpr ByteSet neverEscaped = ByteSet::range(' ', '~').without("&<>\"'");
constexpr ByteSet referenceBytes = lettersAndDigits | ByteSet("#");

void appendReference(std::string& out, char byte) {
    for (const Entity& entity : entities)
        if (entity.character == byte)
            return append(out, {"&", entity.name, ";"});
    // The number is that of the byte itself: a stray 0xE9 becomes "&#233;".
    append(out, {"&#", std::to_string(static_cast<unsigned char>(byte)), ";"});
}

void appendSpecialByte(std::string& out, char byte, XmlEscaping escaping) {
    // "&" and "<" have no option of their own and keep this default.
    bool escape = true;
    if (byte == '"') {
        escape = escaping.quote;
    } else if (byte == '\'') {
        escape = escaping.apostrophe;
    } else if (byte == '>') {
        escape = escaping.greaterThan;
    } else if (byte == '\r') {
        escape = escaping.whitespace || escaping.carriageReturn;
    } else if (byte == '\t' || isLineBreak(byte)) {
        escape = escaping.whitespace;
    } else if (byte == del) {
        escape = escaping.del;
    } else if (!isAscii(byte)) {
        escape = escaping.strayHighBytes;
    } else if (isBlankOrControl(byte)) {
        // XML 1.0 forbids such a character even as a reference, so the choice is between leaving
        // it out and copying it raw.
        if (!escaping.keepControls)
            return;
        escape = false;
    }

    if (escape)
        appendReference(out, byte);
    else
        out += byte;
}

std::optional<char32_t> characterNumber(std::string_view digits) {
    const bool isHex = startsWithNoCase(digits, "x");
    const auto number = isHex ? parseCount(digits.substr(1), Radix::Hex) : parseCount(digits);
    // Zero and surrogates are no valid characters here. The upper limit is tested before the cast,
    // which could cut a larger number down to a valid one.
    if (!number || *number == 0 || *number > maxCodePoint || !isScalarValue(static_cast<char32_t>(*number)))
        return std::nullopt;
    return static_cast<char32_t>(*number);
}

} // namespace

void appendXmlEscaped(std::string& out, std::string_view text, XmlEscaping escaping) {
    while (!text.empty()) {
        std::size_t copied = neverEscaped.span(text);
        // A malformed sequence leaves `copied` at 0, so just one byte is treated as special and
        // the scan resumes at the next.
        if (copied == 0 && !isAscii(text.front()))
            if (const auto character = firstUtf8Character(text))
                copied = character->length;

        if (copied != 0) {
            out += text.substr(0, copied);
            text.remove_prefix(copied);
        } else {
            appendSpecialByte(out, text.front(), escaping);
            text.remove_prefix(1);
        }
    }
}

std::optional<char32_t> xmlReferenceValue(std::string_view name, EntityCase entityCase) {
    if (name.starts_with('#'))
        return characterNumber(name.substr(1));
    for (const Entity& entity : entities)
        if (entityCase == EntityCase::Exact ? name == entity.name : equalsNoCase(name, entity.name))
            return entity.character;
    return std::nullopt;
}

void appendXmlUnescaped(std::string& out, std::string_view text, EntityCase entityCase) {
    for (std::size_t ampersand; (ampersand = text.find('&')) != std::string_view::npos;) {
        out += text.substr(0, ampersand);
        text.remove_prefix(ampersand + 1);

        // The name ends at the first byte that no reference can contain, so a bare "&" does not
        // reach for a distant ";".
        const std::string_view name = text.substr(0, referenceBytes.span(text));
        const bool closed = text.substr(name.size()).starts_with(';');
        if (const auto value = closed ? xmlReferenceValue(name, entityCase) : std::nullopt) {
            appendUtf8(out, *value);
            text.remove_prefix(name.size() + 1);
        } else {
            // Only the "&" is written and the rest is searched again: "&&lt;" gives "&<". Resolved
            // characters are not, so "&amp;lt;" gives "&lt;".
            out += '&';
        }
    }
    out += text;
}

} // namespace corvane
