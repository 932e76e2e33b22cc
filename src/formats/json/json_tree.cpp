#include "formats/json/json_tree.h"

#include "formats/json/json_node.h"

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

std::span<const JsonTree::Index> JsonTree::childrenOf(const Record& record) const {
    const std::span<const Index> list = record.isOpen() ? openChildren_ : children_;
    return list.subspan(record.isScalar ? 0 : record.content.offset, record.childCount());
}

} // namespace corvane
