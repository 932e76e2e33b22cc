// One Atom feed in memory: the feed's own fields, its entries and the namespace declarations that the documents
// carry, and one more entry that is sent to a server, the update entry. The feed's text is handed out as it was read
// until the model changes; then it is built from the model, where each entry that did not change keeps its markup as
// read, and each known element whose fields did not change is written as it was read.
#pragma once

#include "components/feeds/feed_markup.h"
#include "formats/atom/atom_feed_header.h"
#include "foundation/containers/compact_text.h"
#include "foundation/containers/lazy_part.h"
#include "foundation/status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// The markup of known elements as read, with the fields that they gave, keyed by element name.
struct AtomKeptMarkup {
    struct Kept {
        std::string name;
        std::string markup;
        std::string fields;
    };

    const Kept* find(std::string_view name) const;
    /// Replaces what is kept under the name, and gives what was.
    std::optional<Kept> replace(Kept kept);

    /// A handful at most, so a list is quicker than a map.
    std::vector<Kept> elements;
};

/// A large feed holds many entries, most of whose fields are empty: their texts are CompactText, and the parts that
/// few entries have are made when they are first written.
struct AtomEntry {
    using Person = AtomPersonOf<CompactText>;
    using Link = AtomLinkOf<CompactText>;
    using Category = AtomCategoryOf<CompactText>;
    using Text = AtomTextOf<CompactText>;

    struct Rare {
        Person contributor;
        Text rights;
        CompactText source, copyright, created, issued, modified;
        /// Markup of the children that no field takes, written after the fields.
        CompactText extraXml;
        /// The attributes and declarations of the entry's start tag.
        std::vector<TagMarkup> tagAttributes;
        AtomKeptMarkup kept;
    };

    Person author;
    Category category;
    Link link;
    Text title, summary, content;
    CompactText id, updated, published;
    LazyPart<Rare> rare;
    /// The entry element as read or last built, which stands while `changed` is false. An entry read from a feed has
    /// none until it is asked for: its markup is where `markupSpan` says in the text read.
    CompactText xml;
    XmlSpan markupSpan;
    bool changed = true;
};

class AtomFeed {
public:
    /// Empties the model and the text, and the update entry.
    void clear();

    /// Reads a feed document. A failure leaves the model cleared, with the text kept. A lent document must stay as it
    /// is until the feed takes it with takeLent() or reads another.
    Status parse(FeedDocument document);
    /// Reads a document whose root is a feed, and only keeps another, which leaves the model as it was. A text that is
    /// no document fails as in parse().
    Status parseIfFeed(FeedDocument document);
    /// The owner of a lent document lets it go: the feed takes it over if it still reads it.
    void takeLent(std::string&& text) { text_.takeLent(std::move(text)); }
    /// The text as read, or built when the model has changed since.
    const std::string& text() {
        return text_.current([this] { return build(); });
    }
    /// Takes a text without reading it; it stands until the next change.
    void setText(std::string text) { text_.take(std::move(text)); }

    AtomFeedHeader& header() { return header_; }
    std::vector<AtomEntry>& entries() { return entries_; }
    const std::vector<AtomEntry>& entries() const { return entries_; }
    std::vector<FeedNamespace>& namespaces() { return namespaces_; }
    const std::vector<FeedNamespace>& namespaces() const { return namespaces_; }
    AtomEntry& update() { return update_; }

    void markChanged() { text_.changed = true; }
    void markEntryChanged(std::size_t index);
    void setEntryCount(std::size_t count);

    /// Replaces an entry by the entry element of the text, or changes nothing.
    Status setEntryXml(std::size_t index, std::string_view text);
    const CompactText& entryXml(std::size_t index);
    /// The empty text empties the update entry; any other must hold an entry element, or nothing changes.
    Status setUpdateXml(std::string_view text);
    /// The update entry, built from its fields.
    std::string updateXml() const;

    /// A known prefix gets the new URI.
    void addNamespace(std::string prefix, std::string uri);
    /// Declares the Atom namespace as the default one unless a default namespace is declared.
    void ensureAtomNamespace();

    /// A path such as "title", "feed/author/name" or "entry[2]/link@href".
    Result<std::string> readPath(std::string_view path);
    Status updatePath(std::string_view path, std::string_view value);

    std::string extraXml;
    std::string leadingXml;
    std::string rootAttributes;

private:
    /// The entries are those read as they closed.
    Status readParsed(FeedDocument&& document, ParsedFeed& parsed, std::vector<AtomEntry> entries);
    /// The entry's markup, built first if it has changed, without a copy of what was read.
    std::string_view entryMarkup(std::size_t index);
    Status readDocument(XmlDocument& document, std::vector<AtomEntry> entries, bool pointIntoText);
    std::string buildHeader() const;
    std::string buildEntry(const AtomEntry& entry) const;
    std::string build();
    Result<std::int64_t> entryOfPath(std::string_view& path) const {
        return recordOfPath(path, {"feed"}, "entry", entries_.size());
    }

    AtomFeedHeader header_;
    AtomKeptMarkup headerKept_;
    std::vector<AtomEntry> entries_;
    std::vector<FeedNamespace> namespaces_;
    AtomEntry update_;
    FeedText text_;
};

/// Reads one entry element into an empty entry, which a large feed builds in place. With `pointIntoText`, the text
/// parsed is the one that the feed keeps, and the entry points into it in place of a copy of its markup.
void readAtomEntry(XmlNode node, AtomEntry& entry, bool pointIntoText);

} // namespace corvane
