// An XMPPS object for a server on loopback, which keeps what PACKET_TRACE, CONNECTED and ERROR show, and the lines of
// a scripted server's side of the login.
#pragma once

#include "support/hosts/host.h"
#include "support/peers/scripted_peer.h"
#include "support/xmpp_stream.h"

#include <corvane/xmpp.h>

#include <string>
#include <string_view>
#include <vector>

namespace corvane::test {

/// Reads our stream header and answers with the server's and the features.
inline void xmppGreet(Wire& client, std::string_view features) {
    client.expect(xmppClientHeader);
    client.send(std::string(xmppServerHeader) + std::string(features));
}

/// The server's side of a login without TLS: PLAIN, then the binding of the resource to `jid`.
inline void xmppAcceptLogin(Wire& client, std::string_view jid = "alice@example.org/desk") {
    xmppGreet(client, xmppOfferPlain);
    client.readUntil("</auth>");
    client.send("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
    xmppGreet(client, xmppOfferBind);
    client.readUntil("</iq>");
    client.send("<iq type='result' id='00000001'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'><jid>" +
                std::string(jid) + "</jid></bind></iq>");
}

/// Reads our stream end, answers it and waits for the close.
inline void xmppAcceptLogout(Wire& client) {
    client.readUntil("</stream:stream>");
    client.send("</stream:stream>");
    client.readToEnd();
}

class XmppHost : public Host {
public:
    explicit XmppHost(int port = 1, int startMode = CORVANE_SSL_NONE) : Host(CORVANE_EXPORTS(XMPPS)) {
        setConfigMethod(CORVANE_XMPP_METHOD_CONFIG);
        set(CORVANE_XMPP_PROP_IM_SERVER, "localhost");
        set(CORVANE_XMPP_PROP_SERVER_DOMAIN, "example.org");
        set(CORVANE_XMPP_PROP_SSL_START_MODE, startMode);
        set(CORVANE_XMPP_PROP_REMOTE_PORT, port);
        set(CORVANE_XMPP_PROP_TIMEOUT, 20);
        // The login's roster and first presence are for the tests of the roster and presence to turn on.
        config("RetrieveRoster=0");
        config("IgnorePresence=1");
        on(CORVANE_XMPP_EVENT_PACKET_TRACE,
           [this](const HostEvent& event) { trace.push_back(std::to_string(event.integer(0)) + " " + event.text(1)); });
        on(CORVANE_XMPP_EVENT_CONNECTED, [this](const HostEvent& event) { connected.push_back(event.outcome()); });
        on(CORVANE_XMPP_EVENT_DISCONNECTED,
           [this](const HostEvent& event) { disconnected.push_back(event.outcome()); });
        on(CORVANE_XMPP_EVENT_ERROR, [this](const HostEvent& event) { errors.push_back(event.outcome()); });
    }

    Outcome connect(std::string_view user = "alice", std::string_view password = "secret") {
        return call(CORVANE_XMPP_METHOD_CONNECT, user, password);
    }
    Outcome disconnect() { return call(CORVANE_XMPP_METHOD_DISCONNECT); }
    bool isConnected() const { return integer(CORVANE_XMPP_PROP_CONNECTED) != 0; }

    /// Each entry is the direction (0 sent, 1 received, 2 progress), a blank and the text.
    std::vector<std::string> trace;
    std::vector<Outcome> connected;
    std::vector<Outcome> disconnected;
    std::vector<Outcome> errors;
};

} // namespace corvane::test
