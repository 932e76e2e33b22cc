// The other user of a conversation: a slixmpp client (xmpp_party.py) logged in to a Prosody as one of its accounts,
// which a test drives by commands and watches through the events that it prints:
//
//     XmppParty bob(prosody, pki, Prosody::bob);
//     bob.command("message", {{"to", "alice@localhost"}, {"body", "<&'"}});
//     const PartyEvent answer = bob.waitFor("message", {{"from", "alice@localhost/desk"}});
//
// The commands and events, with their fields, are listed at the top of the script. It echoes messages, sends
// receipts (XEP-0184) and sends and takes files by stream initiation over in-band bytestreams (XEP-0096, XEP-0047).
#pragma once

#include "support/files.h"
#include "support/peers/prosody.h"
#include "support/pki.h"
#include "support/process.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::test {

using PartyFields = std::vector<std::pair<std::string, std::string>>;

struct PartyEvent {
    std::string name;
    std::map<std::string, std::string, std::less<>> fields;

    /// The field, or "" when the event has none of that name.
    std::string operator[](std::string_view key) const;
};

class XmppParty {
public:
    /// Returns once the account is logged in over STARTTLS and has sent its presence. Throws when it cannot.
    XmppParty(const Prosody& prosody, const Pki& pki, const XmppAccount& account);
    XmppParty(const XmppParty&) = delete;
    XmppParty& operator=(const XmppParty&) = delete;
    /// Logs out.
    ~XmppParty();

    /// The full address that the server bound.
    const std::string& address() const { return address_; }
    /// Where received files are written.
    const TempDir& folder() const { return folder_; }

    void command(std::string_view name, const PartyFields& fields = {});
    /// Every event so far, in order.
    std::vector<PartyEvent> events() const;
    /// The events so far of that name that carry those fields.
    std::vector<PartyEvent> events(std::string_view name, const PartyFields& fields = {}) const;
    /// The first event of that name with those fields, once it has come. Throws when it does not come, or when the
    /// party reports a failure.
    PartyEvent waitFor(std::string_view name, const PartyFields& fields = {}) const;

private:
    Command prepare(const Prosody& prosody, const Pki& pki, const XmppAccount& account) const;

    TempDir folder_;
    std::string control_;
    Process process_;
    int pipe_ = -1;
    std::string address_;
};

} // namespace corvane::test
