#include "components/web/documents/document_engine.h"

namespace corvane {
namespace {

constexpr std::string_view defaultContentType = "text/xml";

} // namespace

DocumentEngine::DocumentEngine() {
    settings().contentType = defaultContentType;
}

void DocumentEngine::setBuildDom(int value) {
    buildDom_ = value;
    json_.setBuildDom(value != 0);
}

Status DocumentEngine::resetAll() {
    CORVANE_TRY(resetRequest());
    settings().contentType = defaultContentType;
    settings().transferredDataLimit = 0;
    xPathAfterParse.clear();
    resetDocuments();
    return {};
}

ConfigReply DocumentEngine::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<DocumentEngine> documentSettings[] = {
        {"AttachedFile", setting<&HttpSettings::attachedFile>()},
        {"CacheContent", numericFlag<&JsonDocument::keepText, &DocumentEngine::setCacheContent>()},
    };
    if (const auto* found = findSetting(documentSettings, request))
        return found->apply(*this, request);
    return HttpEngine::handleConfig(request);
}

HttpRequest DocumentEngine::makeRequest(HttpAction action, std::function<Status()> readResponse) const {
    HttpRequest request = session().makeRequest(action);
    if (!request.attachedFile.empty())
        request.data.reset();
    request.readResponse = std::move(readResponse);
    return request;
}

Status DocumentEngine::parseJson(std::string_view text, Extent extent) {
    json_.reset();
    CORVANE_TRY(json_.feed(text));
    return extent == Extent::Whole ? json_.finish() : Status();
}

Status DocumentEngine::concludeParse(const Status& parsed) {
    CORVANE_TRY(checkInterrupt());
    if (parsed.failed() || !cursor().hasPath(xPathAfterParse))
        return parsed;
    CORVANE_TRY(cursor().select(xPathAfterParse));
    return fail(CORVANE_ERR_XPATH_FOUND, cursor().text());
}

void DocumentEngine::onCharacters(std::string_view text) {
    documentEvents_.fire(Event::Characters, Bytes{text});
}

void DocumentEngine::onIgnorableWhitespace(std::string_view text) {
    documentEvents_.fire(Event::IgnorableWhitespace, text);
}

} // namespace corvane
