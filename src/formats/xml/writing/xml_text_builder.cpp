#include "formats/xml/writing/xml_text_builder.h"

#include "foundation/text/xml_escape.h"

#include <algorithm>

namespace corvane {
namespace {

void openTag(std::string& out, std::string_view name, XmlTextBuilder::Attributes attributes) {
    append(out, {"<", name});
    for (const auto& [attribute, value] : attributes)
        if (!value.empty())
            append(out, {" ", attribute, "=\"", value, "\""});
}

void appendLine(std::string& out, std::string_view name, std::string_view value,
                XmlTextBuilder::Attributes attributes) {
    openTag(out, name, attributes);
    append(out, {">", value, "</", name, ">\n"});
}

void appendToList(std::string& list, std::string_view name, std::string_view value) {
    append(list, {list.empty() ? "" : " ", xmlAttributeText(name, value)});
}

} // namespace

void XmlTextBuilder::appendElement(std::string& out, std::string_view name, std::string_view value, IfEmpty ifEmpty) {
    if (!value.empty() || ifEmpty == IfEmpty::Write)
        appendLine(out, name, value, {});
}

void XmlTextBuilder::appendElementWithAttributes(std::string& out, std::string_view name, std::string_view value,
                                                 Attributes attributes) {
    if (!value.empty())
        appendLine(out, name, value, attributes);
}

void XmlTextBuilder::appendStartTag(std::string& out, std::string_view name, Tag tag, Attributes attributes) {
    openTag(out, name, attributes);
    out += tag == Tag::Closed ? " />\n" : " >";
}

std::string escapeXmlText(std::string_view text, XmlQuotes quotes) {
    std::string escaped;
    appendXmlEscaped(escaped, text,
                     {.quote = quotes == XmlQuotes::Escape, .apostrophe = false, .strayHighBytes = false});
    return escaped;
}

std::string escapeXmlTextNumeric(std::string_view text, int codePage) {
    std::string escaped;
    appendXmlEscaped(escaped, text, {.strayHighBytes = codePage == 0, .del = codePage == 0});
    return escaped;
}

std::string xmlAttributeText(std::string_view name, std::string_view value) {
    std::string text = concat({name, "=\""});
    appendXmlEscaped(text, value, {.apostrophe = false, .strayHighBytes = false, .whitespace = true});
    return text += '"';
}

std::string elementAttributesText(XmlNode element) {
    std::string list;
    for (int index = 0; index < element.attributeCount(); ++index) {
        const XmlAttribute attribute = element.attribute(index);
        appendToList(list, attribute.localName, attribute.value);
    }
    return list;
}

std::string namespaceDeclarationsText(XmlNode element) {
    // A tag may declare a prefix only once, so an inner declaration takes the place of an outer one.
    std::vector<XmlNamespace> inForce;
    for (int index = 0; index < element.namespaceCount(); ++index) {
        const XmlNamespace declared = element.namespaceAt(index);
        if (const auto outer = std::ranges::find(inForce, declared.prefix, &XmlNamespace::prefix);
            outer != inForce.end())
            *outer = declared;
        else
            inForce.push_back(declared);
    }
    std::string list;
    for (const auto& [prefix, uri] : inForce)
        appendToList(list, xmlDeclarationName(prefix), uri);
    return list;
}

} // namespace corvane
