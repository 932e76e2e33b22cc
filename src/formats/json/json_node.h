// A handle to a node, good until its tree is cleared; the texts that it gives are good until the tree grows. The
// handle to no node is false, and reads as a node without name, text, parent or children.
#pragma once

#include "formats/json/json_tree.h"

#include <string_view>

namespace corvane {

class JsonNode {
public:
    JsonNode() = default;
    explicit operator bool() const { return tree_ != nullptr; }

    /// Empty for an item of an array.
    std::string_view name() const { return tree_ ? tree_->nameAt(record().name) : std::string_view(); }
    /// Empty for an object or an array.
    std::string_view text() const {
        return tree_ && record().isScalar() ? tree_->textAt(record().content) : std::string_view();
    }
    /// Whether the value is the keyword null, and not a string that reads the same.
    bool isNull() const { return record().isNull(); }

    JsonNode parent() const;
    int childCount() const { return static_cast<int>(record().childCount()); }
    /// Counted from 0. No node when there is no such child.
    JsonNode child(int index) const;
    /// Its index among its parent's children.
    int index() const;

    /// The part of the document's text that it was read from. Empty unless the node has ended within that text.
    std::string_view sourceIn(std::string_view document) const;

private:
    friend JsonTree;

    JsonNode(const JsonTree& tree, JsonTree::Index number) : tree_(&tree), number_(number) {}
    const JsonTree::Record& record() const {
        static constexpr JsonTree::Record nothing;
        return tree_ ? tree_->records_[number_] : nothing;
    }

    const JsonTree* tree_ = nullptr;
    JsonTree::Index number_ = 0;
};

} // namespace corvane
