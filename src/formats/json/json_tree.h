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
    /// Offsets take 31 bits. The texts copied from a document can outgrow it by the root's name, which this leaves
    /// room for.
    static constexpr std::size_t maxDocumentSize = std::numeric_limits<Index>::max() / 2 - 16;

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
    static constexpr Index offsetBits = copied - 1;

    /// A text, where it lies and how long it is.
    struct Place {
        Index offset = 0;
        Index length = 0;
    };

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
    };

    Place store(std::string_view text);
    std::string_view textAt(Place place) const {
        const std::string_view texts = (place.offset & copied) != 0 ? texts_ : source_;
        return texts.substr(place.offset & offsetBits, place.length);
    }
    std::span<const Index> childrenOf(const Record& record) const;

    LargeVector<Record> records_;
    LargeString source_;
    LargeString texts_;
    LargeVector<Index> children_;
    LargeVector<Index> openChildren_;
    Index innermost_ = none;
};

// The steps of building are inline, since a document takes them millions of times.

inline JsonTree::Place JsonTree::store(std::string_view text) {
    const auto length = static_cast<Index>(text.size());
    const std::less<const char*> before;
    const char* const start = source_.data();
    if (!before(text.data(), start) && !before(start + source_.size(), text.data() + text.size()))
        return {static_cast<Index>(text.data() - start), length};
    texts_ += text;
    return {static_cast<Index>(texts_.size() - text.size()) | copied, length};
}

inline void JsonTree::open(std::string_view name, std::size_t startOffset) {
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

inline void JsonTree::setText(std::string_view text, bool isNull) {
    const Place place = store(text);
    Record& record = records_[innermost_];
    record.content = place;
    record.isScalar = true;
    record.isNull = isNull;
}

inline std::string_view JsonTree::close(std::size_t endOffset) {
    Record& record = records_[innermost_];
    if (const Index count = record.childCount(); count != 0) {
        children_.insert(children_.end(), openChildren_.begin() + record.content.offset, openChildren_.end());
        openChildren_.resize(record.content.offset);
        record.content.offset = static_cast<Index>(children_.size() - count);
    }
    record.endOffset = static_cast<Index>(endOffset) & offsetBits;
    innermost_ = record.parent;
    return textAt(record.name);
}

} // namespace corvane
