#include "formats/json/json_node.h"

namespace corvane {

JsonNode JsonNode::parent() const {
    return record().parent == JsonTree::none ? JsonNode() : JsonNode(*tree_, record().parent);
}

JsonNode JsonNode::child(int index) const {
    if (index < 0 || index >= childCount())
        return {};
    return {*tree_, tree_->childOf(number_, static_cast<JsonTree::Index>(index))};
}

int JsonNode::index() const {
    return parent() ? static_cast<int>(tree_->indexAmongSiblings(number_)) : 0;
}

std::string_view JsonNode::sourceIn(std::string_view document) const {
    const std::size_t end = record().endOffset();
    if (end == 0 || end > document.size())
        return {};
    return document.substr(0, end).substr(record().startOffset());
}

} // namespace corvane
