// Texts and attributes in their escaped form, for those who put XML together as text.
#pragma once

#include "formats/xml/tree/xml_node.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

enum class XmlQuotes { Keep, Escape };

/// Escapes "&", "<", ">" and, if asked, the double quote.
std::string escapeXmlText(std::string_view text, XmlQuotes quotes = XmlQuotes::Keep);
/// Escapes both quotes too. Without a code page, high bytes that are not UTF-8 are taken for Latin-1.
std::string escapeXmlTextNumeric(std::string_view text, int codePage);

/// Escapes only what would break the document: "<", the ">" of "]]>", the double quote if asked, and each "&" that does
/// not begin a well-formed reference, which stays as written. So text that was escaped already is not escaped twice.
/// Bytes from 0x80 up are copied; CR becomes a reference, and control bytes that XML 1.0 forbids are left out.
std::string escapeXmlKeepingReferences(std::string_view text, XmlQuotes quotes = XmlQuotes::Keep);

/// name="value", escaped so that the value reads back the same.
std::string xmlAttributeText(std::string_view name, std::string_view value);
void appendXmlAttribute(std::string& out, std::string_view name, std::string_view value);
/// The attributes of the element under their local names, with spaces between them.
std::string elementAttributesText(XmlNode element);
/// Appends them to a list, with a space first unless it is empty.
void appendElementAttributes(std::string& list, XmlNode element);
/// The same for the namespace declarations in force there.
std::string namespaceDeclarationsText(XmlNode element);
/// Those declarations, each prefix once with its innermost URI, outermost first.
std::vector<XmlNamespace> namespacesInForce(XmlNode element);

} // namespace corvane
