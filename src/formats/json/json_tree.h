// The elements of a JSON document. They lie in flat arrays, so a child is reached in constant time and nothing recurses
// on the depth. The tree can be read at any moment while it grows.
//
// A tree may hold the text it is read from. Names and values that lie in that text are kept as places in it; only
// the others, such as decoded strings, are copied.
#pragma once

#include "formats/json/json_escapes.h"
#include "platform/large_pages.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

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
    /// The bit above the offset at the start and at the end of a record.
    static constexpr Index flag = copied;
    /// Stands for the list of a container's children when they are the nodes right after it.
    static constexpr Index following = none;

    /// A text, where it lies and how long it is.
    struct Place {
        Index offset = 0;
        Index length = 0;
    };

    /// One node. The offsets are where it starts and ends in the document.
    struct Record {
        Index parent = none;
        /// A name that lies in source_ is its offset there: it runs up to its closing quote, so its length need not be
        /// kept, which saves four bytes of the 28 it would take. Another is its number in copiedNames_ with the mark
        /// `copied`, and none is the empty name.
        Index name = none;
        /// For a scalar the place of its text. For a container where its children are listed, in openChildren_ while
        /// it is open and then in children_ or `following`, and how many it has.
        Place content;
        /// The offset where it starts, with `flag` for a scalar.
        Index start = 0;
        /// The offset where it ends, 0 while the node is open, with `flag` for the keyword null. Whole words rather
        /// than bit fields: writing a flag byte and then reading its word stalls the processor.
        Index end = 0;

        Index startOffset() const { return start & offsetMask; }
        bool isScalar() const { return (start & flag) != 0; }
        Index endOffset() const { return end & offsetMask; }
        bool isNull() const { return (end & flag) != 0; }
        Index childCount() const { return isScalar() ? 0 : content.length; }
        bool isOpen() const { return endOffset() == 0; }
    };

    bool inSource(std::string_view text) const {
        // std::less orders any two pointers, where < leaves those into different blocks unordered.
        const std::less<const char*> before;
        const char* const start = source_.data();
        return !before(text.data(), start) && !before(start + source_.size(), text.data() + text.size());
    }
    /// Where a text lies in source_, or else the place of a copy of it, added to texts_.
    Place placeOf(std::string_view text);
    // The rare steps of building are out of line, which keeps the common ones small enough to inline.
    Place copy(std::string_view text);
    Index copyName(Place place);
    /// Moves the innermost node's run from openChildren_ to children_.
    void listChildren(Record& record);
    std::string_view textAt(Place place) const {
        const std::string_view texts = (place.offset & copied) != 0 ? texts_ : source_;
        return texts.substr(place.offset & offsetMask, place.length);
    }
    std::string_view nameAt(Index name) const {
        if (name == none)
            return {};
        if ((name & copied) != 0)
            return textAt(copiedNames_[name & offsetMask]);
        const std::string_view rest = std::string_view(source_).substr(name);
        return rest.substr(0, jsonStringLength(rest));
    }
    /// The number of a container's child, counted from 0.
    Index childOf(Index number, Index index) const;
    /// Where a node stands among the children of its parent.
    Index indexAmongSiblings(Index number) const;

    LargeVector<Record> records_;
    LargeString source_;
    LargeString texts_;
    LargeVector<Place> copiedNames_;
    /// The children of the closed nodes that are not `following`, each node's in one run.
    LargeVector<Index> children_;
    /// The children of the open nodes, a run for each, the innermost node's last.
    LargeVector<Index> openChildren_;
    /// The names of the open nodes, innermost last, so that closing one needs no search for the end of its name.
    std::vector<Place> openNames_;
    Index innermost_ = none;
};

// The steps of building are inline, since a document takes them millions of times.

inline JsonTree::Place JsonTree::placeOf(std::string_view text) {
    const auto length = static_cast<Index>(text.size());
    return inSource(text) ? Place{static_cast<Index>(text.data() - source_.data()), length} : copy(text);
}

// Left to itself the compiler calls this one, which costs the saving of registers on each node.
[[gnu::always_inline]] inline void JsonTree::open(std::string_view name, std::size_t startOffset) {
    const auto number = static_cast<Index>(records_.size());
    // The name of an item, empty, is the most common one.
    const Place namePlace = name.empty() ? Place() : placeOf(name);
    openNames_.push_back(namePlace);
    openChildren_.push_back(number);
    // Field by field: a record built whole on the stack and then copied costs a stall on every node.
    Record& record = records_.emplace_back();
    record.parent = innermost_;
    // A name in the source is followed there by its closing quote.
    if (name.empty()) {
        record.name = none;
    } else if ((namePlace.offset & copied) == 0) {
        record.name = namePlace.offset;
    } else {
        record.name = copyName(namePlace);
    }
    // Its own run starts after its place in its parent's.
    record.content.offset = static_cast<Index>(openChildren_.size());
    record.start = static_cast<Index>(startOffset) & offsetMask;
    if (innermost_ != none)
        ++records_[innermost_].content.length;
    innermost_ = number;
}

inline void JsonTree::setText(std::string_view text, bool isNull) {
    const Place place = placeOf(text);
    Record& record = records_[innermost_];
    record.content = place;
    record.start |= flag;
    record.end = isNull ? flag : 0;
}

inline std::string_view JsonTree::close(std::size_t endOffset) {
    const Index number = innermost_;
    Record& record = records_[number];
    if (!record.isScalar()) {
        // The innermost node's run is the last in openChildren_. Children that have none of their own are the nodes
        // right after their parent, which is what most objects are, and need no list.
        if (records_.size() == std::size_t{number} + 1 + record.content.length) {
            openChildren_.resize(record.content.offset);
            record.content.offset = following;
        } else {
            listChildren(record);
        }
    }
    record.end |= static_cast<Index>(endOffset) & offsetMask;
    innermost_ = record.parent;
    const Place name = openNames_.back();
    openNames_.pop_back();
    return textAt(name);
}

} // namespace corvane
