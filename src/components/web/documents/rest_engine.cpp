#include "components/web/documents/rest_engine.h"

#include "foundation/text/ascii.h"

namespace corvane {

int RestEngine::buildDom() const {
    return documentIsXml_ ? static_cast<int>(xmlParser_.options().buildDom) : DocumentEngine::buildDom();
}

void RestEngine::setBuildDom(int value) {
    DocumentEngine::setBuildDom(value);
    XmlOptions& options = xmlParser_.options();
    options.buildDom = value != 0;
    options.xmlMode = options.xmlMode || options.buildDom;
}

void RestEngine::setXmlMode(bool on) {
    XmlOptions& options = xmlParser_.options();
    options.xmlMode = on;
    options.buildDom = options.buildDom && on;
}

ConfigReply RestEngine::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<RestEngine> restSettings[] = {
        {"From", setting<&HttpSettings::from>()},
    };
    if (const auto* found = findSetting(restSettings, request))
        return found->apply(*this, request);
    return DocumentEngine::handleConfig(request);
}

void RestEngine::resetDocuments() {
    emptyDocuments();
    documentIsXml_ = true;
}

void RestEngine::setCacheContent(bool on) {
    DocumentEngine::setCacheContent(on);
    xmlParser_.options().keepOriginalText = on;
}

void RestEngine::emptyDocuments() {
    xmlParser_.reset();
    json().reset();
}

Status RestEngine::parseAnswer() {
    const HttpResponse& answer = response();
    if (containsNoCase(answer.contentType, "xml")) {
        documentIsXml_ = true;
        return concludeParse(parseXml(answer.transferredData, responseExtent()));
    }
    if (containsNoCase(answer.contentType, "json")) {
        documentIsXml_ = false;
        return concludeParse(parseJson(answer.transferredData, responseExtent()));
    }
    return documentEvents().fireAndCheck(Event::Characters, PinnedBytes{answer.transferredData});
}

Status RestEngine::parseXml(std::string_view text, Extent extent) {
    // The answer is held whole in TransferredData anyway, so the tree refers to it rather than to a copy.
    CORVANE_TRY(xmlParser_.parseTextInPlace(text));
    return extent == Extent::Whole ? xmlParser_.finishParse() : Status();
}

void RestEngine::releaseResponse() {
    xmlParser_.copyLentText();
}

void RestEngine::fireJsonElement(Event event, std::string_view name) const {
    constexpr XmlTag plain;
    documentEvents().fire(event, plain.namespaceUri, name, plain.qualifiedName, plain.isEmpty);
}

} // namespace corvane
