// What is open at a point of a document: the elements, the namespace declarations, and the attributes of a start tag.
#pragma once

#include "formats/xml/reading/xml_token_sink.h"
#include "formats/xml/tree/xml_node_store.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class XmlScope {
public:
    /// The most open elements, attributes of one tag, and declarations in scope. It bounds what hostile input can cost.
    static constexpr std::size_t limit = 256;

    struct Binding {
        std::string prefix;
        std::string uri;
        /// Its number in the tree, when one is built.
        XmlNodeStore::Index declaration = XmlNodeStore::none;
        std::size_t depth = 0;
    };

    void clear();

    Status openElement(std::string_view name);
    bool hasOpenElement() const { return !nameStarts_.empty(); }
    bool isInnermost(std::string_view name) const;
    void closeElement();

    /// Binds a prefix for the element that is about to open.
    Status bind(std::string_view prefix, std::string_view uri, XmlNodeStore::Index declaration);
    /// Outermost first.
    std::span<const Binding> bindings() const { return bindings_; }
    /// The binding in force for the prefix, or null. An attribute without a prefix is in no namespace.
    const Binding* findForElement(const XmlName& name) const;
    const Binding* findForAttribute(const XmlName& name) const;
    /// Whether the last binding was made by an element that has been closed.
    bool hasExpiredBinding() const { return !bindings_.empty() && bindings_.back().depth > nameStarts_.size(); }
    std::string takeExpiredPrefix();

    /// The slot after the attributes so far, which keepAttribute() adds to them. Valid until the next call.
    XmlAttributeToken& attributeSlot();
    Status keepAttribute();
    std::span<const XmlAttributeToken> attributes() const { return {attributes_.data(), attributeCount_}; }
    void clearAttributes() { attributeCount_ = 0; }

private:
    /// The names of the open elements, back to back.
    std::string names_;
    std::vector<std::size_t> nameStarts_;
    std::vector<Binding> bindings_;
    std::vector<XmlAttributeToken> attributes_;
    std::size_t attributeCount_ = 0;
};

} // namespace corvane
