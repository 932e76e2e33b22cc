// A real prosody for XMPP on free loopback ports, run from a temporary folder with a configuration of its own, for
// the domain "localhost", with three accounts:
//
//     Prosody prosody(pki.issue());
//     xmpp.set(CORVANE_XMPP_PROP_REMOTE_PORT, prosody.port());
//
// The plain port demands STARTTLS, the other speaks TLS from the first byte. It offers SCRAM-SHA-1, SCRAM-SHA-256 and
// PLAIN (no DIGEST-MD5), the roster, in-band registration over TLS, the legacy login and ping; it keeps no messages
// for accounts that are offline (it bounces them), talks to no other server, limits no rates and waits for nothing
// before it reads or writes.
#pragma once

#include "support/peers/server.h"
#include "support/pki.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane::test {

struct XmppAccount {
    const char* name;
    const char* password;

    std::string bareAddress() const;
};

/// Contacts that an account has before the server starts, each as a bare address with no subscription, in the group
/// "Contacts" and with its address as its name.
struct ProsodyRoster {
    XmppAccount account;
    std::vector<std::string> contacts;
};

class Prosody {
public:
    static constexpr const char* domain = "localhost";
    /// The user under test, the other party, and a stranger. The passwords need escaping in XML.
    static constexpr XmppAccount alice{"alice", "s3cr<t & 'é'"};
    static constexpr XmppAccount bob{"bob", "b0b's \"pass\""};
    static constexpr XmppAccount mallory{"mallory", "m4ll<ry>"};

    /// `identity` must be valid for "localhost". Without `offersStartTls` the plain port offers no STARTTLS, and takes
    /// a login in clear text.
    explicit Prosody(const Identity& identity, bool offersStartTls = true,
                     const std::vector<ProsodyRoster>& rosters = {});

    /// With STARTTLS, which it requires before the login.
    int port() const { return c2s_.number(); }
    /// With TLS from the first byte.
    int tlsPort() const { return directTls_.number(); }

    /// Adds an account with prosodyctl, while the server runs.
    void addAccount(const XmppAccount& account) const;
    /// Whether the account exists, as prosodyctl sees it.
    bool hasAccount(std::string_view name) const;
    /// What prosody has logged, for a test that fails.
    std::string log() const { return readFile(folder_ / "prosody.log"); }

private:
    Command prepare(const Identity& identity, bool offersStartTls, const std::vector<ProsodyRoster>& rosters) const;
    void writeRoster(const ProsodyRoster& roster) const;
    std::string control(const Command& arguments) const;

    TempDir folder_;
    ReservedPort c2s_;
    ReservedPort directTls_;
    Server server_;
};

} // namespace corvane::test
