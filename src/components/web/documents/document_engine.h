// What the REST and the JSON engine have in common: an HTTP client that reads JSON, and that selects a stored path in
// every document it has parsed. A parse is part of the running action, so no event can change the text being read.
#pragma once

#include "components/common/json_cursor.h"
#include "components/web/documents/document_events.h"
#include "http/http_engine.h"

namespace corvane {

class DocumentEngine : public HttpEngine, protected JsonHandler {
public:
    DocumentEngine();

    /// That of the current document.
    virtual DocumentCursor& cursor() { return jsonCursor_; }
    JsonDocument& json() { return json_; }

    /// On unless 0. The host reads back the number that it stored.
    virtual int buildDom() const { return buildDom_; }
    virtual void setBuildDom(int value);

    /// The Reset method.
    Status resetAll();

    std::string xPathAfterParse;

protected:
    ConfigReply handleConfig(const ConfigRequest& request) override;

    /// The request that the properties describe. AttachedFile takes the place of PostData.
    HttpRequest makeRequest(HttpAction action, std::function<Status()> readResponse = {}) const;

    virtual void resetDocuments() { json_.reset(); }
    virtual void setCacheContent(bool on) { json_.setKeepText(on); }

    /// Where a text is known to have been cut, its open end is no fault.
    enum class Extent { Whole, Cut };
    Extent responseExtent() const { return response().cutByLimit ? Extent::Cut : Extent::Whole; }
    Status parseJson(std::string_view text, Extent extent);
    /// Ends every parse: selects xPathAfterParse if the document has it, and reports its text.
    Status concludeParse(const Status& parsed);

    const DocumentEvents& documentEvents() const { return documentEvents_; }

private:
    void onCharacters(std::string_view text) override;
    void onIgnorableWhitespace(std::string_view text) override;

    DocumentEvents documentEvents_{events(), waitLoop()};
    JsonDocument json_{*this};
    JsonCursor jsonCursor_{json_};
    int buildDom_ = 1;
};

inline DocumentCursor& reach(DocumentEngine& engine, Collaborator<DocumentCursor>) {
    return engine.cursor();
}

inline JsonDocument& reach(DocumentEngine& engine, Collaborator<JsonDocument>) {
    return engine.json();
}

} // namespace corvane
