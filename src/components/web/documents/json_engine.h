// The engine of the JSON component. It parses the answer to a GET, a text of the host's, or a file.
#pragma once

#include "components/web/documents/document_engine.h"

namespace corvane {

class JsonEngine final : public DocumentEngine {
public:
    /// A request that fails leaves the last document in place.
    Status get(std::string_view url);
    /// Keeps the text as that of the document, rather than a copy.
    Status parseText(LargeString text);
    Status parseFile(const std::string& path);

    /// Sends a request whose answer is not parsed.
    template <HttpAction action>
    Status send(std::string_view url) {
        return performRequest(url, makeRequest(action));
    }

    /// The empty path changes nothing.
    Status setXPath(std::string_view path) { return path.empty() ? Status() : cursor().select(path); }
    Status setTransferredData(std::string bytes);

private:
    ConfigReply handleConfig(const ConfigRequest& request) override;

    Status parseAnswer();

    void onStartElement(std::string_view name) override;
    void onEndElement(std::string_view name) override;

    bool requireJsonContentType_ = false;
};

} // namespace corvane
