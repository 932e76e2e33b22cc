// The input is a byte for the protocol and the version, and the script of a message centre, which is asked to bind,
// to take a text and some data, for the state of a message, to replace and to cancel it, and whether the link is up.
// The host answers each incoming message from inside its event.
#include "foundation/text/ascii.h"
#include "fuzz/fuzz.h"
#include "fuzz/player.h"
#include "support/hosts/smpp.h"

#include <array>

using namespace corvane;
using fuzz::require;
using fuzz::succeeded;

namespace {

constexpr std::string_view password = "sesame";

struct Dialect {
    int protocol;
    int version;
};

constexpr std::array dialects = {Dialect{CORVANE_SMPP_PROTOCOL_SMPP, 0}, Dialect{CORVANE_SMPP_PROTOCOL_SMPP, 1},
                                 Dialect{CORVANE_SMPP_PROTOCOL_CIMD2, 0}};

void work(test::SmppHost& smpp) {
    smpp.addRecipient("4477");
    succeeded(smpp, smpp.send("Hello"));
    const std::string id = smpp.text(CORVANE_SMPPS_PROP_MESSAGE_ID);
    succeeded(smpp, smpp.call(CORVANE_SMPPS_METHOD_SEND_DATA, std::string("\x01\x02\x00\xff", 4)));
    succeeded(smpp, smpp.call(CORVANE_SMPPS_METHOD_CHECK_MESSAGE_STATUS, id));
    succeeded(smpp, smpp.call(CORVANE_SMPPS_METHOD_REPLACE_MESSAGE, id, "Hello again"));
    succeeded(smpp, smpp.call(CORVANE_SMPPS_METHOD_CANCEL_MESSAGE, id));
    succeeded(smpp, smpp.call(CORVANE_SMPPS_METHOD_CHECK_LINK));
    for (int turn = 0; turn < 2 && smpp.bound(); ++turn)
        smpp.call(CORVANE_SMPPS_METHOD_DO_EVENTS);
}

/// In a PDU that the trace shows going out, unless the centre sent it first: ids and addresses come back.
bool traced(const test::SmppHost& smpp, std::string_view text) {
    for (const test::TracedPdu& pdu : smpp.trace)
        if (contains(pdu.bytes, text))
            return pdu.direction == 0;
    return false;
}

} // namespace

CORVANE_FUZZ(input) {
    const Dialect dialect = fuzz::takeChoice(input, dialects);

    fuzz::Player server(input);
    test::SmppHost smpp(1, dialect.protocol);
    smpp.set(CORVANE_SMPPS_PROP_SMPP_VERSION, dialect.version);
    smpp.set(CORVANE_SMPPS_PROP_TIMEOUT, 10);
    int answers = 0;
    smpp.onMessage = [&](const test::HostEvent& event) {
        if (answers++ > 0)
            return;
        smpp.addRecipient(event.text(0));
        succeeded(smpp, smpp.send("re: " + event.bytes(3)));
    };
    if (succeeded(smpp, smpp.connect("ann", password)))
        work(smpp);
    succeeded(smpp, smpp.call(CORVANE_SMPPS_METHOD_DISCONNECT));
    require(!smpp.bound(), "Disconnect closes the connection");

    require(smpp.integer(CORVANE_SMPPS_PROP_IDLE) != 0, "the component is idle again");
    require(!traced(smpp, password), "the password is not traced");
}
