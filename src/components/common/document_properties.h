// The X properties and methods, through which a host walks a parsed document (see corvane/documents.h). An engine that
// binds them gives reach() its DocumentCursor and, for what only XML has, its XmlParser.
//
// A bad index leaves the error text alone. A component that wants a text gives an array its own rule:
//
//     document::attributeName.indexed<&XmlParser::attributeCount>({.text = "Invalid Index"})
#pragma once

#include "components/common/document_cursor.h"
#include "components/frame/method.h"
#include "components/frame/property.h"
#include "formats/xml/xml_parser.h"

namespace corvane::document {

using XmlNodePart = std::string_view (XmlNode::*)() const;

template <XmlNodePart part>
std::string_view ofElement(const XmlParser& parser) {
    return (parser.document().current().*part)();
}

template <XmlNodePart part>
std::string_view ofChild(const XmlParser& parser, int index) {
    return (parser.document().current().child(index).*part)();
}

template <std::string_view XmlAttribute::*part>
std::string_view ofAttribute(const XmlParser& parser, int index) {
    return (*parser.attribute(index)).*part;
}

template <std::string_view XmlNamespace::*part>
std::string_view ofNamespace(const XmlParser& parser, int index) {
    return (*parser.namespaceAt(index)).*part;
}

inline Result<bool> answerHasPath(const DocumentCursor& cursor, std::string_view path) {
    return cursor.hasPath(path);
}

inline Result<std::string> answerAttribute(const XmlParser& parser, std::string_view name) {
    return std::string(parser.findAttribute(name).value_or(""));
}

template <auto getter>
inline constexpr auto childArray = text<getter>().template indexed<&DocumentCursor::childCount>();
template <auto part>
inline constexpr auto attributeArray = text<&ofAttribute<part>>().template indexed<&XmlParser::attributeCount>();
template <auto part>
inline constexpr auto namespaceArray = text<&ofNamespace<part>>().template indexed<&XmlParser::namespaceCount>();

// The selected node
inline constexpr auto path = text<&DocumentCursor::path, &DocumentCursor::select>();
inline constexpr auto element = text<&DocumentCursor::name>();
inline constexpr auto elementText = text<&DocumentCursor::text>();
inline constexpr auto elementNamespace = text<&ofElement<&XmlNode::namespaceUri>>();
inline constexpr auto elementPrefix = text<&ofElement<&XmlNode::prefix>>();
inline constexpr auto parent = text<&DocumentCursor::parentName>();
inline constexpr auto subtree = text<&DocumentCursor::subtree>();

// Its children
inline constexpr auto childCount = integer<&DocumentCursor::childCount>();
inline constexpr auto childName = childArray<&DocumentCursor::childName>;
inline constexpr auto childText = childArray<&DocumentCursor::childText>;
inline constexpr auto childNamespace = childArray<&ofChild<&XmlNode::namespaceUri>>;
inline constexpr auto childPrefix = childArray<&ofChild<&XmlNode::prefix>>;

// Its attributes, and the namespace declarations in scope
inline constexpr auto attributeCount = integer<&XmlParser::attributeCount>();
inline constexpr auto attributeName = attributeArray<&XmlAttribute::localName>;
inline constexpr auto attributeNamespace = attributeArray<&XmlAttribute::namespaceUri>;
inline constexpr auto attributePrefix = attributeArray<&XmlAttribute::prefix>;
inline constexpr auto attributeValue = attributeArray<&XmlAttribute::value>;
inline constexpr auto namespaceCount = integer<&XmlParser::namespaceCount>();
inline constexpr auto namespacePrefix = namespaceArray<&XmlNamespace::prefix>;
inline constexpr auto namespaceUri = namespaceArray<&XmlNamespace::uri>;

// Methods
inline constexpr auto findAttribute = method<&answerAttribute>();
inline constexpr auto hasPath = method<&answerHasPath>();

} // namespace corvane::document
