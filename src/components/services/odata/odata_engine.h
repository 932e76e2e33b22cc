// The engine of the OData component. It composes request URLs from the service root, the resource path and the query
// options, sends queries, schema requests and changes of entries over HTTP, and reads each answer: a feed or an entry
// into the entries, a metadata document into the schema, an error document into a failure. An answer that cannot be
// read leaves the entries, the schema and the document of the last good one as they were.
#pragma once

#include "components/common/xml_cursor.h"
#include "components/services/odata/odata_entry.h"
#include "components/services/odata/odata_schema.h"
#include "formats/atom/atom_feed_header.h"
#include "http/http_engine.h"

#include <optional>

namespace corvane {

class ODataEngine final : public HttpEngine {
public:
    ODataEngine();

    // The service and the query
    std::string serviceRootUri;
    const std::string& resourcePath() const { return resourcePath_; }
    void setResourcePath(std::string path);
    std::string otherQueryOptions;
    std::string queryFilter;
    std::string queryOrderBy;
    std::string querySelect;
    std::string querySkip;
    std::string queryTop;
    /// The rest of the last feed's next link after "$skiptoken=". It is never sent by itself.
    std::string skipToken;
    /// Lines for every request, beside the HTTP engine's own; Reset leaves them.
    std::string otherHeaders;

    // The requests. None can start from an event of another.
    Status queryService();
    Status getSchema();
    Status createEntry();
    Status updateEntry();
    Status deleteEntry();
    Status customRequest(std::string method, std::string url, std::string body);
    Status updateProperty(std::string path, std::string value);
    Status reset();

    // The feed of the last answer
    AtomFeedHeader feed;

    // The entries and the current one
    int entryCount() const { return static_cast<int>(entries_.size()); }
    int entryIndex() const { return entryIndex_; }
    /// -1 deletes the entries and empties the new one; an entry's index selects it.
    Status setEntryIndex(int index);
    ODataEntry& currentEntry();

    std::string entryAuthor() { return currentEntry().author(static_cast<AuthorFormat>(nameAndEmailFormat_)); }
    Status setEntryAuthor(std::string_view text);
    const std::string& entryETag() { return currentEntry().etag(); }
    void setEntryETag(std::string etag) { currentEntry().setETag(std::move(etag)); }
    std::string entryId() { return currentEntry().fieldAt("/entry/id"); }
    Status setEntryId(std::string_view id) { return currentEntry().setValueAt("/entry/id", id); }
    std::string entrySummary() { return currentEntry().fieldAt("/entry/summary"); }
    Status setEntrySummary(std::string_view text) { return currentEntry().setValueAt("/entry/summary", text); }
    std::string entryTitle() { return currentEntry().fieldAt("/entry/title"); }
    Status setEntryTitle(std::string_view text) { return currentEntry().setValueAt("/entry/title", text); }
    std::string entryUpdated() { return currentEntry().fieldAt("/entry/updated"); }
    std::string entryXml() { return currentEntry().xml(); }
    Status setEntryXml(std::string_view text) { return currentEntry().setXml(text); }

    /// An unreadable list counts 0.
    int linkCount();
    Status setLinkCount(int count) { return currentEntry().resizeLinks(count); }
    ODataLink& link(int index);
    int propertyCount();
    Status setPropertyCount(int count) { return currentEntry().resizeProperties(count); }
    ODataProperty& property(int index);
    void setPropertyValue(int index, std::string value);
    void setPropertyIsNull(int index, bool isNull);
    /// Where the property stands in the last answer's document.
    std::string propertyXPath(int index);

    /// A path such as content/properties/Name, Address/City or entry[2]/content/properties/Name.
    Result<std::string> entryProperty(std::string_view path);
    Status setEntryProperty(std::string_view path, std::string_view value);

    // The schema of the last metadata answer
    ODataSchema& schema() { return schema_; }
    Status selectSchemaEntity(int index);
    Status selectSchemaEntityNamed(std::string_view name);
    Status selectSchemaPropertyNamed(std::string_view name) { return schema_.selectPropertyNamed(name); }
    Status selectSchemaTypeNamed(std::string_view name) { return schema_.selectTypeNamed(name); }

    // The document of the last answer
    XmlCursor& cursor() { return *cursor_; }
    XmlParser& answerParser() { return *answer_; }

private:
    struct Located {
        ODataEntry* entry = nullptr;
        /// From the entry element, such as content/properties/Address/City.
        std::string path;
    };

    ConfigReply handleConfig(const ConfigRequest& request) override;
    static ConfigReply readFileSetting(ODataEngine& engine, const ConfigRequest& request);
    static ConfigReply categorySetting(ODataEngine& engine, const ConfigRequest& request);
    static ConfigReply generatedEntrySetting(ODataEngine& engine, const ConfigRequest& request);
    static ConfigReply transferredHeadersSetting(ODataEngine& engine, const ConfigRequest& request);
    static ConfigReply nameAndEmailSetting(ODataEngine& engine, const ConfigRequest& request);

    struct Exchange {
        HttpAction action = HttpAction::Get;
        std::string verb;
        std::string url;
        std::string body;
        std::string contentType;
        std::string etag;
        /// A URL of the host's own, rather than one made from the service root or the service's links.
        bool isHostUrl = false;
    };
    /// Runs one request, reads its answer, and gives a failing status's body as the error text.
    Status run(Exchange exchange);
    Status runAction(Exchange exchange);
    Status checkRoot() const;
    std::string entryUrl() const;
    std::string withQueryOptions(std::string url) const;
    Status takeAnswer();
    /// Reads the tree in place from `answer`, which stays with it.
    Status parseAnswer(SharedText answer, std::string_view headerETag);
    Status readFeed(XmlNode feed);
    Status readError(XmlNode error);
    /// Raises Property for each property of the selected entity set's type.
    Status reportSchemaProperties();
    Status readMetadata(XmlNode root);
    void reportEntry(int index, XmlNode element);
    void clearAnswer();
    void selectEntry(int index);
    Result<Located> locate(std::string_view path);
    ODataEntry* entryAt(int index) { return index >= 0 && index < entryCount() ? &entries_[index] : nullptr; }

    std::string resourcePath_;
    /// Set by the host since the last selection of an entry.
    bool resourcePathIsOwn_ = false;
    std::string documentKind_;
    std::vector<ODataEntry> entries_;
    ODataEntry newEntry_;
    int entryIndex_ = 0;
    int nameAndEmailFormat_ = 0;
    /// Counts the answers that replaced the entries, so that a request knows whether its entry is still there.
    std::uint64_t answers_ = 0;
    ODataSchema schema_;
    std::unique_ptr<XmlParser> answer_;
    /// The text whose tree answer_ holds, and whose parts the entries share.
    SharedText answerText_;
    std::optional<XmlCursor> cursor_;
    std::string generatedEntry_;
};

inline DocumentCursor& reach(ODataEngine& engine, Collaborator<DocumentCursor>) {
    return engine.cursor();
}

inline XmlParser& reach(ODataEngine& engine, Collaborator<XmlParser>) {
    return engine.answerParser();
}

inline AtomFeedHeader& reach(ODataEngine& engine, Collaborator<AtomFeedHeader>) {
    return engine.feed;
}

inline ODataSchema& reach(ODataEngine& engine, Collaborator<ODataSchema>) {
    return engine.schema();
}

} // namespace corvane
