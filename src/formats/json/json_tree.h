// The elements of a JSON document. They lie in flat arrays, so a child is reached in constant time and nothing recurses
// on the depth. The tree can be read at any moment while it grows.
//
// A tree may hold the text it is read from. Names and values that lie in that text are kept as places in it; only
// the others, such as decoded strings, are copied.
#pragma once

#include "platform/large_pages.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string_view>

namespace corvane {

class JsonNode;

class JsonTree {
public:
    /// Numbers and offsets are 32 bits wide, which halves the size of a tree and so the time to build it.
    using Index = std::uint32_t;
    /// Offsets take 31 bits. The texts copied from a document take no more room than the document, but for the root's
    /// name, which is not in it; this leaves room for that, and some to spare.
    static constexpr std::size_t rootNameRoom = 16;
    static constexpr std::size_t maxDocumentSize = std::numeric_limits<Index>::max() / 2 - rootNameRoom;

    JsonNode root() const;

    /// Makes room for the usual tree of so large a document. Room that stays unused is never touched.
    void reserveFor(std::size_t documentSize);

    /// The text that the tree holds: the pieces handed to keep(), in order.
    std::string_view source() const { return source_; }
    /// Adds a piece to the source, and gives it as it lies there.
    std::string_view keep(std::string_view piece);
    /// Takes a whole text as the source, which must still be empty.
    std::string_view keep(LargeString text);

    /// Adds a child to the innermost open node, or else the root.
    void open(std::string_view name, std::size_t startOffset);
    /// Gives the node just opened its value.
    void setText(std::string_view text, bool isNull);
    /// Ends the innermost open node, and gives its name.
    std::string_view close(std::size_t endOffset);

    void clear();

private:
    friend JsonNode;

    static constexpr Index none = std::numeric_limits<Index>::max();
    /// Marks the offset of a text that was copied to texts_ rather than found in source_.
    static constexpr Index copied = Index{1} << 31;
    /// The bits of an offset, below the mark.
    static constexpr Index offsetMask = copied - 1;

    /// A text, where it lies and how long it is.
    struct Place {
        Index offset = 0;
        Index length = 0;
    };

    /// One node. The offsets are where it starts and ends in the document.
    struct Record {
        Index parent = none;
        Place name;
        /// For a scalar the place of its text. For a container where its children are listed, in openChildren_ while
        /// it is open and then in children_, and how many it has.
        Place content;
        Index startOffset : 31 = 0;
        bool isScalar : 1 = false;
        /// 0 while the node is open.
        Index endOffset : 31 = 0;
        bool isNull : 1 = false;

        Index childCount() const { return isScalar ? 0 : content.length; }
        bool isOpen() const { return endOffset == 0; }
    };

    /// Where a text lies in source_, or else the place of a copy of it, added to texts_.
    Place placeOf(std::string_view text);
    std::string_view textAt(Place place) const {
        const std::string_view texts = (place.offset & copied) != 0 ? texts_ : source_;
        return texts.substr(place.offset & offsetMask, place.length);
    }
    std::span<const Index> childrenOf(const Record& record) const;

    LargeVector<Record> records_;
    LargeString source_;
    LargeString texts_;
    /// The children of the closed nodes, each node's in one run.
    LargeVector<Index> children_;
    /// The children of the open nodes, a run for each, the innermost node's last.
    LargeVector<Index> openChildren_;
    Index innermost_ = none;
};

// The steps of building are inline, since a document takes them millions of times.

inline JsonTree::Place JsonTree::placeOf(std::string_view text) {
    const auto length = static_cast<Index>(text.size());
    // std::less orders any two pointers, where < leaves those into different blocks unordered.
    const std::less<const char*> before;
    const char* const start = source_.data();
    if (!before(text.data(), start) && !before(start + source_.size(), text.data() + text.size()))
        return {static_cast<Index>(text.data() - start), length};
    texts_ += text;
    return {static_cast<Index>(texts_.size() - text.size()) | copied, length};
}

inline void JsonTree::open(std::string_view name, std::size_t startOffset) {
    const auto number = static_cast<Index>(records_.size());
    const Place namePlace = placeOf(name);
    openChildren_.push_back(number);
    // Field by field: a record built whole on the stack and then copied costs a stall on every node.
    Record& record = records_.emplace_back();
    record.parent = innermost_;
    record.name = namePlace;
    // Its own run starts after its place in its parent's.
    record.content.offset = static_cast<Index>(openChildren_.size());
    record.startOffset = static_cast<Index>(startOffset) & offsetMask;
    if (innermost_ != none)
        ++records_[innermost_].content.length;
    innermost_ = number;
}

inline void JsonTree::setText(std::string_view text, bool isNull) {
    const Place place = placeOf(text);
    Record& record = records_[innermost_];
    record.content = place;
    record.isScalar = true;
    record.isNull = isNull;
}

inline std::string_view JsonTree::close(std::size_t endOffset) {
    Record& record = records_[innermost_];
    // The innermost node's run is the last in openChildren_, so it moves to children_ whole.
    if (const Index count = record.childCount(); count != 0) {
        children_.insert(children_.end(), openChildren_.begin() + record.content.offset, openChildren_.end());
        openChildren_.resize(record.content.offset);
        record.content.offset = static_cast<Index>(children_.size() - count);
    }
    record.endOffset = static_cast<Index>(endOffset) & offsetMask;
    innermost_ = record.parent;
    return textAt(record.name);
}

} // namespace corvane
