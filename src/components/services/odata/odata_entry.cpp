#include "components/services/odata/odata_entry.h"

#include "formats/xml/writing/xml_escaped_text.h"
#include "formats/xml/writing/xml_subtree_writer.h"
#include "formats/xml/xml_error.h"
#include "formats/xml/xml_syntax.h"
#include "foundation/text/ascii.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace corvane {
namespace {

XmlOptions entryOptions() {
    XmlOptions options = XmlOptions::serviceDocument();
    // A value keeps its end blanks: the server sent them.
    options.preserveWhitespace = true;
    return options;
}

/// The attribute of that local name in the metadata namespace, or in none.
std::optional<XmlAttribute> findMetadataAttribute(XmlNode element, std::string_view localName) {
    for (int index = 0; index < element.attributeCount(); ++index)
        if (const XmlAttribute attribute = element.attribute(index);
            attribute.localName == localName &&
            (attribute.namespaceUri == odata::metadataNamespace || attribute.namespaceUri.empty()))
            return attribute;
    return std::nullopt;
}

/// Its value, or the empty text.
std::string_view metadataAttribute(XmlNode element, std::string_view localName) {
    const std::optional<XmlAttribute> attribute = findMetadataAttribute(element, localName);
    return attribute ? attribute->value : std::string_view();
}

/// The value of the first attribute of that local name in any case, or the empty text.
std::string attributeOf(XmlNode element, std::string_view name) {
    return std::string(element.findAttribute(name).value_or(""));
}

/// The links that an entry element lists, by their relation.
struct LinksOfEntry {
    std::vector<ODataLink> navigation;
    ODataLink edit;
    std::string mediaETag;
};

LinksOfEntry readLinksOf(XmlNode element) {
    LinksOfEntry found;
    for (const XmlNode child : element.children()) {
        if (!equalsNoCase(child.localName(), "link"))
            continue;
        ODataLink link{.title = attributeOf(child, "title"),
                       .href = attributeOf(child, "href"),
                       .rel = attributeOf(child, "rel"),
                       .etag = attributeOf(child, "etag"),
                       .type = attributeOf(child, "type")};
        if (link.rel.starts_with(odata::relationOrigin)) {
            found.navigation.push_back(std::move(link));
        } else if (link.rel == "edit") {
            // The first edit link that names a version keeps it.
            std::string etag = found.edit.etag.empty() ? std::move(link.etag) : std::move(found.edit.etag);
            found.edit = std::move(link);
            found.edit.etag = std::move(etag);
        } else if (link.rel == "edit-media" && !link.etag.empty() && found.mediaETag.empty()) {
            found.mediaETag = std::move(link.etag);
        }
    }
    return found;
}

/// The entry's own version first, then its edit link's, then the answer's, then that of its media.
std::string etagOf(XmlNode element, const LinksOfEntry& links, std::string_view headerETag) {
    for (const std::string_view etag : {metadataAttribute(element, "etag"), std::string_view(links.edit.etag),
                                        headerETag, std::string_view(links.mediaETag)})
        if (!etag.empty())
            return std::string(etag);
    return {};
}

/// The namespace declarations in force at an element, by prefix.
using Declarations = std::vector<std::pair<std::string, std::string>>;

Declarations declarationsOf(XmlNode element) {
    Declarations declarations;
    for (const auto& [prefix, uri] : namespacesInForce(element))
        declarations.emplace_back(prefix, uri);
    return declarations;
}

/// Adds those of `more` whose prefixes `declarations` leaves undeclared.
void addUndeclared(Declarations& declarations, Declarations more) {
    for (auto& declaration : more)
        if (std::ranges::find(declarations, declaration.first, &Declarations::value_type::first) == declarations.end())
            declarations.push_back(std::move(declaration));
}

/// As attributes, one blank apart: xmlns:p="uri" ...
std::string declarationAttributes(const Declarations& declarations) {
    std::string attributes;
    for (const auto& [prefix, uri] : declarations)
        append(attributes, {attributes.empty() ? "" : " ", xmlAttributeText(xmlDeclarationName(prefix), uri)});
    return attributes;
}

std::string entryStartTag(std::string_view declarations) {
    return concat({"<entry ", declarations, ">"});
}

/// The path's steps without their prefixes, as a property's path is kept.
std::string localPath(std::string_view path) {
    std::string local;
    while (!path.empty())
        append(local, {local.empty() ? "" : "/", XmlName::split(takeUntil(path, '/')).localName});
    return local;
}

/// Takes the null mark off the element at the path, so that the value that it has been given reads back as one.
Result<std::string> withoutNullMark(std::string_view declarations, std::string contents, std::string_view path) {
    const std::string startTag = entryStartTag(declarations);
    XmlParser parser(entryOptions());
    CORVANE_TRY(parser.parse(concat({startTag, contents, "</entry>"}), XmlMarkup::Required));
    XmlNode target = parser.document().root();
    for (std::string_view rest = path; target && !rest.empty();)
        target = target.findChild(XmlName::split(takeUntil(rest, '/')).localName);
    const std::optional<XmlAttribute> mark = target ? findMetadataAttribute(target, "null") : std::nullopt;
    if (!mark)
        return contents;
    // The blanks before the mark go with it. It was found in the text parsed, which has the start tag before the
    // contents.
    const std::string_view parsed = parser.keptText();
    std::size_t start = mark->source.start;
    while (start > 0 && isBlank(parsed[start - 1]))
        --start;
    contents.erase(start - startTag.size(), mark->source.end - start);
    return contents;
}

/// Whether a value written so reads the same from a tree that drops the blanks at the ends of texts as from one that
/// keeps them: no markup inside, and neither a blank nor a reference, which may stand for one, at either end.
bool keepsNoBlanksAtItsEnds(std::string_view markup) {
    if (markup.empty())
        return true;
    const bool mayStartBlank = xmlWhitespace.contains(markup.front()) || markup.front() == '&';
    const bool mayEndBlank = xmlWhitespace.contains(markup.back()) || markup.back() == ';';
    return markup.find('<') == std::string_view::npos && !mayStartBlank && !mayEndBlank;
}

/// Whether the tree that an entry element lies in keeps the blanks at the ends of texts, as the entry's own does.
enum class TreeBlanks { Kept, MayBeDropped };

/// An element that lists properties, and its path from the entry element.
struct PropertyList {
    XmlNode element;
    std::string_view path;
};

/// The list that a child of the entry element holds: the properties inside its content, or the child itself. No
/// element for another child.
PropertyList propertyListIn(XmlNode child) {
    if (equalsNoCase(child.localName(), "content"))
        return {child.findChild("properties"), "content/properties"};
    if (equalsNoCase(child.localName(), "properties"))
        return {child, "properties"};
    return {};
}

/// Appends the records of a list's properties, those of a complex value by its members' names such as Address/City.
/// False, from a tree that may drop blanks, as soon as a value would read otherwise from one that keeps them.
bool appendPropertiesOf(const PropertyList& list, TreeBlanks blanks, std::vector<ODataProperty>& found) {
    struct Level {
        XmlNode element;
        std::int64_t nextChild = 0;
        /// The names of the complex values around, each with a slash after it.
        std::string namePrefix;
    };
    // The nesting of complex values is walked with a stack of its own, whatever its depth.
    std::vector<Level> levels{{.element = list.element}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.nextChild >= level.element.childCount()) {
            levels.pop_back();
            continue;
        }
        const XmlNode element = level.element.child(level.nextChild++);
        // The reader lets through tags whose names are none, such as "d:"; no path reaches those.
        if (checkXmlName(element.localName()).failed())
            continue;
        std::string name = concat({level.namePrefix, element.localName()});
        if (element.childCount() > 0) {
            levels.push_back({.element = element, .namePrefix = name + "/"});
            continue;
        }
        ODataProperty& property = found.emplace_back();
        appendElementAttributes(property.attributes, element);
        property.path = concat({list.path, "/", name});
        property.name = std::move(name);
        if (metadataAttribute(element, "null") == "true") {
            property.isNull = true;
        } else if (blanks == TreeBlanks::MayBeDropped && !keepsNoBlanksAtItsEnds(element.contentsText())) {
            return false;
        } else {
            property.type = metadataAttribute(element, "type");
            property.value = element.text();
        }
    }
    return true;
}

/// The property records of an entry element. From a tree that may drop blanks, such as the answer's, nothing unless
/// every value reads the same there as from the entry's own tree.
std::optional<std::vector<ODataProperty>> propertiesOf(XmlNode entry, TreeBlanks blanks) {
    std::vector<PropertyList> lists;
    std::size_t listed = 0;
    for (const XmlNode child : entry.children())
        if (const PropertyList list = propertyListIn(child); list.element) {
            lists.push_back(list);
            listed += static_cast<std::size_t>(list.element.childCount());
        }
    std::vector<ODataProperty> found;
    // Flat lists, the usual kind, have a record for each child: the records are made in place.
    found.reserve(listed);
    for (const PropertyList& list : lists)
        if (!appendPropertiesOf(list, blanks, found))
            return std::nullopt;
    return found;
}

} // namespace

SharedText SharedText::copyOf(std::string text) {
    if (text.empty())
        return {};
    auto owned = std::make_shared<const std::string>(std::move(text));
    const std::string_view view = *owned;
    return {std::move(owned), view};
}

SharedText SharedText::part(std::string_view piece) const {
    if (piece.empty())
        return {};
    // Compared as addresses, which std::less orders even across objects.
    const std::less<const char*> before;
    if (owner && !before(piece.data(), text.data()) && !before(text.data() + text.size(), piece.data() + piece.size()))
        return {owner, piece};
    return copyOf(std::string(piece));
}

// The copy parses its markup again when it needs the tree.
ODataEntry::ODataEntry(const ODataEntry& other)
    : markup_(other.markup_), declarations_(other.declarations_), etag_(other.etag_), properties_(other.properties_),
      links_(other.links_), editLink_(other.editLink_), propertiesRead_(other.propertiesRead_),
      linksRead_(other.linksRead_) {}

ODataEntry& ODataEntry::operator=(const ODataEntry& other) {
    if (this != &other)
        *this = ODataEntry(other);
    return *this;
}

ODataEntry::~ODataEntry() = default;

ODataEntry ODataEntry::fromElement(XmlNode element, std::string_view headerETag, const std::string* parentDeclarations,
                                   const SharedText& answer) {
    ODataEntry entry;
    entry.markup_ = answer.part(element.contentsText());
    // An element that declares nothing has its parent's declarations in force, and only more of its own otherwise.
    const bool declaresNone = parentDeclarations && element.namespaceCount() == element.parent().namespaceCount();
    entry.declarations_ = declaresNone ? *parentDeclarations : namespaceDeclarationsText(element);
    LinksOfEntry links = readLinksOf(element);
    entry.etag_ = etagOf(element, links, headerETag);
    entry.takeLinks(std::move(links.navigation), std::move(links.edit));
    // The answer's tree spares the entry a parse of its own, as long as its values do not depend on the blanks.
    if (std::optional<std::vector<ODataProperty>> properties = propertiesOf(element, TreeBlanks::MayBeDropped)) {
        entry.properties_ = std::move(*properties);
        entry.propertiesRead_ = true;
    }
    return entry;
}

Status ODataEntry::setXml(std::string_view text) {
    XmlParser parser(entryOptions());
    CORVANE_TRY(parser.parse(text, XmlMarkup::Required));
    const XmlNode root = parser.document().root();
    if (root.localName() != "entry")
        return xmlFailure(CORVANE_ERR_XML_TOP_MISMATCH);

    Declarations declarations = declarationsOf(root);
    // The entry's own declarations stay for the prefixes that the text leaves to them.
    if (const Result<XmlNode> own = element(); own.ok())
        addUndeclared(declarations, declarationsOf(*own));
    std::string declared = declarationAttributes(declarations);

    LinksOfEntry links = readLinksOf(root);
    const std::string etag = etagOf(root, links, {});
    markup_ = SharedText::copyOf(std::string(root.contentsText()));
    declarations_ = std::move(declared);
    if (!etag.empty())
        etag_ = etag;
    takeLinks(std::move(links.navigation), std::move(links.edit));
    properties_.clear();
    propertiesRead_ = false;
    forgetParse();
    return {};
}

std::string ODataEntry::wrapped() const {
    return concat({entryStartTag(declarations_), markup_.text, "</entry>"});
}

std::string ODataEntry::xml() const {
    return markup_.text.empty() ? std::string() : wrapped();
}

Status ODataEntry::parse() {
    if (parser_)
        return {};
    auto parser = std::make_unique<XmlParser>(entryOptions());
    CORVANE_TRY(parser->parse(wrapped(), XmlMarkup::Required));
    parser_ = std::move(parser);
    return {};
}

Result<XmlNode> ODataEntry::element() {
    CORVANE_TRY(parse());
    return parser_->document().root();
}

Result<XmlNode> ODataEntry::nodeAt(std::string_view path) {
    CORVANE_TRY(parse());
    XmlDocument& document = parser_->document();
    if (!path.starts_with('/'))
        CORVANE_TRY(document.evaluatePath("/entry"));
    if (!path.empty())
        CORVANE_TRY(document.evaluatePath(path));
    return document.current();
}

Result<std::string> ODataEntry::valueAt(std::string_view path) {
    std::string_view elementPath = path;
    std::optional<std::string_view> attribute;
    // An "@" in the last step names an attribute of the element before it.
    if (const std::size_t at = path.rfind('@');
        at != std::string_view::npos && path.find('/', at) == std::string_view::npos) {
        elementPath = path.substr(0, at);
        attribute = path.substr(at + 1);
    }
    const Result<XmlNode> found = nodeAt(elementPath);
    CORVANE_TRY(found);
    if (!attribute)
        return std::string(found->text());
    if (const auto value = found->findAttribute(*attribute))
        return std::string(*value);
    return xmlFailure(CORVANE_ERR_XML_XPATH);
}

std::string ODataEntry::fieldAt(std::string_view path) {
    Result<std::string> value = valueAt(path);
    return value.ok() ? std::move(*value) : std::string();
}

std::string ODataEntry::childText(XmlNode answer, std::string_view name) {
    const XmlNode child = answer.findChild(name);
    if (keepsNoBlanksAtItsEnds(child.contentsText()))
        return std::string(child.text());
    return fieldAt(concat({"/entry/", name}));
}

Status ODataEntry::setValueAt(std::string_view path, std::string_view value) {
    CORVANE_TRY(parse());
    std::string_view relative = path;
    skipPrefix(relative, "/");
    skipPrefix(relative, "entry/");
    Result<std::string> contents =
        XmlSubtreeWriter{.useLocalNames = true}.setPathValue(parser_->document().root(), relative, value);
    CORVANE_TRY(contents);
    const bool setsAttribute = relative.find('@') != std::string_view::npos;
    if (!setsAttribute && !value.empty()) {
        contents = withoutNullMark(declarations_, std::move(*contents), relative);
        CORVANE_TRY(contents);
    }
    markup_ = SharedText::copyOf(std::move(*contents));
    forgetParse();
    if (!setsAttribute)
        setPropertyRecord(localPath(relative), value);
    return {};
}

void ODataEntry::setPropertyRecord(const std::string& path, std::string_view value) {
    bool found = false;
    for (ODataProperty& property : properties_) {
        if (property.path == path) {
            property.value = value;
            property.isNull = value.empty();
            found = true;
        }
    }
    // A property that the path added is written with the others; the records would miss it once they are read.
    const std::string_view listPath = path.starts_with("content/") ? "content/properties/" : "properties/";
    if (found || !propertiesRead_ || !path.starts_with(listPath))
        return;
    // A complex value is no record of its own: its members are.
    const std::string memberPrefix = path + "/";
    if (std::ranges::any_of(properties_,
                            [&](const ODataProperty& other) { return other.path.starts_with(memberPrefix); }))
        return;
    properties_.push_back(
        {.name = path.substr(listPath.size()), .value = std::string(value), .path = path, .isNull = value.empty()});
}

std::string ODataEntry::author(AuthorFormat format) {
    std::string name = fieldAt("/entry/author/name");
    std::string email = fieldAt("/entry/author/email");
    switch (format) {
    case AuthorFormat::Name:
        return name;
    case AuthorFormat::Email:
        return email;
    case AuthorFormat::NameAndEmail:
        if (!email.empty())
            append(name, {name.empty() ? "" : " ", "<", email, ">"});
        return name;
    }
    return {};
}

Status ODataEntry::setAuthor(std::string_view text, AuthorFormat format) {
    switch (format) {
    case AuthorFormat::Name:
        return setValueAt("author/name", text);
    case AuthorFormat::Email:
        return setValueAt("author/email", text);
    case AuthorFormat::NameAndEmail:
        return setAuthorNameAndEmail(text);
    }
    // A number that is none of the formats writes nothing.
    return {};
}

Status ODataEntry::setAuthorNameAndEmail(std::string_view text) {
    constexpr std::string_view emailStart = " <";
    const std::size_t open = text.find(emailStart);
    const std::size_t close = text.find('>');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
        CORVANE_TRY(setValueAt("author/name", text));
        return setValueAt("author/email", "");
    }
    const std::size_t email = open + emailStart.size();
    CORVANE_TRY(setValueAt("author/name", text.substr(0, open)));
    return setValueAt("author/email", text.substr(email, close - email));
}

Status ODataEntry::readProperties() {
    if (propertiesRead_)
        return {};
    CORVANE_TRY(parse());
    properties_ = *propertiesOf(parser_->document().root(), TreeBlanks::Kept);
    propertiesRead_ = true;
    return {};
}

Status ODataEntry::readLinks() {
    if (linksRead_)
        return {};
    CORVANE_TRY(parse());
    LinksOfEntry links = readLinksOf(parser_->document().root());
    takeLinks(std::move(links.navigation), std::move(links.edit));
    return {};
}

void ODataEntry::takeLinks(std::vector<ODataLink> navigation, ODataLink edit) {
    links_ = std::move(navigation);
    editLink_ = std::move(edit);
    linksRead_ = true;
}

Result<std::vector<ODataProperty>*> ODataEntry::properties() {
    CORVANE_TRY(readProperties());
    return &properties_;
}

Result<std::vector<ODataLink>*> ODataEntry::links() {
    CORVANE_TRY(readLinks());
    return &links_;
}

Status ODataEntry::resizeProperties(int count) {
    if (!markup_.text.empty())
        CORVANE_TRY(readProperties());
    propertiesRead_ = true;
    properties_.resize(static_cast<std::size_t>(std::max(count, 0)));
    return {};
}

Status ODataEntry::resizeLinks(int count) {
    if (!markup_.text.empty())
        CORVANE_TRY(readLinks());
    linksRead_ = true;
    links_.resize(static_cast<std::size_t>(std::max(count, 0)));
    return {};
}

std::string ODataEntry::editLink() {
    return readLinks().ok() ? editLink_.href : std::string();
}

void sortByName(std::vector<ODataProperty>& properties) {
    std::ranges::stable_sort(properties, {}, &ODataProperty::name);
}

} // namespace corvane
