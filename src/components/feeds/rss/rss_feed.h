// One RSS feed in memory: the channel with its image and text input, the items, the root's namespace declarations and
// the document's text. The text is handed out as it was read until the model changes; then it is built from the model,
// where each item that did not change keeps its markup as read. Fields hold plain text, escaped when written.
#pragma once

#include "components/feeds/feed_markup.h"
#include "foundation/containers/lazy_part.h"
#include "foundation/status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// The values of the version attribute, in the order of RSS_VERSION.
enum class RssVersion { None, V091, V092, V20 };

struct RssChannel {
    std::string title, link, description, language, copyright, managingEditor, webMaster, pubDate, lastBuildDate, docs;
    std::string category, categoryDomain, generator;
    std::string imageDescription, imageHeight, imageLink, imageTitle, imageUrl, imageWidth;
    /// Plain text, or the markup of the day and hour children as read.
    std::string skipDays, skipHours;
    std::string ttl;
    std::string textInputTitle, textInputDescription, textInputName, textInputLink;
};

/// A large feed holds many items: the fields that few of them have are held out of line, made when first written.
struct RssItem {
    struct Rare {
        std::string author, comments, source, sourceUrl, categoryDomain;
        std::string enclosureLength, enclosureType, enclosureUrl;
        /// Markup of the earlier of repeated children whose last one counts, written before the fields.
        std::string leadingData;
        /// The attributes and declarations of the item's start tag, such as rdf:about.
        std::string tagAttributes;
    };

    std::string title, description, link, pubDate, category, guid;
    LazyPart<Rare> rare;
    /// Markup of the other children, written after the fields.
    std::string additionalData;
    /// The markup of the item element, which stands while `changed` is false. An item read from a feed has none until
    /// it is asked for: its markup is where `markupSpan` says in the text read.
    std::string xml;
    XmlSpan markupSpan;
    bool guidIsPermaLink = true;
    bool changed = false;
};

struct ChannelField {
    std::string_view name;
    std::string RssChannel::*member;
};

class RssFeed {
public:
    static constexpr std::string_view defaultGenerator = "Corvane! RSS Component";

    RssFeed() { clear(); }

    /// Empties the model and the text; the text counts as changed.
    void clear();

    /// Reads a document. A failure leaves the model cleared, with the text kept. The empty text reads as an empty feed.
    /// A lent document must stay as it is until the feed takes it with takeLent() or reads another.
    Status parse(FeedDocument document);
    /// The owner of a lent document lets it go: the feed takes it over if it still reads it.
    void takeLent(std::string&& text) { text_.takeLent(std::move(text)); }
    /// The text as read, or built when the model has changed since.
    const std::string& text() {
        return text_.current([this] { return build(); });
    }
    /// Takes a text without reading it; it stands until the next change.
    void setText(std::string text) { text_.take(std::move(text)); }

    RssChannel& channel() { return channel_; }
    std::vector<RssItem>& items() { return items_; }
    const std::vector<RssItem>& items() const { return items_; }
    std::vector<FeedNamespace>& namespaces() { return namespaces_; }
    const std::vector<FeedNamespace>& namespaces() const { return namespaces_; }
    RssVersion version() const { return version_; }
    void setVersion(RssVersion version);

    /// Makes the next text a built one.
    void markChanged() { text_.changed = true; }
    void markItemChanged(std::size_t index);

    /// A negative count changes nothing.
    void setItemCount(int count);
    /// Inserts an item in front of all others.
    void addItem(std::string title, std::string description, std::string link);
    /// Replaces an item by the item element of the text, or changes nothing.
    Status setItemXml(std::size_t index, std::string_view text);
    /// The item's markup, built first if it has changed.
    const std::string& itemXml(std::size_t index);

    /// A known prefix gets the new URI.
    void addNamespace(std::string prefix, std::string uri);

    /// A path such as "title", "channel/image/url" or "item[2]/guid@isPermaLink".
    Result<std::string> readPath(std::string_view path);
    /// Sets the field that the path names, or else the additional markup of the channel or the item there.
    Status updatePath(std::string_view path, std::string_view value);

    std::string& prolog() { return prolog_; }
    std::string channelExtraXml;
    std::string channelLeadingXml;
    std::string rootAttributes;
    std::string channelAttributes;
    /// The setting ValueFormat, 0 or 1: kept for the host, used by no reading or writing.
    int valueFormat = 0;

private:
    std::string build();
    std::string buildItem(const RssItem& item) const;
    /// The item's markup, built first if it has changed, without a copy of what was read.
    std::string_view itemMarkup(std::size_t index);
    std::string buildChannel() const;
    /// The items are those read as they closed.
    Status readDocument(XmlDocument& document, std::vector<RssItem> items, bool pointIntoText);
    /// A channel element that a field holds, by its name; false for any other.
    bool readChannelField(XmlNode child, std::string_view name);
    void readRss(XmlNode root, bool pointIntoText);
    void readRdf(XmlNode root, bool pointIntoText);
    void readNamespaces(XmlNode root, bool keepDefault);
    struct BoxField {
        std::string_view writtenName;
        const ChannelField* field;
    };
    /// A field of the image or the text input, by "image@url" or "image/url".
    std::optional<BoxField> boxField(std::string_view path) const;
    /// The channel's field that a path without an item step names, or none.
    std::string* channelTextAt(std::string_view key);
    Status updateChannelPath(std::string_view path, std::string_view value);
    Status updateItemPath(std::size_t index, std::string_view path, std::string_view value);
    /// Where the path's item step leads: -1 for the channel.
    Result<std::int64_t> itemOfPath(std::string_view& path) const {
        return recordOfPath(path, {"rss", "channel"}, "item", items_.size());
    }

    RssChannel channel_;
    std::vector<RssItem> items_;
    std::vector<FeedNamespace> namespaces_;
    RssVersion version_ = RssVersion::V20;
    FeedText text_;
    std::string prolog_;
};

/// The isPermaLink rule: "0", "F", "N" in any case false, "1", "T", "Y" true. Fails with CORVANE_ERR_RSS_PERMALINK.
Result<bool> parsePermaLink(std::string_view text);

} // namespace corvane
