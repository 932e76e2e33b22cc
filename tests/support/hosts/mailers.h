// FileMailerS and HTMLMailerS objects with a message from Ann to Bob, for a server on loopback that speaks no TLS.
#pragma once

#include "support/files.h"
#include "support/hosts/smtp.h"

#include <corvane/file_mailer.h>
#include <corvane/html_mailer.h>
#include <gtest/gtest.h>

namespace corvane::test {

/// The two components number their methods alike.
class MailerHost : public Host {
public:
    void attach(const std::string& path) { EXPECT_EQ(call(CORVANE_FILE_MAILER_METHOD_ADD_ATTACHMENT, path), success); }
    Outcome send() { return call(CORVANE_FILE_MAILER_METHOD_SEND); }
    Outcome queue() { return call(CORVANE_FILE_MAILER_METHOD_QUEUE, queueFolder.path()); }
    Outcome processQueue() { return call(CORVANE_FILE_MAILER_METHOD_PROCESS_QUEUE, queueFolder.path()); }

    TempDir tempFolder;
    TempDir queueFolder;

protected:
    struct Numbers {
        int server, port, startMode, from, sendTo;
    };

    MailerHost(const Exports& exports, const Numbers& numbers, int port) : Host(exports) {
        setConfigMethod(CORVANE_FILE_MAILER_METHOD_CONFIG);
        config("TempFilePath=" + tempFolder.path());
        set(numbers.server, "localhost");
        set(numbers.port, port);
        set(numbers.startMode, CORVANE_SSL_NONE);
        set(numbers.from, "ann@example.org");
        set(numbers.sendTo, "bob@example.net");
    }
};

struct FileMailerHost : MailerHost {
    explicit FileMailerHost(int port = 1)
        : MailerHost(CORVANE_EXPORTS(FileMailerS),
                     {CORVANE_FILE_MAILER_PROP_MAIL_SERVER, CORVANE_FILE_MAILER_PROP_MAIL_PORT,
                      CORVANE_FILE_MAILER_PROP_SSL_START_MODE, CORVANE_FILE_MAILER_PROP_FROM,
                      CORVANE_FILE_MAILER_PROP_SEND_TO},
                     port) {}
};

struct HtmlMailerHost : MailerHost {
    explicit HtmlMailerHost(int port = 1)
        : MailerHost(CORVANE_EXPORTS(HTMLMailerS),
                     {CORVANE_HTML_MAILER_PROP_MAIL_SERVER, CORVANE_HTML_MAILER_PROP_MAIL_PORT,
                      CORVANE_HTML_MAILER_PROP_SSL_START_MODE, CORVANE_HTML_MAILER_PROP_FROM,
                      CORVANE_HTML_MAILER_PROP_SEND_TO},
                     port) {}
};

} // namespace corvane::test
