// A host of the WebDAV component, and the multistatus answers that its tests receive.
#pragma once

#include "support/hosts/http.h"

#include <corvane/webdav.h>

#include <string>
#include <vector>

namespace corvane::test {

/// A 207 answer with this in its DAV:multistatus, whose prefix D is bound to DAV:.
inline std::string multistatus(const std::string& responses, const std::string& declarations = {}) {
    const std::string body = R"(<?xml version="1.0" encoding="utf-8"?><D:multistatus xmlns:D="DAV:")" + declarations +
                             ">" + responses + "</D:multistatus>";
    return httpResponse("207 Multi-Status\r\nContent-Type: text/xml; charset=\"utf-8\"", body);
}

/// One DAV:response with one propstat of this status.
inline std::string davResponse(const std::string& href, const std::string& props,
                               const std::string& status = "HTTP/1.1 200 OK") {
    return "<D:response><D:href>" + href + "</D:href><D:propstat><D:prop>" + props + "</D:prop><D:status>" + status +
           "</D:status></D:propstat></D:response>";
}

/// One DAV:activelock of a LOCK answer.
inline std::string activeLock(const std::string& token, const std::string& scope = "exclusive",
                              const std::string& owner = "ann", const std::string& timeout = "Second-600") {
    return "<D:activelock><D:locktype><D:write/></D:locktype><D:lockscope><D:" + scope +
           "/></D:lockscope><D:depth>0</D:depth><D:owner><D:href>" + owner + "</D:href></D:owner><D:timeout>" +
           timeout + "</D:timeout><D:locktoken><D:href>" + token + "</D:href></D:locktoken></D:activelock>";
}

/// The answer to a LOCK with these activelocks.
inline std::string lockAnswerWith(const std::string& activeLocks, const std::string& statusAndHeaders = "200 OK") {
    return httpResponse(statusAndHeaders + "\r\nContent-Type: text/xml; charset=\"utf-8\"",
                        R"(<?xml version="1.0" encoding="utf-8"?><D:prop xmlns:D="DAV:"><D:lockdiscovery>)" +
                            activeLocks + "</D:lockdiscovery></D:prop>");
}

/// The answer to a LOCK that grants a lock with this token.
inline std::string lockAnswer(const std::string& token, const std::string& status = "200 OK") {
    return lockAnswerWith(activeLock(token), status);
}

class WebDavHost : public Host {
public:
    WebDavHost() : Host(CORVANE_EXPORTS(WebDAVS)) { setConfigMethod(CORVANE_WEBDAV_METHOD_CONFIG); }

    /// Runs a method on the URL of a server that answers once, and gives what the server received.
    Outcome exchange(int method, const std::string& response, std::string* request = nullptr,
                     const std::string& path = "/dav/") {
        const ScriptedPeer server(answerWith(response, request));
        return call(method, urlOf(server, path));
    }

    /// Each property as name|namespace|value|status.
    std::vector<std::string> properties() const {
        std::vector<std::string> all;
        for (int i = 0; i < integer(CORVANE_WEBDAV_PROP_PROPERTY_COUNT); ++i)
            all.push_back(
                text(CORVANE_WEBDAV_PROP_PROPERTY_NAME, i) + "|" + text(CORVANE_WEBDAV_PROP_PROPERTY_NAMESPACE_URI, i) +
                "|" + text(CORVANE_WEBDAV_PROP_PROPERTY_VALUE, i) + "|" + text(CORVANE_WEBDAV_PROP_PROPERTY_STATUS, i));
        return all;
    }

    /// Each resource as href|display name|content length.
    std::vector<std::string> resources() const {
        std::vector<std::string> all;
        for (int i = 0; i < integer(CORVANE_WEBDAV_PROP_RESOURCE_COUNT); ++i)
            all.push_back(text(CORVANE_WEBDAV_PROP_RESOURCE_URI, i) + "|" +
                          text(CORVANE_WEBDAV_PROP_RESOURCE_DISPLAY_NAME, i) + "|" +
                          text(CORVANE_WEBDAV_PROP_RESOURCE_CONTENT_LENGTH, i));
        return all;
    }

    /// Each namespace pair as prefix=uri.
    std::vector<std::string> namespaces() const {
        std::vector<std::string> all;
        for (int i = 0; i < integer(CORVANE_WEBDAV_PROP_NAMESPACE_COUNT); ++i)
            all.push_back(text(CORVANE_WEBDAV_PROP_NAMESPACE_PREFIX, i) + "=" +
                          text(CORVANE_WEBDAV_PROP_NAMESPACE_URI, i));
        return all;
    }
};

/// The head of a request, without its body.
inline std::string headOf(const std::string& request) {
    return request.substr(0, request.find("\r\n\r\n") + 4);
}

inline std::string bodyOf(const std::string& request) {
    return request.substr(request.find("\r\n\r\n") + 4);
}

} // namespace corvane::test
