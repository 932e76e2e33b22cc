// An FTPS object for a server on loopback, which keeps the trace, the transfer events and the data of downloads.
#pragma once

#include "support/hosts/host.h"

#include <corvane/ftp.h>

#include <string>
#include <vector>

namespace corvane::test {

inline Outcome ftpRefusal(const std::string& reply) {
    return {CORVANE_ERR_FTP_PROTOCOL, "FTP protocol error: " + reply};
}

/// The reply that sends a passive data connection to the port.
inline std::string pasvReply(int port) {
    return "227 Entering Passive Mode (127,0,0,1," + std::to_string(port / 256) + "," + std::to_string(port % 256) +
           ")\r\n";
}

inline const Outcome ftpLineBreak{CORVANE_ERR_FTP_PROTOCOL, "Command contains a line break."};

class FtpHost : public Host {
public:
    explicit FtpHost(int port = 1, int startMode = CORVANE_SSL_NONE) : Host(CORVANE_EXPORTS(FTPS)) {
        setConfigMethod(CORVANE_FTP_METHOD_CONFIG);
        set(CORVANE_FTP_PROP_REMOTE_HOST, "127.0.0.1");
        set(CORVANE_FTP_PROP_REMOTE_PORT, port);
        set(CORVANE_FTP_PROP_SSL_START_MODE, startMode);
        set(CORVANE_FTP_PROP_TIMEOUT, 10);
        on(CORVANE_FTP_EVENT_PROTOCOL_TRACE,
           [this](const HostEvent& event) { trace.push_back("><*"[event.integer(0)] + (" " + event.text(1))); });
        on(CORVANE_FTP_EVENT_TRANSFER, [this](const HostEvent& event) {
            received += event.bytes(3);
            counts.push_back(event.integer64(1));
            percents.push_back(event.integer(2));
        });
        on(CORVANE_FTP_EVENT_ERROR, [this](const HostEvent& event) { errors.push_back(event.outcome()); });
    }

    void logInAs(std::string_view user, std::string_view password) {
        set(CORVANE_FTP_PROP_USER, user);
        set(CORVANE_FTP_PROP_PASSWORD, password);
    }

    Outcome logon() { return call(CORVANE_FTP_METHOD_LOGON); }
    Outcome download(std::string_view remote, std::string_view local = "") {
        set(CORVANE_FTP_PROP_REMOTE_FILE, remote);
        set(CORVANE_FTP_PROP_LOCAL_FILE, local);
        received.clear();
        return call(CORVANE_FTP_METHOD_DOWNLOAD);
    }
    Outcome upload(std::string_view local, std::string_view remote) {
        set(CORVANE_FTP_PROP_REMOTE_FILE, remote);
        set(CORVANE_FTP_PROP_LOCAL_FILE, local);
        return call(CORVANE_FTP_METHOD_UPLOAD);
    }
    bool connected() const { return integer(CORVANE_FTP_PROP_CONNECTED) != 0; }
    std::vector<std::string> entryNames() const {
        std::vector<std::string> names;
        for (int index = 0; index < integer(CORVANE_FTP_PROP_DIR_ENTRY_COUNT); ++index)
            names.push_back(text(CORVANE_FTP_PROP_DIR_ENTRY_FILE_NAME, index));
        return names;
    }

    /// Each line has ">" in front for a command, "<" for a reply and "*" for a remark.
    std::vector<std::string> trace;
    /// The data of downloads without LOCAL_FILE.
    std::string received;
    std::vector<std::int64_t> counts;
    std::vector<int> percents;
    std::vector<Outcome> errors;
};

} // namespace corvane::test
