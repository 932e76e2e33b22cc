#include "formats/json/json_tree.h"

#include "formats/json/json_node.h"

#include <utility>

namespace corvane {

JsonNode JsonTree::root() const {
    return records_.empty() ? JsonNode() : JsonNode(*this, 0);
}

void JsonTree::reserveFor(std::size_t documentSize) {
    constexpr std::size_t shortMember = std::string_view(R"("id":123,)").size();
    records_.reserve(documentSize / shortMember);
    children_.reserve(documentSize / shortMember);
    texts_.reserve(documentSize);
}

void JsonTree::open(std::string_view name, std::size_t startOffset) {
    const auto number = static_cast<Index>(records_.size());
    texts_ += name;
    openChildren_.push_back(number);
    records_.push_back({
        .parent = innermost_,
        .name = static_cast<Index>(texts_.size() - name.size()),
        .nameLength = static_cast<Index>(name.size()),
        .firstChild = static_cast<Index>(openChildren_.size()),
        .startOffset = static_cast<Index>(startOffset),
    });
    if (innermost_ != none)
        ++records_[innermost_].childCount;
    innermost_ = number;
}

void JsonTree::setText(std::string_view text, bool isNull) {
    texts_ += text;
    Record& record = records_[innermost_];
    record.textLength = static_cast<Index>(text.size());
    record.isNull = isNull;
}

JsonNode JsonTree::close(std::size_t endOffset) {
    Record& record = records_[innermost_];
    if (record.childCount != 0) {
        children_.insert(children_.end(), openChildren_.begin() + record.firstChild, openChildren_.end());
        openChildren_.resize(record.firstChild);
        record.firstChild = static_cast<Index>(children_.size() - record.childCount);
    }
    record.endOffset = endOffset & maxDocumentSize;
    return {*this, std::exchange(innermost_, record.parent)};
}

void JsonTree::clear() {
    *this = {};
    texts_.shrink_to_fit();
}

std::span<const JsonTree::Index> JsonTree::childrenOf(const Record& record) const {
    return std::span(record.endOffset == 0 ? openChildren_ : children_).subspan(record.firstChild, record.childCount);
}

} // namespace corvane
