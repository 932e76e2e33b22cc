/*
 * Splices one new value into the kept text of a parsed element and returns the element's new
 * contents as a string. The path is parsed into steps, and these are followed down the tree from
 * the element. Where they end, or where a child is missing, one Edit is made, whose offsets count
 * from the start of the kept text. editedContents() then joins the edit's markup to the text
 * before and after it, so the rest stays byte for byte.
 */
#include "formats/xml/writing/xml_subtree_writer.h"

#include "formats/xml/tree/xml_path.h"
#include "formats/xml/writing/xml_escaped_text.h"
#include "formats/xml/xml_error.h"
#include "formats/xml/xml_syntax.h"

#include <span>

namespace corvane {
namespace {

constexpr std::string_view emptyTagEnd = "/>";

// The names are views into the caller's path, which has to outlive the steps.
struct Step {
    std::string_view name;
    /// From 1.
    std::int64_t number;
};

struct UpdatePath {
    std::vector<Step> steps;
    // Unset if the path has no "@"; the value then becomes the text of the last step's element.
    std::optional<std::string_view> attribute;
};

/// A stretch of the kept text, and what takes its place.
struct Edit {
    // An empty span makes the edit an insertion.
    XmlSpan replaced;
    std::string markup;
};

Status indexTooLarge() {
    return fail(CORVANE_ERR_XML_UPDATE_PATH, "Invalid index. There are not that many tags in the XML.");
}

// "a/b[2]@c" gives the steps a 1 and b 2 and the attribute c. A negative index gets through here;
// setPathValue() deals with it.
Result<UpdatePath> parsePath(std::string_view text) {
    UpdatePath path;
    std::string_view steps = takeFront(text, text.find('@'));
    while (!steps.empty()) {
        std::string_view step = takeUntil(steps, '/');
        const std::string_view name = takeUntil(step, '[');
        CORVANE_TRY(checkXmlName(name));
        const std::int64_t number = leadingPathNumber(step);
        // A step without an index means the first namesake, and so does "[0]".
        path.steps.push_back({name, number == 0 ? 1 : number});
    }
    if (skipPrefix(text, "@")) {
        // An attribute needs an element to belong to, and nothing may follow it: "@c" and "a@c/b"
        // are refused.
        if (path.steps.empty() || contains(text, "/"))
            return fail(CORVANE_ERR_XML_UPDATE_PATH, "Internal error parsing attribute.");
        CORVANE_TRY(checkXmlName(text));
        path.attribute = text;
    }
    return path;
}

// Step numbers count within this filtered list, so "entry[2]" is the second entry, whatever other
// children stand between.
std::vector<XmlNode> childrenNamed(XmlNode parent, std::string_view name, bool isLocalName) {
    const auto all = parent.children();
    std::vector<XmlNode> children(all.begin(), all.end());
    std::erase_if(children, [&](XmlNode child) {
        return isLocalName ? child.localName() != name : child.qualifiedName() != name;
    });
    return children;
}

/// Markup for steps that do not exist yet.
Result<std::string> newElements(std::span<const Step> steps, std::optional<std::string_view> attribute,
                                std::string_view value) {
    // The caller has checked the first number against the children there are. The later steps lie
    // inside an element that is still to be made, where only a first child can come into being.
    // There must be at least one step.
    if (std::ranges::any_of(steps.subspan(1), [](const Step& step) { return step.number != 1; }))
        return indexTooLarge();
    const std::span<const Step> ancestors = steps.first(steps.size() - 1);
    const std::string_view name = steps.back().name;

    std::string markup;
    for (const Step& ancestor : ancestors)
        append(markup, {"<", ancestor.name, ">"});
    // The attribute is written even for an empty value, whereas an empty text gives an
    // empty-element tag.
    if (attribute)
        append(markup, {"<", name, " ", xmlAttributeText(*attribute, value), " />"});
    else if (value.empty())
        append(markup, {"<", name, "/>"});
    else
        append(markup, {"<", name, ">", escapeXmlText(value), "</", name, ">"});
    // Innermost first, so that the end tags mirror the start tags.
    for (auto ancestor = ancestors.rbegin(); ancestor != ancestors.rend(); ++ancestor)
        append(markup, {"</", ancestor->name, ">"});
    return markup;
}

/// The name in the element's start tag. The tree can give back another: ":a" is read as "a" in the default namespace.
std::string_view writtenName(XmlNode element) {
    const std::string_view afterOpener = element.subtreeText().substr(1);
    return afterOpener.substr(0, xmlNameBytes.span(afterOpener));
}

/// Replaces the element's contents from `start` on. An empty-element tag becomes a pair of tags; a stray slash
/// before its end, which the reader passes over, is kept apart from the new ">" so as not to close the tag again.
Edit replaceContents(XmlNode element, std::size_t start, std::string_view markup) {
    // From the start of the contents this replaces them all; from their end it only appends.
    if (!element.isEmptyTag())
        return {{start, element.contentsSpan().end}, std::string(markup)};
    // There are no contents to replace here, so `start` is not used and the tag's own end is
    // rewritten: "<a/>" with the markup "x" becomes "<a>x</a>".
    const std::size_t end = element.subtreeSpan().end;
    const std::size_t closer = end - emptyTagEnd.size();
    const std::string_view tagEnd = element.store().keptText()[closer - 1] == '/' ? " >" : ">";
    return {{closer, end}, concat({tagEnd, markup, "</", writtenName(element), ">"})};
}

/// An attribute whose whole name matches is preferred to one whose local name does.
std::optional<XmlAttribute> findAttribute(XmlNode element, std::string_view name) {
    std::optional<XmlAttribute> byLocalName;
    for (int index = 0; index < element.attributeCount(); ++index) {
        const XmlAttribute attribute = element.attribute(index);
        if (attribute.qualifiedName() == name)
            return attribute;
        // The first match by local name is kept while the search for a whole name goes on.
        if (!byLocalName && attribute.localName == name)
            byLocalName = attribute;
    }
    return byLocalName;
}

// Tries an existing attribute, then an existing namespace declaration, and only then adds a new
// attribute. An existing one keeps the prefix it was written with, even if the path names just its
// local part.
Edit setAttribute(XmlNode element, std::string_view name, std::string_view value) {
    if (const std::optional<XmlAttribute> existing = findAttribute(element, name))
        return {existing->source, xmlAttributeText(existing->qualifiedName(), value)};
    if (const XmlName parts = XmlName::split(name); parts.isDeclaration())
        if (const std::optional<XmlSpan> declared = element.declarationSpan(parts.declaredPrefix()))
            return {*declared, xmlAttributeText(name, value)};
    // Contents start right after the start tag, so stepping back over "/>" or ">" gives the place
    // where the tag's closer begins.
    const std::size_t closer = element.contentsSpan().start - (element.isEmptyTag() ? emptyTagEnd.size() : 1);
    // The new attribute goes right behind the last byte that is not whitespace, and any space
    // before the closer stays: '<a b="1" />' becomes '<a b="1" c="2" />'.
    const std::size_t end = element.store().keptText().view().find_last_not_of(xmlWhitespaceBytes, closer - 1) + 1;
    return {{end, end}, " " + xmlAttributeText(name, value)};
}

// The edit must lie within the element's contents. That holds for edits to its descendants, even
// to their tags, but not for one to the element's own tag.
std::string editedContents(XmlNode element, const Edit& edit) {
    const std::string_view text = element.store().keptText();
    const XmlSpan contents = element.contentsSpan();
    return concat({XmlSpan{contents.start, edit.replaced.start}.in(text), edit.markup,
                   XmlSpan{edit.replaced.end, contents.end}.in(text)});
}

} // namespace

Result<std::string> XmlSubtreeWriter::setPathValue(XmlNode element, std::string_view path,
                                                   std::string_view value) const {
    // The edits below are all offsets into the kept text, so without it there is nothing to work
    // on. An empty node gets a different error from a tree without text.
    if (element.subtreeText().empty())
        return xmlFailure(element ? CORVANE_ERR_XML_TEXT_NOT_KEPT : CORVANE_ERR_XML_NO_TREE);
    const Result<UpdatePath> parsed = parsePath(path);
    CORVANE_TRY(parsed);
    // Tested before the walk, so that a negative index anywhere wins over an index too large in an
    // earlier step.
    if (parsed->steps.empty() || std::ranges::any_of(parsed->steps, [](const Step& step) { return step.number < 0; }))
        return std::string(element.contentsText());

    XmlNode target = element;
    for (std::span steps = parsed->steps; !steps.empty(); steps = steps.subspan(1)) {
        const Step& step = steps.front();
        const std::vector<XmlNode> namesakes = childrenNamed(target, step.name, useLocalNames);
        // One past the last namesake is allowed and adds an element. With two entries, "entry[3]"
        // is added and "entry[4]" refused.
        if (step.number - 1 > std::ssize(namesakes))
            return indexTooLarge();
        if (step.number > std::ssize(namesakes)) {
            const Result<std::string> added = newElements(steps, parsed->attribute, value);
            CORVANE_TRY(added);
            // The element's own tags are not part of the result, so the markup simply follows its
            // contents. replaceContents() could rewrite its tag, which lies outside them.
            if (target == element)
                return concat({element.contentsText(), *added});
            return editedContents(element, replaceContents(target, target.contentsSpan().end, *added));
        }
        target = namesakes[static_cast<std::size_t>(step.number - 1)];
    }
    if (parsed->attribute)
        return editedContents(element, setAttribute(target, *parsed->attribute, value));
    // Child elements of the target go too, since its whole contents give way to the text.
    return editedContents(element, replaceContents(target, target.contentsSpan().start, escapeXmlText(value)));
}

} // namespace corvane
