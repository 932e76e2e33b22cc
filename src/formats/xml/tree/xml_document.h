// A parsed document as the components hold it: a tree, and the element that is selected in it.
#pragma once

#include "formats/xml/tree/xml_path.h"

#include <string>
#include <string_view>

namespace corvane {

class XmlDocument {
public:
    XmlDocument() = default;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    void clear();
    XmlNodeStore& store() { return store_; }
    const XmlNodeStore& store() const { return store_; }

    XmlNode root() const { return {store_, 0}; }
    /// No node until a path has been evaluated.
    XmlNode current() const { return position_.node; }
    const std::string& xpathText() const { return position_.path; }

    /// Selects the element at the path. A failure leaves the selection as it was, and so does the empty path.
    Status evaluatePath(std::string_view path);
    /// Whether evaluatePath() would succeed. False for the empty path.
    bool hasPath(std::string_view path) const;

private:
    XmlNodeStore store_;
    XmlPosition position_;
};

} // namespace corvane
