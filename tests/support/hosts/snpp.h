// An SNPPS object for a server on loopback, in clear text, which keeps the trace.
#pragma once

#include "support/hosts/host.h"

#include <corvane/snpp.h>

#include <string>
#include <vector>

namespace corvane::test {

inline Outcome snppRefusal(const std::string& reply) {
    return {CORVANE_ERR_SNPP_PROTOCOL, reply};
}

class SnppHost : public Host {
public:
    explicit SnppHost(int port = 1, int startMode = CORVANE_SSL_NONE) : Host(CORVANE_EXPORTS(SNPPS)) {
        set(CORVANE_SNPP_PROP_REMOTE_HOST, "localhost");
        set(CORVANE_SNPP_PROP_REMOTE_PORT, port);
        set(CORVANE_SNPP_PROP_SSL_START_MODE, startMode);
        on(CORVANE_SNPP_EVENT_PROTOCOL_TRACE,
           [this](const HostEvent& event) { trace.push_back("><*"[event.integer(0)] + (" " + event.text(1))); });
    }

    Outcome sendPage() { return call(CORVANE_SNPP_METHOD_SEND_PAGE); }
    bool connected() const { return integer(CORVANE_SNPP_PROP_CONNECTED) != 0; }

    /// Each line has ">" in front for a command, "<" for a reply and "*" for a remark.
    std::vector<std::string> trace;
};

} // namespace corvane::test
