// A POPS object for a server on loopback, which keeps the trace and the lines of the message that it receives.
#pragma once

#include "support/hosts/host.h"

#include <corvane/pop.h>

#include <string>
#include <vector>

namespace corvane::test {

inline const Outcome popBusy{CORVANE_ERR_POP_BUSY, busy.text};

inline Outcome popRefusal(const std::string& reply) {
    return {CORVANE_ERR_POP_PROTOCOL, reply};
}

class PopHost : public Host {
public:
    explicit PopHost(int port = 1, int startMode = CORVANE_SSL_NONE) : Host(CORVANE_EXPORTS(POPS)) {
        set(CORVANE_POP_PROP_REMOTE_HOST, "localhost");
        set(CORVANE_POP_PROP_REMOTE_PORT, port);
        set(CORVANE_POP_PROP_SSL_START_MODE, startMode);
        on(CORVANE_POP_EVENT_PROTOCOL_TRACE,
           [this](const HostEvent& event) { trace.push_back("><*"[event.integer(0)] + (" " + event.text(1))); });
        on(CORVANE_POP_EVENT_TRANSFER,
           [this](const HostEvent& event) { lines.push_back(event.bytes(3) + (event.integer(4) ? "|" : "~")); });
    }

    void logInAs(std::string_view user, std::string_view password) {
        set(CORVANE_POP_PROP_USER, user);
        set(CORVANE_POP_PROP_PASSWORD, password);
    }

    Outcome connect() { return call(CORVANE_POP_METHOD_CONNECT); }
    Outcome retrieve() { return call(CORVANE_POP_METHOD_RETRIEVE); }
    bool connected() const { return integer(CORVANE_POP_PROP_CONNECTED) != 0; }

    /// Each line has ">" in front for a command, "<" for a reply and "*" for a remark.
    std::vector<std::string> trace;
    /// The pieces of the body from TRANSFER, each with "|" after it at a line end and "~" otherwise.
    std::vector<std::string> lines;
};

} // namespace corvane::test
