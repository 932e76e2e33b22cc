// An IMAPS object for a server on loopback, which keeps the trace and the pieces of the bodies that it receives.
#pragma once

#include "support/hosts/host.h"

#include <corvane/imap.h>

#include <string>
#include <vector>

namespace corvane::test {

inline const Outcome imapBusy{CORVANE_ERR_IMAP_BUSY, busy.text};

inline Outcome imapRefusal(const std::string& line) {
    return {CORVANE_ERR_IMAP_PROTOCOL, line};
}

class ImapHost : public Host {
public:
    explicit ImapHost(int port = 1, int startMode = CORVANE_SSL_NONE) : Host(CORVANE_EXPORTS(IMAPS)) {
        setConfigMethod(CORVANE_IMAP_METHOD_CONFIG);
        set(CORVANE_IMAP_PROP_REMOTE_HOST, "localhost");
        set(CORVANE_IMAP_PROP_REMOTE_PORT, port);
        set(CORVANE_IMAP_PROP_SSL_START_MODE, startMode);
        on(CORVANE_IMAP_EVENT_PROTOCOL_TRACE,
           [this](const HostEvent& event) { trace.push_back("><*"[event.integer(0)] + (" " + event.text(1))); });
        on(CORVANE_IMAP_EVENT_TRANSFER, [this](const HostEvent& event) { pieces.push_back(event.bytes(3)); });
    }

    void logInAs(std::string_view user, std::string_view password) {
        set(CORVANE_IMAP_PROP_USER, user);
        set(CORVANE_IMAP_PROP_PASSWORD, password);
    }

    Outcome connect() { return call(CORVANE_IMAP_METHOD_CONNECT); }
    bool connected() const { return integer(CORVANE_IMAP_PROP_CONNECTED) != 0; }

    /// Each line has ">" in front for a command, "<" for a response and "*" for a remark.
    std::vector<std::string> trace;
    /// The pieces of the bodies from TRANSFER.
    std::vector<std::string> pieces;
};

} // namespace corvane::test
