// What the RSS and the Atom document share when they are read and written back: the reader's options, the text that
// stands for the model until it changes, the encoding that a document declares, the namespace declarations, the markup
// of a start tag's attributes as it was written, and the paths that address one value.
#pragma once

#include "formats/xml/xml_parser.h"
#include "foundation/text/ascii.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

/// The encoding named in the text's XML declaration, or the empty text.
std::string declaredEncoding(std::string_view document);
/// The document type declaration before the root element, as written, or the empty text.
std::string documentTypeDeclaration(std::string_view document);

/// A tree and the kept text; undeclared prefixes are let through.
XmlOptions feedParserOptions();

/// A text without markup fails with the text that says so.
Status noMarkup(const Status& status);
/// The failure of a document or an entry whose top element is not the one asked for.
Status topMismatch();

/// A document to read: a string of the reader's own, or another's string, lent while its owner keeps it as it is.
class FeedDocument {
public:
    FeedDocument(std::string owned) : owned_(std::move(owned)) {}
    static FeedDocument lent(const std::string& text) {
        FeedDocument document({});
        document.lent_ = &text;
        return document;
    }

    std::string_view view() const { return lent_ ? std::string_view(*lent_) : owned_; }
    /// A string of its own, a copy of one that is lent.
    std::string take() && { return lent_ ? *lent_ : std::move(owned_); }

private:
    friend class FeedText;
    std::string owned_;
    const std::string* lent_ = nullptr;
};

/// The text of a feed document, which stands for the model until the model changes, and the text read, where the
/// model's records point while they keep their markup as read. The text read may be lent: its owner gives it over with
/// takeLent() before it changes it.
class FeedText {
public:
    /// The encoding and the document type that the text read declared, which a built text declares again.
    std::string encoding;
    std::string documentType;
    bool changed = true;

    void clear();
    /// Keeps the text of a read that failed, for which the model does not stand.
    void keep(FeedDocument document);
    /// Keeps the text read, which stands for the model; `pointedInto` says whether records point into it.
    void keepRead(FeedDocument document, bool pointedInto);
    /// The owner of a lent text lets it go: it is taken over if it is still the text read.
    void takeLent(std::string&& text);
    /// Takes a text that stands until the next change; the text read stays where records point into it.
    void take(std::string taken);
    /// The text, built first when the model has changed or there is none.
    template <typename Build>
    const std::string& current(Build build) {
        if (changed)
            keepSource();
        if (lent_ && !lentIsSource_)
            return *lent_;
        if (changed || text_.empty()) {
            text_ = build();
            changed = false;
        }
        return text_;
    }
    /// The text read, where records point.
    std::string_view source() const {
        return lent_ ? std::string_view(*lent_) : source_.empty() ? std::string_view(text_) : source_;
    }

    // A record keeps its markup in `xml` while `changed` is false, or else points to it in the text read, where a
    // non-empty `markupSpan` says.

    /// The record's markup, which `build` makes first if the record has changed, without a copy of what was read.
    template <typename Record, typename Build>
    std::string_view markupOf(Record& record, Build build) const {
        if (record.changed) {
            record.xml = build(record);
            record.changed = false;
            record.markupSpan = {};
        }
        return record.markupSpan.end == 0 ? std::string_view(record.xml) : record.markupSpan.in(source());
    }
    /// The same, held by the record to hand out: one that points into the text read takes a copy, and keeps it.
    template <typename Record, typename Build>
    const auto& heldMarkupOf(Record& record, Build build) const {
        if (const std::string_view markup = markupOf(record, build); record.markupSpan.end != 0) {
            record.xml = markup;
            record.markupSpan = {};
        }
        return record.xml;
    }

private:
    /// Moves the text read aside before another takes its place, while records point into it.
    void keepSource();

    std::string text_;
    /// The text read, once text_ holds another. Empty while text_ holds it, or when no record points into it.
    std::string source_;
    /// The text read while it is another's: it stands for text_, or for source_ once that would hold it.
    const std::string* lent_ = nullptr;
    bool lentIsSource_ = false;
    bool pointedInto_ = false;
};

/// A text parsed as one whole document for a feed model, in place: the text must outlive it, unchanged.
class ParsedFeed {
public:
    /// `take` sees each element as it closes, and says whether it has read it, which then leaves the tree: a large
    /// feed's records need not all stand in the tree at once.
    template <typename Take>
    ParsedFeed(std::string_view text, Take take) {
        parser_.watchClosedElements([this, take = std::move(take)](XmlNodeStore::Index element) {
            XmlNodeStore& store = parser_.document().store();
            if (take(XmlNode(store, element)))
                store.dropClosed(element);
        });
        status_ = noMarkup(parser_.parseInPlace(text, XmlMarkup::Required));
    }
    ParsedFeed(const ParsedFeed&) = delete;
    ParsedFeed& operator=(const ParsedFeed&) = delete;

    const Status& status() const { return status_; }
    XmlDocument& document() { return parser_.document(); }

private:
    XmlParser parser_{feedParserOptions()};
    Status status_;
};

/// Whether the tree's spans are spans in the text too: the parser kept the text itself, as it does unless it converted
/// it.
inline bool pointsIntoText(XmlNode node, std::string_view text) {
    return node.store().keptText().data() == text.data();
}

/// How many records the text may hold at most, judging by how often their mark occurs at its start: room for a list
/// of them before they are read.
std::size_t estimateRecords(std::string_view text, std::string_view mark);

/// Reads a parsed document into a model that `clear` has emptied, by `read`, which is told whether the tree's spans
/// are spans in the text. On success the text stands for the model; on failure the model is left cleared, holding only
/// the text. The document stays where the tree was parsed from until it has been read: a short text lies in the
/// string itself, and moving it would move it away from the tree.
template <typename Clear, typename Read>
Status readFeed(FeedText& kept, FeedDocument&& document, ParsedFeed& parsed, Clear clear, Read read) {
    clear();
    const bool pointIntoText = pointsIntoText(parsed.document().root(), document.view());
    Status status = parsed.status();
    if (status.ok())
        status = read(parsed.document(), pointIntoText);
    if (!status.ok()) {
        clear();
        kept.keep(std::move(document));
        return status;
    }
    kept.keepRead(std::move(document), pointIntoText);
    return {};
}

/// A namespace declaration to write; the empty prefix is the default namespace.
struct FeedNamespace {
    std::string prefix;
    std::string uri;
};

/// The attribute that declares a prefix: "xmlns" for the default namespace, which "xmlns" names as well as "".
std::string declarationName(std::string_view prefix);
/// Appends a declaration, or gives a known prefix the new URI.
void addFeedNamespace(std::vector<FeedNamespace>& namespaces, std::string prefix, std::string uri);
/// The declarations as attributes, each after a blank: the first for each prefix, and none without a URI.
std::string namespaceDeclarations(const std::vector<FeedNamespace>& namespaces);
/// Whether they write the attribute of that name.
bool declaresAttribute(const std::vector<FeedNamespace>& namespaces, std::string_view attribute);

/// The XML declaration and CR LF: the host's prolog when there is one, else one that names the encoding, if any. Then
/// the document type declaration of the text that was read, which the references it defines need, unless the host's
/// prolog has one.
std::string feedProlog(std::string_view hostProlog, std::string_view encoding, std::string_view documentType);

/// The built document with a definition for every reference in it: HTML's named characters, which feeds use without
/// declaring them, become character references, and any other name that neither XML nor the document's type
/// declaration defines, or a character reference to no XML character, has its "&" escaped. Comments, CDATA sections,
/// processing instructions and the document type declaration stay as written.
std::string withDefinedReferences(std::string_view document);

/// The attributes and namespace declarations of a start tag as written, by name.
struct TagMarkup {
    std::string name;
    std::string markup;
};

/// Those of the element's own start tag, in the order attributes, declarations; a name that is not well-formed is
/// left out.
std::vector<TagMarkup> startTagMarkup(XmlNode element);

/// Each after a blank, without those for which `skip` is true.
template <typename Skip>
std::string joinTagMarkup(const std::vector<TagMarkup>& parts, Skip skip) {
    std::string joined;
    for (const TagMarkup& part : parts)
        if (!skip(part.name))
            append(joined, {" ", part.markup});
    return joined;
}

/// All of the element's own, each after a blank.
inline std::string startTagText(XmlNode element) {
    return joinTagMarkup(startTagMarkup(element), [](std::string_view) { return false; });
}

/// Attributes by name and value; those without a value are not written.
using FeedAttributes = std::initializer_list<std::pair<std::string_view, std::string_view>>;
/// The element with its text and attributes escaped, and a line feed; nothing for an empty text.
void appendTextElement(std::string& out, std::string_view name, std::string_view text, FeedAttributes attributes = {});
/// An element without content, such as `<link href="x" />`, and a line feed.
void appendEmptyElement(std::string& out, std::string_view name, FeedAttributes attributes);

/// Sets an element or attribute at a relative path inside markup, escaped; the markup stays as it was unless that
/// succeeds.
Status rewriteExtraMarkup(std::string& markup, std::string_view path, std::string_view value);

/// The path up to its attribute, and the attribute's name: the first "@" that begins the path or follows no "[".
struct AttributePath {
    std::string_view elements;
    std::string_view attribute;
};
AttributePath splitAttributePath(std::string_view path);

/// The record step that begins a path such as "/rss/channel/item[2]/title", after the optional leading "/" and
/// container steps: the record's index from 0, with the path left after the step, or -1 and the path after the
/// containers when there is none. A number outside 1 to `count` fails with CORVANE_ERR_XML_XPATH.
Result<std::int64_t> recordOfPath(std::string_view& path, std::initializer_list<std::string_view> containers,
                                  std::string_view record, std::size_t count);

/// The value at a relative path, which may end in "@" and an attribute's name, inside the element that `markup` holds:
/// the attribute's value, or the element's own text.
Result<std::string> readMarkupPath(std::string_view markup, std::string_view path);

} // namespace corvane
