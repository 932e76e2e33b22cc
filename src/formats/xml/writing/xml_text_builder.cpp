/*
 * Appends elements and start tags to a string that the caller owns. Names and values are copied as
 * they are, so the caller must have escaped them.
 */
#include "formats/xml/writing/xml_text_builder.h"

#include "foundation/text/ascii.h"

namespace corvane {
namespace {

// Leaves the tag without its ">", so that callers can choose how it ends.
void openTag(std::string& out, std::string_view name, XmlTextBuilder::Attributes attributes) {
    append(out, {"<", name});
    for (const auto& [attribute, value] : attributes)
        if (!value.empty())
            append(out, {" ", attribute, "=\"", value, "\""});
}

void appendLine(std::string& out, std::string_view name, std::string_view value,
                XmlTextBuilder::Attributes attributes) {
    openTag(out, name, attributes);
    append(out, {">", value, "</", name, ">\n"});
}

} // namespace

// With IfEmpty::Write an empty value still gives a pair of tags, "<a></a>".
void XmlTextBuilder::appendElement(std::string& out, std::string_view name, std::string_view value, IfEmpty ifEmpty) {
    if (!value.empty() || ifEmpty == IfEmpty::Write)
        appendLine(out, name, value, {});
}

void XmlTextBuilder::appendElementWithAttributes(std::string& out, std::string_view name, std::string_view value,
                                                 Attributes attributes) {
    if (!value.empty())
        appendLine(out, name, value, attributes);
}

void XmlTextBuilder::appendStartTag(std::string& out, std::string_view name, Tag tag, Attributes attributes) {
    openTag(out, name, attributes);
    // An open tag gets no line end, since its contents follow; the caller has to append the end
    // tag.
    out += tag == Tag::Closed ? " />\n" : " >";
}

} // namespace corvane
