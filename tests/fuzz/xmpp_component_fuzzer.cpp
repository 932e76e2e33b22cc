// The input is a byte for the mechanisms that the login may use, and the script of an XMPP server. The host answers
// each message from inside its event, as a chat client would.
#include "foundation/escapes/base64.h"
#include "fuzz/fuzz.h"
#include "fuzz/player.h"
#include "support/hosts/xmpp.h"

#include <algorithm>
#include <array>

using namespace corvane;
using fuzz::password;
using fuzz::require;
using fuzz::succeeded;

namespace {

constexpr std::array mechanisms = {"*", "SASL/PLAIN", "SASL/DIGEST-MD5", "SASL/NTLM SASL/GSSAPI"};

/// In what the trace shows of our own side, unless the server sent it first: a reply may quote the server.
bool traced(const test::XmppHost& xmpp, std::string_view text) {
    bool received = false;
    for (const std::string& line : xmpp.trace) {
        const bool found = line.find(text) != line.npos;
        const bool fromServer = line.starts_with("1 ");
        if (found && !fromServer && !received)
            return true;
        received = received || (found && fromServer);
    }
    return false;
}

} // namespace

CORVANE_FUZZ(input) {
    const auto mechanism = fuzz::takeChoice(input, mechanisms);

    fuzz::Player server(input);
    test::XmppHost xmpp;
    xmpp.set(CORVANE_XMPP_PROP_AUTH_METHODS, mechanism);
    xmpp.config("EnableMessageDeliveryReceipts=1");
    xmpp.on(CORVANE_XMPP_EVENT_MESSAGE_IN, [&](const test::HostEvent& event) {
        xmpp.set(CORVANE_XMPP_PROP_MESSAGE_TEXT, "re: " + event.text(7));
        succeeded(xmpp, xmpp.call(CORVANE_XMPP_METHOD_SEND_MESSAGE, event.text(1) + "@" + event.text(2)));
    });
    if (succeeded(xmpp, xmpp.connect("alice", password))) {
        for (int turn = 0; turn < 3 && xmpp.isConnected(); ++turn)
            xmpp.call(CORVANE_XMPP_METHOD_DO_EVENTS);
        xmpp.set(CORVANE_XMPP_PROP_MESSAGE_TEXT, "bye");
        succeeded(xmpp, xmpp.call(CORVANE_XMPP_METHOD_SEND_MESSAGE, "bob"));
        succeeded(xmpp, xmpp.disconnect());
        require(!xmpp.isConnected(), "Disconnect closes the connection");
    } else {
        require(!xmpp.isConnected(), "a failed login closes the connection");
    }

    require(!traced(xmpp, password), "the password is not traced");
    require(!traced(xmpp, encodeBase64(std::string("\0alice\0", 7) + std::string(password))),
            "the PLAIN answer is not traced");
}
