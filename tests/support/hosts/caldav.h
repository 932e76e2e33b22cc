// A host of the CalDAV component, and the texts that its tests exchange.
#pragma once

#include "support/hosts/http.h"

#include <corvane/caldav.h>

#include <string>
#include <vector>

namespace corvane::test {

/// The lines, each ended by CR LF.
inline std::string calendarLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const std::string_view line : lines)
        text.append(line).append("\r\n");
    return text;
}

/// A multistatus answer with these responses.
inline std::string multistatusResponse(const std::string& responses) {
    const std::string body = R"(<?xml version="1.0" encoding="utf-8"?>)"
                             R"(<D:multistatus xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav">)" +
                             responses + "</D:multistatus>";
    return httpResponse("207 Multi-Status\r\nContent-Type: application/xml; charset=utf-8", body);
}

class CalDavHost : public Host {
public:
    CalDavHost() : Host(CORVANE_EXPORTS(CalDAVS)) {
        setConfigMethod(CORVANE_CALDAV_METHOD_CONFIG);
        on(CORVANE_CALDAV_EVENT_EVENT_DETAILS, [this](const HostEvent& event) {
            details.push_back(event.text(0) + "|" + event.text(1) + "|" + event.text(2) + "|" +
                              text(CORVANE_CALDAV_PROP_SUMMARY));
        });
        on(CORVANE_CALDAV_EVENT_FREE_BUSY,
           [this](const HostEvent& event) { freeBusy.push_back(event.text(0) + "|" + event.text(1)); });
    }

    /// Runs a method against a server that answers once, and gives what the server received.
    Outcome exchange(int method, const std::string& response, std::string* request = nullptr,
                     const std::string& path = "/cal/") {
        const ScriptedPeer server(answerWith(response, request));
        return call(method, urlOf(server, path));
    }

    Outcome importText(const std::string& calendar) { return call(CORVANE_CALDAV_METHOD_IMPORT_ICS, calendar); }
    std::string exported() {
        const Outcome outcome = call(CORVANE_CALDAV_METHOD_EXPORT_ICS);
        return outcome == success ? answer() : outcome.description();
    }

    /// Each EventDetails as url|status|etag|SUMMARY at that moment.
    std::vector<std::string> details;
    /// Each FreeBusy as type|periods.
    std::vector<std::string> freeBusy;
};

} // namespace corvane::test
