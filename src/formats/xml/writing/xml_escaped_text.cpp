#include "formats/xml/writing/xml_escaped_text.h"

#include "foundation/escapes/xml_escape.h"

#include <algorithm>

namespace corvane {
namespace {

void appendToList(std::string& list, std::string_view name, std::string_view value) {
    if (!list.empty())
        list += ' ';
    appendXmlAttribute(list, name, value);
}

/// "&name;", "&#N;" or "&#xH;" (XML 1.0 sections 4.1 and 2.3) at the start of the text.
bool beginsReference(std::string_view text) {
    const std::size_t end = text.find(';');
    if (end == std::string_view::npos || end < 2)
        return false;
    std::string_view name = text.substr(1, end - 1);
    if (skipPrefix(name, "#")) {
        const bool hex = skipPrefix(name, "x");
        return !name.empty() && std::ranges::all_of(name, [hex](char c) {
            return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
        });
    }
    const auto isNameByte = [](char c, bool first) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte == '_' || byte == ':' ||
               byte >= 0x80 || (!first && ((byte >= '0' && byte <= '9') || byte == '-' || byte == '.'));
    };
    if (!isNameByte(name.front(), true))
        return false;
    return std::ranges::all_of(name.substr(1), [&](char c) { return isNameByte(c, false); });
}

} // namespace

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

void appendXmlAttribute(std::string& out, std::string_view name, std::string_view value) {
    append(out, {name, "=\""});
    appendXmlEscaped(out, value, {.apostrophe = false, .strayHighBytes = false, .whitespace = true});
    out += '"';
}

std::string xmlAttributeText(std::string_view name, std::string_view value) {
    std::string text;
    appendXmlAttribute(text, name, value);
    return text;
}

void appendElementAttributes(std::string& list, XmlNode element) {
    for (int index = 0; index < element.attributeCount(); ++index) {
        const XmlAttribute attribute = element.attribute(index);
        appendToList(list, attribute.localName, attribute.value);
    }
}

std::string elementAttributesText(XmlNode element) {
    std::string list;
    appendElementAttributes(list, element);
    return list;
}

std::vector<XmlNamespace> namespacesInForce(XmlNode element) {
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
    return inForce;
}

std::string namespaceDeclarationsText(XmlNode element) {
    std::string list;
    for (const auto& [prefix, uri] : namespacesInForce(element))
        appendToList(list, xmlDeclarationName(prefix), uri);
    return list;
}

std::string escapeXmlKeepingReferences(std::string_view text, XmlQuotes quotes) {
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '&' && !beginsReference(text.substr(at)))
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>' && at >= 2 && text.substr(at - 2, 2) == "]]")
            escaped += "&gt;";
        else if (c == '"' && quotes == XmlQuotes::Escape)
            escaped += "&quot;";
        // A parser reads a raw CR as a line feed (XML 1.0 section 2.11).
        else if (c == '\r')
            escaped += "&#13;";
        else if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r')
            continue;
        else
            escaped += c;
    }
    return escaped;
}

} // namespace corvane
