// The XML parser of the REST engine, which passes all that it reads on to the host.
#pragma once

#include "components/web/documents/document_events.h"
#include "formats/xml/xml_parser.h"

namespace corvane {

class RestXmlParser final : private XmlEventSink, public XmlParser {
public:
    explicit RestXmlParser(const DocumentEvents& events) : XmlParser({.buildDom = true}, this), events_(events) {}

private:
    Status fireElement(Event event, const XmlTag& tag) const;

    Status onStartElement(const XmlTag& tag) override { return fireElement(Event::StartElement, tag); }
    Status onEndElement(const XmlTag& tag) override { return fireElement(Event::EndElement, tag); }
    Status onStartPrefixMapping(std::string_view prefix, std::string_view uri) override;
    Status onEndPrefixMapping(std::string_view prefix) override;
    Status onCharacters(std::string_view text) override;
    Status onIgnorableWhitespace(std::string_view text) override;
    Status onEvalEntity(std::string_view name, std::string& value) override;
    Status onSpecialSection(std::string_view id, std::string_view text) override;
    void onComment(std::string_view text) override;
    Status onMeta(std::string_view text) override;
    Status onProcessingInstruction(std::string_view text) override;
    void onError(const Status& error) override;

    const DocumentEvents& events_;
};

} // namespace corvane
