// What the RSS and the Atom document share when they are read and written back: the reader's options, the encoding
// that a document declares, and the markup of a start tag's attributes as it was written.
#pragma once

#include "formats/xml/xml_parser.h"
#include "foundation/text/ascii.h"

#include <string>
#include <string_view>

namespace corvane {

/// A tree and the kept text; undeclared prefixes are let through.
XmlOptions feedParserOptions();

/// The encoding named in the text's XML declaration, or the empty text.
std::string declaredEncoding(std::string_view document);
/// The XML declaration and CR LF: the host's prolog when there is one, else one that names the encoding, if any.
std::string feedProlog(std::string_view hostProlog, std::string_view encoding);

/// The attributes and namespace declarations of the element's own start tag as written, each after a blank. Those
/// for which `skip` is true are left out.
template <typename Skip>
std::string startTagMarkup(XmlNode element, Skip skip) {
    std::string markup;
    const std::string_view kept = element.store().keptText();
    for (int index = 0; index < element.attributeCount(); ++index) {
        const XmlAttribute attribute = element.attribute(index);
        if (!skip(attribute.qualifiedName()))
            append(markup, {" ", attribute.source.in(kept)});
    }
    for (int index = 0; index < element.namespaceCount(); ++index) {
        const XmlNamespace declared = element.namespaceAt(index);
        const auto span = element.declarationSpan(declared.prefix);
        const std::string name = declared.prefix.empty() ? "xmlns" : concat({"xmlns:", declared.prefix});
        if (span && !skip(name) && !contains(markup, concat({" ", name, "="})))
            append(markup, {" ", span->in(kept)});
    }
    return markup;
}

/// The path up to its attribute, and the attribute's name: the first "@" that begins the path or follows no "[".
struct AttributePath {
    std::string_view elements;
    std::string_view attribute;
};
AttributePath splitAttributePath(std::string_view path);

} // namespace corvane
