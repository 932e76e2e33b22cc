// Helpers for the engines that put XML together as text.
#pragma once

#include "formats/xml/tree/xml_node.h"
#include "foundation/text/pair_list.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace corvane {

/// Writes feed documents, an element a line. It escapes nothing, and leaves out attributes without a value.
struct XmlTextBuilder {
    using Attributes = std::initializer_list<TextPair>;
    enum class IfEmpty { Omit, Write };
    enum class Tag { Open, Closed };

    static void appendElement(std::string& out, std::string_view name, std::string_view value,
                              IfEmpty ifEmpty = IfEmpty::Omit);
    /// Appends nothing for an empty value.
    static void appendElementWithAttributes(std::string& out, std::string_view name, std::string_view value,
                                            Attributes attributes);
    /// <name a="1" >, or <name a="1" /> and a line end.
    static void appendStartTag(std::string& out, std::string_view name, Tag tag, Attributes attributes = {});
};

enum class XmlQuotes { Keep, Escape };

/// Escapes "&", "<", ">" and, if asked, the double quote.
std::string escapeXmlText(std::string_view text, XmlQuotes quotes = XmlQuotes::Keep);
/// Escapes both quotes too. Without a code page, high bytes that are not UTF-8 are taken for Latin-1.
std::string escapeXmlTextNumeric(std::string_view text, int codePage);

/// name="value", escaped so that the value reads back the same.
std::string xmlAttributeText(std::string_view name, std::string_view value);
/// The attributes of the element under their local names, with spaces between them.
std::string elementAttributesText(XmlNode element);
/// The same for the namespace declarations in force there.
std::string namespaceDeclarationsText(XmlNode element);

} // namespace corvane
