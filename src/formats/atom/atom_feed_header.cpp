#include "formats/atom/atom_feed_header.h"

#include "foundation/containers/compact_text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace corvane {
namespace {

/// The values of the attributes by their qualified names, in one pass over the element's attributes: the first of a
/// name counts, as in XmlNode::attributeValue().
template <std::size_t count>
std::array<std::string_view, count> attributeValues(XmlNode node, const std::array<std::string_view, count>& names) {
    std::array<std::string_view, count> values;
    std::array<bool, count> found{};
    for (int index = 0; index < node.attributeCount(); ++index) {
        const XmlAttribute attribute = node.attribute(index);
        for (std::size_t at = 0; at < count; ++at)
            if (!found[at] && attribute.hasQualifiedName(names[at])) {
                values[at] = attribute.value;
                found[at] = true;
                break;
            }
    }
    return values;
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

template <typename Text>
AtomPersonOf<Text> readAtomPerson(XmlNode node) {
    // In one pass over the children; the first of each name counts.
    static constexpr std::array<std::string_view, 3> names = {"email", "name", "uri"};
    std::array<std::string_view, 3> texts;
    std::array<bool, 3> found{};
    for (const XmlNode child : node.children()) {
        const std::string_view name = child.localName();
        for (std::size_t at = 0; at < names.size(); ++at)
            if (!found[at] && name == names[at] && isAtomElement(child, name)) {
                texts[at] = child.text();
                found[at] = true;
                break;
            }
    }
    return {Text(texts[0]), Text(texts[1]), Text(texts[2])};
}

template <typename Text>
AtomLinkOf<Text> readAtomLink(XmlNode node) {
    const auto [href, hrefLang, length, rel, title, type] =
        attributeValues<6>(node, {"href", "hreflang", "length", "rel", "title", "type"});
    return {Text(href), Text(hrefLang), Text(length), Text(rel), Text(title), Text(type)};
}

template <typename Text>
AtomCategoryOf<Text> readAtomCategory(XmlNode node) {
    const auto [label, scheme, term] = attributeValues<3>(node, {"label", "scheme", "term"});
    return {Text(label), Text(scheme), Text(term)};
}

template <typename Text>
AtomTextOf<Text> readAtomText(XmlNode node) {
    const int type = atomTextTypeOf(attributeValues<1>(node, {"type"})[0]);
    return {Text(type == static_cast<int>(AtomTextType::Xhtml) ? node.contentsText() : node.text()), type};
}

template AtomPerson readAtomPerson(XmlNode);
template AtomLink readAtomLink(XmlNode);
template AtomCategory readAtomCategory(XmlNode);
template AtomText readAtomText(XmlNode);
template AtomPersonOf<CompactText> readAtomPerson(XmlNode);
template AtomLinkOf<CompactText> readAtomLink(XmlNode);
template AtomCategoryOf<CompactText> readAtomCategory(XmlNode);
template AtomTextOf<CompactText> readAtomText(XmlNode);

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
