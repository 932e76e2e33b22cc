// The RSS, Atom and OData clients, each reading a large feed from nginx into its model.
#include "cases/cases.h"
#include "harness/object.h"
#include "peers/curl.h"
#include "peers/expat.h"
#include "peers/web_server.h"
#include "support/files.h"

#include <corvane/atom.h>
#include <corvane/odata.h>
#include <corvane/rss.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace corvane::bench {
namespace {

// Generates feeds of known content and measures how the clients read, page through and write them.
// The same functions that fill a document also work out the expected account, a count of records
// and the bytes of their plain texts, so a change to the one carries over to the other. The timed
// readings have libcurl with expat as their peer, which finds records and texts by depth and full
// name. The growth cases compare one large job with two of half the size, and the memory cases
// weigh a single reading.
constexpr int itemCount = 20'000;
constexpr int entryCount = 10'000;
constexpr int propertyCount = 10;
// publishPages numbers the entries from 0, so the last is 99,999, the highest that numbered() can
// take.
constexpr int pagedEntryCount = 100'000;
constexpr int pageSize = 1000;

/// The only character of the texts here that markup escapes.
std::string escaped(std::string_view text) {
    std::string markup;
    // Other characters pass through as they are, so a text with an angle bracket or a quote would
    // spoil the document.
    for (const char each : text)
        markup += each == '&' ? std::string_view("&amp;") : std::string_view(&each, 1);
    return markup;
}

/// Five digits, so that every item is as long as the others.
std::string numbered(int number) {
    constexpr std::size_t width = 5;
    std::string text = std::to_string(number);
    // Turns 42 into 00042. A number of six digits would make the subtraction wrap around and
    // insert throw.
    return text.insert(0, width - text.size(), '0');
}

std::string itemTitle(int item) {
    return "Article number " + numbered(item) + " of the week";
}

std::string itemLink(int item) {
    return "https://shop.example.org/a/" + numbered(item);
}

/// Some 220 bytes of plain text.
std::string itemText(int item) {
    // The ampersand is there on purpose: it makes the readers decode an entity in each record, and
    // one that left it encoded would report too many bytes.
    return "A report on the delivery of order " + numbered(item) +
           ", from the warehouse at the harbour to the shop in the old town & the market beside it. The parcels "
           "went by train and arrived two days before the date that the customer was promised.";
}

std::string rssDocument(int items) {
    // The channel has a title, link and description of its own, one level above those of the
    // items. The peer tells them apart by depth.
    std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                       "\n<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n<channel>\n"
                       "<title>Deliveries</title><link>https://shop.example.org/</link>"
                       "<description>What the shop sent</description><language>en</language>\n";
    for (int item = 1; item <= items; ++item) {
        const std::string number = numbered(item);
        text.append("<item><title>").append(itemTitle(item)).append("</title><link>").append(itemLink(item));
        // Escaped in the document only; feedAccount() counts the plain text, as the readers get it
        // back decoded.
        text.append("</link><description>").append(escaped(itemText(item))).append("</description>");
        text.append("<dc:creator>Ann Smith</dc:creator><category>Deliveries</category>");
        text.append("<guid isPermaLink=\"false\">urn:shop:").append(number).append("</guid>");
        text.append("<pubDate>Mon, 02 Feb 2026 10:00:00 GMT</pubDate></item>\n");
    }
    return text + "</channel>\n</rss>\n";
}

std::string atomDocument() {
    std::string text = R"(<?xml version="1.0" encoding="utf-8"?>)"
                       "\n<feed xmlns=\"http://www.w3.org/2005/Atom\">\n<title>Deliveries</title>"
                       "<id>urn:shop:deliveries</id><updated>2026-02-02T10:00:00Z</updated>"
                       "<author><name>Ann Smith</name></author>\n";
    for (int entry = 1; entry <= itemCount; ++entry) {
        const std::string number = numbered(entry);
        text.append("<entry><title>").append(itemTitle(entry)).append("</title>");
        // The link is in an attribute here, not in the element's text as in RSS, and
        // PeerFeedReader takes both forms.
        text.append("<link href=\"").append(itemLink(entry)).append("\"/>");
        text.append("<id>urn:shop:").append(number).append("</id><updated>2026-02-02T10:00:00Z</updated>");
        text.append("<author><name>Ann Smith</name></author><category term=\"deliveries\"/>");
        text.append("<summary>").append(escaped(itemText(entry))).append("</summary></entry>\n");
    }
    return text + "</feed>\n";
}

/// The records read, and the bytes of their texts: titles, links and descriptions, or the values of properties.
struct Tally {
    std::int64_t records = 0;
    std::int64_t bytes = 0;

    std::string account() const { return counted(records, "records of ") + counted(bytes, "bytes"); }
};

/// The account of a feed: its items, and the bytes of their titles, links and texts.
std::string feedAccount() {
    // Holds for the RSS and the Atom feed alike, as both carry the same titles, links and texts.
    // It assumes itemCount records, so a feed of another size needs another account.
    Tally tally{itemCount, 0};
    for (int item = 1; item <= itemCount; ++item)
        tally.bytes +=
            static_cast<std::int64_t>(itemTitle(item).size() + itemLink(item).size() + itemText(item).size());
    return tally.account();
}

/// Reads a feed into the model, then the title, link and text of each record, as a host shows them.
std::string readFeed(Object& feed, int countProperty, std::initializer_list<int> fields) {
    // Takes the count from the model, so records that the client lost show up in the account and
    // are not read past the end.
    Tally tally{feed.integer(countProperty), 0};
    for (int record = 0; record < tally.records; ++record)
        for (const int field : fields)
            tally.bytes += static_cast<std::int64_t>(feed.text(field, record).size());
    return tally.account();
}

std::string ourRss(const std::string& url) {
    // A new object for each reading, so that creating and freeing the model is part of what is
    // measured.
    Object rss(CORVANE_EXPORTS(RORA), CORVANE_RSS_METHOD_CONFIG);
    rss.call(CORVANE_RSS_METHOD_GET_FEED, url);
    return readFeed(rss, CORVANE_RSS_PROP_ITEM_COUNT,
                    {CORVANE_RSS_PROP_ITEM_TITLE, CORVANE_RSS_PROP_ITEM_LINK, CORVANE_RSS_PROP_ITEM_DESCRIPTION});
}

std::string ourAtom(const std::string& url) {
    Object atom(CORVANE_EXPORTS(ZuzaV), CORVANE_ATOM_METHOD_CONFIG);
    atom.call(CORVANE_ATOM_METHOD_GET_FEED, url);
    return readFeed(
        atom, CORVANE_ATOM_PROP_ENTRY_COUNT,
        {CORVANE_ATOM_PROP_ENTRY_TITLE, CORVANE_ATOM_PROP_ENTRY_LINK_HREF, CORVANE_ATOM_PROP_ENTRY_SUMMARY});
}

/// libcurl feeds expat, which resolves namespaces and counts the records and the bytes of the texts at the depth and
/// with the names given, keeping nothing else.
class PeerReader {
public:
    /// `recordName` stands at depth `recordDepth`; the texts are those of `textNames` at `textDepth`, or of every
    /// element there when `textNames` is empty.
    PeerReader(const char* recordName, int recordDepth, std::vector<const char*> textNames, int textDepth)
        : recordName_(recordName), recordDepth_(recordDepth), textNames_(std::move(textNames)), textDepth_(textDepth) {
        curl_.useLargeBuffer();
    }

    std::string read(const std::string& url) {
        const ExpatParser parser = namespaceParser();
        // The reader is used again for each round, so the tally and the depth start over. The
        // parser is new each time.
        tally_ = {};
        depth_ = 0;
        XML_SetUserData(parser.get(), this);
        XML_SetElementHandler(parser.get(), startElement, endElement);
        XML_SetCharacterDataHandler(parser.get(), characters);
        parseTransfer(parser.get(), [&](const auto& receive) { curl_.get(url, receive); });
        return tally_.account();
    }

private:
    static void startElement(void* data, const char* name, const char** /*attributes*/) {
        auto& peer = *static_cast<PeerReader*>(data);
        ++peer.depth_;
        // Depth and name must both match, so an element of the same name elsewhere in the document
        // does not count as a record.
        if (peer.depth_ == peer.recordDepth_ && std::strcmp(name, peer.recordName_) == 0)
            ++peer.tally_.records;
        // Only an element at the text depth touches the flag. One nested inside it leaves the flag
        // set, which is why characters() looks at the depth as well.
        if (peer.depth_ == peer.textDepth_)
            peer.inText_ = peer.textNames_.empty() || std::ranges::any_of(peer.textNames_, [&](const char* each) {
                               return std::strcmp(name, each) == 0;
                           });
    }
    static void endElement(void* data, const char* /*name*/) {
        auto& peer = *static_cast<PeerReader*>(data);
        // Compares the depth of the element that closes and only then steps out of it. With a text
        // depth of 5, the end of a property compares 5 with 5, clears the flag and leaves the
        // depth at 4.
        if (peer.depth_-- == peer.textDepth_)
            peer.inText_ = false;
    }
    static void characters(void* data, const char* /*text*/, int length) {
        auto& peer = *static_cast<PeerReader*>(data);
        // Leaves out the text of elements nested inside a text element. The length is that of the
        // decoded text, so an escaped ampersand adds one byte.
        if (peer.inText_ && peer.depth_ == peer.textDepth_)
            peer.tally_.bytes += length;
    }

    Curl curl_;
    const char* recordName_;
    int recordDepth_;
    // Pointers only: the names must live as long as the reader, as string literals do.
    std::vector<const char*> textNames_;
    int textDepth_;
    Tally tally_;
    int depth_ = 0;
    bool inText_ = false;
};

/// libcurl feeds expat, which resolves namespaces and copies the title, link and text of each record into strings, as
/// a reader that shows them keeps them. The link is an element's text, or the href of a link element.
class PeerFeedReader {
public:
    // Names as the parser reports them: the namespace URI, a space and the local name, or the bare
    // name for an element without a namespace.
    struct Names {
        const char* record;
        const char* title;
        const char* link;
        const char* text;
    };

    /// The records stand at depth `recordDepth`, their fields one deeper.
    PeerFeedReader(Names names, int recordDepth) : names_(names), recordDepth_(recordDepth) { curl_.useLargeBuffer(); }

    std::string read(const std::string& url) {
        const ExpatParser parser = namespaceParser();
        // The vector keeps its capacity, so later rounds reuse its storage, while the strings of
        // the records are built anew.
        records_.clear();
        depth_ = 0;
        XML_SetUserData(parser.get(), this);
        XML_SetElementHandler(parser.get(), startElement, endElement);
        XML_SetCharacterDataHandler(parser.get(), characters);
        parseTransfer(parser.get(), [&](const auto& receive) { curl_.get(url, receive); });
        Tally tally{std::ssize(records_), 0};
        // Sums the copies after the parse, so the account covers what was really kept.
        for (const Record& record : records_)
            tally.bytes += static_cast<std::int64_t>(record.title.size() + record.link.size() + record.text.size());
        return tally.account();
    }

private:
    struct Record {
        std::string title, link, text;
    };

    static void startElement(void* data, const char* name, const char** attributes) {
        auto& peer = *static_cast<PeerFeedReader*>(data);
        ++peer.depth_;
        // Adding a record may move the others, so no pointer into them may survive it. The next
        // statement clears field_ for this reason.
        if (peer.depth_ == peer.recordDepth_ && std::strcmp(name, peer.names_.record) == 0)
            peer.records_.emplace_back();
        peer.field_ = nullptr;
        // Fields are the direct children of a record. The test for an empty list guards back(), as
        // an element at that depth could come before the first record.
        if (peer.depth_ != peer.recordDepth_ + 1 || peer.records_.empty())
            return;
        Record& record = peer.records_.back();
        if (std::strcmp(name, peer.names_.title) == 0)
            peer.field_ = &record.title;
        else if (std::strcmp(name, peer.names_.text) == 0)
            peer.field_ = &record.text;
        else if (std::strcmp(name, peer.names_.link) == 0)
            peer.field_ = &record.link;
        // Expat gives the attributes as names and values in turn, ended by a null. An Atom link
        // takes its text from href here; an RSS link has no attributes, and characters() fills it.
        for (const char** attribute = attributes; peer.field_ == &record.link && *attribute; attribute += 2)
            if (std::strcmp(attribute[0], "href") == 0)
                record.link = attribute[1];
    }
    static void endElement(void* data, const char* /*name*/) {
        auto& peer = *static_cast<PeerFeedReader*>(data);
        --peer.depth_;
        // Any end tag stops the collecting, so the text of a field counts only up to its first
        // child element.
        peer.field_ = nullptr;
    }
    static void characters(void* data, const char* text, int length) {
        auto& peer = *static_cast<PeerFeedReader*>(data);
        // Null outside the wanted fields, such as in the line breaks between elements. A text may
        // come in pieces, so it is appended.
        if (peer.field_)
            peer.field_->append(text, static_cast<std::size_t>(length));
    }

    Curl curl_;
    Names names_;
    int recordDepth_;
    std::vector<Record> records_;
    int depth_ = 0;
    // Points into the last of records_, and is null when the text at hand is not wanted.
    std::string* field_ = nullptr;
};

// ---- OData

struct ProductProperty {
    const char* name;
    /// Empty for Edm.String, which is written without m:type.
    const char* type;
    /// Plain text; null when it is empty.
    std::string value;
};

std::vector<ProductProperty> productProperties(int entry) {
    // There must be as many of these as propertyCount says, since ODataReader::tally() checks the
    // two against each other. The empty DiscontinuedDate counts as a property but adds no bytes.
    return {{"ProductID", "Edm.Int32", std::to_string(entry)},
            {"Name", "", itemTitle(entry)},
            {"Description", "", "A parcel of the week & its papers"},
            {"ReleaseDate", "Edm.DateTime", "2026-02-02T00:00:00"},
            {"DiscontinuedDate", "Edm.DateTime", ""},
            {"Rating", "Edm.Int16", "4"},
            {"Price", "Edm.Decimal", std::to_string(entry % 1000) + ".50"},
            {"Weight", "Edm.Double", "2.35"},
            {"InStock", "Edm.Boolean", "true"},
            {"Warehouse", "", "North harbour"}};
}

std::string odataEntry(int entry) {
    const std::string number = std::to_string(entry);
    std::string text = "<entry><id>https://shop.example.org/odata/Products(" + number + ")</id>";
    text.append(R"(<category term="Shop.Product")"
                R"( scheme="http://schemas.microsoft.com/ado/2007/08/dataservices/scheme"/>)");
    // The raw literal ends just after the opening bracket that follows Products. The number and
    // the closing bracket are appended, so entry 7 gets Products(7).
    text.append(R"(<link rel="edit" title="Product" href="Products()").append(number).append(")\"/>");
    text.append(R"(<link rel="http://schemas.microsoft.com/ado/2007/08/dataservices/related/Supplier")"
                R"( type="application/atom+xml;type=entry" title="Supplier" href="Products()");
    text.append(number).append(")/Supplier\"/>");
    text.append(R"(<title/><updated>2026-02-02T10:00:00Z</updated><author><name/></author>)");
    text.append(R"(<content type="application/xml"><m:properties>)");
    for (const ProductProperty& property : productProperties(entry)) {
        text.append("<d:").append(property.name);
        // The type is left out for a string, which is what a property without one is taken for.
        if (*property.type != '\0')
            text.append(" m:type=\"").append(property.type).append("\"");
        // An empty value becomes an empty element marked as null, so the client meets properties
        // with a type and no text.
        if (property.value.empty())
            text.append(" m:null=\"true\"/>");
        else
            text.append(">").append(escaped(property.value)).append("</d:").append(property.name).append(">");
    }
    return text + "</m:properties></content></entry>\n";
}

/// Entries from `first` on, and a next link when `next` is not empty.
std::string odataDocument(int first, int count, const std::string& next) {
    std::string text = R"(<?xml version="1.0" encoding="utf-8"?>)"
                       "\n<feed xml:base=\"https://shop.example.org/odata/\" xmlns=\"http://www.w3.org/2005/Atom\""
                       " xmlns:d=\"http://schemas.microsoft.com/ado/2007/08/dataservices\""
                       " xmlns:m=\"http://schemas.microsoft.com/ado/2007/08/dataservices/metadata\">\n"
                       "<id>https://shop.example.org/odata/Products</id><title type=\"text\">Products</title>"
                       "<updated>2026-02-02T10:00:00Z</updated><link rel=\"self\" title=\"Products\" "
                       "href=\"Products\"/>\n";
    // Runs from first up to first + count - 1, so pages that start at multiples of the page size
    // join without gap or overlap.
    for (int entry = first; entry < first + count; ++entry)
        text += odataEntry(entry);
    // The link stands after the entries, so a client learns of the next page only at the end of
    // this one. It is written unescaped and so must hold no ampersand.
    if (!next.empty())
        text.append("<link rel=\"next\" href=\"").append(next).append("\"/>\n");
    return text + "</feed>\n";
}

/// The entries, and the bytes of their property values.
std::string odataAccount() {
    // Numbers the entries from 1, as odataFeed does when it publishes them; starting elsewhere
    // would change the digits of ProductID and with them the bytes.
    Tally tally{entryCount, 0};
    for (int entry = 1; entry <= entryCount; ++entry)
        for (const ProductProperty& property : productProperties(entry))
            tally.bytes += static_cast<std::int64_t>(property.value.size());
    return tally.account();
}

/// Reads each entry's properties while it is the current one.
class ODataReader {
public:
    explicit ODataReader(const std::string& root) {
        odata_.set(CORVANE_ODATA_PROP_SERVICE_ROOT_URI, root);
        // The handler keeps a pointer to this object, so a copy would count into the original.
        // Copying is ruled out below.
        odata_.on(CORVANE_ODATA_EVENT_ENTRY, [this](const test::HostEvent&) {
            ++tally_.records;
            const int count = odata_.integer(CORVANE_ODATA_PROP_ENTRY_PROPERTIES_COUNT);
            // Summed over all the entries and checked in tally(), so that the handler itself does
            // not have to throw.
            properties_ += count;
            for (int property = 0; property < count; ++property)
                tally_.bytes +=
                    static_cast<std::int64_t>(odata_.text(CORVANE_ODATA_PROP_ENTRY_PROPERTY_VALUE, property).size());
        });
    }
    ODataReader(const ODataReader&) = delete;
    ODataReader& operator=(const ODataReader&) = delete;

    /// One page. Gives the skip token of the next, or the empty text after the last.
    std::string query(const std::string& resource, const std::string& skipToken) {
        odata_.set(CORVANE_ODATA_PROP_RESOURCE_PATH, resource);
        // The option is set on each query, also to nothing, because the object would otherwise
        // keep the token of the query before.
        odata_.set(CORVANE_ODATA_PROP_OTHER_QUERY_OPTIONS, skipToken.empty() ? "" : "$skiptoken=" + skipToken);
        odata_.call(CORVANE_ODATA_METHOD_QUERY_SERVICE);
        return std::string(odata_.text(CORVANE_ODATA_PROP_QUERY_SKIP_TOKEN));
    }
    /// Every page, as a host pages through a large set.
    void queryAll(const std::string& resource) {
        // An empty token asks for the first page and an empty answer ends the loop, so at least
        // one query is made. A set of 100 pages gives the tokens 1 to 99 and takes 100 queries.
        std::string skipToken;
        do
            skipToken = query(resource, skipToken);
        while (!skipToken.empty());
    }

    /// Throws unless every entry had all its properties.
    const Tally& tally() const {
        // The tallies run over all queries of this reader. After 10,000 entries, 100,000
        // properties are due.
        if (properties_ != tally_.records * propertyCount)
            throw std::runtime_error("the entries have " + std::to_string(properties_) + " properties");
        return tally_;
    }

private:
    Object odata_{CORVANE_EXPORTS(ZIrirI), CORVANE_ODATA_METHOD_CONFIG};
    Tally tally_;
    std::int64_t properties_ = 0;
};

/// A set served in pages of `pageSize` entries: the first at pages/name.xml, page k at pages/name-k.xml, which the
/// server gives for the skip token k.
void publishPages(const WebServer& server, const std::string& name, int pages) {
    for (int page = 0; page < pages; ++page) {
        // The last page gets no next link, which is what ends queryAll(). Page 0 points to token
        // 1.
        const std::string next =
            page + 1 < pages ? "https://shop.example.org/odata/" + name + "?$skiptoken=" + std::to_string(page + 1)
                             : std::string();
        // Page 0 has no number in its file name because the first request carries no token. The
        // entries are numbered from 0 here, so page 3 holds 3000 to 3999.
        server.publish("pages/" + name + (page == 0 ? "" : '-' + std::to_string(page)) + ".xml",
                       odataDocument(page * pageSize, pageSize, next));
    }
}

std::string pagedAccount(std::int64_t entries) {
    // Leaves out the bytes because they would differ: a half set read twice repeats the low
    // numbers, whose ProductID has fewer digits. The properties follow from the entries, as
    // tally() has checked them by then.
    return counted(entries, "entries with ") + counted(entries * propertyCount, "properties");
}

std::string pagedThrough(const std::string& root, const std::string& name, int times) {
    // One reader for all the repeats, so its tally adds up: the half set read twice gives 100,000
    // entries, like the whole set read once.
    ODataReader reader(root);
    for (int time = 0; time < times; ++time)
        reader.queryAll(name + ".xml");
    return pagedAccount(reader.tally().records);
}

/// A feed read from its text, whose items all get a new title before each build.
class ChangedFeed {
public:
    explicit ChangedFeed(int items) : items_(items) {
        rss_.set(CORVANE_RSS_PROP_RSS_DATA, rssDocument(items));
        // The first build already has the new titles, so its length is the one that each later
        // build must have.
        builtLength_ = build();
    }

    /// The items written.
    std::int64_t writeBack() {
        // Each build sets the same titles again, so another length means that the writing lost or
        // repeated something.
        if (build() != builtLength_)
            throw std::runtime_error("a build of the same feed has another length");
        return rss_.integer(CORVANE_RSS_PROP_ITEM_COUNT);
    }

private:
    std::size_t build() {
        // The titles are set anew before the text is asked for, so the cost of changing the items
        // is measured along with that of writing them.
        for (int item = 0; item < items_; ++item)
            rss_.set(CORVANE_RSS_PROP_ITEM_TITLE, "A new title for an article", item);
        return rss_.text(CORVANE_RSS_PROP_RSS_DATA).size();
    }

    Object rss_{CORVANE_EXPORTS(RORA), CORVANE_RSS_METHOD_CONFIG};
    int items_;
    std::size_t builtLength_ = 0;
};

} // namespace

// Serves the OData feed too, whose default namespace is also that of Atom.
constexpr const char* atomEntry = "http://www.w3.org/2005/Atom entry";

Figure rssFeed() {
    const WebServer server(Scheme::Http);
    const std::string url = server.publish("feeds/deliveries.xml", rssDocument(itemCount));
    // Items stand at depth 3, inside rss and channel. RSS elements have no namespace, so the names
    // are bare, and dc:creator cannot be mistaken for any of them.
    PeerFeedReader peer({"item", "title", "link", "description"}, 3);
    return timeRatio(
        feedAccount(), [&] { return ourRss(url); }, [&] { return peer.read(url); });
}

Figure atomFeed() {
    const WebServer server(Scheme::Http);
    const std::string url = server.publish("feeds/deliveries.xml", atomDocument());
    // Entries stand directly in the feed, at depth 2. Their fields are at depth 3, so the title of
    // the feed itself is not taken.
    PeerFeedReader peer({atomEntry, "http://www.w3.org/2005/Atom title", "http://www.w3.org/2005/Atom link",
                         "http://www.w3.org/2005/Atom summary"},
                        2);
    return timeRatio(
        feedAccount(), [&] { return ourAtom(url); }, [&] { return peer.read(url); });
}

/// The peak growth of memory while a feed is read into the model, over the document's size. The document is gone
/// from this process before, and so is the peak that making it reached.
Figure feedMemory(std::string document, std::string (*read)(const std::string& url)) {
    const WebServer server(Scheme::Http);
    const std::string url = server.publish("feeds/deliveries.xml", document);
    // The size has to be taken before the next statement empties the text.
    const double documentMebibytes = static_cast<double>(document.size()) / mebibyte;
    // Swapping with an empty string gives the buffer back at once, where clear() would keep the
    // capacity and leave free room in this process to hide the growth.
    std::string().swap(document);
    test::resetPeakMemory();
    const Figure growth = memoryGrowth(feedAccount(), [&] { return read(url); });
    std::ostringstream details;
    details << std::fixed << std::setprecision(1) << growth.value << " MiB for a document of " << documentMebibytes
            << " MiB";
    // A multiple of the document: a growth of 30 MiB for a document of 10 MiB gives 3.
    return {growth.value / documentMebibytes, details.str()};
}

Figure rssMemory() {
    return feedMemory(rssDocument(itemCount), ourRss);
}

Figure atomMemory() {
    return feedMemory(atomDocument(), ourAtom);
}

Figure odataFeed() {
    const WebServer server(Scheme::Http);
    const std::string url = server.publish("odata/Products.xml", odataDocument(1, entryCount, ""));
    // Feed, entry, content and properties enclose each property, which puts it at depth 5. Without
    // names, every element there counts, and this feed has nothing else that deep.
    PeerReader peer(atomEntry, 2, {}, 5);
    return timeRatio(
        odataAccount(),
        [&] {
            ODataReader reader(server.url("odata"));
            // The document has no next link, so one query reads it all and the token it returns is
            // not needed.
            reader.query("Products.xml", "");
            return reader.tally().account();
        },
        [&] { return peer.read(url); });
}

// One build of 20,000 items against two of 10,000. A cost in line with the number of items gives
// equal times; one that grew with its square would make the large build take twice as long. The
// feeds are parsed before the timing, so only the changes and the writing count.
Figure rssWriteGrowth() {
    ChangedFeed large(itemCount);
    ChangedFeed half(itemCount / 2);
    return timeRatio(
        counted(itemCount, "items"), [&] { return counted(large.writeBack(), "items"); },
        [&] { return counted(half.writeBack() + half.writeBack(), "items"); });
}

Figure odataPagingGrowth() {
    const WebServer server(Scheme::Http);
    constexpr int pages = pagedEntryCount / pageSize;
    publishPages(server, "Products", pages);
    // 50 pages, read twice, against 100 read once. Both sides fetch the same number of pages, so a
    // difference shows a cost that rises the further a client pages through one set.
    publishPages(server, "Half", pages / 2);
    const std::string root = server.url("pages");
    return timeRatio(
        pagedAccount(pagedEntryCount), [&] { return pagedThrough(root, "Products", 1); },
        [&] { return pagedThrough(root, "Half", 2); });
}

Figure odataPagingMemory() {
    const WebServer server(Scheme::Http);
    publishPages(server, "Products", pagedEntryCount / pageSize);
    // The reader keeps only sums, so a growth that follows the number of pages would have to come
    // from the client.
    return memoryGrowth(pagedAccount(pagedEntryCount),
                        [&] { return pagedThrough(server.url("pages"), "Products", 1); });
}

} // namespace corvane::bench
