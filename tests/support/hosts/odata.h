// A host of the OData component, and the Atom documents that its tests receive.
#pragma once

#include "support/hosts/http.h"

#include <corvane/odata.h>

namespace corvane::test {

inline const std::string atomDeclarations =
    R"(xmlns="http://www.w3.org/2005/Atom" xmlns:d="http://schemas.microsoft.com/ado/2007/08/dataservices" )"
    R"(xmlns:m="http://schemas.microsoft.com/ado/2007/08/dataservices/metadata")";

/// An entry with an edit link and these elements in its m:properties.
inline std::string atomEntry(const std::string& edit, const std::string& properties, const std::string& more = "") {
    return "<entry><id>http://h/svc/" + edit + "</id><title type=\"text\">" + edit +
           "</title><link rel=\"edit\" href=\"" + edit + "\"/>" + more +
           "<content type=\"application/xml\"><m:properties>" + properties + "</m:properties></content></entry>";
}

inline std::string atomFeed(const std::string& entries, const std::string& more = "") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><feed " + atomDeclarations + "><title>Items</title>" + more +
           entries + "</feed>";
}

/// An answer of one entry, declarations and all.
inline std::string atomDocument(const std::string& entry) {
    return "<?xml version=\"1.0\"?>" + entry.substr(0, 6) + " " + atomDeclarations + entry.substr(6);
}

inline std::string atomResponse(const std::string& body, const std::string& status = "200 OK",
                                const std::string& headers = "") {
    return httpResponse(status + "\r\nContent-Type: application/atom+xml" + headers, body);
}

class ODataHost : public Host {
public:
    ODataHost() : Host(CORVANE_EXPORTS(ZIrirI)) { setConfigMethod(CORVANE_ODATA_METHOD_CONFIG); }

    /// Runs a method against a server at the root /svc that answers once, and gives what the server received.
    template <typename... Values>
    Outcome exchange(const std::string& response, std::string* request, int method, Values&&... values) {
        const ScriptedPeer server(answerWith(response, request));
        set(CORVANE_ODATA_PROP_SERVICE_ROOT_URI, urlOf(server, "/svc"));
        return call(method, std::forward<Values>(values)...);
    }
    Outcome query(const std::string& response, std::string* request = nullptr) {
        return exchange(response, request, CORVANE_ODATA_METHOD_QUERY_SERVICE);
    }

    /// Each property of the current entry as name|value|type|null.
    std::vector<std::string> properties() const {
        std::vector<std::string> all;
        for (int i = 0; i < integer(CORVANE_ODATA_PROP_ENTRY_PROPERTIES_COUNT); ++i)
            all.push_back(text(CORVANE_ODATA_PROP_ENTRY_PROPERTY_NAME, i) + "|" +
                          text(CORVANE_ODATA_PROP_ENTRY_PROPERTY_VALUE, i) + "|" +
                          text(CORVANE_ODATA_PROP_ENTRY_PROPERTY_TYPE, i) + "|" +
                          std::to_string(integer(CORVANE_ODATA_PROP_ENTRY_PROPERTY_IS_NULL, i)));
        return all;
    }
};

/// The request line's target and the body of a request that a script received.
inline std::string requestLine(const std::string& request) {
    return request.substr(0, request.find("\r\n"));
}

inline std::string requestBody(const std::string& request) {
    const std::size_t end = request.find("\r\n\r\n");
    return end == std::string::npos ? "" : request.substr(end + 4);
}

} // namespace corvane::test
