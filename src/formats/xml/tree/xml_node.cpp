/*
 * Answers questions about one element by looking up its record in the store and following the
 * numbers there to names, children, attributes and declarations. Numbers from the caller are
 * checked against the record's counts before they are used, and what is not there gives an empty
 * answer.
 */
#include "formats/xml/tree/xml_node.h"

#include <algorithm>

namespace corvane {
namespace {} // namespace

bool XmlNode::is(std::string_view name, std::string_view uri) const {
    return hasQualifiedName(name) && (uri.empty() || namespaceUri() == uri);
}

XmlNode XmlNode::child(std::int64_t index) const {
    if (index < 0 || index >= childCount())
        return {};
    return {*store_, store_->childrenOf(record())[static_cast<std::size_t>(index)]};
}

XmlNode XmlNode::findChild(std::string_view name, std::int64_t number) const {
    // This also stops a handle on no element, which has no children, before its index is used to
    // look up an element.
    if (number < 1 || number > childCount())
        return {};
    const auto namesakes = store_->childrenNamed(index_, name);
    return number > std::ssize(namesakes) ? XmlNode()
                                          : XmlNode(*store_, namesakes[static_cast<std::size_t>(number - 1)]);
}

int XmlNode::numberAmongNamesakes() const {
    if (!parent())
        return 1;
    const auto namesakes = store_->childrenNamed(record().parent, qualifiedName());
    // Children are numbered in document order, so the list is sorted: among 4, 7 and 9, element 7
    // is number 2. An element joins the list when it closes; until then this gives the place it
    // will take.
    return static_cast<int>(std::ranges::lower_bound(namesakes, index_) - namesakes.begin()) + 1;
}

XmlAttribute XmlNode::attribute(int index) const {
    if (index < 0 || index >= attributeCount())
        return {};
    const XmlNodeStore::Attribute& stored = store_->attributesOf(record())[static_cast<std::size_t>(index)];
    const XmlNodeStore::Name& name = store_->name(stored.name);
    const auto [prefix, uri] = store_->namespaceOf(name.declaration);
    return {
        prefix, store_->text(name.localName), uri, store_->text(stored.value), {stored.sourceStart, stored.sourceEnd}};
}

std::optional<std::string_view> XmlNode::findAttribute(std::string_view name) const {
    for (const XmlNodeStore::Attribute& stored : store_->attributesOf(record()))
        if (equalsNoCase(store_->text(store_->name(stored.name).localName), name))
            return store_->text(stored.value);
    return std::nullopt;
}

// A missing attribute and one with an empty value give the same answer; findAttribute() tells them
// apart.
std::string XmlNode::attributeValue(std::string_view qualifiedName) const {
    for (const XmlNodeStore::Attribute& stored : store_->attributesOf(record())) {
        const XmlNodeStore::Name& name = store_->name(stored.name);
        if (isQualifiedXmlName(qualifiedName, store_->namespaceOf(name.declaration).prefix,
                               store_->text(name.localName)))
            return std::string(store_->text(stored.value));
    }
    return {};
}

XmlNamespace XmlNode::namespaceAt(int index) const {
    if (index < 0 || index >= namespaceCount())
        return {};
    XmlNodeStore::Index declaration = record().scope;
    // Declarations are linked from the innermost outwards, but counted from the outermost. With 3
    // in scope, index 2 is the scope itself and index 0 lies two steps out.
    for (int at = namespaceCount() - 1; at > index; --at)
        declaration = store_->declaration(declaration).outer;
    return store_->namespaceOf(declaration);
}

std::optional<XmlSpan> XmlNode::declarationSpan(std::string_view prefix) const {
    // The element's own declarations come before the parent's scope in the chain. With a scope of
    // 5 and a parent's scope of 3, only 5 and 4 are looked at.
    for (XmlNodeStore::Index index = record().scope; index != parent().record().scope;) {
        const XmlNodeStore::Declaration& own = store_->declaration(index);
        if (store_->text(own.prefix) == prefix)
            return XmlSpan{own.sourceStart, own.sourceEnd};
        index = own.outer;
    }
    return std::nullopt;
}

// Every handle on no element points to this one store, so such handles compare equal and their
// store pointer is never null.
const XmlNodeStore& XmlNode::emptyStore() {
    static const XmlNodeStore store;
    return store;
}

} // namespace corvane
