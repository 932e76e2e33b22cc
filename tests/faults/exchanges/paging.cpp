// The exchange of the paging component.
#include "faults/exchange.h"

#include <corvane/snpp.h>

namespace corvane::test {
namespace {

/// A gateway over TLS that takes a login and pages, and resets a page on request.
Peer::Script serveGateway(const Stage& stage) {
    // TLS comes before the greeting, to match the implicit mode that the host sets. A greeting in
    // plain text would break the handshake.
    return [&stage](Wire& client, Peer& peer) {
        client.startTls(stage.tlsServer);
        client.send("220 gateway ready\r\n");
        for (std::string line; (line = client.readLine()) != "QUIT";) {
            // The arguments are compared in full: "ann sesame" comes from the LoginId setting and
            // "5551234" from the pager ID. Any other value falls through to the 500.
            if (line == "LOGI ann sesame" || line == "PAGE 5551234" || line == "RESE") {
                client.send("250 ok\r\n");
            } else if (line == "DATA") {
                client.send("354 begin input; end with <CRLF>.<CRLF>\r\n");
                // The message ends without a line break and its second line begins with a dot. On
                // the wire that line has to read "..at the door" and be followed by CRLF, then the
                // closing dot.
                expectPieces(client.readUntil("\r\n.\r\n"), {"Shall we meet at noon?\r\n..at the door\r\n"});
                client.send("250 message ok\r\n");
            } else if (line == "SEND") {
                // The exchange is complete once the delivery is confirmed; the QUIT and its 221
                // come after that mark.
                client.send("860 delivered\r\n");
                peer.markComplete(client);
            } else {
                client.send("500 what\r\n");
            }
        }
        client.send("221 bye\r\n");
    };
}

Exchange snppOverTls(const Stage& stage) {
    // One call object serves both the run and the list of intrusions, so the page is also sent as
    // an intrusion into itself.
    const Call page{CORVANE_SNPP_METHOD_SEND_PAGE};
    return {
        .exports = CORVANE_EXPORTS(SNPPS),
        .serve = serveGateway(stage),
        .run =
            [=, &stage](Subject& snpp, Peer&) {
                // A repetition begins on a closed connection, which a failed page may have left open.
                snpp.tryCall({CORVANE_SNPP_METHOD_DISCONNECT});
                snpp.call({CORVANE_SNPP_METHOD_CONFIG, {"OpenSSLCAFile=" + stage.pki.rootFile()}});
                // The setting holds the login and its password, separated by a space, and goes out
                // as the argument of LOGI.
                snpp.call({CORVANE_SNPP_METHOD_CONFIG, {"LoginId=ann sesame"}});
                snpp.set(CORVANE_SNPP_PROP_REMOTE_HOST, "127.0.0.1");
                snpp.set(CORVANE_SNPP_PROP_REMOTE_PORT, stage.port.number());
                snpp.set(CORVANE_SNPP_PROP_SSL_START_MODE, CORVANE_SSL_IMPLICIT);
                snpp.set(CORVANE_SNPP_PROP_PAGER_ID, "5551234");
                snpp.set(CORVANE_SNPP_PROP_MESSAGE, "Shall we meet at noon?\r\n.at the door");
                snpp.call(page);
                // The reply is read before the disconnect, because the gateway answers QUIT with a
                // reply of its own, and the result has to be the 860.
                const std::string reply = snpp.text(CORVANE_SNPP_PROP_LAST_REPLY);
                snpp.call({CORVANE_SNPP_METHOD_DISCONNECT});
                return reply;
            },
        .expected = "860 delivered",
        .intrusions = {{CORVANE_SNPP_METHOD_INTERRUPT}, page, {CORVANE_SNPP_METHOD_DO_EVENTS}},
    };
}

} // namespace

std::vector<ExchangeRow> pagingExchanges() {
    return {
        {"SnppOverTls", snppOverTls, 4},
    };
}

} // namespace corvane::test
