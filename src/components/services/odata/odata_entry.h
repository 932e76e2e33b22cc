// One OData entry: an Atom entry kept as the markup between its tags, with the namespace declarations that were in
// force there. Its navigation links, and its properties unless a value has blanks at its ends, are read from the
// answer's element; otherwise from that markup the first time they are asked for. They are kept as records that the
// host changes and the entry writer reads; a change of a value by path rewrites the markup and the matching record
// alike.
#pragma once

#include "formats/atom/atom_feed_header.h"
#include "formats/xml/xml_parser.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

namespace odata {
inline constexpr std::string_view dataNamespace = "http://schemas.microsoft.com/ado/2007/08/dataservices";
inline constexpr std::string_view metadataNamespace = "http://schemas.microsoft.com/ado/2007/08/dataservices/metadata";
inline constexpr std::string_view schemeNamespace = "http://schemas.microsoft.com/ado/2007/08/dataservices/scheme";
/// The scheme and host of the data services' relations, with which a navigation link's rel begins.
inline constexpr std::string_view relationOrigin = "http://schemas.microsoft.com";
} // namespace odata

struct ODataProperty {
    /// The element's attributes under their local names, escaped.
    std::string attributes;
    /// Nested in complex properties as Address/City.
    std::string name;
    std::string value;
    /// From the entry element by local names, such as content/properties/Address/City.
    std::string path;
    std::string type;
    bool isNull = false;
};

struct ODataLink {
    std::string title;
    std::string href;
    std::string rel;
    std::string etag;
    std::string type;
};

enum class AuthorFormat { NameAndEmail = 0, Name = 1, Email = 2 };

/// A text that entries share without copying it, such as the answer that they were read from: its owner keeps it
/// alive and in place.
struct SharedText {
    std::shared_ptr<const void> owner;
    std::string_view text;

    static SharedText copyOf(std::string text);
    /// A part of this text under the same owner, or a copy of a part that lies elsewhere.
    SharedText part(std::string_view piece) const;
};

class ODataEntry {
public:
    ODataEntry() = default;
    ODataEntry(const ODataEntry& other);
    ODataEntry& operator=(const ODataEntry& other);
    ODataEntry(ODataEntry&&) = default;
    ODataEntry& operator=(ODataEntry&&) = default;
    ~ODataEntry();

    /// An entry element of an answer. `headerETag` is the answer's ETag header, for an answer of one entry.
    /// `parentDeclarations`, when given, is what `namespaceDeclarationsText` gives for the element's parent, which
    /// spares the entries of a feed making the same text each. `answer` is the text that the element's tree was read
    /// in place from, which the entry's markup then shares.
    static ODataEntry fromElement(XmlNode element, std::string_view headerETag = {},
                                  const std::string* parentDeclarations = nullptr, const SharedText& answer = {});

    /// Takes a whole entry document, its declarations with it. A failure changes nothing.
    Status setXml(std::string_view text);
    /// The entry as a document, or the empty text when it has no markup.
    std::string xml() const;
    bool isEmpty() const { return markup_.text.empty() && declarations_.empty(); }

    /// The element at a path from the entry element, such as "content/properties/Name", or an absolute one.
    Result<XmlNode> nodeAt(std::string_view path);
    /// The text at a path such as "/entry/title", "author/name" or "category@term". Missing is CORVANE_ERR_XML_XPATH.
    Result<std::string> valueAt(std::string_view path);
    /// The same, with the empty text for whatever is missing.
    std::string fieldAt(std::string_view path);
    /// What `fieldAt` gives for the child of the entry element of that name, such as "title". `answer` is the entry's
    /// element in the answer's tree, which spares a parse unless the child's text has blanks at its ends.
    std::string childText(XmlNode answer, std::string_view name);
    /// Writes the value there, adding what is missing, and takes a null mark off the element that gets a value. The
    /// property that the path names gets the value too.
    Status setValueAt(std::string_view path, std::string_view value);

    std::string author(AuthorFormat format);
    Status setAuthor(std::string_view text, AuthorFormat format);

    Result<std::vector<ODataProperty>*> properties();
    Result<std::vector<ODataLink>*> links();
    /// Reads the list before it resizes it, so that its records are not replaced later.
    Status resizeProperties(int count);
    Status resizeLinks(int count);

    /// The edit link's href, or the empty text.
    std::string editLink();
    const std::string& etag() const { return etag_; }
    void setETag(std::string etag) { etag_ = std::move(etag); }

    /// The parsed entry element, for those that write from it.
    Result<XmlNode> element();

private:
    Status parse();
    void forgetParse() { parser_.reset(); }
    Status readProperties();
    Status readLinks();
    /// Takes the links read from the entry element as its records.
    void takeLinks(std::vector<ODataLink> navigation, ODataLink edit);
    /// Writes a text such as "Ann <ann@example.org>" as the author's name and email.
    Status setAuthorNameAndEmail(std::string_view text);
    /// Gives the record at that path, such as content/properties/Name, the value, adding the record when it is new.
    void setPropertyRecord(const std::string& path, std::string_view value);
    std::string wrapped() const;

    SharedText markup_;
    /// As attributes: xmlns:p="uri" ...
    std::string declarations_;
    std::string etag_;
    std::vector<ODataProperty> properties_;
    std::vector<ODataLink> links_;
    ODataLink editLink_;
    bool propertiesRead_ = false;
    bool linksRead_ = false;
    std::unique_ptr<XmlParser> parser_;
};

/// Sorts by name in byte order, keeping the order of equal names.
void sortByName(std::vector<ODataProperty>& properties);

} // namespace corvane
