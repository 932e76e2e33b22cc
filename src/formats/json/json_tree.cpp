#include "formats/json/json_tree.h"

#include "formats/json/json_node.h"

#include <functional>
#include <utility>

namespace corvane {

JsonNode JsonTree::root() const {
    return records_.empty() ? JsonNode() : JsonNode(*this, 0);
}

void JsonTree::reserveFor(std::size_t documentSize) {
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

void JsonTree::open(std::string_view name, std::size_t startOffset) {
    const auto number = static_cast<Index>(records_.size());
    const Place namePlace = store(name);
    openChildren_.push_back(number);
    // Field by field: a record built whole on the stack and then copied costs a stall on every node.
    Record& record = records_.emplace_back();
    record.parent = innermost_;
    record.name = namePlace;
    record.content.offset = static_cast<Index>(openChildren_.size());
    record.startOffset = static_cast<Index>(startOffset) & offsetBits;
    if (innermost_ != none)
        ++records_[innermost_].content.length;
    innermost_ = number;
}

void JsonTree::setText(std::string_view text, bool isNull) {
    const Place place = store(text);
    Record& record = records_[innermost_];
    record.content = place;
    record.isScalar = true;
    record.isNull = isNull;
}

JsonNode JsonTree::close(std::size_t endOffset) {
    Record& record = records_[innermost_];
    if (const Index count = record.childCount(); count != 0) {
        children_.insert(children_.end(), openChildren_.begin() + record.content.offset, openChildren_.end());
        openChildren_.resize(record.content.offset);
        record.content.offset = static_cast<Index>(children_.size() - count);
    }
    record.endOffset = static_cast<Index>(endOffset) & offsetBits;
    return {*this, std::exchange(innermost_, record.parent)};
}

void JsonTree::clear() {
    *this = {};
}

JsonTree::Place JsonTree::store(std::string_view text) {
    const auto length = static_cast<Index>(text.size());
    const std::less<const char*> before;
    const char* const start = source_.data();
    if (!before(text.data(), start) && !before(start + source_.size(), text.data() + text.size()))
        return {static_cast<Index>(text.data() - start), length};
    texts_ += text;
    return {static_cast<Index>(texts_.size() - text.size()) | copied, length};
}

std::span<const JsonTree::Index> JsonTree::childrenOf(const Record& record) const {
    const std::span<const Index> list = record.endOffset == 0 ? openChildren_ : children_;
    return list.subspan(record.isScalar ? 0 : record.content.offset, record.childCount());
}

} // namespace corvane
