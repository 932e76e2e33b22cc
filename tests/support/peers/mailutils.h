// A real GNU Mailutils imap4d on a free loopback port, run unpacked from a temporary folder in its daemon mode, over
// plain IMAP, with one virtual user whose INBOX is an mbox file:
//
//     Mailutils mailutils;
//     mailutils.deliver("Subject: hi\r\n\r\nHello\r\n");
//     imap.set(CORVANE_IMAP_PROP_REMOTE_PORT, mailutils.imapPort());
//
// It ends the tagged line of a successful AUTHENTICATE with a LF alone.
#pragma once

#include "support/peers/server.h"

#include <string>
#include <string_view>

namespace corvane::test {

class Mailutils {
public:
    static constexpr const char* user = "ann@example.org";
    static constexpr const char* password = "sesame";

    Mailutils();

    int imapPort() const { return imap_.number(); }

    /// Adds a message, with CR LF or LF line ends, to the end of the INBOX. Messages are numbered, and their UIDs
    /// given, in the order of their delivery.
    void deliver(std::string_view message);

private:
    Command prepare();

    TempDir folder_;
    ReservedPort imap_;
    Server server_;
};

} // namespace corvane::test
