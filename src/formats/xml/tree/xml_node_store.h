// The elements of an XML document. They lie in flat arrays, so a child is reached in constant time and no node has an
// allocation of its own. Names are stored once each. A text that stands as it is in the kept text is a slice of it
// rather than a copy. The store can be read while it grows; XmlNode is the convenient way to do so.
#pragma once

#include "formats/xml/tree/xml_kept_text.h"
#include "formats/xml/xml_parts.h"
#include "platform/large_pages.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvane {

class XmlNodeStore {
public:
    /// Numbers and offsets are 32 bits wide, and a single text is shorter than 2 GiB. A document that outgrows them
    /// counts as running out of memory.
    using Index = std::uint32_t;
    static constexpr Index none = std::numeric_limits<Index>::max();
    /// Stands for the declaration that the prefix "xml" does not need.
    static constexpr Index impliedXmlNamespace = none - 1;
    static constexpr Index maxNumber = impliedXmlNamespace - 1;

    /// In the store's own texts, or in the kept text.
    struct Text {
        Index start = 0;
        Index length : 31 = 0;
        Index isKept : 1 = 0;
    };

    /// A local name in a namespace, which elements and attributes share.
    struct Name {
        Text localName;
        Index declaration = none;
    };

    struct Declaration {
        Text prefix;
        Text uri;
        /// The declaration that came into scope before this one, and how many are in scope with this one.
        Index outer = none;
        Index inScope = 0;
        Index sourceStart = 0;
        Index sourceEnd = 0;
    };

    struct Attribute {
        Index name = 0;
        Text value;
        Index sourceStart = 0;
        Index sourceEnd = 0;
    };

    /// A large document holds millions of these, so the record is kept small: the attributes of an element run up to
    /// the first of the next element, and the flags share a word with the number of children.
    struct Element {
        Index name = 0;
        Text text;
        Index firstAttribute = 0;
        /// In the list of pending children while the element is open.
        Index firstChild = 0;
        Index childCount : 30 = 0;
        Index isEmptyTag : 1 = 0;
        Index isOpen : 1 = 1;
        Index parent = none;
        /// The last declaration that came into scope.
        Index scope = none;
        /// Offsets in the kept text. The last two are 0 while the element is open.
        Index subtreeStart = 0;
        Index contentsStart = 0;
        Index contentsEnd = 0;
        Index subtreeEnd = 0;
    };
    static constexpr Index maxChildren = (Index{1} << 30) - 1;

    void clear();
    /// Makes room for the tree of this text, since moving a large tree costs more than building it.
    void reserveFor(std::string_view document);

    /// Declares a namespace for the next element.
    Index addNamespace(std::string_view prefix, std::string_view uri, XmlSpan source);
    /// Opens an element inside the innermost open one, or else at the top level.
    void addElement(std::string_view localName, Index declaration, bool isEmptyTag, XmlSpan startTag);
    /// Adds to the last element, of which there must be one.
    void addAttribute(std::string_view localName, Index declaration, std::string_view value, XmlSpan source);
    /// The place of a text that the kept text does not hold as it is.
    static constexpr std::size_t notKept = std::string_view::npos;

    /// These two need an open element. Its text shows, and it counts as a child, once it is closed. `keptAt` is where
    /// the kept text holds the text, or `notKept`.
    void addText(std::string_view text, std::size_t keptAt);
    /// Gives the element's number.
    Index closeElement(XmlSpan endTag);
    /// Takes out an element that has closed with all that came after it, which is its subtree while its parent is
    /// still open, for a reader that takes records as they close and needs the tree only for the rest. The parent no
    /// longer counts it as a child, and the numbers of the elements after it are free again.
    void dropClosed(Index element);

    XmlKeptText& keptText() { return keptText_; }
    const XmlKeptText& keptText() const { return keptText_; }

    /// In the order of their start tags.
    std::span<const Element> elements() const { return elements_; }
    std::size_t topLevelCount() const { return topLevelCount_; }
    std::span<const Attribute> attributesOf(Index element) const {
        if (element >= elements_.size())
            return {};
        const std::size_t end =
            element + 1 < elements_.size() ? elements_[element + 1].firstAttribute : attributes_.size();
        const std::size_t first = elements_[element].firstAttribute;
        return std::span(attributes_).subspan(first, end - first);
    }
    std::span<const Index> childrenOf(const Element& element) const {
        const LargeVector<Index>& list = element.isOpen ? pendingChildren_ : children_;
        return std::span(list).subspan(element.firstChild, element.childCount);
    }
    const Declaration& declaration(Index index) const { return declarations_[index]; }
    Index countInScope(Index scope) const { return scope == none ? 0 : declarations_[scope].inScope; }
    /// An empty name for a number that has none.
    const Name& name(Index index) const {
        static constexpr Name noName;
        return index < names_.size() ? names_[index] : noName;
    }
    /// Empty for `none`.
    XmlNamespace namespaceOf(Index declaration) const {
        if (declaration == none)
            return {};
        if (declaration == impliedXmlNamespace)
            return {xmlPrefix, xmlNamespaceUri};
        return {text(declarations_[declaration].prefix), text(declarations_[declaration].uri)};
    }
    /// As much of it as the kept text still holds.
    std::string_view text(Text stored) const {
        const std::string_view texts = stored.isKept ? keptText_.view() : std::string_view(texts_);
        if (stored.start >= texts.size())
            return {};
        return {texts.data() + stored.start, std::min<std::size_t>(stored.length, texts.size() - stored.start)};
    }

    /// Whether the name is the element's local name, its qualified name, or its namespace URI and local name joined.
    bool isNamed(const Element& element, std::string_view name) const;
    /// The children of that name, valid until the next call. Asking a large element again takes constant time.
    std::span<const Index> childrenNamed(Index parent, std::string_view name) const;

private:
    /// That of the next element, and that of the next attribute of the tag, or after an element's name its first.
    struct Followers {
        Index element = none;
        Index attribute = none;
    };

    struct OpenElement {
        Index index;
        /// Where its text begins in pendingText_.
        Index textStart;
        /// While its text is a single run that the kept text holds, the run's place there: it is copied to
        /// pendingText_ only when more text follows.
        std::size_t keptStart = 0;
        std::size_t keptLength = 0;
    };

    struct Namesakes {
        std::vector<Index> found;
        std::size_t childrenSearched = 0;
    };

    /// The kept text where it holds this text at `keptAt`. Nothing for the empty text.
    std::optional<Text> slice(std::string_view text, std::size_t keptAt) const;
    /// The text of an open element so far.
    std::string_view pendingTextOf(const OpenElement& open) const;
    /// A copy in the store's own texts.
    Text keep(std::string_view text);
    /// The number of the name, which is `hint` when that has it.
    Index nameNumber(std::string_view localName, Index declaration, Index hint);
    Index followerOf(Index name, Index Followers::*kind) const;

    LargeVector<Element> elements_;
    LargeVector<Attribute> attributes_;
    std::vector<Declaration> declarations_;
    LargeVector<Index> children_;
    LargeString texts_;
    /// Where the texts of names and declarations end, which stay when a subtree is dropped.
    std::size_t lastingTextsEnd_ = 0;
    XmlKeptText keptText_;
    std::size_t topLevelCount_ = 0;

    std::vector<Name> names_;
    /// The declaration's number and the local name, back to back.
    std::unordered_map<std::string, Index> nameNumbers_;
    std::string nameKey_;
    /// For each name, the names that came after it last time, which a document that repeats itself has again.
    std::vector<Followers> followers_;
    Index lastElementName_ = none;
    /// The name of the last element, or of its last attribute.
    Index lastTagName_ = none;

    /// The open elements, with the children and the text that each has so far; the innermost last.
    std::vector<OpenElement> open_;
    LargeVector<Index> pendingChildren_;
    std::string pendingText_;
    Index scope_ = none;

    mutable std::map<std::pair<Index, std::string>, Namesakes> rememberedNamesakes_;
    mutable Namesakes lastNamesakes_;
};

} // namespace corvane
