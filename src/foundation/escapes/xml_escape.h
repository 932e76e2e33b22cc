// XML's escapes: the five predefined entities and character references (XML 1.0 sections 4.1 and 4.6).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

/// What is escaped beside "&", "<" and ">".
struct XmlEscaping {
    bool quote = true;
    bool apostrophe = true;
    /// ">" becomes "&gt;".
    bool greaterThan = true;
    /// Bytes from 0x80 up that are no part of a UTF-8 character become references; else they are copied.
    bool strayHighBytes = true;
    /// TAB, CR and LF become references, which an attribute value needs to keep them.
    bool whitespace = false;
    /// CR becomes a reference, the only form in which a parser keeps it: a raw one reads as a line feed (XML 1.0
    /// section 2.11). Off for text that is no XML, where CR LF stands for a line end.
    bool carriageReturn = true;
    /// Control bytes that XML forbids are copied; else they are left out.
    bool keepControls = false;
    /// DEL becomes a reference.
    bool del = false;
};

void appendXmlEscaped(std::string& out, std::string_view text, XmlEscaping escaping = {});

enum class EntityCase { Exact, Any };

/// The character that a reference stands for, given what is between its "&" and ";": "amp", "#233" or "#xE9".
std::optional<char32_t> xmlReferenceValue(std::string_view name, EntityCase entityCase = EntityCase::Exact);

/// Appends the text with its references as UTF-8. Whatever is not a known reference stays as written.
void appendXmlUnescaped(std::string& out, std::string_view text, EntityCase entityCase = EntityCase::Exact);

} // namespace corvane
