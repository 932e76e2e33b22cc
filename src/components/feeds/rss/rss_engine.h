// The engine of the RSS component: an HTTP client that holds one RSS feed, fetches and publishes it, reads and writes
// it as a file, and reads OPML outline lists into events.
#pragma once

#include "components/feeds/rss/opml_reader.h"
#include "components/feeds/rss/rss_feed.h"
#include "foundation/member_chain.h"
#include "http/https_engine.h"

#include <utility>

namespace corvane {

class RssEngine final : public HttpsEngine {
public:
    static constexpr std::string_view componentGenerator = "Corvane! Version 8.0 RSS Component";
    static constexpr std::string_view specificationAddress = "https://www.rssboard.org/rss-specification";

    RssEngine();

    template <std::string RssChannel::*member>
    const std::string& channelField() {
        return feed_.channel().*member;
    }
    /// Marks the feed changed before the field changes.
    template <std::string RssChannel::*member>
    void setChannelField(std::string value) {
        feed_.markChanged();
        feed_.channel().*member = std::move(value);
    }

    int itemCount() const { return static_cast<int>(feed_.items().size()); }
    bool hasItem(int index) const { return index >= 0 && index < itemCount(); }
    /// A negative count changes nothing.
    void setItemCount(int count) { feed_.setItemCount(count); }
    /// Of a field by its chain of members, as `&RssItem::title` or `&RssItem::rare, &RssItem::Rare::author`.
    template <auto... path>
    const std::string& itemField(int index) {
        return fieldOf<path...>(std::as_const(feed_.items()[static_cast<std::size_t>(index)]));
    }
    template <auto... path>
    void setItemField(int index, std::string value) {
        fieldOf<path...>(feed_.items()[static_cast<std::size_t>(index)]) = std::move(value);
        feed_.markItemChanged(static_cast<std::size_t>(index));
    }
    bool itemGuidIsPermaLink(int index) const {
        return hasItem(index) && feed_.items()[static_cast<std::size_t>(index)].guidIsPermaLink;
    }
    void setItemGuidIsPermaLink(int index, bool on);
    const std::string& itemXml(int index) { return feed_.itemXml(static_cast<std::size_t>(index)); }
    /// The item stays as it was unless the text holds one item element.
    Status setItemXml(int index, std::string text);

    int namespaceCount() const { return static_cast<int>(namespaces().size()); }
    void setNamespaceCount(int count);
    const std::string& namespacePrefix(int index) const { return namespaces()[static_cast<std::size_t>(index)].prefix; }
    void setNamespacePrefix(int index, std::string prefix);
    const std::string& namespaceUri(int index) const { return namespaces()[static_cast<std::size_t>(index)].uri; }
    void setNamespaceUri(int index, std::string uri);

    int rssVersion() const { return static_cast<int>(feed_.version()); }
    Status setRssVersion(int version);

    const std::string& rssData() { return feed_.text(); }
    Status setRssData(std::string text);

    // The methods. No request can start from an event of another.
    void addItem(std::string title, std::string description, std::string link) {
        feed_.addItem(std::move(title), std::move(description), std::move(link));
    }
    void addNamespace(std::string prefix, std::string uri) { feed_.addNamespace(std::move(prefix), std::move(uri)); }
    Status getFeed(std::string_view url);
    Status getUrl(std::string_view url);
    Status put(std::string_view url);
    Result<std::string> getProperty(std::string_view path) { return feed_.readPath(path); }
    Status setProperty(std::string_view path, std::string_view value) { return feed_.updatePath(path, value); }
    Status readFile(const std::string& path);
    Status writeFile(const std::string& path);
    Status readOpml(const std::string& path) { return opml_.readFile(path); }
    Result<std::string> opmlAttribute(std::string_view name) const { return opml_.attribute(name); }
    /// Empties the feed; the HTTP state stays.
    void reset();

    const std::string& prolog() { return feed_.prolog(); }
    void setProlog(std::string prolog) {
        feed_.prolog() = std::move(prolog);
        feed_.markChanged();
    }

private:
    ConfigReply handleConfig(const ConfigRequest& request) override;
    ConfigReply itemAdditionalData(const ConfigRequest& request);
    ConfigReply valueFormat(const ConfigRequest& request);

    const std::vector<FeedNamespace>& namespaces() const { return feed_.namespaces(); }

    Status fetch(std::string_view url, bool parse);
    /// A feed fetched without a body leaves the feed empty.
    Status refuseEmptyBody();
    void releaseResponse() override;

    RssFeed feed_;
    OpmlReader opml_{events()};
};

} // namespace corvane
