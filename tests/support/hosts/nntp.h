// An NNTPS object for a server on loopback, which keeps the trace and the pieces of the bodies that it receives.
#pragma once

#include "support/hosts/host.h"

#include <corvane/nntp.h>

#include <string>
#include <vector>

namespace corvane::test {

inline const Outcome nntpBusy{CORVANE_ERR_NNTP_BUSY, busy.text};
inline const Outcome nntpLineBreak{CORVANE_ERR_NNTP_PROTOCOL, "Command contains a line break."};

inline Outcome nntpRefusal(const std::string& reply) {
    return {CORVANE_ERR_NNTP_PROTOCOL, reply};
}

class NntpHost : public Host {
public:
    explicit NntpHost(int port = 1, int startMode = CORVANE_SSL_NONE) : Host(CORVANE_EXPORTS(NNTPS)) {
        set(CORVANE_NNTP_PROP_REMOTE_HOST, "localhost");
        set(CORVANE_NNTP_PROP_REMOTE_PORT, port);
        set(CORVANE_NNTP_PROP_SSL_START_MODE, startMode);
        on(CORVANE_NNTP_EVENT_PROTOCOL_TRACE,
           [this](const HostEvent& event) { trace.push_back("><*"[event.integer(0)] + (" " + event.text(1))); });
        on(CORVANE_NNTP_EVENT_TRANSFER,
           [this](const HostEvent& event) { lines.push_back(event.bytes(3) + (event.integer(4) ? "|" : "~")); });
    }

    void logInAs(std::string_view user, std::string_view password) {
        set(CORVANE_NNTP_PROP_USER, user);
        set(CORVANE_NNTP_PROP_PASSWORD, password);
    }

    Outcome connect() { return call(CORVANE_NNTP_METHOD_CONNECT); }
    bool connected() const { return integer(CORVANE_NNTP_PROP_CONNECTED) != 0; }

    /// Each line has ">" in front for a command, "<" for a reply and "*" for a remark.
    std::vector<std::string> trace;
    /// The pieces of the bodies from TRANSFER, each with "|" after it at a line end and "~" otherwise.
    std::vector<std::string> lines;
};

} // namespace corvane::test
