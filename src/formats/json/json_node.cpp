#include "formats/json/json_node.h"

#include <algorithm>

namespace corvane {

JsonNode JsonNode::parent() const {
    return record().parent == JsonTree::none ? JsonNode() : JsonNode(*tree_, record().parent);
}

JsonNode JsonNode::child(int index) const {
    if (index < 0 || index >= childCount())
        return {};
    return {*tree_, tree_->childrenOf(record())[static_cast<std::size_t>(index)]};
}

int JsonNode::index() const {
    if (!parent())
        return 0;
    // Nodes are numbered in document order.
    const auto siblings = tree_->childrenOf(parent().record());
    return static_cast<int>(std::lower_bound(siblings.begin(), siblings.end(), number_) - siblings.begin());
}

std::string_view JsonNode::sourceIn(std::string_view document) const {
    const std::size_t end = record().endOffset;
    if (end == 0 || end > document.size())
        return {};
    return document.substr(0, end).substr(record().startOffset);
}

} // namespace corvane
