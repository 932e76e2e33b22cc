// The exchanges of the short-message and instant-messaging components.
#include "faults/exchange.h"
#include "support/hosts/smpp.h"
#include "support/hosts/xmpp.h"

#include <corvane/corvane.h>

namespace corvane::test {
namespace {

using namespace std::literals;

/// A message centre that binds, takes a submit_sm to 1234, and unbinds.
Peer::Script serveCentre() {
    return [](Wire& client, Peer& peer) {
        for (;;) {
            const ReceivedPdu request = readPdu(client);
            const std::uint32_t answer = request.id | 0x80000000;
            if (request.id == 0x04) {
                expectPieces(request.body, {"1234", "Shall we meet at noon?"});
                client.send(smppPdu(answer, 0, request.sequence, "m-1\0"s));
                // The message is taken; a close in place of the unbind, or of its answer, ends the session as well.
                peer.markComplete(client);
            } else if (request.id == 0x06) {
                client.send(smppPdu(answer, 0, request.sequence));
                return;
            } else {
                client.send(smppPdu(answer, 0, request.sequence, "centre\0"s));
            }
        }
    };
}

Exchange smppSubmit(const Stage& stage) {
    const Call send{CORVANE_SMPPS_METHOD_SEND_MESSAGE, {"Shall we meet at noon?"}};
    return {
        .exports = CORVANE_EXPORTS(SMPPS),
        .serve = serveCentre(),
        .run =
            [=, &stage](Subject& smpp, Peer&) {
                // A repetition begins on a closed connection, which a failed bind may have left open.
                smpp.tryCall({CORVANE_SMPPS_METHOD_DISCONNECT});
                smpp.set(CORVANE_SMPPS_PROP_REMOTE_HOST, "127.0.0.1");
                smpp.set(CORVANE_SMPPS_PROP_REMOTE_PORT, stage.port.number());
                smpp.set(CORVANE_SMPPS_PROP_SSL_START_MODE, CORVANE_SSL_NONE);
                smpp.set(CORVANE_SMPPS_PROP_RECIPIENT_COUNT, 0);
                smpp.call({CORVANE_SMPPS_METHOD_ADD_RECIPIENT, {0, "1234"}});
                smpp.call({CORVANE_SMPPS_METHOD_CONNECT, {"ann", "secret"}});
                const std::string id = smpp.call(send);
                smpp.call({CORVANE_SMPPS_METHOD_DISCONNECT});
                return id;
            },
        .expected = "m-1",
        .intrusions = {{CORVANE_SMPPS_METHOD_INTERRUPT}, send, {CORVANE_SMPPS_METHOD_DO_EVENTS}},
    };
}

constexpr std::string_view xmppMessage =
    "<message from='bob@example.org/home' to='alice@example.org/desk' type='chat'><body>At noon?</body></message>";

/// An XMPP server that takes up STARTTLS and the login, with a message for the user that comes before the answer to
/// the binding, answers the roster request, and then reads the first presence, the user's message and the stream
/// end.
Peer::Script serveXmppChat(const Stage& stage) {
    return [&stage](Wire& client, Peer& peer) {
        xmppGreet(client, "<stream:features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'><required/></starttls>"
                          "</stream:features>");
        client.expect("<starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
        client.send("<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
        client.startTls(stage.tlsServer);
        xmppGreet(client, xmppOfferPlain);
        expectPieces(client.readUntil("</auth>"), {"mechanism='PLAIN'"});
        client.send("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
        xmppGreet(client, xmppOfferBind);
        client.readUntil("</iq>");
        client.send(std::string(xmppMessage) +
                    "<iq type='result' id='00000001'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'>"
                    "<jid>alice@example.org/desk</jid></bind></iq>");
        expectPieces(client.readUntil("</iq>"), {"<query xmlns='jabber:iq:roster'/>"});
        client.send("<iq type='result' id='00000002'><query xmlns='jabber:iq:roster'><item jid='bob@example.org' "
                    "name='Bob' subscription='both'><group>Friends</group></item></query></iq>");
        peer.markComplete(client);
        expectPieces(client.readUntil("</presence>"), {"<show>chat</show>"});
        // A host that sends from an event may send other messages before this one.
        std::string message;
        do
            message = client.readUntil("</message>");
        while (message.find("Yes, at noon.") == std::string::npos);
        expectPieces(message, {"to='bob@example.org'"});
        xmppAcceptLogout(client);
    };
}

Exchange xmppChat(const Stage& stage) {
    const Call send{CORVANE_XMPP_METHOD_SEND_MESSAGE, {"bob@example.org"}};
    return {
        .exports = CORVANE_EXPORTS(XMPPS),
        .serve = serveXmppChat(stage),
        .run =
            [=, &stage](Subject& xmpp, Peer&) {
                std::string received;
                xmpp.on(CORVANE_XMPP_EVENT_MESSAGE_IN,
                        [&](const HostEvent& event) { received = event.text(1) + ": " + event.text(7); });
                xmpp.on(CORVANE_XMPP_EVENT_ERROR, [&](const HostEvent& event) { xmpp.fail(event.outcome()); });
                // A repetition begins on a closed connection, which a failed login may have left open.
                xmpp.tryCall({CORVANE_XMPP_METHOD_DISCONNECT});
                xmpp.call({CORVANE_XMPP_METHOD_CONFIG, {"OpenSSLCAFile=" + stage.pki.rootFile()}});
                xmpp.set(CORVANE_XMPP_PROP_IM_SERVER, "127.0.0.1");
                xmpp.set(CORVANE_XMPP_PROP_SERVER_DOMAIN, "example.org");
                // The mode sets the port, so it comes first.
                xmpp.set(CORVANE_XMPP_PROP_SSL_START_MODE, CORVANE_SSL_EXPLICIT);
                xmpp.set(CORVANE_XMPP_PROP_REMOTE_PORT, stage.port.number());
                xmpp.call({CORVANE_XMPP_METHOD_CONNECT, {"alice", "secret"}});
                xmpp.set(CORVANE_XMPP_PROP_MESSAGE_TEXT, "Yes, at noon.");
                xmpp.call(send);
                xmpp.call({CORVANE_XMPP_METHOD_DISCONNECT});
                return received;
            },
        .expected = "bob: At noon?",
        .intrusions = {{CORVANE_XMPP_METHOD_INTERRUPT}, send, {CORVANE_XMPP_METHOD_DO_EVENTS}},
    };
}

} // namespace

std::vector<ExchangeRow> messagingExchanges() {
    return {{"SmppSubmit", smppSubmit}, {"XmppChat", xmppChat, 4}};
}

} // namespace corvane::test
