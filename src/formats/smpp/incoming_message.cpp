#include "formats/smpp/incoming_message.h"

#include "formats/smpp/pdu.h"

namespace corvane::smpp {
namespace {

/// The header of a concatenated message with an 8-bit reference (3GPP TS 23.040 section 9.2.3.24.1).
constexpr std::string_view concatenationPrefix("\x05\x00\x03", 3);

void readParameters(PduReader& reader, IncomingMessage& message) {
    TlvReader tlvs(reader.rest());
    while (const std::optional<Tlv> tlv = tlvs.next()) {
        switch (tlv->tag) {
        case tag::messagePayload:
            if (message.message.empty())
                message.message = tlv->value;
            break;
        case tag::sarMsgRefNum:
            if (const auto value = tlvInteger(*tlv, 2))
                message.partReference = static_cast<int>(*value);
            break;
        case tag::sarTotalSegments:
            if (const auto value = tlvInteger(*tlv, 1))
                message.totalParts = static_cast<int>(*value);
            break;
        case tag::sarSegmentSeqnum:
            if (const auto value = tlvInteger(*tlv, 1))
                message.partNumber = static_cast<int>(*value);
            break;
        case tag::receiptedMessageId: {
            std::string_view id = tlv->value;
            if (!id.empty() && id.back() == '\0')
                id.remove_suffix(1);
            message.receiptedMessageId = id;
            break;
        }
        default:
            break;
        }
    }
}

/// With the header indicator alone among the GSM bits, a message that starts with the header is a part.
void takeConcatenationHeader(IncomingMessage& message) {
    if ((message.esmClass >> 6) != 1 || message.message.size() < 6 || !message.message.starts_with(concatenationPrefix))
        return;
    message.partReference = static_cast<std::uint8_t>(message.message[3]);
    message.totalParts = static_cast<std::uint8_t>(message.message[4]);
    message.partNumber = static_cast<std::uint8_t>(message.message[5]);
    message.message.remove_prefix(6);
}

} // namespace

IncomingMessage readDeliverSm(std::string_view body) {
    PduReader reader(body);
    IncomingMessage message;
    reader.readCString(); // service_type
    reader.skip(2);       // source_addr_ton, source_addr_npi
    message.source = reader.readCString();
    reader.skip(2); // dest_addr_ton, dest_addr_npi
    message.destination = reader.readCString();
    message.esmClass = reader.readOctet();
    reader.skip(2); // protocol_id, priority_flag
    message.scheduleDeliveryTime = reader.readCString();
    message.validityPeriod = reader.readCString();
    reader.skip(2); // registered_delivery, replace_if_present_flag
    message.dataCoding = reader.readOctet();
    reader.skip(1); // sm_default_msg_id
    const std::uint8_t length = reader.readOctet();
    message.message = reader.readOctets(length);
    readParameters(reader, message);
    takeConcatenationHeader(message);
    return message;
}

IncomingMessage readDataSm(std::string_view body) {
    PduReader reader(body);
    IncomingMessage message;
    reader.readCString(); // service_type
    reader.skip(2);
    message.source = reader.readCString();
    reader.skip(2);
    message.destination = reader.readCString();
    message.esmClass = reader.readOctet();
    reader.skip(1); // registered_delivery
    message.dataCoding = reader.readOctet();
    readParameters(reader, message);
    takeConcatenationHeader(message);
    return message;
}

} // namespace corvane::smpp
