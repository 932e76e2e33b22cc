/*
 * Turns an Atom document into header fields, entries and leftover markup, and writes these back as
 * text. Entries are read as the parser closes them, then readDocument() reads what remains under
 * the root. Markup that fields cannot reproduce is stored with a signature of the fields read from
 * it; on writing it goes out as it was while the signature still matches, and otherwise the
 * element is made from its fields. Children that no field takes go into extraXml. Setters change
 * fields and mark the entry or the feed as changed, so that the stored text is known to be out of
 * date.
 */
#include "components/feeds/atom/atom_feed.h"

#include "formats/xml/writing/xml_escaped_text.h"
#include "foundation/member_chain.h"
#include "foundation/text/ascii.h"

#include <algorithm>

namespace corvane {
namespace {

// Declared on the div that textConstruct() puts around xhtml text that lacks one.
constexpr std::string_view xhtmlNamespace = "http://www.w3.org/1999/xhtml";

// Joins the values with line feeds, so that the same word in another field gives another
// signature: a person with just the name "a" gives "\na\n", one with just the email "a" gives
// "a\n\n". The order of the fields is free, but it has to be the same on reading and on writing,
// which is why both go through these overloads.
template <typename Text>
std::string signature(const AtomPersonOf<Text>& person) {
    return concat({person.email, "\n", person.name, "\n", person.uri});
}

template <typename Text>
std::string signature(const AtomLinkOf<Text>& link) {
    return concat(
        {link.href, "\n", link.hrefLang, "\n", link.length, "\n", link.rel, "\n", link.title, "\n", link.type});
}

template <typename Text>
std::string signature(const AtomCategoryOf<Text>& category) {
    return concat({category.label, "\n", category.scheme, "\n", category.term});
}

// The type is part of the signature, so changing a title from text to html without touching its
// value is enough to have it written anew.
template <typename Text>
std::string signature(const AtomTextOf<Text>& text) {
    return concat({text.value, "\n", std::to_string(text.type)});
}

// A plain text is its own signature. This overload also takes the joined text of
// generatorSignature(), so that writeKept() treats the generator like the other elements.
std::string signature(std::string_view text) {
    return std::string(text);
}

// The generator is spread over three fields of the header instead of having a type of its own, so
// it is joined here for both reading and writing.
std::string generatorSignature(const AtomFeedHeader& header) {
    return concat({header.generator, "\n", header.generatorVersion, "\n", header.generatorUri});
}

/// The signature of the header fields that the element of this name gives.
std::string headerFields(const AtomFeedHeader& header, std::string_view name) {
    if (name == "author")
        return signature(header.author);
    if (name == "contributor")
        return signature(header.contributor);
    if (name == "category")
        return signature(header.category);
    if (name == "link")
        return signature(header.link);
    if (name == "generator")
        return generatorSignature(header);
    if (name == "title")
        return signature(header.title);
    if (name == "subtitle")
        return signature(header.subtitle);
    if (name == "rights")
        return signature(header.rights);
    if (name == "icon")
        return header.icon;
    if (name == "id")
        return header.id;
    if (name == "logo")
        return header.logo;
    // Reached by whatever name was not tested above, so the function suits just the names of
    // header elements. readDocument() calls it after take() has accepted the child.
    return header.updated;
}

/// Whether the element comes back the same when it is written from its fields: it has no attributes but `fields`, no
/// declarations of its own, and no children but those of a person.
bool isPlain(XmlNode node, std::initializer_list<std::string_view> fields) {
    // One attribute outside the list is enough: a title with type and xml:lang is not plain when
    // the list holds type alone, as xml:lang has no field and would be lost in a rewrite.
    for (int index = 0; index < node.attributeCount(); ++index)
        if (std::ranges::none_of(fields,
                                 [&](std::string_view field) { return node.attribute(index).hasQualifiedName(field); }))
            return false;
    // A count that differs from the parent's is taken as a sign of declarations on the element
    // itself, which the rewritten start tag would not carry.
    if (node.namespaceCount() != node.parent().namespaceCount())
        return false;
    // A person's children pass when they are bare name, email or uri elements. A title that holds
    // an xhtml div fails here, and so its markup is kept as it was read.
    return std::ranges::all_of(node.children(), [](XmlNode child) {
        return child.prefix().empty() && child.attributeCount() == 0 && child.childCount() == 0 &&
               (child.localName() == "name" || child.localName() == "email" || child.localName() == "uri");
    });
}

/// Keeps the markup of an element that its fields do not give back.
void keep(AtomEntry& entry, std::string_view name, XmlNode node, const auto& fields,
          std::initializer_list<std::string_view> attributes = {"type"}) {
    // The signature is made from the fields as they are now, so the caller has to fill them from
    // the node first. Plain elements return without calling rare.write(), which spares the entry a
    // rare part that it does not need.
    if (!isPlain(node, attributes))
        (void)entry.rare.write().kept.replace({std::string(name), std::string(node.subtreeText()), signature(fields)});
}

/// The element as it was read, while its fields are as they were.
bool writeKept(std::string& out, const AtomKeptMarkup& kept, std::string_view name, const auto& fields) {
    // Nothing has to discard kept markup when a field is set: the signature no longer matches and
    // the caller writes from the fields. Setting the old value again makes the markup valid again.
    // On false, the output has not been touched.
    const AtomKeptMarkup::Kept* found = kept.find(name);
    if (!found || found->fields != signature(fields))
        return false;
    append(out, {found->markup, "\n"});
    return true;
}

void person(std::string& out, std::string_view name, const auto& value, const AtomKeptMarkup& kept) {
    // When writeKept() returns true it has already appended the element, so going on would write
    // the person twice.
    if ((value.name.empty() && value.email.empty() && value.uri.empty()) || writeKept(out, kept, name, value))
        return;
    append(out, {"<", name, ">\n"});
    appendTextElement(out, "name", value.name);
    appendTextElement(out, "uri", value.uri);
    appendTextElement(out, "email", value.email);
    append(out, {"</", name, ">\n"});
}

void category(std::string& out, const auto& value, const AtomKeptMarkup& kept) {
    // The term decides whether there is a category at all, as RFC 4287 requires it; a label or
    // scheme without a term writes nothing.
    if (!value.term.empty() && !writeKept(out, kept, "category", value))
        appendEmptyElement(out, "category", {{"term", value.term}, {"label", value.label}, {"scheme", value.scheme}});
}

void link(std::string& out, const auto& value, const AtomKeptMarkup& kept) {
    // Comparing with a newly made link tests the six fields at once: a link still at its defaults
    // writes nothing, while one with just a title is written.
    if (signature(value) == signature(std::remove_cvref_t<decltype(value)>{}) || writeKept(out, kept, "link", value))
        return;
    appendEmptyElement(out, "link",
                       {{"rel", value.rel},
                        {"type", value.type},
                        {"hreflang", value.hrefLang},
                        {"href", value.href},
                        {"title", value.title},
                        {"length", value.length}});
}

/// RFC 4287 section 3.1: text and html are escaped, xhtml is a div of markup.
void textConstruct(std::string& out, std::string_view name, const auto& text, const AtomKeptMarkup& kept) {
    // An empty value writes no element, whatever its type says.
    if (text.value.empty() || writeKept(out, kept, name, text))
        return;
    const std::string_view value = text.value;
    if (text.type == static_cast<int>(AtomTextType::Xhtml)) {
        append(out, {"<", name, " type=\"xhtml\">\n"});
        // The character after "<div" has to end the tag name. "<div>a</div>" has '>' at index 4
        // and goes out as it is, while "<divider/>" has 'i' there and gets a div around it. The
        // size test comes before value[4] is read.
        const bool wrapped = value.starts_with("<div") && value.size() > 4 &&
                             std::string_view(" \t\r\n>/").find(value[4]) != std::string_view::npos;
        if (wrapped)
            out += value;
        else
            append(out, {"<div xmlns=\"", xhtmlNamespace, "\">\n", value, "</div>\n"});
    } else if (text.type >= 3) {
        // The value is written as markup, without escaping and without a type attribute.
        append(out, {"<", name, ">", value});
    } else {
        // The type is shifted by one to index the table: 0 gives "text", 1 gives "html", and -1 or
        // lower is raised to -1 and gives the empty name. Xhtml and the types from 3 up have been
        // handled in the branches before.
        static constexpr std::string_view types[] = {"", "text", "html"};
        append(out,
               {"<", name, " type=\"", types[std::max(text.type, -1) + 1], "\">", escapeXmlKeepingReferences(value)});
    }
    append(out, {"</", name, ">\n"});
}

// The node belongs to the document inside the parser, so the caller owns the parser and has to
// keep it alive while it reads the node. A text that parses but has another root element fails
// with topMismatch().
Result<XmlNode> parseAlone(XmlParser& parser, std::string_view text, std::string_view root) {
    CORVANE_TRY(parser.parse(text, XmlMarkup::Required));
    const XmlNode node = parser.document().root();
    if (!isAtomRoot(node, root))
        return topMismatch();
    return node;
}

using Rare = AtomEntry::Rare;
using EntryText = CompactText& (*)(AtomEntry&);
using HeaderText = std::string& (*)(AtomFeedHeader&);
using EntryType = int& (*)(AtomEntry&);
using HeaderType = int& (*)(AtomFeedHeader&);

// Pairs a path with a function that returns a reference to its field. The tables are split by what
// that reference is: the entry's texts are CompactText, the header's are std::string, and types
// are int.
template <typename Field>
struct Key {
    std::string_view path;
    Field field;
};

/// The keys of SetProperty, whose fields each path names.
constexpr Key<EntryText> entryKeys[] = {
    {"author/email", &fieldOf<&AtomEntry::author, &AtomEntry::Person::email>},
    {"author/name", &fieldOf<&AtomEntry::author, &AtomEntry::Person::name>},
    {"author/uri", &fieldOf<&AtomEntry::author, &AtomEntry::Person::uri>},
    {"category@label", &fieldOf<&AtomEntry::category, &AtomEntry::Category::label>},
    {"category@scheme", &fieldOf<&AtomEntry::category, &AtomEntry::Category::scheme>},
    {"category@term", &fieldOf<&AtomEntry::category, &AtomEntry::Category::term>},
    {"content", &fieldOf<&AtomEntry::content, &AtomEntry::Text::value>},
    {"contributor/name", &fieldOf<&AtomEntry::rare, &Rare::contributor, &AtomEntry::Person::name>},
    {"contributor/email", &fieldOf<&AtomEntry::rare, &Rare::contributor, &AtomEntry::Person::email>},
    {"contributor/uri", &fieldOf<&AtomEntry::rare, &Rare::contributor, &AtomEntry::Person::uri>},
    {"id", &fieldOf<&AtomEntry::id>},
    {"link@href", &fieldOf<&AtomEntry::link, &AtomEntry::Link::href>},
    {"link@hreflang", &fieldOf<&AtomEntry::link, &AtomEntry::Link::hrefLang>},
    {"link@length", &fieldOf<&AtomEntry::link, &AtomEntry::Link::length>},
    {"link@rel", &fieldOf<&AtomEntry::link, &AtomEntry::Link::rel>},
    {"link@title", &fieldOf<&AtomEntry::link, &AtomEntry::Link::title>},
    {"link@type", &fieldOf<&AtomEntry::link, &AtomEntry::Link::type>},
    {"published", &fieldOf<&AtomEntry::published>},
    {"rights", &fieldOf<&AtomEntry::rare, &Rare::rights, &AtomEntry::Text::value>},
    {"source", &fieldOf<&AtomEntry::rare, &Rare::source>},
    {"summary", &fieldOf<&AtomEntry::summary, &AtomEntry::Text::value>},
    {"title", &fieldOf<&AtomEntry::title, &AtomEntry::Text::value>},
    {"updated", &fieldOf<&AtomEntry::updated>},
    {"copyright", &fieldOf<&AtomEntry::rare, &Rare::copyright>},
    {"created", &fieldOf<&AtomEntry::rare, &Rare::created>},
    {"issued", &fieldOf<&AtomEntry::rare, &Rare::issued>},
    {"modified", &fieldOf<&AtomEntry::rare, &Rare::modified>},
};

// Types have tables of their own, as the text given for them is converted by atomTextTypeOf()
// before it is stored.
constexpr Key<EntryType> entryTypeKeys[] = {
    {"content@type", &fieldOf<&AtomEntry::content, &AtomEntry::Text::type>},
    {"summary@type", &fieldOf<&AtomEntry::summary, &AtomEntry::Text::type>},
    {"title@type", &fieldOf<&AtomEntry::title, &AtomEntry::Text::type>},
    {"rights@type", &fieldOf<&AtomEntry::rare, &Rare::rights, &AtomEntry::Text::type>},
};

// The header has generator, icon, logo and subtitle, which an entry lacks, and has no content,
// summary or published. A path missing here is not an error yet: updatePath() then tries the extra
// markup.
constexpr Key<HeaderText> headerKeys[] = {
    {"author/email", &fieldOf<&AtomFeedHeader::author, &AtomPerson::email>},
    {"author/name", &fieldOf<&AtomFeedHeader::author, &AtomPerson::name>},
    {"author/uri", &fieldOf<&AtomFeedHeader::author, &AtomPerson::uri>},
    {"category@label", &fieldOf<&AtomFeedHeader::category, &AtomCategory::label>},
    {"category@scheme", &fieldOf<&AtomFeedHeader::category, &AtomCategory::scheme>},
    {"category@term", &fieldOf<&AtomFeedHeader::category, &AtomCategory::term>},
    {"contributor/name", &fieldOf<&AtomFeedHeader::contributor, &AtomPerson::name>},
    {"contributor/email", &fieldOf<&AtomFeedHeader::contributor, &AtomPerson::email>},
    {"contributor/uri", &fieldOf<&AtomFeedHeader::contributor, &AtomPerson::uri>},
    {"generator", &fieldOf<&AtomFeedHeader::generator>},
    {"generator@uri", &fieldOf<&AtomFeedHeader::generatorUri>},
    {"generator@version", &fieldOf<&AtomFeedHeader::generatorVersion>},
    {"icon", &fieldOf<&AtomFeedHeader::icon>},
    {"id", &fieldOf<&AtomFeedHeader::id>},
    {"link@href", &fieldOf<&AtomFeedHeader::link, &AtomLink::href>},
    {"link@hreflang", &fieldOf<&AtomFeedHeader::link, &AtomLink::hrefLang>},
    {"link@length", &fieldOf<&AtomFeedHeader::link, &AtomLink::length>},
    {"link@rel", &fieldOf<&AtomFeedHeader::link, &AtomLink::rel>},
    {"link@title", &fieldOf<&AtomFeedHeader::link, &AtomLink::title>},
    {"link@type", &fieldOf<&AtomFeedHeader::link, &AtomLink::type>},
    {"logo", &fieldOf<&AtomFeedHeader::logo>},
    {"rights", &fieldOf<&AtomFeedHeader::rights, &AtomText::value>},
    {"subtitle", &fieldOf<&AtomFeedHeader::subtitle, &AtomText::value>},
    {"title", &fieldOf<&AtomFeedHeader::title, &AtomText::value>},
    {"updated", &fieldOf<&AtomFeedHeader::updated>},
};

// The header has no content or summary, so "content@type" without an entry finds nothing here and
// goes on to the extra markup.
constexpr Key<HeaderType> headerTypeKeys[] = {
    {"rights@type", &fieldOf<&AtomFeedHeader::rights, &AtomText::type>},
    {"subtitle@type", &fieldOf<&AtomFeedHeader::subtitle, &AtomText::type>},
    {"title@type", &fieldOf<&AtomFeedHeader::title, &AtomText::type>},
};

/// The entry's extra markup stays as it was unless the rewrite succeeds.
Status rewriteExtra(AtomEntry& entry, std::string_view path, std::string_view value) {
    // The entry is reached through read() until the rewrite has succeeded, so a path that fails
    // does not give it a rare part.
    std::string extraXml(entry.rare.read().extraXml);
    CORVANE_TRY(rewriteExtraMarkup(extraXml, path, value));
    entry.rare.write().extraXml = extraXml;
    return {};
}

// Paths have to match a key exactly, case included: "title" finds its field, "Title" gives null
// and is then looked for in the extra markup.
template <typename Field, std::size_t count>
const Key<Field>* findKey(const Key<Field> (&keys)[count], std::string_view path) {
    const auto found = std::ranges::find(keys, path, &Key<Field>::path);
    return found == std::end(keys) ? nullptr : found;
}

} // namespace

// The pointer leads into the list itself, so it should not be held across a replace(), which may
// add to the list and move its elements.
const AtomKeptMarkup::Kept* AtomKeptMarkup::find(std::string_view name) const {
    const auto found = std::ranges::find(elements, name, &Kept::name);
    return found == elements.end() ? nullptr : &*found;
}

// Holds one markup for a name. The one pushed out is returned, since the header has to write it
// elsewhere while an entry can drop it; a name that is new gives nullopt.
std::optional<AtomKeptMarkup::Kept> AtomKeptMarkup::replace(Kept kept) {
    const auto found = std::ranges::find(elements, kept.name, &Kept::name);
    if (found == elements.end()) {
        elements.push_back(std::move(kept));
        return std::nullopt;
    }
    return std::exchange(*found, std::move(kept));
}

namespace {

using EntryConstruct = AtomEntry::Text& (*)(AtomEntry&);

// The fields are reached for writing: a rare one is made when an element of its name comes.
constexpr std::pair<std::string_view, EntryText> entryTexts[] = {
    {"id", &fieldOf<&AtomEntry::id>},
    {"updated", &fieldOf<&AtomEntry::updated>},
    {"published", &fieldOf<&AtomEntry::published>},
    {"source", &fieldOf<&AtomEntry::rare, &Rare::source>},
    {"copyright", &fieldOf<&AtomEntry::rare, &Rare::copyright>},
    {"created", &fieldOf<&AtomEntry::rare, &Rare::created>},
    {"issued", &fieldOf<&AtomEntry::rare, &Rare::issued>},
    {"modified", &fieldOf<&AtomEntry::rare, &Rare::modified>},
};
// Apart from the plain texts because these fields hold a type beside the value, and are read by
// readAtomText() instead of from the child's text.
constexpr std::pair<std::string_view, EntryConstruct> entryConstructs[] = {
    {"title", &fieldOf<&AtomEntry::title>},
    {"rights", &fieldOf<&AtomEntry::rare, &Rare::rights>},
    {"content", &fieldOf<&AtomEntry::content>},
    {"summary", &fieldOf<&AtomEntry::summary>},
};

/// Category, link, author and contributor count by their first occurrence.
enum TakenOnce : unsigned { takenCategory = 1, takenLink = 2, takenAuthor = 4, takenContributor = 8 };

/// Reads an Atom child of an entry into the field that takes it, and says whether one did.
bool takeEntryChild(AtomEntry& entry, XmlNode child, std::string_view name, unsigned& takenOnce) {
    // The first element with text fills a field. With the ids "a" and "b", "a" becomes the field
    // and "b" is refused, so the caller puts it into the extra markup; an empty id is refused as
    // well. The name is compared before field() is called, because reaching a rare field for
    // writing makes the rare part.
    for (const auto& [known, field] : entryTexts)
        if (name == known && field(entry).empty() && !child.text().empty()) {
            field(entry) = child.text();
            keep(entry, known, child, field(entry));
            return true;
        }
    for (const auto& [known, field] : entryConstructs)
        if (name == known && field(entry).value.empty()) {
            // Read into a local first, so that an element without a value leaves the field and its
            // type alone and remains available as extra markup.
            AtomEntry::Text text = readAtomText<CompactText>(child);
            if (text.value.empty())
                return false;
            field(entry) = std::move(text);
            keep(entry, known, child, field(entry));
            return true;
        }
    // Sets the bit and tells whether it was clear before. The first link turns 0 into 2 and gives
    // true; a second one finds 2 set and gives false. Unlike the texts above, a first element
    // counts here even when its fields are empty, so emptiness of the fields could not serve as
    // the test.
    const auto once = [&](TakenOnce which) { return (std::exchange(takenOnce, takenOnce | which) & which) == 0; };
    if (name == "category") {
        if (!once(takenCategory))
            return false;
        entry.category = readAtomCategory<CompactText>(child);
        // The list names the attributes that have fields; another one on the element causes its
        // markup to be kept.
        keep(entry, "category", child, entry.category, {"label", "scheme", "term"});
    } else if (name == "link") {
        if (!once(takenLink))
            return false;
        entry.link = readAtomLink<CompactText>(child);
        keep(entry, "link", child, entry.link, {"href", "hreflang", "length", "rel", "title", "type"});
    } else if (name == "author") {
        if (!once(takenAuthor))
            return false;
        entry.author = readAtomPerson<CompactText>(child);
        // A person has no attributes among its fields, so with an empty list a single attribute is
        // enough to keep the markup.
        keep(entry, "author", child, entry.author, {});
    } else if (name == "contributor") {
        if (!once(takenContributor))
            return false;
        entry.rare.write().contributor = readAtomPerson<CompactText>(child);
        keep(entry, "contributor", child, entry.rare.read().contributor, {});
    } else {
        return false;
    }
    return true;
}

} // namespace

// Expects a newly made entry, since text fields are filled just while they are empty and old
// values would survive. With pointIntoText the entry notes where its markup lies, which holds for
// as long as the feed keeps that text; otherwise it takes a copy.
void readAtomEntry(XmlNode node, AtomEntry& entry, bool pointIntoText) {
    if (pointIntoText)
        entry.markupSpan = node.subtreeSpan();
    else
        entry.xml = node.subtreeText();
    // The stored markup and the fields agree from here on, until markEntryChanged() says
    // otherwise.
    entry.changed = false;
    // Most entries' start tags hold neither attributes nor declarations, which is quicker to see than to gather.
    if (node.attributeCount() != 0 || node.namespaceCount() != node.parent().namespaceCount())
        entry.rare.write().tagAttributes = startTagMarkup(node);
    // Gathered in a string of its own and stored once at the end, so an entry whose children were
    // all taken does not get a rare part for it.
    std::string extraXml;
    unsigned takenOnce = 0;
    for (const XmlNode child : node.children()) {
        const std::string_view name = child.localName();
        // Every name that a field takes is Atom's, so whether the child is in Atom's namespace is judged once.
        if (!isAtomElement(child, name) || !takeEntryChild(entry, child, name, takenOnce))
            extraXml += child.subtreeText();
    }
    if (!extraXml.empty())
        entry.rare.write().extraXml = extraXml;
}

// Given to readFeed() to empty the feed before a document is read. readDocument() appends to the
// namespaces and to the leading and extra markup, so anything left in them would be written twice.
// The update entry is emptied too.
void AtomFeed::clear() {
    header_ = {};
    headerKept_ = {};
    entries_.clear();
    namespaces_.clear();
    update_ = {};
    text_.clear();
    extraXml.clear();
    leadingXml.clear();
    rootAttributes.clear();
}

// Both marks are needed: the entry's says that its own markup no longer fits its fields, the
// feed's says the same of the whole text. The index is not checked, so the caller has to keep it
// below the number of entries.
void AtomFeed::markEntryChanged(std::size_t index) {
    entries_[index].changed = true;
    markChanged();
}

// Growing adds empty entries at the end and shrinking drops from there: going from 5 to 3 removes
// the entries 3 and 4. References to entries taken before may no longer hold.
void AtomFeed::setEntryCount(std::size_t count) {
    entries_.resize(count);
    markChanged();
}

namespace {

/// Whether readDocument() reads the element as an entry: a child of a feed root.
bool isFeedEntry(XmlNode element) {
    // The name is compared first because the parser asks this about elements as they close, and
    // most of the work below is needless for other names.
    if (element.localName() != "entry")
        return false;
    // An entry deeper down, say within an extension element, stays in the tree and is read as part
    // of the markup around it.
    const XmlNode root = element.root();
    return element.parent() == root && isAtomRoot(root, "feed") && isAtomElement(element, "entry");
}

/// Reads the entries of a feed into `entries` as they close, so that the tree holds the rest. They point into the
/// text when it is the one that the parser kept, as it is unless it was converted.
auto entryTaker(std::string_view text, std::vector<AtomEntry>& entries) {
    // The estimate just saves moves while the list grows; a wrong one does no harm, as
    // emplace_back() makes room when needed.
    entries.reserve(estimateRecords(text, "<entry"));
    // The list is held by reference, so it has to stay in place until parsing has ended. Returning
    // true tells the parser that the element has been taken, false leaves it in the tree.
    return [text, &entries](XmlNode element) {
        if (!isFeedEntry(element))
            return false;
        readAtomEntry(element, entries.emplace_back(), pointsIntoText(element, text));
        return true;
    };
}

} // namespace

Status AtomFeed::parse(FeedDocument document) {
    // Collected outside entries_, as the clear() that readFeed() is given would otherwise empty
    // the entries just read.
    std::vector<AtomEntry> entries;
    ParsedFeed parsed(document.view(), entryTaker(document.view(), entries));
    return readParsed(std::move(document), parsed, std::move(entries));
}

Status AtomFeed::parseIfFeed(FeedDocument document) {
    std::vector<AtomEntry> entries;
    ParsedFeed parsed(document.view(), entryTaker(document.view(), entries));
    // A document that parses but has another root is stored as text and counts as success, where
    // parse() would fail with topMismatch(). A document that does not parse goes on to
    // readParsed() and fails there as usual.
    if (parsed.status().ok() && !isAtomRoot(parsed.document().root(), "feed")) {
        setText(std::move(document).take());
        return {};
    }
    return readParsed(std::move(document), parsed, std::move(entries));
}

Status AtomFeed::readParsed(FeedDocument&& document, ParsedFeed& parsed, std::vector<AtomEntry> entries) {
    // The second callback moves the collected entries out, so it can serve for one call.
    return readFeed(
        text_, std::move(document), parsed, [this] { clear(); },
        [&](XmlDocument& read, bool pointIntoText) { return readDocument(read, std::move(entries), pointIntoText); });
}

Status AtomFeed::readDocument(XmlDocument& document, std::vector<AtomEntry> entries, bool pointIntoText) {
    // For a root other than a feed this list is empty, because isFeedEntry() accepts no element of
    // such a document.
    entries_ = std::move(entries);
    const XmlNode root = document.root();
    if (!isAtomRoot(root, "feed"))
        return topMismatch();
    // The xml prefix is built in and needs no declaration. The default namespace has an empty
    // prefix and is stored under "xmlns", the name that ensureAtomNamespace() looks for; a
    // declaration xmlns:g is stored as "g".
    for (int index = 0; index < root.namespaceCount(); ++index) {
        const XmlNamespace declared = root.namespaceAt(index);
        if (declared.prefix != "xml" && root.declarationSpan(declared.prefix))
            namespaces_.push_back(
                {declared.prefix.empty() ? "xmlns" : std::string(declared.prefix), std::string(declared.uri)});
    }
    // Namespace declarations are left out because build() writes them from namespaces_, and an
    // attribute given twice would make the start tag ill-formed.
    rootAttributes = joinTagMarkup(startTagMarkup(root),
                                   [](std::string_view name) { return name == "xmlns" || name.starts_with("xmlns:"); });
    // Stores plain elements too, unlike keep(), so an untouched header element comes out as it was
    // read. With two links A and B, B ends in the header and A in leadingXml, which is written
    // first; reading the result again picks B once more.
    const auto last = [&](std::string_view name, XmlNode child, const auto& fields) {
        // A repeated element counts by its last occurrence, so the earlier ones go before the header.
        if (const std::optional<AtomKeptMarkup::Kept> earlier =
                headerKept_.replace({std::string(name), std::string(child.subtreeText()), signature(fields)}))
            append(leadingXml, {earlier->markup, "\n"});
    };
    // Entries taken during parsing are no longer among these children, so the first branch serves
    // those that were left in the tree. For a header child, take() has to run before
    // headerFields(), which reads the values just stored.
    for (const XmlNode child : root.children()) {
        if (isAtomElement(child, "entry"))
            readAtomEntry(child, entries_.emplace_back(), pointIntoText);
        else if (header_.take(child))
            last(child.localName(), child, headerFields(header_, child.localName()));
        else
            extraXml += child.subtreeText();
    }
    return {};
}

std::string AtomFeed::buildHeader() const {
    // Earlier repeats come first so that the header's own elements stay the last of their name,
    // the ones that count on reading. The elements then follow in a fixed order, not in that of
    // the document.
    std::string out = leadingXml;
    person(out, "author", header_.author, headerKept_);
    category(out, header_.category, headerKept_);
    person(out, "contributor", header_.contributor, headerKept_);
    // The text decides: a generator with just a uri or a version is not written.
    if (!header_.generator.empty() && !writeKept(out, headerKept_, "generator", generatorSignature(header_))) {
        appendTextElement(out, "generator", header_.generator,
                          {{"uri", header_.generatorUri}, {"version", header_.generatorVersion}});
    }
    if (!writeKept(out, headerKept_, "icon", header_.icon))
        appendTextElement(out, "icon", header_.icon);
    if (!writeKept(out, headerKept_, "id", header_.id))
        appendTextElement(out, "id", header_.id);
    link(out, header_.link, headerKept_);
    if (!writeKept(out, headerKept_, "logo", header_.logo))
        appendTextElement(out, "logo", header_.logo);
    textConstruct(out, "rights", header_.rights, headerKept_);
    textConstruct(out, "subtitle", header_.subtitle, headerKept_);
    textConstruct(out, "title", header_.title, headerKept_);
    if (!writeKept(out, headerKept_, "updated", header_.updated))
        appendTextElement(out, "updated", header_.updated);
    out += extraXml;
    return out;
}

std::string AtomFeed::buildEntry(const AtomEntry& entry) const {
    // Works from the fields and the kept markup alone and ignores the entry's stored xml, so it
    // serves the update entry as well as a changed one.
    const AtomEntry::Rare& rare = entry.rare.read();
    const AtomKeptMarkup& kept = rare.kept;
    const auto text = [&](std::string& out, std::string_view name, std::string_view value) {
        if (!writeKept(out, kept, name, value))
            appendTextElement(out, name, value);
    };
    // The feed's namespaces are declared on the entry itself, so that prefixes still resolve when
    // its markup is used alone. Attributes of the tag that repeat one of these declarations are
    // dropped, as a tag cannot hold the same attribute twice.
    std::string out = concat(
        {"<entry", namespaceDeclarations(namespaces_),
         joinTagMarkup(rare.tagAttributes, [&](std::string_view name) { return declaresAttribute(namespaces_, name); }),
         ">\n"});
    text(out, "id", entry.id);
    textConstruct(out, "title", entry.title, kept);
    textConstruct(out, "summary", entry.summary, kept);
    person(out, "author", entry.author, kept);
    category(out, entry.category, kept);
    textConstruct(out, "content", entry.content, kept);
    person(out, "contributor", rare.contributor, kept);
    link(out, entry.link, kept);
    text(out, "published", entry.published);
    text(out, "source", rare.source);
    text(out, "updated", entry.updated);
    textConstruct(out, "rights", rare.rights, kept);
    text(out, "modified", rare.modified);
    text(out, "created", rare.created);
    text(out, "issued", rare.issued);
    text(out, "copyright", rare.copyright);
    // Comes after the field elements because entries count the first occurrence. A second link
    // lies in here, so the link from the fields still precedes it and is the one found on the next
    // reading. The header goes by the last occurrence and therefore writes its repeats in front.
    out += rare.extraXml.view();
    out += "</entry>\n";
    return out;
}

std::string AtomFeed::build() {
    // Has to come before the start tag is written, which takes its declarations from namespaces_.
    ensureAtomNamespace();
    // A feed that was not read from a text with an encoding is declared as utf-8.
    std::string out =
        feedProlog({}, text_.encoding.empty() ? std::string_view("utf-8") : text_.encoding, text_.documentType);
    append(out, {"<feed", namespaceDeclarations(namespaces_), rootAttributes, ">\r\n"});
    out += buildHeader();
    for (std::size_t index = 0; index < entries_.size(); ++index)
        out += entryMarkup(index);
    out += "</feed>\r\n";
    return withDefinedReferences(out);
}

// The builder is passed as a callback, so that text_ settles whether the fields need to be written
// out for this entry.
std::string_view AtomFeed::entryMarkup(std::size_t index) {
    return text_.markupOf(entries_[index], [this](const AtomEntry& entry) { return buildEntry(entry); });
}

// Returns a reference to text that is held, not a temporary, since AtomEngine lends its characters
// to the host.
const CompactText& AtomFeed::entryXml(std::size_t index) {
    return text_.heldMarkupOf(entries_[index], [this](const AtomEntry& entry) { return buildEntry(entry); });
}

std::string AtomFeed::updateXml() const {
    // Built from the fields on each call, so changes to the update entry need no mark.
    return withDefinedReferences(buildEntry(update_));
}

Status AtomFeed::setEntryXml(std::size_t index, std::string_view text) {
    XmlParser parser(feedParserOptions());
    const Result<XmlNode> node = parseAlone(parser, text, "entry");
    CORVANE_TRY(noMarkup(node.status()));
    // A separate entry is filled, because readAtomEntry() expects empty fields. It copies its
    // markup, as the text belongs to the caller and does not become the feed's.
    AtomEntry entry;
    readAtomEntry(*node, entry, false);
    entries_[index] = std::move(entry);
    // Marks the feed but not the entry: the entry's markup is the text just given and agrees with
    // its fields, so it need not be built from them.
    markChanged();
    return {};
}

Status AtomFeed::setUpdateXml(std::string_view text) {
    // Empty text resets the update entry and succeeds, while setEntryXml() hands it to the parser.
    if (text.empty()) {
        update_ = {};
        return {};
    }
    XmlParser parser(feedParserOptions());
    const Result<XmlNode> node = parseAlone(parser, text, "entry");
    CORVANE_TRY(noMarkup(node.status()));
    AtomEntry entry;
    readAtomEntry(*node, entry, false);
    // Replaced after parsing has succeeded, so a failure leaves the former update entry. The feed
    // is not marked, as build() does not write this entry.
    update_ = std::move(entry);
    return {};
}

void AtomFeed::addNamespace(std::string prefix, std::string uri) {
    addFeedNamespace(namespaces_, std::move(prefix), std::move(uri));
    markChanged();
}

void AtomFeed::ensureAtomNamespace() {
    // An existing default declaration is left alone, since a second xmlns on the same tag would be
    // ill-formed.
    if (!declaresAttribute(namespaces_, "xmlns"))
        namespaces_.push_back({"xmlns", std::string(atomNamespaceUri)});
}

Result<std::string> AtomFeed::readPath(std::string_view path) {
    const Result<std::int64_t> entry = entryOfPath(path);
    CORVANE_TRY(entry);
    // An index of 0 or more reads from that entry's markup, a negative one means the header.
    if (*entry >= 0)
        return readMarkupPath(entryXml(static_cast<std::size_t>(*entry)), path);
    // buildHeader() gives a row of elements without a common root, so one is put around them to
    // make a document that can be searched. Building it here lets the path see header fields that
    // were set since the feed was read.
    return readMarkupPath(concat({"<channel>", buildHeader(), "</channel>"}), path);
}

Status AtomFeed::updatePath(std::string_view path, std::string_view value) {
    const Result<std::int64_t> index = entryOfPath(path);
    CORVANE_TRY(index);
    if (*index < 0) {
        // Known texts are tried first, then types, then the extra markup: "title" stores the
        // value, "title@type" stores its number, and a path in neither table rewrites extraXml. If
        // that rewrite fails, the function returns before markChanged() and the feed does not
        // count as changed.
        if (const auto* key = findKey(headerKeys, path))
            key->field(header_) = value;
        else if (const auto* typeKey = findKey(headerTypeKeys, path))
            typeKey->field(header_) = atomTextTypeOf(value);
        else
            CORVANE_TRY(rewriteExtraMarkup(extraXml, path, value));
        markChanged();
        return {};
    }
    AtomEntry& entry = entries_[static_cast<std::size_t>(*index)];
    // The same three steps on the entry's tables. Fields are set without touching kept markup,
    // whose signature then no longer fits. A failed rewrite returns before the entry is marked.
    if (const auto* key = findKey(entryKeys, path))
        key->field(entry) = value;
    else if (const auto* typeKey = findKey(entryTypeKeys, path))
        typeKey->field(entry) = atomTextTypeOf(value);
    else
        CORVANE_TRY(rewriteExtra(entry, path, value));
    markEntryChanged(static_cast<std::size_t>(*index));
    return {};
}

} // namespace corvane
