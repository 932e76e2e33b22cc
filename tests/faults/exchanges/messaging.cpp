// The exchanges of the short-message component.
#include "faults/exchange.h"
#include "support/hosts/smpp.h"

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

} // namespace

std::vector<ExchangeRow> messagingExchanges() {
    return {{"SmppSubmit", smppSubmit}};
}

} // namespace corvane::test
