// A message that the centre hands over in a deliver_sm or a data_sm (SMPP 3.4 sections 4.6.1 and 4.7.1), with its
// place in a concatenated message from the sar_ parameters or from the user data header.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane::smpp {

struct IncomingMessage {
    std::string_view source;
    std::string_view destination;
    std::string_view scheduleDeliveryTime;
    std::string_view validityPeriod;
    std::uint8_t esmClass = 0;
    std::uint8_t dataCoding = 0;
    /// short_message, or message_payload when that is empty; without a concatenation header.
    std::string_view message;
    int partNumber = 0;
    int totalParts = 0;
    int partReference = 0;
    /// Without the NUL that ends it on the wire.
    std::optional<std::string_view> receiptedMessageId;
};

/// Both read the body, cut short or not, as far as it goes.
IncomingMessage readDeliverSm(std::string_view body);
IncomingMessage readDataSm(std::string_view body);

} // namespace corvane::smpp
