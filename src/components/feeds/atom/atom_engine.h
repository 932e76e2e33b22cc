// The engine of the Atom component: an HTTP client that holds one Atom feed and an entry to send, fetches feeds and
// resources, and posts, puts and deletes resources in the manner of the Atom Publishing Protocol (RFC 5023).
#pragma once

#include "components/feeds/atom/atom_feed.h"
#include "foundation/member_chain.h"
#include "http/http_engine.h"

#include <optional>
#include <utility>

namespace corvane {

class AtomEngine final : public HttpEngine {
public:
    template <auto... path>
    const auto& headerField() {
        return fieldOf<path...>(feed_.header());
    }
    template <auto... path>
    void setHeaderField(std::remove_cvref_t<decltype(fieldOf<path...>(std::declval<AtomFeedHeader&>()))> value) {
        feed_.markChanged();
        fieldOf<path...>(feed_.header()) = std::move(value);
    }

    int entryCount() const { return static_cast<int>(feed_.entries().size()); }
    bool hasEntry(int index) const { return index >= 0 && index < entryCount(); }
    /// Fails for a negative count.
    Status setEntryCount(int count);
    /// Lent to the host, as the entry holds it.
    template <auto... path>
    const char* entryField(int index) {
        return fieldOf<path...>(std::as_const(feed_.entries()[static_cast<std::size_t>(index)])).cString();
    }
    template <auto... path>
    void setEntryField(int index, std::remove_cvref_t<decltype(fieldOf<path...>(std::declval<AtomEntry&>()))> value) {
        fieldOf<path...>(feed_.entries()[static_cast<std::size_t>(index)]) = std::move(value);
        feed_.markEntryChanged(static_cast<std::size_t>(index));
    }
    /// 0 outside the entries.
    template <auto... path>
    int entryType(int index) {
        return hasEntry(index) ? fieldOf<path...>(std::as_const(feed_.entries()[static_cast<std::size_t>(index)])) : 0;
    }
    const char* entryXml(int index) { return feed_.entryXml(static_cast<std::size_t>(index)).cString(); }
    /// The entry stays as it was unless the text holds one entry element.
    Status setEntryXml(int index, std::string text) { return feed_.setEntryXml(static_cast<std::size_t>(index), text); }

    /// A text is lent to the host, as the update entry holds it.
    template <auto... path>
    auto updateField() {
        const auto& field = fieldOf<path...>(std::as_const(feed_.update()));
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, CompactText>)
            return field.cString();
        else
            return field;
    }
    template <auto... path>
    void setUpdateField(std::remove_cvref_t<decltype(fieldOf<path...>(std::declval<AtomEntry&>()))> value) {
        fieldOf<path...>(feed_.update()) = std::move(value);
    }
    std::string updateXml() const { return feed_.updateXml(); }
    Status setUpdateXml(std::string text) { return feed_.setUpdateXml(text); }

    int namespaceCount() const { return static_cast<int>(feed_.namespaces().size()); }
    void setNamespaceCount(int count);
    const std::string& namespacePrefix(int index) const {
        return feed_.namespaces()[static_cast<std::size_t>(index)].prefix;
    }
    void setNamespacePrefix(int index, std::string prefix) {
        feed_.namespaces()[static_cast<std::size_t>(index)].prefix = std::move(prefix);
        feed_.markChanged();
    }
    const std::string& namespaceUri(int index) const { return feed_.namespaces()[static_cast<std::size_t>(index)].uri; }
    void setNamespaceUri(int index, std::string uri) {
        feed_.namespaces()[static_cast<std::size_t>(index)].uri = std::move(uri);
        feed_.markChanged();
    }

    const std::string& atomData() { return feed_.text(); }
    Status setAtomData(std::string text) { return feed_.parse(std::move(text)); }

    std::string contentType;
    std::string otherHeaders;
    std::string slug;
    std::string updateFile;

    // The methods. No request can start from an event of another.
    void addNamespace(std::string prefix, std::string uri) { feed_.addNamespace(std::move(prefix), std::move(uri)); }
    Status getFeed(std::string_view url);
    Status getResource(std::string_view url);
    Status deleteResource(std::string_view url);
    Status postResource(std::string_view url) { return sendResource(url, HttpAction::Post); }
    Status putResource(std::string_view url) { return sendResource(url, HttpAction::Put); }
    /// Sends again what the last upload of the update entry sent.
    Status put(std::string_view url);
    Result<std::string> getProperty(std::string_view path) { return feed_.readPath(path); }
    Status setProperty(std::string_view path, std::string_view value) { return feed_.updatePath(path, value); }
    Status readFile(const std::string& path);
    Status writeFile(const std::string& path);
    /// Empties the feed, the update entry, ContentType, OtherHeaders and Slug. UpdateFile and the HTTP state stay.
    void reset();

private:
    /// What a request without a body of its own sends again.
    struct Upload {
        SharedBytes data;
        std::string contentType;
        std::string headers;
    };

    /// A request with OtherHeaders and the Slug header.
    HttpRequest prepare(HttpAction action, std::string type);
    Status fetch(std::string_view url, bool onlyAtom);
    void releaseResponse() override;
    Status sendResource(std::string_view url, HttpAction action);
    Status readReply();

    AtomFeed feed_;
    std::optional<Upload> lastUpload_;
};

} // namespace corvane
