/*
 * Keeps stacks of open element names and namespace bindings, plus the attributes of the current
 * tag. A binding is made before its element opens and carries the depth that element will have.
 * After closeElement() the caller drains outdated bindings by pairing hasExpiredBinding() with
 * takeExpiredPrefix().
 */
#include "formats/xml/reading/xml_scope.h"

#include "formats/xml/xml_error.h"

namespace corvane {
namespace {

Status checkRoom(std::size_t count) {
    return count < XmlScope::limit ? Status() : xmlFailure(CORVANE_ERR_OUT_OF_MEMORY);
}

} // namespace

void XmlScope::clear() {
    names_.clear();
    nameStarts_.clear();
    bindings_.clear();
    clearAttributes();
}

Status XmlScope::openElement(std::string_view name) {
    if (nameStarts_.size() == limit)
        return xmlFailure(CORVANE_ERR_XML_TOO_DEEP);
    nameStarts_.push_back(names_.size());
    names_ += name;
    return {};
}

bool XmlScope::isInnermost(std::string_view name) const {
    // The innermost name runs to the end of names_, so no length is stored: with "a" and "bc"
    // open, names_ is "abc" and the last start is 1.
    return hasOpenElement() && std::string_view(names_).substr(nameStarts_.back()) == name;
}

void XmlScope::closeElement() {
    names_.erase(nameStarts_.back());
    nameStarts_.pop_back();
}

Status XmlScope::bind(std::string_view prefix, std::string_view uri, XmlNodeStore::Index declaration) {
    CORVANE_TRY(checkRoom(bindings_.size()));
    // With two elements open the depth is 3, so the binding expires when the count falls back to
    // 2.
    bindings_.push_back({std::string(prefix), std::string(uri), declaration, nameStarts_.size() + 1});
    return {};
}

const XmlScope::Binding* XmlScope::findForElement(const XmlName& name) const {
    // Searching from the newest lets an inner declaration hide an outer one of the same prefix.
    for (auto binding = bindings_.rbegin(); binding != bindings_.rend(); ++binding)
        if (binding->prefix == name.prefix)
            return &*binding;
    return nullptr;
}

const XmlScope::Binding* XmlScope::findForAttribute(const XmlName& name) const {
    if (!name.hasPrefix)
        return nullptr;
    static const Binding implied{std::string(xmlPrefix), std::string(xmlNamespaceUri),
                                 XmlNodeStore::impliedXmlNamespace};
    const Binding* declared = findForElement(name);
    return !declared && name.prefix == xmlPrefix ? &implied : declared;
}

std::string XmlScope::takeExpiredPrefix() {
    std::string prefix = std::move(bindings_.back().prefix);
    bindings_.pop_back();
    return prefix;
}

XmlAttributeToken& XmlScope::attributeSlot() {
    // Slots are reused and still hold their old text, so the caller has to clear them.
    if (attributeCount_ == attributes_.size())
        attributes_.emplace_back();
    return attributes_[attributeCount_];
}

Status XmlScope::keepAttribute() {
    CORVANE_TRY(checkRoom(attributeCount_));
    ++attributeCount_;
    return {};
}

} // namespace corvane
