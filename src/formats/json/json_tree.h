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

} // namespace corvane
