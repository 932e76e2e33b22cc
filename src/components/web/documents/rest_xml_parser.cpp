#include "components/web/documents/rest_xml_parser.h"

namespace corvane {

Status RestXmlParser::fireElement(Event event, const XmlTag& tag) const {
    return events_.fireAndCheck(event, tag.namespaceUri, tag.localName, tag.qualifiedName, tag.isEmpty);
}

Status RestXmlParser::onStartPrefixMapping(std::string_view prefix, std::string_view uri) {
    return events_.fireAndCheck(Event::StartPrefixMapping, prefix, uri);
}

Status RestXmlParser::onEndPrefixMapping(std::string_view prefix) {
    return events_.fireAndCheck(Event::EndPrefixMapping, prefix);
}

Status RestXmlParser::onCharacters(std::string_view text) {
    return events_.fireAndCheck(Event::Characters, Bytes{text});
}

Status RestXmlParser::onIgnorableWhitespace(std::string_view text) {
    return events_.fireAndCheck(Event::IgnorableWhitespace, text);
}

Status RestXmlParser::onEvalEntity(std::string_view name, std::string& value) {
    return events_.fireAndCheck(Event::EvalEntity, name, InOut(value));
}

Status RestXmlParser::onSpecialSection(std::string_view id, std::string_view text) {
    return events_.fireAndCheck(Event::SpecialSection, id, text);
}

void RestXmlParser::onComment(std::string_view text) {
    events_.fire(Event::Comment, text);
}

Status RestXmlParser::onMeta(std::string_view text) {
    return events_.fireAndCheck(Event::Meta, text);
}

Status RestXmlParser::onProcessingInstruction(std::string_view text) {
    return events_.fireAndCheck(Event::ProcessingInstruction, text);
}

void RestXmlParser::onError(const Status& error) {
    events_.fire(Event::Error, error.code(), error.text());
}

} // namespace corvane
