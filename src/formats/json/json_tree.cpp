#include "formats/json/json_tree.h"

#include "formats/json/json_node.h"

#include <algorithm>
#include <span>
#include <utility>

namespace corvane {

JsonNode JsonTree::root() const {
    return records_.empty() ? JsonNode() : JsonNode(*this, 0);
}

void JsonTree::reserveFor(std::size_t documentSize) {
    // As many nodes as a document made of short members would have.
    constexpr std::size_t shortMember = std::string_view(R"("id":123,)").size();
    records_.reserve(documentSize / shortMember);
    children_.reserve(documentSize / shortMember);
}

std::string_view JsonTree::keep(std::string_view piece) {
    source_ += piece;
    return std::string_view(source_).substr(source_.size() - piece.size());
}

std::string_view JsonTree::keep(LargeString text) {
    source_ = std::move(text);
    return source_;
}

void JsonTree::clear() {
    *this = {};
    // Moving an empty string in keeps the room of the old one, which is given back here.
    source_.shrink_to_fit();
    texts_.shrink_to_fit();
}

JsonTree::Place JsonTree::copy(std::string_view text) {
    texts_ += text;
    return {static_cast<Index>(texts_.size() - text.size()) | copied, static_cast<Index>(text.size())};
}

JsonTree::Index JsonTree::copyName(Place place) {
    copiedNames_.push_back(place);
    return static_cast<Index>(copiedNames_.size() - 1) | copied;
}

void JsonTree::listChildren(Record& record) {
    const Index run = record.content.offset;
    children_.insert(children_.end(), openChildren_.begin() + run, openChildren_.end());
    openChildren_.resize(run);
    record.content.offset = static_cast<Index>(children_.size() - record.content.length);
}

JsonTree::Index JsonTree::childOf(Index number, Index index) const {
    const Record& record = records_[number];
    if (record.isOpen())
        return openChildren_[record.content.offset + index];
    return record.content.offset == following ? number + 1 + index : children_[record.content.offset + index];
}

JsonTree::Index JsonTree::indexAmongSiblings(Index number) const {
    const Index parent = records_[number].parent;
    const Record& record = records_[parent];
    if (!record.isOpen() && record.content.offset == following)
        return number - parent - 1;
    // Nodes are numbered in document order.
    const std::span<const Index> list = record.isOpen() ? openChildren_ : children_;
    const auto siblings = list.subspan(record.content.offset, record.content.length);
    return static_cast<Index>(std::lower_bound(siblings.begin(), siblings.end(), number) - siblings.begin());
}

} // namespace corvane
