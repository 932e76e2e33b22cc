// A host of the SOAP component, and the envelopes of the answers that its tests receive.
#pragma once

#include "support/hosts/http.h"

#include <corvane/soap.h>

#include <gtest/gtest.h>

namespace corvane::test {

/// An answer in the SOAP 1.1 envelope, with this in its Body.
inline std::string soapAnswer(const std::string& body) {
    return R"(<?xml version="1.0"?><s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>)" + body +
           "</s:Body></s:Envelope>";
}

inline std::string soapFault(const std::string& code, const std::string& text) {
    return soapAnswer("<s:Fault><faultcode>" + code + "</faultcode><faultstring>" + text + "</faultstring></s:Fault>");
}

inline const Outcome soapFaulted{CORVANE_ERR_SOAP_FAULT,
                                 "SOAP Fault. See the FaultCode or FaultString property for details."};

class SoapHost : public Host {
public:
    SoapHost() : Host(CORVANE_EXPORTS(DEZAV)) { setConfigMethod(CORVANE_SOAP_METHOD_CONFIG); }

    /// Describes a call of method M in urn:m.
    void describe(const std::string& method = "M", const std::string& uri = "urn:m") {
        set(CORVANE_SOAP_PROP_METHOD, method);
        set(CORVANE_SOAP_PROP_METHOD_URI, uri);
    }

    std::string packet() const { return text(CORVANE_SOAP_PROP_POST_DATA); }
    std::string built() {
        const Outcome outcome = call(CORVANE_SOAP_METHOD_BUILD_PACKET);
        return outcome == success ? packet() : outcome.description();
    }

    /// Runs a method against a server that answers once, and gives what the server received.
    Outcome exchange(int method, const std::string& response, std::string* request = nullptr) {
        const ScriptedPeer server(answerWith(response, request));
        set(CORVANE_SOAP_PROP_URL, urlOf(server));
        return call(method);
    }
    Outcome send(const std::string& response, std::string* request = nullptr) {
        return exchange(CORVANE_SOAP_METHOD_SEND_REQUEST, response, request);
    }

    Outcome evaluate(const std::string& packet) {
        set(CORVANE_SOAP_PROP_POST_DATA, packet);
        return call(CORVANE_SOAP_METHOD_EVALUATE_PACKET);
    }

    Outcome select(const std::string& path) { return trySet(CORVANE_SOAP_PROP_XPATH, path); }

    /// Each parameter as name|value|attributes.
    std::vector<std::string> params() const {
        std::vector<std::string> all;
        for (int i = 0; i < integer(CORVANE_SOAP_PROP_PARAM_COUNT); ++i)
            all.push_back(text(CORVANE_SOAP_PROP_PARAM_NAME, i) + "|" + text(CORVANE_SOAP_PROP_PARAM_VALUE, i) + "|" +
                          text(CORVANE_SOAP_PROP_PARAM_ATTRIBUTES, i));
        return all;
    }
};

/// 200 with an XML body.
inline std::string xmlResponse(const std::string& body, const std::string& status = "200 OK",
                               const std::string& type = "text/xml; charset=utf-8") {
    return httpResponse(status + "\r\nContent-Type: " + type, body);
}

} // namespace corvane::test
