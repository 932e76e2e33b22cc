#include "components/services/odata/odata_entry.h"

#include "formats/xml/writing/xml_escaped_text.h"
#include "formats/xml/writing/xml_subtree_writer.h"
#include "formats/xml/xml_error.h"
#include "formats/xml/xml_syntax.h"
#include "foundation/text/ascii.h"

#include <algorithm>
#include <optional>

namespace corvane {
namespace {

XmlOptions entryOptions() {
    XmlOptions options = XmlOptions::serviceDocument();
    // A value keeps its end blanks: the server sent them.
    options.preserveWhitespace = true;
    return options;
}

bool isMetadataAttribute(const XmlAttribute& attribute, std::string_view localName) {
    return attribute.localName == localName &&
           (attribute.namespaceUri == odata::metadataNamespace || attribute.namespaceUri.empty());
}

std::string_view metadataAttribute(XmlNode element, std::string_view localName) {
    for (int index = 0; index < element.attributeCount(); ++index)
        if (const XmlAttribute attribute = element.attribute(index); isMetadataAttribute(attribute, localName))
            return attribute.value;
    return {};
}

std::string attributeOf(XmlNode element, std::string_view name) {
    return std::string(element.findAttribute(name).value_or(""));
}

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

using Declarations = std::vector<std::pair<std::string, std::string>>;

Declarations declarationsOf(XmlNode element) {
    Declarations declarations;
    for (const auto& [prefix, uri] : namespacesInForce(element))
        declarations.emplace_back(prefix, uri);
    return declarations;
}

std::string declarationsText(std::string_view declarations) {
    return concat({"<entry ", declarations, ">"});
}

/// The path's steps without their prefixes, as a property's path is kept.
std::string localPath(std::string_view path) {
    std::string local;
    while (!path.empty()) {
        std::string_view step = takeUntil(path, '/');
        if (const std::size_t colon = step.find(':'); colon != std::string_view::npos)
            step.remove_prefix(colon + 1);
        append(local, {local.empty() ? "" : "/", step});
    }
    return local;
}

/// Takes the null mark off the element at the path, so that the value that it has been given reads back as one.
Result<std::string> withoutNullMark(std::string_view declarations, std::string contents, std::string_view path) {
    const std::string opening = declarationsText(declarations);
    XmlParser parser(entryOptions());
    CORVANE_TRY(parser.parse(concat({opening, contents, "</entry>"}), XmlMarkup::Required));
    XmlNode target = parser.document().root();
    for (std::string_view rest = path; target && !rest.empty();) {
        const std::string_view step = takeUntil(rest, '/');
        const std::size_t colon = step.find(':');
        target = target.findChild(colon == std::string_view::npos ? step : step.substr(colon + 1));
    }
    for (int index = 0; target && index < target.attributeCount(); ++index) {
        const XmlAttribute attribute = target.attribute(index);
        if (!isMetadataAttribute(attribute, "null"))
            continue;
        std::size_t start = attribute.source.start;
        const std::string_view kept = parser.keptText();
        while (start > 0 && isBlank(kept[start - 1]))
            --start;
        contents.erase(start - opening.size(), attribute.source.end - start);
        break;
    }
    return contents;
}

/// Whether a value written so reads the same from a tree that drops the blanks at the ends of texts as from one that
/// keeps them: no markup inside, and neither a blank nor a reference, which may stand for one, at either end.
bool keepsNoBlanksAtItsEnds(std::string_view markup) {
    return markup.empty() || (markup.find('<') == std::string_view::npos && !xmlWhitespace.contains(markup.front()) &&
                              !xmlWhitespace.contains(markup.back()) && markup.front() != '&' && markup.back() != ';');
}

/// The property records of an entry element. With `fromAnyTree`, nothing unless every value reads the same from a
/// tree that drops blanks as from the entry's own, which keeps them.
std::optional<std::vector<ODataProperty>> propertiesOf(XmlNode entry, bool fromAnyTree) {
    struct Level {
        XmlNode element;
        std::int64_t next = 0;
        std::string namePrefix;
        std::string path;
    };
    std::vector<ODataProperty> found;
    for (const XmlNode child : entry.children()) {
        XmlNode properties;
        std::string path;
        if (equalsNoCase(child.localName(), "content")) {
            properties = child.findChild("properties");
            path = "content/properties";
        } else if (equalsNoCase(child.localName(), "properties")) {
            properties = child;
            path = "properties";
        }
        if (!properties)
            continue;
        // The nesting of complex values is walked with a stack of its own, whatever its depth.
        std::vector<Level> levels{{.element = properties, .path = std::move(path)}};
        while (!levels.empty()) {
            Level& level = levels.back();
            if (level.next >= level.element.childCount()) {
                levels.pop_back();
                continue;
            }
            const XmlNode element = level.element.child(level.next++);
            // The reader lets through tags whose names are none, such as "d:"; no path reaches those.
            if (checkXmlName(element.localName()).failed())
                continue;
            std::string name = concat({level.namePrefix, element.localName()});
            std::string elementPath = concat({level.path, "/", element.localName()});
            if (element.childCount() > 0) {
                levels.push_back({.element = element, .namePrefix = name + "/", .path = std::move(elementPath)});
                continue;
            }
            ODataProperty property{.attributes = elementAttributesText(element),
                                   .name = std::move(name),
                                   .path = std::move(elementPath),
                                   .type = std::string(metadataAttribute(element, "type"))};
            if (metadataAttribute(element, "null") == "true") {
                property.isNull = true;
                property.type.clear();
            } else if (fromAnyTree && !keepsNoBlanksAtItsEnds(element.contentsText())) {
                return std::nullopt;
            } else {
                property.value = element.text();
            }
            found.push_back(std::move(property));
        }
    }
    return found;
}

} // namespace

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

ODataEntry ODataEntry::fromElement(XmlNode element, std::string_view headerETag) {
    ODataEntry entry;
    entry.markup_ = element.contentsText();
    entry.declarations_ = namespaceDeclarationsText(element);
    LinksOfEntry links = readLinksOf(element);
    entry.etag_ = etagOf(element, links, headerETag);
    entry.links_ = std::move(links.navigation);
    entry.editLink_ = std::move(links.edit);
    entry.linksRead_ = true;
    // The answer's tree spares the entry a parse of its own, as long as its values do not depend on the blanks.
    if (std::optional<std::vector<ODataProperty>> properties = propertiesOf(element, true)) {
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
    if (parser_ || parse().ok()) {
        // The entry's own declarations stay for the prefixes that the text leaves to them.
        for (auto& own : declarationsOf(parser_->document().root()))
            if (std::ranges::find(declarations, own.first, &Declarations::value_type::first) == declarations.end())
                declarations.push_back(std::move(own));
    }
    std::string declared;
    for (const auto& [prefix, uri] : declarations)
        append(declared, {declared.empty() ? "" : " ", xmlAttributeText(xmlDeclarationName(prefix), uri)});

    LinksOfEntry links = readLinksOf(root);
    const std::string etag = etagOf(root, links, {});
    markup_ = root.contentsText();
    declarations_ = std::move(declared);
    if (!etag.empty())
        etag_ = etag;
    links_ = std::move(links.navigation);
    editLink_ = std::move(links.edit);
    linksRead_ = true;
    properties_.clear();
    propertiesRead_ = false;
    forgetParse();
    return {};
}

std::string ODataEntry::wrapped() const {
    return concat({declarationsText(declarations_), markup_, "</entry>"});
}

std::string ODataEntry::xml() const {
    return markup_.empty() ? std::string() : wrapped();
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
    if (const std::size_t at = path.rfind('@'); at != std::string_view::npos && path.find('/', at) == path.npos) {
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
    const std::size_t at = relative.rfind('@');
    const std::string_view elementPath = relative.substr(0, at);
    if (at == std::string_view::npos && !value.empty()) {
        contents = withoutNullMark(declarations_, std::move(*contents), elementPath);
        CORVANE_TRY(contents);
    }
    markup_ = std::move(*contents);
    forgetParse();
    if (at == std::string_view::npos)
        setPropertyRecord(localPath(elementPath), value);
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
    const std::string_view properties = path.starts_with("content/") ? "content/properties/" : "properties/";
    if (found || !propertiesRead_ || !path.starts_with(properties))
        return;
    const std::string members = path + "/";
    if (std::ranges::any_of(properties_, [&](const ODataProperty& other) { return other.path.starts_with(members); }))
        return;
    properties_.push_back(
        {.name = path.substr(properties.size()), .value = std::string(value), .path = path, .isNull = value.empty()});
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
        break;
    }
    // Another format writes nothing.
    if (format != AuthorFormat::NameAndEmail)
        return {};
    const std::size_t open = text.find(" <");
    const std::size_t close = text.find('>');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
        CORVANE_TRY(setValueAt("author/name", text));
        return setValueAt("author/email", "");
    }
    CORVANE_TRY(setValueAt("author/name", text.substr(0, open)));
    return setValueAt("author/email", text.substr(open + 2, close - open - 2));
}

Status ODataEntry::readProperties() {
    if (propertiesRead_)
        return {};
    CORVANE_TRY(parse());
    properties_ = *propertiesOf(parser_->document().root(), false);
    propertiesRead_ = true;
    return {};
}

Status ODataEntry::readLinks() {
    if (linksRead_)
        return {};
    CORVANE_TRY(parse());
    LinksOfEntry links = readLinksOf(parser_->document().root());
    links_ = std::move(links.navigation);
    editLink_ = std::move(links.edit);
    linksRead_ = true;
    return {};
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
    if (!markup_.empty())
        CORVANE_TRY(readProperties());
    propertiesRead_ = true;
    properties_.resize(static_cast<std::size_t>(std::max(count, 0)));
    return {};
}

Status ODataEntry::resizeLinks(int count) {
    if (!markup_.empty())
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
