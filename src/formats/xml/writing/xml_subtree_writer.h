// Changes one value inside a parsed element, and leaves all the other markup as it was written.
#pragma once

#include "formats/xml/tree/xml_node.h"
#include "foundation/status.h"

#include <string>
#include <string_view>

namespace corvane {

struct XmlSubtreeWriter {
    /// The contents of the element, with `value` escaped as the text or attribute at a path such as "author/name",
    /// "entry[2]/title" or "link@href". What is missing of the path is added after the last child; a step with a
    /// negative index changes nothing. The document's text must have been kept.
    Result<std::string> setPathValue(XmlNode element, std::string_view path, std::string_view value) const;

    /// Whether steps are compared with local names instead of qualified ones.
    bool useLocalNames = false;
};

} // namespace corvane
