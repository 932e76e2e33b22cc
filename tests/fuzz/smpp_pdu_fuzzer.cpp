// SMPP PDUs as a centre may send them, one after another: each is cut by its command_length, and its body reads as a
// delivery and as tagged parameters without reading past its end.
#include "fuzz/fuzz.h"

#include "formats/smpp/incoming_message.h"
#include "formats/smpp/pdu.h"

namespace {

using namespace corvane;
using namespace corvane::smpp;

bool within(std::string_view part, std::string_view whole) {
    return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

} // namespace

CORVANE_FUZZ(input) {
    while (!input.empty()) {
        const Frame frame = frameAt(input);
        if (frame.state != Framing::Complete)
            return;
        fuzz::require(frame.pdu.size() >= headerLength && frame.pdu.size() <= maxPduLength, "the length is lawful");
        const std::string_view body = frame.body();
        for (const IncomingMessage& message : {readDeliverSm(body), readDataSm(body)}) {
            fuzz::require(within(message.source, body) && within(message.message, body), "the fields are in the body");
            fuzz::require(!message.receiptedMessageId || within(*message.receiptedMessageId, body),
                          "the receipt's id is in the body");
        }
        TlvReader tlvs(body);
        while (const std::optional<Tlv> tlv = tlvs.next())
            fuzz::require(within(tlv->value, body), "each parameter is in the body");
        input.remove_prefix(frame.pdu.size());
    }
}
