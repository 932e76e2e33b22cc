// The elements of a JSON document. They lie in flat arrays, so a child is reached in constant time and nothing recurses
// on the depth. The tree can be read at any moment while it grows.
#pragma once

#include "platform/large_pages.h"

#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

namespace corvane {

class JsonNode;

class JsonTree {
public:
    /// Numbers and offsets are 32 bits wide, which halves the size of a tree and so the time to build it.
    using Index = std::uint32_t;
    static constexpr std::size_t maxDocumentSize = std::numeric_limits<Index>::max() / 2;

    JsonNode root() const;

    /// Makes room for the usual tree of so large a document. Room that stays unused is never touched.
    void reserveFor(std::size_t documentSize);

    /// Adds a child to the innermost open node, or else the root.
    void open(std::string_view name, std::size_t startOffset);
    /// Gives the node just opened its value.
    void setText(std::string_view text, bool isNull);
    /// Gives the node that has ended.
    JsonNode close(std::size_t endOffset);

    void clear();

private:
    friend JsonNode;

    static constexpr Index none = std::numeric_limits<Index>::max();

    struct Record {
        Index parent = none;
        /// Where the name stands in texts_. The value follows it.
        Index name = 0;
        Index nameLength = 0;
        Index textLength = 0;
        /// Where the children are listed: in openChildren_ while the node is open, then in children_.
        Index firstChild = 0;
        Index childCount = 0;
        Index startOffset = 0;
        /// 0 while the node is open.
        Index endOffset : 31 = 0;
        bool isNull : 1 = false;
    };

    std::span<const Index> childrenOf(const Record& record) const;

    LargeVector<Record> records_;
    LargeString texts_;
    LargeVector<Index> children_;
    LargeVector<Index> openChildren_;
    Index innermost_ = none;
};

/// A handle to a node, good until its tree is cleared; the texts that it gives are good until the tree grows. The
/// handle to no node is false, and reads as a node without name, text, parent or children.
class JsonNode {
public:
    JsonNode() = default;
    explicit operator bool() const { return tree_ != nullptr; }

    /// Empty for an item of an array.
    std::string_view name() const;
    /// Empty for an object or an array.
    std::string_view text() const;
    /// Whether the value is the keyword null, and not a string that reads the same.
    bool isNull() const { return record().isNull; }

    JsonNode parent() const;
    int childCount() const { return static_cast<int>(record().childCount); }
    /// Counted from 0. No node when there is no such child.
    JsonNode child(int index) const;
    /// Its index among its parent's children.
    int index() const;

    /// The part of the document's text that it was read from. Empty unless the node has ended within that text.
    std::string_view sourceIn(std::string_view document) const;

private:
    friend JsonTree;

    JsonNode(const JsonTree& tree, JsonTree::Index number) : tree_(&tree), number_(number) {}
    const JsonTree::Record& record() const;
    std::string_view storedText(std::size_t offset, std::size_t length) const;

    const JsonTree* tree_ = nullptr;
    JsonTree::Index number_ = 0;
};

} // namespace corvane
