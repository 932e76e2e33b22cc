#include "formats/atom/atom_feed_header.h"

namespace corvane {
namespace {

std::string attributeOf(XmlNode element, std::string_view name) {
    return std::string(element.findAttribute(name).value_or(""));
}

AtomPerson personOf(XmlNode element) {
    auto text = [&](std::string_view name) { return std::string(element.findChild(name).text()); };
    return {.email = text("email"), .name = text("name"), .uri = text("uri")};
}

} // namespace

AtomTextType atomTextType(std::string_view type) {
    if (type == "html" || type == "text/html")
        return AtomTextType::Html;
    if (type == "xhtml" || type == "text/xhtml")
        return AtomTextType::Xhtml;
    return AtomTextType::Text;
}

AtomFeedHeader AtomFeedHeader::read(XmlNode feed) {
    AtomFeedHeader header;
    for (const XmlNode child : feed.children()) {
        if (child.namespaceUri() != atomNamespaceUri)
            continue;
        const std::string_view name = child.localName();
        const std::string text(child.text());
        if (name == "author") {
            header.author = personOf(child);
        } else if (name == "category") {
            header.categoryLabel = attributeOf(child, "label");
            header.categoryScheme = attributeOf(child, "scheme");
            header.categoryTerm = attributeOf(child, "term");
        } else if (name == "contributor") {
            header.contributor = personOf(child);
        } else if (name == "generator") {
            header.generator = text;
        } else if (name == "icon") {
            header.icon = text;
        } else if (name == "id") {
            header.id = text;
        } else if (name == "link") {
            header.linkHref = attributeOf(child, "href");
            header.linkHrefLang = attributeOf(child, "hreflang");
            header.linkLength = attributeOf(child, "length");
            header.linkRel = attributeOf(child, "rel");
            header.linkTitle = attributeOf(child, "title");
            header.linkType = attributeOf(child, "type");
        } else if (name == "logo") {
            header.logo = text;
        } else if (name == "rights") {
            header.rights = text;
            header.rightsType = atomTextType(attributeOf(child, "type"));
        } else if (name == "subtitle") {
            header.subtitle = text;
            header.subtitleType = atomTextType(attributeOf(child, "type"));
        } else if (name == "title") {
            header.title = text;
            header.titleType = atomTextType(attributeOf(child, "type"));
        } else if (name == "updated") {
            header.updated = text;
        }
    }
    return header;
}

} // namespace corvane
