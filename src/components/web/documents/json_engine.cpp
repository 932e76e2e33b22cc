#include "components/web/documents/json_engine.h"

#include "foundation/files/file_handle.h"
#include "foundation/text/ascii.h"

namespace corvane {
namespace {

bool returnsRawStrings(const JsonDocument& document) {
    return !document.unescape();
}

void setReturnsRawStrings(JsonDocument& document, bool on) {
    document.setUnescape(!on);
}

} // namespace

Status JsonEngine::get(std::string_view url) {
    return performRequest(url, makeRequest(HttpAction::Get, [this] { return parseAnswer(); }));
}

Status JsonEngine::parseText(LargeString text) {
    return performAction([&] { return concludeParse(json().parseOwned(std::move(text))); });
}

Status JsonEngine::parseFile(const std::string& path) {
    return performAction([&] {
        const Result<std::string> text = readWholeFile(path);
        if (text.status().code() == CORVANE_ERR_FILE_OPEN)
            return fileFailure(CORVANE_ERR_LOCAL_FILE, "Can't open file for reading.", text.status().text());
        if (text.failed())
            return fileFailure(CORVANE_ERR_FILE_READ, "Error reading from local file.", text.status().text());
        return concludeParse(parseJson(*text, Extent::Whole));
    });
}

Status JsonEngine::setTransferredData(std::string bytes) {
    CORVANE_TRY(checkIdle());
    session().response.transferredData = std::move(bytes);
    return {};
}

ConfigReply JsonEngine::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<JsonEngine> jsonSettings[] = {
        {"RequireJSONContentType", setting<&JsonEngine::requireJsonContentType_>()},
        {"ReturnRawString", numericFlag<&returnsRawStrings, &setReturnsRawStrings>()},
    };
    if (const auto* found = findSetting(jsonSettings, request))
        return found->apply(*this, request);
    return DocumentEngine::handleConfig(request);
}

Status JsonEngine::parseAnswer() {
    const std::string& type = response().contentType;
    if (requireJsonContentType_ && !containsNoCase(type, "json"))
        return fail(CORVANE_ERR_JSON_CONTENT_TYPE, concat({"Server returned unexpected content type \"", type, "\"."}));
    return concludeParse(parseJson(response().transferredData, responseExtent()));
}

void JsonEngine::onStartElement(std::string_view name) {
    documentEvents().fire(Event::StartElement, name);
}

void JsonEngine::onEndElement(std::string_view name) {
    documentEvents().fire(Event::EndElement, name);
}

} // namespace corvane
