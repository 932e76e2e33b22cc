#include "formats/xml/tree/xml_document.h"

#include "formats/xml/tree/xml_dom_file.h"
#include "formats/xml/xml_error.h"
#include "foundation/files/file_handle.h"

namespace corvane {
namespace {

constexpr std::string_view cannotOpen = "Can't open DOM file.";
constexpr std::string_view cannotRead = "Can't read from DOM file.";
constexpr std::string_view cannotWrite = "Error writing to DOM file.";

} // namespace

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

Status XmlDocument::saveDom(const std::string& path) const {
    if (!root())
        return xmlFailure(CORVANE_ERR_XML_NO_TREE);
    const Status written = writeWholeFile(path, toDomFile(store_));
    if (written.failed())
        return {written.code(), written.code() == CORVANE_ERR_FILE_CREATE ? cannotOpen : cannotWrite};
    return {};
}

Status XmlDocument::loadDom(const std::string& path) {
    clear();
    const Result<std::string> file = readWholeFile(path);
    if (const int code = file.status().code(); file.failed())
        return {code, code == CORVANE_ERR_FILE_OPEN ? cannotOpen : cannotRead};
    if (file->size() < domFileHeaderSize)
        return fail(CORVANE_ERR_DOM_FILE_SHORT, cannotRead);
    std::optional<XmlNodeStore> loaded = fromDomFile(*file);
    if (!loaded)
        return fail(CORVANE_ERR_DOM_FILE_DAMAGED, cannotRead);
    store_ = std::move(*loaded);
    return {};
}

} // namespace corvane
