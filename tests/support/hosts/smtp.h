// An SMTPS object with a small message from Ann to Bob, for a server on loopback that speaks no TLS.
#pragma once

#include "support/hosts/host.h"

#include <corvane/smtp.h>

#include <string>
#include <vector>

namespace corvane::test {

inline const Outcome mailBusy{CORVANE_ERR_SMTP_BUSY, busy.text};

inline Outcome refusedWith(const std::string& reply) {
    return {CORVANE_ERR_SMTP_PROTOCOL, "SMTP protocol error. " + reply + "."};
}

class SmtpHost : public Host {
public:
    explicit SmtpHost(int port = 1) : Host(CORVANE_EXPORTS(SMTPS)) {
        set(CORVANE_SMTP_PROP_MAIL_SERVER, "localhost");
        set(CORVANE_SMTP_PROP_MAIL_PORT, port);
        set(CORVANE_SMTP_PROP_SSL_START_MODE, CORVANE_SSL_NONE);
        set(CORVANE_SMTP_PROP_FROM, "ann@example.org");
        set(CORVANE_SMTP_PROP_SEND_TO, "bob@example.net");
        set(CORVANE_SMTP_PROP_MESSAGE_TEXT, "Hello");
        config("Hello=client");
        on(CORVANE_SMTP_EVENT_PROTOCOL_TRACE,
           [this](const HostEvent& event) { trace.push_back("><*"[event.integer(0)] + (" " + event.text(1))); });
    }

    Outcome send() { return call(CORVANE_SMTP_METHOD_SEND); }
    bool connected() const { return integer(CORVANE_SMTP_PROP_CONNECTED) != 0; }

    void logInAs(std::string_view user, std::string_view password) {
        set(CORVANE_SMTP_PROP_USER, user);
        set(CORVANE_SMTP_PROP_PASSWORD, password);
    }

    /// Runs the action whenever a line that starts like this is traced, in place of keeping the trace.
    void onTrace(const std::string& start, const std::function<void()>& action) {
        on(CORVANE_SMTP_EVENT_PROTOCOL_TRACE, [=](const HostEvent& event) {
            if (event.text(1).starts_with(start))
                action();
        });
    }

    /// Each line has ">" in front for a command, "<" for a reply and "*" for a remark.
    std::vector<std::string> trace;
};

} // namespace corvane::test
