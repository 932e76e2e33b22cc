/*
 * Turns error codes into failures with a readable text, and checks names before they are written.
 * Both forms of xmlFailure() look up the code in one table and differ only in how the sentence
 * ends.
 */
#include "formats/xml/xml_error.h"

#include "formats/xml/xml_syntax.h"

#include <algorithm>

namespace corvane {
namespace {

struct Message {
    corvane_error code;
    std::string_view text;
};

// The texts have no full stop, as the ending is added by the caller.
constexpr Message messages[] = {
    {CORVANE_ERR_OUT_OF_MEMORY, "Out of memory"},
    {CORVANE_ERR_XML_UNBALANCED_TAG, "Unbalanced element tag"},
    {CORVANE_ERR_XML_ELEMENT_PREFIX, "Unknown element prefix (can't find namespace)"},
    {CORVANE_ERR_XML_ATTRIBUTE_PREFIX, "Unknown attribute prefix (can't find namespace)"},
    {CORVANE_ERR_XML_MARKUP, "Invalid XML markup"},
    {CORVANE_ERR_XML_END_STATE, "Invalid end state for parser"},
    {CORVANE_ERR_XML_UNCLOSED_ELEMENTS, "Document contains unbalanced elements"},
    {CORVANE_ERR_XML_XPATH, "Invalid XPath"},
    {CORVANE_ERR_XML_NO_SUCH_CHILD, "No such child"},
    {CORVANE_ERR_XML_TOP_MISMATCH, "Top element does not match start of path"},
    {CORVANE_ERR_XML_NO_TREE, "DOM tree unavailable (set BuildDOM to TRUE and reparse)"},
    {CORVANE_ERR_XML_SEVERAL_ROOTS, "Invalid XML: the document has more than one root element"},
    {CORVANE_ERR_XML_TEXT_OUTSIDE_ROOT, "Invalid XML: the document contains text outside the root element"},
    {CORVANE_ERR_XML_TOO_DEEP, "Document nests too deep"},
    {CORVANE_ERR_XML_TEXT_NOT_KEPT, "Subtree not available unless KeepOriginalText is set"},
};

// An unknown prefix "p" on an element gives "Unknown element prefix (can't find namespace): p". A
// code that is not in the table gets the general text, and its ending is dropped.
Status failure(corvane_error code, std::string_view ending) {
    const auto* found = std::ranges::find(messages, code, &Message::code);
    return fail(code, found == std::end(messages) ? "XML parser: unknown error" : concat({found->text, ending}));
}

// A colon may only part prefix and local name, so neither half may hold one: "a:b:c" is refused.
bool isNameWithoutColon(std::string_view name) {
    return isXmlName(name) && !contains(name, ":");
}

} // namespace

Status xmlFailure(corvane_error code) {
    return failure(code, ".");
}

Status xmlFailure(corvane_error code, std::string_view culprit) {
    return failure(code, concat({": ", culprit}));
}

Status checkXmlName(std::string_view name) {
    const XmlName parts = XmlName::split(name);
    if (isNameWithoutColon(parts.localName) && (!parts.hasPrefix || isNameWithoutColon(parts.prefix)))
        return {};
    return fail(CORVANE_ERR_XML_NAME, concat({"Invalid XML name: \"", name, "\"."}));
}

} // namespace corvane
