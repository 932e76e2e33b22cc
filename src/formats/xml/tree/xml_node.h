// A handle on an element of a tree, valid until its parser is reset. A handle on no element is false, and answers every
// question with nothing, so `entry.findChild("author").findChild("name").text()` needs no checks on the way.
// The texts that it gives are valid until the parser reads on.
#pragma once

#include "formats/xml/tree/xml_node_store.h"

#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class XmlNode {
public:
    XmlNode() = default;
    XmlNode(const XmlNodeStore& store, XmlNodeStore::Index index)
        : store_(index < store.elements().size() ? &store : &emptyStore()),
          index_(index < store.elements().size() ? index : XmlNodeStore::none) {}

    explicit operator bool() const { return index_ != XmlNodeStore::none; }
    bool operator==(const XmlNode&) const = default;
    const XmlNodeStore& store() const { return *store_; }

    /// The whole name as written, when an undeclared prefix was let through.
    std::string_view localName() const { return store_->text(name().localName); }
    std::string_view prefix() const { return store_->namespaceOf(name().declaration).prefix; }
    std::string_view namespaceUri() const { return store_->namespaceOf(name().declaration).uri; }
    std::string qualifiedName() const { return qualifiedXmlName(prefix(), localName()); }
    /// The namespace URI and the local name with nothing between them, such as "DAV:href".
    std::string expandedName() const { return concat({namespaceUri(), localName()}); }
    /// Whether it has this local, qualified or expanded name.
    bool isNamed(std::string_view name) const { return *this && store_->isNamed(record(), name); }
    /// Whether qualifiedName() is this one, without making it.
    bool hasQualifiedName(std::string_view name) const { return isQualifiedXmlName(name, prefix(), localName()); }
    /// Whether it has this qualified name and, unless that is empty, this namespace.
    bool is(std::string_view name, std::string_view uri) const;

    /// The character data and CDATA directly inside, joined.
    std::string_view text() const { return store_->text(record().text); }

    XmlNode parent() const { return {*store_, record().parent}; }
    /// The first top-level element of the document.
    XmlNode root() const { return {*store_, 0}; }
    int childCount() const { return static_cast<int>(record().children.count); }
    /// From 0.
    XmlNode child(std::int64_t index) const;
    /// In order, read in place: valid while the tree does not change.
    auto children() const {
        return std::views::transform(store_->childrenOf(record()),
                                     [store = store_](XmlNodeStore::Index index) { return XmlNode(*store, index); });
    }
    /// The child of that name with that number, from 1.
    XmlNode findChild(std::string_view name, std::int64_t number = 1) const;
    /// The number with which its parent finds it under its qualified name.
    int numberAmongNamesakes() const;

    /// Namespace declarations are not attributes.
    int attributeCount() const { return static_cast<int>(record().attributes.count); }
    XmlAttribute attribute(int index) const;
    /// The value of the first attribute with this local name, in any case.
    std::optional<std::string_view> findAttribute(std::string_view name) const;
    /// The value of the attribute with exactly this qualified name, or the empty text.
    std::string attributeValue(std::string_view qualifiedName) const;

    /// The declarations in scope, those of the ancestors first.
    int namespaceCount() const { return static_cast<int>(store_->countInScope(record().scope)); }
    XmlNamespace namespaceAt(int index) const;
    /// Where the element's own start tag declares the prefix, if it does.
    std::optional<XmlSpan> declarationSpan(std::string_view prefix) const;

    bool isEmptyTag() const { return record().isEmptyTag; }
    XmlSpan subtreeSpan() const { return {record().subtreeStart, record().subtreeEnd}; }
    XmlSpan contentsSpan() const { return {record().contentsStart, record().contentsEnd}; }
    /// The markup as it was written, with and without the element's own tags. Empty unless the text was kept.
    std::string_view subtreeText() const { return subtreeSpan().in(store_->keptText()); }
    std::string_view contentsText() const { return contentsSpan().in(store_->keptText()); }

private:
    static const XmlNodeStore& emptyStore();
    const XmlNodeStore::Element& record() const {
        static constexpr XmlNodeStore::Element noElement;
        return *this ? store_->elements()[index_] : noElement;
    }
    const XmlNodeStore::Name& name() const { return store_->name(record().name); }

    const XmlNodeStore* store_ = &emptyStore();
    XmlNodeStore::Index index_ = XmlNodeStore::none;
};

} // namespace corvane
