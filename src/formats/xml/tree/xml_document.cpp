/*
 * Moves the selection by following a path from the current position and replaces that position
 * only on success; hasPath() makes the same walk and drops the result.
 */
#include "formats/xml/tree/xml_document.h"

namespace corvane {

void XmlDocument::clear() {
    position_ = {};
    store_.clear();
}

Status XmlDocument::evaluatePath(std::string_view path) {
    Result<XmlPosition> reached = followXmlPath(store_, position_, path);
    CORVANE_TRY(reached);
    position_ = std::move(*reached);
    return {};
}

bool XmlDocument::hasPath(std::string_view path) const {
    return !path.empty() && followXmlPath(store_, position_, path).ok();
}

} // namespace corvane
