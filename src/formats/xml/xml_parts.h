// The parts of a start tag, as the parser and the tree both show them. They view texts that belong to one of those.
#pragma once

#include "formats/xml/xml_syntax.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace corvane {

/// A stretch of the input. Offsets count the decoded text: UTF-8 for UTF-16, and no byte-order mark or NUL bytes.
struct XmlSpan {
    /// As much of the stretch as the text has.
    std::string_view in(std::string_view text) const {
        return start < std::min(end, text.size()) ? text.substr(start, end - start) : std::string_view();
    }

    std::size_t start = 0;
    std::size_t end = 0;
};

struct XmlNamespace {
    /// Empty for the default namespace.
    std::string_view prefix;
    std::string_view uri;
};

struct XmlAttribute {
    std::string qualifiedName() const { return qualifiedXmlName(prefix, localName); }
    bool hasQualifiedName(std::string_view name) const { return isQualifiedXmlName(name, prefix, localName); }

    std::string_view prefix;
    std::string_view localName;
    std::string_view namespaceUri;
    std::string_view value;
    /// Where it was written, from its name to its closing quote.
    XmlSpan source;
};

} // namespace corvane
