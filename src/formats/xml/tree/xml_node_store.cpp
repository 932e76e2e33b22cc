#include "formats/xml/tree/xml_node_store.h"

#include <algorithm>
#include <new>

namespace corvane {
namespace {

using Index = XmlNodeStore::Index;

/// Up to this many children, searching again is cheaper than remembering.
constexpr std::size_t fewChildren = 32;

Index narrow(std::size_t number) {
    if (number > XmlNodeStore::maxNumber)
        throw std::bad_alloc();
    return static_cast<Index>(number);
}

/// How many nodes the document may hold, judging by how often their mark occurs at its start.
std::size_t estimateNodes(std::string_view document, char mark) {
    constexpr std::size_t sampleSize = 16 * 1024;
    constexpr std::size_t smallestNode = std::string_view("<a/>").size();
    const auto marks = static_cast<std::size_t>(std::ranges::count(document.substr(0, sampleSize), mark));
    return std::min(marks * (document.size() / sampleSize + 1), document.size() / smallestNode);
}

} // namespace

void XmlNodeStore::clear() {
    elements_.clear();
    attributes_.clear();
    declarations_.clear();
    children_.clear();
    texts_.clear();
    keptText_.clear();
    topLevelCount_ = 0;
    open_.clear();
    pendingChildren_.clear();
    pendingText_.clear();
    scope_ = none;
    rememberedNamesakes_.clear();
}

void XmlNodeStore::reserveFor(std::string_view document) {
    const std::size_t tags = estimateNodes(document, '<');
    elements_.reserve(tags);
    attributes_.reserve(estimateNodes(document, '='));
    children_.reserve(tags);
    pendingChildren_.reserve(tags);
    texts_.reserve(document.size());
    keptText_.reserve(document.size());
}

Index XmlNodeStore::addNamespace(std::string_view prefix, std::string_view uri, XmlSpan source) {
    declarations_.push_back(
        {keep(prefix), keep(uri), scope_, countInScope(scope_) + 1, narrow(source.start), narrow(source.end)});
    return scope_ = narrow(declarations_.size() - 1);
}

void XmlNodeStore::addElement(std::string_view localName, Index declaration, bool isEmptyTag, XmlSpan startTag) {
    elements_.push_back({
        .localName = keep(localName),
        .attributes = {narrow(attributes_.size())},
        .children = {narrow(pendingChildren_.size())},
        .parent = open_.empty() ? none : open_.back().index,
        .declaration = declaration,
        .scope = scope_,
        .subtreeStart = narrow(startTag.start),
        .contentsStart = narrow(startTag.end),
        .isEmptyTag = isEmptyTag,
    });
    if (open_.empty())
        ++topLevelCount_;
    open_.push_back({narrow(elements_.size() - 1), narrow(pendingText_.size())});
}

void XmlNodeStore::addAttribute(std::string_view localName, Index declaration, std::string_view value, XmlSpan source) {
    attributes_.push_back({keep(localName), keep(value), declaration, narrow(source.start), narrow(source.end)});
    ++elements_.back().attributes.count;
}

void XmlNodeStore::closeElement(XmlSpan endTag) {
    const auto [index, textStart] = open_.back();
    Element& element = elements_[index];
    element.text = keep(std::string_view(pendingText_).substr(textStart));
    element.contentsEnd = narrow(endTag.start);
    element.subtreeEnd = narrow(endTag.end);

    const Index firstChild = narrow(children_.size());
    children_.insert(children_.end(), pendingChildren_.begin() + element.children.start, pendingChildren_.end());
    pendingChildren_.resize(element.children.start);
    element.children.start = firstChild;
    element.isOpen = false;

    pendingText_.erase(textStart);
    open_.pop_back();
    scope_ = none;
    if (element.parent != none) {
        Element& parent = elements_[element.parent];
        pendingChildren_.push_back(index);
        ++parent.children.count;
        scope_ = parent.scope;
    }
}

std::span<const XmlNodeStore::Attribute> XmlNodeStore::attributesOf(const Element& element) const {
    return std::span(attributes_).subspan(element.attributes.start, element.attributes.count);
}

std::span<const Index> XmlNodeStore::childrenOf(const Element& element) const {
    const LargeVector<Index>& list = element.isOpen ? pendingChildren_ : children_;
    return std::span(list).subspan(element.children.start, element.children.count);
}

XmlNamespace XmlNodeStore::namespaceOf(Index declaration) const {
    if (declaration == none)
        return {};
    if (declaration == impliedXmlNamespace)
        return {xmlPrefix, xmlNamespaceUri};
    return {text(declarations_[declaration].prefix), text(declarations_[declaration].uri)};
}

bool XmlNodeStore::isNamed(const Element& element, std::string_view name) const {
    const std::string_view localName = text(element.localName);
    if (!name.ends_with(localName))
        return false;
    name.remove_suffix(localName.size());
    const auto [prefix, uri] = namespaceOf(element.declaration);
    return name.empty() || name == uri ||
           (!prefix.empty() && name.ends_with(':') && name.substr(0, name.size() - 1) == prefix);
}

std::span<const Index> XmlNodeStore::childrenNamed(Index parent, std::string_view name) const {
    const std::span<const Index> children = childrenOf(elements_[parent]);
    lastNamesakes_.found.clear();
    lastNamesakes_.childrenSearched = 0;
    auto& [found, searched] =
        children.size() <= fewChildren ? lastNamesakes_ : rememberedNamesakes_[{parent, std::string(name)}];
    for (; searched < children.size(); ++searched)
        if (isNamed(elements_[children[searched]], name))
            found.push_back(children[searched]);
    return found;
}

XmlNodeStore::Range XmlNodeStore::keep(std::string_view text) {
    const std::size_t start = texts_.size();
    texts_ += text;
    const auto count = static_cast<Index>(narrow(texts_.size()) - start);
    return {static_cast<Index>(start), count};
}

} // namespace corvane
