/*
 * Builds a tree in flat arrays whose entries refer to each other by number. For each element come
 * its namespaces, addElement(), its attributes, and then text and children until closeElement().
 * The children and text of open elements wait in two stacks, pendingChildren_ and pendingText_,
 * and closeElement() moves its share into the lasting arrays. A text is stored as a slice of the
 * kept input where the bytes are found there, and otherwise as a copy in texts_.
 */
#include "formats/xml/tree/xml_node_store.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

namespace corvane {
namespace {

using Index = XmlNodeStore::Index;

/// Up to this many children, searching again is cheaper than remembering.
constexpr std::size_t fewChildren = 32;
constexpr std::size_t longestText = (std::size_t{1} << 31) - 1;

// Running out of numbers is reported like running out of memory. Some callers want only this check
// and ignore the result.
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
    // With 500 marks in the sample, 160 KiB give 500 * 11 = 5500, well under the limit of 40960.
    // In a document of 100 bytes the limit is 25, however many marks it has.
    return std::min(marks * (document.size() / sampleSize + 1), document.size() / smallestNode);
}

} // namespace

void XmlNodeStore::clear() {
    elements_.clear();
    attributes_.clear();
    declarations_.clear();
    children_.clear();
    texts_.clear();
    // Must go back together with texts_, or dropClosed() would lengthen texts_ to the old end.
    lastingTextsEnd_ = 0;
    keptText_.clear();
    topLevelCount_ = 0;
    names_.clear();
    nameNumbers_.clear();
    followers_.clear();
    lastElementName_ = lastTagName_ = none;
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
}

// Must come before the addElement() of the tag that holds the declaration, because the element
// takes the current scope. Each declaration links to the one before it in scope and becomes the
// new scope.
Index XmlNodeStore::addNamespace(std::string_view prefix, std::string_view uri, XmlSpan source) {
    declarations_.push_back(
        {keep(prefix), keep(uri), scope_, countInScope(scope_) + 1, narrow(source.start), narrow(source.end)});
    // dropClosed() leaves declarations_ alone, so their texts must outlast the element too.
    lastingTextsEnd_ = texts_.size();
    return scope_ = narrow(declarations_.size() - 1);
}

// The name that came after the previous element's name last time is tried first. In a list of like
// entries that guess is mostly right and saves the lookup.
void XmlNodeStore::addElement(std::string_view localName, Index declaration, bool isEmptyTag, XmlSpan startTag) {
    const Index name = nameNumber(localName, declaration, followerOf(lastElementName_, &Followers::element));
    if (lastElementName_ != none)
        followers_[lastElementName_].element = name;
    lastElementName_ = lastTagName_ = name;
    // While the element is open, firstChild is a place in pendingChildren_; closeElement() turns
    // it into one in children_.
    elements_.push_back({
        .name = name,
        .firstAttribute = narrow(attributes_.size()),
        .firstChild = narrow(pendingChildren_.size()),
        .isEmptyTag = isEmptyTag,
        .parent = open_.empty() ? none : open_.back().index,
        .scope = scope_,
        .subtreeStart = narrow(startTag.start),
        .contentsStart = narrow(startTag.end),
    });
    if (open_.empty())
        ++topLevelCount_;
    open_.push_back({narrow(elements_.size() - 1), narrow(pendingText_.size())});
}

void XmlNodeStore::addAttribute(std::string_view localName, Index declaration, std::string_view value, XmlSpan source) {
    // The guesses run along the tag: the element's name leads to its first attribute, and that
    // one's name to the second.
    const Index name = nameNumber(localName, declaration, followerOf(lastTagName_, &Followers::attribute));
    if (lastTagName_ != none)
        followers_[lastTagName_].attribute = name;
    lastTagName_ = name;
    // The value ends at the closing quote, or where the attribute does when it has none.
    std::optional<Text> kept;
    // For a="xy" from 10 to 16, the value is looked for at 16 - 1 - 2 = 13. For a=xy from 10 to
    // 14, place 11 does not match and the second try finds it at 12. The comparisons with the size
    // keep the subtraction from going below zero.
    if (source.end > value.size())
        kept = slice(value, source.end - 1 - value.size());
    if (!kept && source.end >= value.size())
        kept = slice(value, source.end - value.size());
    attributes_.push_back({name, kept ? *kept : keep(value), narrow(source.start), narrow(source.end)});
}

// An element must be open. A first piece that lies in the kept text is only noted by its place;
// when another follows, the noted one is copied to pendingText_ before it, so the order holds.
void XmlNodeStore::addText(std::string_view text, std::size_t keptAt) {
    OpenElement& open = open_.back();
    if (keptAt != notKept && open.keptLength == 0 && pendingText_.size() == open.textStart) {
        open.keptStart = keptAt;
        open.keptLength = text.size();
        return;
    }
    if (open.keptLength != 0)
        pendingText_ += keptText_.view().substr(open.keptStart, std::exchange(open.keptLength, 0));
    pendingText_ += text;
}

std::string_view XmlNodeStore::pendingTextOf(const OpenElement& open) const {
    if (open.keptLength != 0)
        return keptText_.view().substr(open.keptStart, open.keptLength);
    return std::string_view(pendingText_).substr(open.textStart);
}

// Closes the innermost open element, and makes the parent's scope current again.
Index XmlNodeStore::closeElement(XmlSpan endTag) {
    const OpenElement open = open_.back();
    const Index index = open.index;
    Element& element = elements_[index];
    const std::string_view text = pendingTextOf(open);
    // Whitespace in front of the text that was not part of it, as between a start tag and the text on a line below.
    std::size_t textAt = element.contentsStart;
    if (!text.empty() && !xmlWhitespace.contains(text.front()))
        while (textAt < keptText_.size() && textAt < endTag.start && xmlWhitespace.contains(keptText_[textAt]))
            ++textAt;
    // The place is only a guess, which slice() checks byte by byte. Where a child, a reference or
    // CDATA markup interrupts the text, the bytes differ and it is copied.
    const std::optional<Text> kept = slice(text, textAt);
    element.text = kept ? *kept : keep(text);
    element.contentsEnd = narrow(endTag.start);
    element.subtreeEnd = narrow(endTag.end);

    const Index firstChild = narrow(children_.size());
    // With 1, 3 and 5 pending and a firstChild of 1, children 3 and 5 move out and 1, an earlier
    // sibling, stays. The element's own number is then added behind it for the parent.
    children_.insert(children_.end(), pendingChildren_.begin() + element.firstChild, pendingChildren_.end());
    pendingChildren_.resize(element.firstChild);
    element.firstChild = firstChild;
    element.isOpen = false;

    // Only now, because `text` may point into pendingText_. What remains belongs to the elements
    // still open.
    pendingText_.erase(open.textStart);
    open_.pop_back();
    scope_ = none;
    if (element.parent != none) {
        Element& parent = elements_[element.parent];
        if (parent.childCount == maxChildren)
            throw std::bad_alloc();
        pendingChildren_.push_back(index);
        ++parent.childCount;
        scope_ = parent.scope;
    }
    return index;
}

// Takes back the element closed last, with its whole subtree. Everything from its number on must
// belong to it, since the arrays are simply cut off there.
void XmlNodeStore::dropClosed(Index index) {
    const Element& element = elements_[index];
    // The subtree's lists of children went in as its elements closed, and its own last.
    std::size_t childrenStart = children_.size();
    std::size_t textsStart = texts_.size();
    for (const Element& each : std::span(elements_).subspan(index)) {
        childrenStart = std::min<std::size_t>(childrenStart, each.firstChild);
        if (!each.text.isKept && each.text.length > 0)
            textsStart = std::min<std::size_t>(textsStart, each.text.start);
    }
    for (const Attribute& attribute : std::span(attributes_).subspan(element.firstAttribute))
        if (!attribute.value.isKept && attribute.value.length > 0)
            textsStart = std::min<std::size_t>(textsStart, attribute.value.start);
    if (element.parent == none) {
        --topLevelCount_;
    } else {
        --elements_[element.parent].childCount;
        pendingChildren_.pop_back();
    }
    children_.resize(childrenStart);
    // Names and declarations first met in the subtree stay in use. If its texts start at 100 and a
    // name ends at 130, the cut is at 130.
    texts_.resize(std::max(textsStart, lastingTextsEnd_));
    attributes_.resize(element.firstAttribute);
    // Comes after the other arrays, because `element` refers into this one.
    elements_.resize(index);
    // The lists may hold numbers that the next elements will be given again.
    rememberedNamesakes_.clear();
}

bool XmlNodeStore::isNamed(const Element& element, std::string_view name) const {
    const Name& own = this->name(element.name);
    const std::string_view localName = text(own.localName);
    if (!name.ends_with(localName))
        return false;
    // What is left before the local name decides. For an element href with prefix D and URI
    // "DAV:", nothing, "DAV:" and "D:" are all accepted.
    name.remove_suffix(localName.size());
    const auto [prefix, uri] = namespaceOf(own.declaration);
    return name.empty() || name == uri ||
           (!prefix.empty() && name.ends_with(':') && name.substr(0, name.size() - 1) == prefix);
}

std::span<const Index> XmlNodeStore::childrenNamed(Index parent, std::string_view name) const {
    const std::span<const Index> children = childrenOf(elements_[parent]);
    lastNamesakes_.found.clear();
    lastNamesakes_.childrenSearched = 0;
    // Short lists use one shared result, which the next call overwrites. Long ones are remembered
    // by parent and name, and the search goes on where it stopped: after 100 children, only those
    // added since are looked at.
    auto& [found, searched] =
        children.size() <= fewChildren ? lastNamesakes_ : rememberedNamesakes_[{parent, std::string(name)}];
    for (; searched < children.size(); ++searched)
        if (isNamed(elements_[children[searched]], name))
            found.push_back(children[searched]);
    return found;
}

std::optional<XmlNodeStore::Text> XmlNodeStore::slice(std::string_view text, std::size_t keptAt) const {
    // An empty text is never a slice. The order of the tests keeps the subtraction from wrapping.
    if (text.empty() || text.size() > longestText || keptAt >= keptText_.size() ||
        keptText_.size() - keptAt < text.size())
        return std::nullopt;
    // A text read from the kept text at that place is known to match.
    if (const char* kept = keptText_.data() + keptAt;
        text.data() != kept && std::memcmp(kept, text.data(), text.size()) != 0)
        return std::nullopt;
    return Text{narrow(keptAt), static_cast<Index>(text.size()), 1};
}

XmlNodeStore::Text XmlNodeStore::keep(std::string_view text) {
    if (text.size() > longestText)
        throw std::bad_alloc();
    const std::size_t start = texts_.size();
    texts_ += text;
    // Called for its check: when the end fits, so does the start, and the casts below lose
    // nothing.
    narrow(texts_.size());
    return {static_cast<Index>(start), static_cast<Index>(text.size()), 0};
}

Index XmlNodeStore::nameNumber(std::string_view localName, Index declaration, Index hint) {
    // Names are copies, never slices.
    if (hint < names_.size() && names_[hint].declaration == declaration &&
        std::string_view(texts_.data() + names_[hint].localName.start, names_[hint].localName.length) == localName)
        return hint;
    // The declaration's number has a fixed width in front of the name, so no two pairs share a
    // key. The same local name under two declarations gets two numbers.
    nameKey_.assign(reinterpret_cast<const char*>(&declaration), sizeof declaration).append(localName);
    const auto [found, isNew] = nameNumbers_.try_emplace(nameKey_, narrow(names_.size()));
    if (isNew) {
        names_.push_back({keep(localName), declaration});
        lastingTextsEnd_ = texts_.size();
        // Grows together with names_, so that one number serves for both.
        followers_.emplace_back();
    }
    return found->second;
}

Index XmlNodeStore::followerOf(Index name, Index Followers::*kind) const {
    return name < followers_.size() ? followers_[name].*kind : none;
}

} // namespace corvane
