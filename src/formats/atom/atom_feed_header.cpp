#include "formats/atom/atom_feed_header.h"

#include <algorithm>
#include <utility>

namespace corvane {
namespace {

std::string childText(XmlNode node, std::string_view name) {
    for (const XmlNode child : node.children())
        if (isAtomElement(child, name))
            return std::string(child.text());
    return {};
}

} // namespace

int atomTextTypeOf(std::string_view type) {
    if (type == "html" || type == "text/html")
        return static_cast<int>(AtomTextType::Html);
    if (type == "xhtml" || type == "text/xhtml")
        return static_cast<int>(AtomTextType::Xhtml);
    return static_cast<int>(AtomTextType::Text);
}

bool isAtomRoot(XmlNode node, std::string_view name) {
    return node.localName() == name && (node.prefix().empty() || node.namespaceUri() == atomNamespaceUri);
}

bool isAtomElement(XmlNode node, std::string_view name) {
    return node.localName() == name && (node.namespaceUri() == atomNamespaceUri ||
                                        (node.prefix().empty() && node.namespaceUri() == node.parent().namespaceUri()));
}

AtomPerson readAtomPerson(XmlNode node) {
    return {childText(node, "email"), childText(node, "name"), childText(node, "uri")};
}

AtomLink readAtomLink(XmlNode node) {
    return {node.attributeValue("href"), node.attributeValue("hreflang"), node.attributeValue("length"),
            node.attributeValue("rel"),  node.attributeValue("title"),    node.attributeValue("type")};
}

AtomCategory readAtomCategory(XmlNode node) {
    return {node.attributeValue("label"), node.attributeValue("scheme"), node.attributeValue("term")};
}

AtomText readAtomText(XmlNode node) {
    const int type = atomTextTypeOf(node.attributeValue("type"));
    return {type == static_cast<int>(AtomTextType::Xhtml) ? std::string(node.contentsText()) : std::string(node.text()),
            type};
}

AtomFeedHeader AtomFeedHeader::read(XmlNode feed) {
    AtomFeedHeader header;
    for (const XmlNode child : feed.children())
        (void)header.take(child);
    return header;
}

bool AtomFeedHeader::take(XmlNode child) {
    static constexpr std::pair<std::string_view, std::string AtomFeedHeader::*> texts[] = {
        {"icon", &AtomFeedHeader::icon},
        {"id", &AtomFeedHeader::id},
        {"logo", &AtomFeedHeader::logo},
        {"updated", &AtomFeedHeader::updated}};
    static constexpr std::pair<std::string_view, AtomText AtomFeedHeader::*> constructs[] = {
        {"rights", &AtomFeedHeader::rights},
        {"subtitle", &AtomFeedHeader::subtitle},
        {"title", &AtomFeedHeader::title}};
    const std::string_view name = child.localName();
    if (!isAtomElement(child, name))
        return false;
    const auto byName = [](const auto& pair) { return pair.first; };
    if (const auto text = std::ranges::find(texts, name, byName); text != std::end(texts)) {
        this->*text->second = child.text();
    } else if (const auto construct = std::ranges::find(constructs, name, byName); construct != std::end(constructs)) {
        this->*construct->second = readAtomText(child);
    } else if (name == "generator") {
        generator = child.text();
        generatorVersion = child.attributeValue("version");
        generatorUri = child.attributeValue("uri");
    } else if (name == "author") {
        author = readAtomPerson(child);
    } else if (name == "contributor") {
        contributor = readAtomPerson(child);
    } else if (name == "category") {
        category = readAtomCategory(child);
    } else if (name == "link") {
        link = readAtomLink(child);
    } else {
        return false;
    }
    return true;
}

} // namespace corvane
