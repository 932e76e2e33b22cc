// A real Dovecot for POP3 and IMAP, on free loopback ports, run from a temporary folder by an unprivileged user, with
// one mailbox in Maildir form:
//
//     Dovecot dovecot(pki.issue());
//     dovecot.deliver("Subject: hi\r\n\r\nHello\r\n");
//     pop.set(CORVANE_POP_PROP_REMOTE_PORT, dovecot.pop3Port());
#pragma once

#include "support/peers/server.h"
#include "support/pki.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::test {

class Dovecot {
public:
    static constexpr const char* user = "ann";
    static constexpr const char* password = "sesame";

    explicit Dovecot(const Identity& identity);

    /// With STLS.
    int pop3Port() const { return pop3_.number(); }
    /// With TLS from the first byte.
    int pop3sPort() const { return pop3s_.number(); }

    /// With STARTTLS.
    int imapPort() const { return imap_.number(); }
    /// With TLS from the first byte.
    int imapsPort() const { return imaps_.number(); }

    /// Puts a message into the mailbox as a new one. Messages are numbered in the order of their delivery.
    void deliver(std::string_view message);
    /// The same, with a message of `size` bytes: `start`, then zeros that take no room on the disk.
    void deliverSparse(std::int64_t size, std::string_view start);
    /// The names of the messages in the mailbox, new and seen.
    std::vector<std::string> messages() const;
    /// What Dovecot has logged, for a test that fails.
    std::string log() const { return readFile(folder_ / "log"); }

private:
    Command prepare(const Identity& identity) const;
    std::string nextMessageName();

    TempDir folder_;
    ReservedPort pop3_;
    ReservedPort pop3s_;
    ReservedPort imap_;
    ReservedPort imaps_;
    int delivered_ = 0;
    Server server_;
};

} // namespace corvane::test
