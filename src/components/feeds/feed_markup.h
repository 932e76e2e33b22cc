// What the RSS and the Atom document share when they are read and written back: the reader's options, the encoding
// that a document declares, and the markup of a start tag's attributes as it was written.
#pragma once

#include "formats/xml/xml_parser.h"
#include "foundation/text/ascii.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// A tree and the kept text; undeclared prefixes are let through.
XmlOptions feedParserOptions();

/// The encoding named in the text's XML declaration, or the empty text.
std::string declaredEncoding(std::string_view document);
/// The XML declaration and CR LF: the host's prolog when there is one, else one that names the encoding, if any.
std::string feedProlog(std::string_view hostProlog, std::string_view encoding);

/// The attributes and namespace declarations of a start tag as written, by name.
struct TagMarkup {
    std::string name;
    std::string markup;
};

/// Those of the element's own start tag, in the order attributes, declarations; a name that is not well-formed is
/// left out.
std::vector<TagMarkup> startTagMarkup(XmlNode element);

/// Each after a blank, without those for which `skip` is true.
template <typename Skip>
std::string joinTagMarkup(const std::vector<TagMarkup>& parts, Skip skip) {
    std::string joined;
    for (const TagMarkup& part : parts)
        if (!skip(part.name))
            append(joined, {" ", part.markup});
    return joined;
}

/// Sets an element or attribute at a relative path inside markup, escaped; the markup stays as it was unless that
/// succeeds.
Status rewriteExtraMarkup(std::string& markup, std::string_view path, std::string_view value);

/// The path up to its attribute, and the attribute's name: the first "@" that begins the path or follows no "[".
struct AttributePath {
    std::string_view elements;
    std::string_view attribute;
};
AttributePath splitAttributePath(std::string_view path);

} // namespace corvane
