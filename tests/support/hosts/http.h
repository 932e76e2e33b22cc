// The server's side of HTTP for scripted peers, and a host of the HTTPS component.
#pragma once

#include "support/hosts/host.h"
#include "support/peers/scripted_peer.h"

#include <corvane/https.h>

#include <string>

namespace corvane::test {

/// Reads a request's head, and the body that its Content-Length announces.
inline std::string readRequest(Wire& client) {
    constexpr std::string_view lengthHeader = "\r\nContent-Length: ";
    const std::string head = client.readUntil("\r\n\r\n");
    const std::size_t found = head.find(lengthHeader);
    return found == std::string::npos ? head : head + client.read(std::stoul(head.substr(found + lengthHeader.size())));
}

/// `statusAndHeaders` is such as "404 Not Found\r\nServer: none".
inline std::string httpResponse(const std::string& statusAndHeaders, const std::string& body = {}) {
    return "HTTP/1.1 " + statusAndHeaders + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

inline const std::string okay = httpResponse("200 OK", "okay");

/// A script that reads one request, into `request` if that is given, and sends the bytes.
inline ScriptedPeer::Script answerWith(std::string bytes, std::string* request = nullptr) {
    return [bytes = std::move(bytes), request](Wire& client) {
        const std::string received = readRequest(client);
        if (request)
            *request = received;
        client.send(bytes);
    };
}

inline std::string urlOf(const ScriptedPeer& server, const std::string& path = "/") {
    return "http://127.0.0.1:" + std::to_string(server.port()) + path;
}

class HttpsHost : public Host {
public:
    HttpsHost() : Host(CORVANE_EXPORTS(HTTPS)) { setConfigMethod(CORVANE_HTTPS_METHOD_CONFIG); }

    Outcome get(const std::string& url) { return call(CORVANE_HTTPS_METHOD_GET, url); }
    Outcome post(const std::string& url) { return call(CORVANE_HTTPS_METHOD_POST, url); }
    Outcome put(const std::string& url) { return call(CORVANE_HTTPS_METHOD_PUT, url); }
    std::string body() const { return bytes(CORVANE_HTTPS_PROP_TRANSFERRED_DATA); }

    /// The body, or else the failure's code and text.
    std::string fetch(const std::string& url) {
        const Outcome outcome = get(url);
        return outcome == success ? body() : outcome.description();
    }
};

} // namespace corvane::test
