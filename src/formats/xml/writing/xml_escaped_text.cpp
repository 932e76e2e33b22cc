#include "formats/xml/writing/xml_escaped_text.h"

#include "foundation/escapes/xml_escape.h"

#include <algorithm>

namespace corvane {
namespace {

void appendToList(std::string& list, std::string_view name, std::string_view value) {
    append(list, {list.empty() ? "" : " ", xmlAttributeText(name, value)});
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

} // namespace corvane
