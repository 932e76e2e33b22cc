#include "formats/xml/writing/xml_body_writer.h"

#include "formats/xml/xml_syntax.h"
#include "foundation/escapes/xml_escape.h"
#include "foundation/text/ascii.h"

namespace corvane {
namespace {

// Every byte that needs no reference goes out as it came: UTF-8 and control bytes alike, and line feeds in text. A CR
// is a reference, since a parser would read it as a line feed.

/// What an attribute value needs so that it cannot end early or start a reference or a tag, and so that its TABs and
/// line feeds are not read as blanks (XML 1.0 section 3.3.3).
constexpr XmlEscaping attributeEscaping{.quote = true,
                                        .apostrophe = false,
                                        .greaterThan = false,
                                        .strayHighBytes = false,
                                        .whitespace = true,
                                        .keepControls = true};
/// "&", "<" and ">", quotes kept.
constexpr XmlEscaping textEscaping{.quote = false, .apostrophe = false, .strayHighBytes = false, .keepControls = true};
/// The text escaping and the double quote, for the values inside attribute markup, whichever quote delimits them.
constexpr XmlEscaping quotedValueEscaping{
    .quote = true, .apostrophe = false, .strayHighBytes = false, .keepControls = true};

} // namespace

void XmlBodyWriter::declaration() {
    out_ += R"(<?xml version="1.0" encoding="utf-8"?>)";
}

void XmlBodyWriter::openTag(std::string_view prefix, std::string_view localName) {
    out_ += '<';
    out_ += qualifiedXmlName(prefix, localName);
}

void XmlBodyWriter::attribute(std::string_view name, std::string_view value) {
    append(out_, {" ", name, "=\""});
    appendXmlEscaped(out_, value, attributeEscaping);
    out_ += '"';
}

void XmlBodyWriter::declareNamespace(std::string_view prefix, std::string_view uri) {
    attribute(xmlDeclarationName(prefix), uri);
}

void XmlBodyWriter::attributeMarkup(std::string_view text) {
    if (text.empty())
        return;
    if (text.front() != ' ')
        out_ += ' ';
    out_ += text;
}

void XmlBodyWriter::content(std::string_view text, Content kind) {
    if (kind == Content::Escaped)
        appendXmlEscaped(out_, text, textEscaping);
    else
        out_ += text;
}

void XmlBodyWriter::endTag(std::string_view prefix, std::string_view localName) {
    append(out_, {"</", qualifiedXmlName(prefix, localName), ">"});
}

void XmlBodyWriter::element(std::string_view name, std::string_view attributes, std::string_view text, Content kind) {
    openTag({}, name);
    if (!attributes.empty())
        append(out_, {" ", attributes});
    closeTag();
    content(text, kind);
    endTag({}, name);
}

std::string escapeAttributeValues(std::string_view attributes) {
    std::string escaped;
    escaped.reserve(attributes.size());
    while (!attributes.empty()) {
        const std::size_t open = attributes.find_first_of("\"'");
        escaped += attributes.substr(0, open);
        if (open == std::string_view::npos)
            break;
        const char quote = attributes[open];
        const std::size_t close = attributes.find(quote, open + 1);
        escaped += quote;
        appendXmlEscaped(escaped, attributes.substr(open + 1, close - open - 1), quotedValueEscaping);
        if (close == std::string_view::npos)
            break;
        escaped += quote;
        attributes.remove_prefix(close + 1);
    }
    return escaped;
}

} // namespace corvane
