/*
 * Builds a plain text piece by piece from the tags and characters of an HTML text. Start tags add
 * line ends or blanks from a table, while end tags add nothing and just switch state. Content of
 * STYLE and SCRIPT is dropped, PRE keeps its white space, and elsewhere a run of blanks shrinks to
 * one. Calls must come in document order, because the shrinking looks at the end of the text so
 * far.
 */
#include "formats/mime/html_plain_text.h"

#include "formats/xml/xml_syntax.h"
#include "foundation/text/ascii.h"

#include <span>

namespace corvane {
namespace {

struct Rendering {
    std::string_view name;
    std::string_view text;
};

constexpr Rendering entities[] = {{"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"nbsp", " "}, {"quot", "\""}};

constexpr Rendering startTags[] = {
    {"P", "\r\n\r\n"}, {"BR", "\r\n"},   {"UL", "\r\n"},   {"OL", "\r\n"}, {"TR", "\r\n"}, {"DIV", "\r\n"},
    {"LI", "\r\n  "},  {"DT", "\r\n  "}, {"DD", "\r\n  "}, {"TD", "  "},   {"TH", "  "},
};

/// Empty for a name that is not in the table.
std::string_view rendered(std::span<const Rendering> table, std::string_view name) {
    for (const Rendering& row : table)
        if (equalsNoCase(row.name, name))
            return row.text;
    return {};
}

bool isHeading(std::string_view name) {
    return name.size() == 2 && toUpper(name[0]) == 'H' && name[1] >= '1' && name[1] <= '9';
}

} // namespace

void HtmlPlainText::startElement(std::string_view name) {
    if (isInCode())
        return;
    // The name is kept so that just the end tag of the same element ends the code.
    if (equalsNoCase(name, "STYLE") || equalsNoCase(name, "SCRIPT"))
        codeElement_ = name;
    else if (equalsNoCase(name, "PRE"))
        inPreformatted_ = true;
    text_ += isHeading(name) ? "\r\n" : rendered(startTags, name);
}

void HtmlPlainText::endElement(std::string_view name) {
    if (equalsNoCase(name, codeElement_))
        codeElement_.clear();
    else if (!isInCode() && equalsNoCase(name, "PRE"))
        inPreformatted_ = false;
}

void HtmlPlainText::addCharacters(std::string_view characters) {
    static constexpr ByteSet blanks(" \t\r\n");
    static constexpr ByteSet ordinaryBytes = (~blanks).without("&");
    // Each branch takes at least one byte, so the loop ends.
    while (!isInCode() && !characters.empty()) {
        if (characters.front() == '&')
            addReference(characters);
        else if (blanks.contains(characters.front()))
            addBlanks(takeFront(characters, blanks.span(characters)));
        else
            text_ += takeFront(characters, ordinaryBytes.span(characters));
    }
}

void HtmlPlainText::addWhitespace(std::string_view whitespace) {
    // Blanks before the first text would only indent it, so they count in PRE alone.
    if (!isInCode() && (inPreformatted_ || !text_.empty()))
        addBlanks(whitespace);
}

/// Takes the "&" off the characters, and with it the name of a known entity and its ";", which may be missing.
void HtmlPlainText::addReference(std::string_view& characters) {
    characters.remove_prefix(1);
    const std::size_t nameLength = htmlNameBytes.span(characters);
    // The whole run of name bytes must match: "&lt;b" gives "<" and leaves "b", while "&ltx" is
    // unknown. Then only the "&" is written here, and the rest follows as ordinary characters.
    const std::string_view character = rendered(entities, characters.substr(0, nameLength));
    if (character.empty()) {
        text_ += '&';
        return;
    }
    text_ += character;
    characters.remove_prefix(nameLength);
    skipPrefix(characters, ";");
}

void HtmlPlainText::addBlanks(std::string_view blanks) {
    // A blank behind a space or line end is dropped, so "a <br> b" becomes "a", a space, a line
    // end and "b".
    if (inPreformatted_)
        text_ += blanks;
    else if (!text_.ends_with(' ') && !text_.ends_with('\n'))
        text_ += ' ';
}

} // namespace corvane
