// The engine of the REST component. It reads an answer as XML or as JSON, as its content type says. At most one of the
// two documents holds anything, so what only XML has reads as empty for JSON.
#pragma once

#include "components/common/xml_cursor.h"
#include "components/web/documents/document_engine.h"
#include "components/web/documents/rest_xml_parser.h"

namespace corvane {

class RestEngine final : public DocumentEngine {
public:
    /// The last document goes, whatever becomes of the request.
    template <HttpAction action>
    Status sendAndParse(std::string_view url) {
        CORVANE_TRY(checkIdle());
        emptyDocuments();
        return performRequest(url, makeRequest(action, [this] { return parseAnswer(); }));
    }

    DocumentCursor& cursor() override { return documentIsXml_ ? xmlCursor_ : DocumentEngine::cursor(); }
    XmlParser& xmlParser() { return xmlParser_; }

    int buildDom() const override;
    /// A tree needs XML mode, so this switches that on too.
    void setBuildDom(int value) override;
    bool xmlMode() const { return xmlParser_.options().xmlMode; }
    void setXmlMode(bool on);

private:
    ConfigReply handleConfig(const ConfigRequest& request) override;
    void resetDocuments() override;
    void setCacheContent(bool on) override;
    /// The tree outlasts the answer that it was read from, as after a DELETE.
    void releaseResponse() override;

    void emptyDocuments();
    Status parseAnswer();
    Status parseXml(std::string_view text, Extent extent);

    void onStartElement(std::string_view name) override { fireJsonElement(Event::StartElement, name); }
    void onEndElement(std::string_view name) override { fireJsonElement(Event::EndElement, name); }
    void fireJsonElement(Event event, std::string_view name) const;

    RestXmlParser xmlParser_{documentEvents()};
    XmlCursor xmlCursor_{xmlParser_};
    bool documentIsXml_ = true;
};

inline XmlParser& reach(RestEngine& engine, Collaborator<XmlParser>) {
    return engine.xmlParser();
}

} // namespace corvane
