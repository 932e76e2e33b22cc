// The SMPP side of the engine: the bind, requests and their answers, what the centre sends, and the messages.
#include "components/messaging/smpp/smpp_engine.h"

#include "formats/smpp/message_parts.h"
#include "foundation/escapes/hex.h"
#include "foundation/text/ascii.h"

namespace corvane {
namespace {

using namespace smpp;

constexpr std::uint8_t interfaceVersions[] = {0x50, 0x34, 0x33};
constexpr std::uint8_t messageTypeValues[] = {0x00, 0x04, 0x1A};
/// The message type of esm_class (SMPP 3.4 section 5.2.12); the other bits are the mode and the features.
constexpr std::uint8_t messageTypeBits = 0x3C;
constexpr std::string_view serviceTypes[] = {"", "CMT", "CPT", "VMN", "VMA", "WAP", "USSD", "CBS"};

std::string hexDecoded(std::string_view hex) {
    std::string bytes;
    appendHexDecoded(bytes, hex);
    return bytes;
}

} // namespace

std::uint32_t SmppEngine::nextSequence() {
    sequence_ = sequence_ >= 0x7FFFFFFF ? 1 : sequence_ + 1;
    return sequence_;
}

void SmppEngine::tracePdu(int direction, std::string_view pdu, std::uint32_t commandLength, const PduHeader& header) {
    if (!events().wants(Event::PduTrace))
        return;
    fire(Event::PduTrace, direction, Bytes{pdu}, static_cast<int>(commandLength), static_cast<int>(header.id),
         commandName(header.id), direction == 0 && (header.id & responseBit) == 0 ? "" : statusText(header.status),
         static_cast<int>(header.sequence));
}

/// `shownBody` takes the body's place in the trace, with any password written over.
Status SmppEngine::smppRequest(std::uint32_t id, std::string_view body, Awaited* awaited, std::string_view shownBody) {
    const std::uint32_t sequence = nextSequence();
    const std::string pdu = makePdu(id, 0, sequence, body);
    const PduHeader header{static_cast<std::uint32_t>(pdu.size()), id, 0, sequence};
    tracePdu(0, shownBody.empty() ? std::string_view(pdu) : makePdu(id, 0, sequence, shownBody),
             static_cast<std::uint32_t>(body.size()), header);
    const SecretSpan whole[] = {SecretSpan()};
    CORVANE_TRY(sendData(pdu, {.secrets = shownBody.empty() ? SecretSpans() : SecretSpans(whole)}));
    if (!awaited)
        return {};
    awaited->sequence = sequence;
    awaited->answer = id | responseBit;
    CORVANE_TRY(await(*awaited));
    return readStatusAnswer(*awaited);
}

Status SmppEngine::readStatusAnswer(const Awaited& awaited) {
    if (awaited.header.id == command::genericNack || awaited.header.status != 0)
        return setProtocolError(CORVANE_ERR_SMPP_PROTOCOL, statusText(awaited.header.status));
    return {};
}

Status SmppEngine::smppBind() {
    std::uint32_t command = command::bindTransceiver;
    if (bindMode_ == BindMode::Transmitter)
        command = command::bindTransmitter;
    else if (bindMode_ == BindMode::Receiver)
        command = command::bindReceiver;
    const auto writeBody = [&](std::string_view password) {
        PduWriter body;
        body.writeCString(userId_);
        body.writeCString(password);
        body.writeCString(systemType_);
        body.writeInt(interfaceVersions[smppVersion_], 1);
        body.writeInt(static_cast<std::uint32_t>(sourceTon_), 1);
        body.writeInt(static_cast<std::uint32_t>(sourceNpi_), 1);
        body.writeCString(addressRange_);
        return body.bytes();
    };
    Awaited awaited{};
    return smppRequest(command, writeBody(password_), &awaited, writeBody(std::string(password_.size(), '*')));
}

void SmppEngine::sendResponse(std::uint32_t id, std::uint32_t status, std::uint32_t sequence, std::string_view body) {
    const std::string pdu = makePdu(id, status, sequence, body);
    tracePdu(0, pdu, 0, {static_cast<std::uint32_t>(pdu.size()), id, status, sequence});
    if (isConnected())
        sendData(pdu).ignore();
}

void SmppEngine::handlePdu(const Frame& frame) {
    const PduHeader& header = frame.header;
    tracePdu(1, frame.pdu, header.length, header);
    if ((header.id & responseBit) != 0) {
        for (Awaited* awaited : waits_) {
            if (awaited->arrived || awaited->sequence != header.sequence ||
                (header.id != awaited->answer && header.id != command::genericNack))
                continue;
            awaited->arrived = true;
            awaited->header = header;
            awaited->body = frame.body();
            return;
        }
        return; // Nobody waits for it any more.
    }
    switch (header.id) {
    case command::deliverSm:
        return handleIncoming(readDeliverSm(frame.body()), command::deliverSm | responseBit, header.sequence);
    case command::dataSm:
        return handleIncoming(readDataSm(frame.body()), command::dataSm | responseBit, header.sequence);
    case command::enquireLink:
        return sendResponse(command::enquireLink | responseBit, 0, header.sequence);
    case command::unbind:
        sendResponse(command::unbind | responseBit, 0, header.sequence);
        bound_ = false;
        return disconnect();
    case command::alertNotification:
    case command::outbind:
        return;
    default:
        return sendResponse(command::genericNack, invalidCommandId, header.sequence);
    }
}

void SmppEngine::handleIncoming(const IncomingMessage& message, std::uint32_t responseId, std::uint32_t sequence) {
    const int responseCode = deliver(message);
    sendResponse(responseId, static_cast<std::uint32_t>(responseCode), sequence, std::string_view("\0", 1));
}

/// The incoming esm_class is only what the queries answer during the event; the outgoing settings stay as they are.
int SmppEngine::deliver(const IncomingMessage& message) {
    messageInDestination_ = message.destination;
    messageInDataCoding_ = message.dataCoding;
    messageInReceiptedId_ = message.receiptedMessageId.value_or("");
    EsmParts incoming;
    incoming.gsmFeatures = message.esmClass >> 6;
    incoming.ansiFeatures = (message.esmClass >> 3) & 3;
    incoming.messageMode = message.esmClass & 3;
    for (int i = 0; i < 3; ++i)
        if ((messageTypeValues[i] & messageTypeBits) == (message.esmClass & messageTypeBits))
            incoming.messageType = i;
    int responseCode = 0;
    const ScopedValue during(incomingEsm_, std::optional(incoming));
    fire(Event::MessageIn, message.source, message.scheduleDeliveryTime, message.validityPeriod, Bytes{message.message},
         message.partNumber, message.totalParts, message.partReference, message.destination, InOut(responseCode));
    return responseCode;
}

// ---- Messages ----

std::string SmppEngine::serviceTypeText() const {
    return serviceType_ >= 0 && serviceType_ < 8 ? std::string(serviceTypes[serviceType_]) : std::string();
}

std::uint8_t SmppEngine::esmClass(int gsmFeatures) const {
    return static_cast<std::uint8_t>((gsmFeatures << 6) & 0xFF);
}

std::uint8_t SmppEngine::registeredDelivery() const {
    return static_cast<std::uint8_t>((mcReceipt_ & 3) | ((smeAcknowledgement_ << 2) & 0x0C) |
                                     (intermediateNotification_ ? 0x10 : 0));
}

void SmppEngine::writeSource(PduWriter& body) const {
    body.writeInt(static_cast<std::uint32_t>(sourceTon_), 1);
    body.writeInt(static_cast<std::uint32_t>(sourceNpi_), 1);
    body.writeCString(senderAddress());
}

void SmppEngine::writeDestination(PduWriter& body, const std::string& address) const {
    body.writeInt(static_cast<std::uint32_t>(destinationTon_), 1);
    body.writeInt(static_cast<std::uint32_t>(destinationNpi_), 1);
    body.writeCString(address);
}

/// One submit_sm, or a submit_multi for anything but one plain address. `sarBlock` is a part's sar_ parameters.
Status SmppEngine::submit(std::string_view data, std::string_view sarBlock, bool headerPart) {
    if (data.size() >= 255)
        return setProtocolError(CORVANE_ERR_PARAMETER_TOO_LONG, "message body cannot be longer than 0x0FE");
    const bool multi = recipients_.size() != 1 || recipients_.front().type != 0;
    PduWriter body;
    body.writeCString(serviceTypeText());
    writeSource(body);
    if (!multi) {
        writeDestination(body, recipients_.front().address);
    } else {
        body.writeInt(static_cast<std::uint32_t>(recipients_.size()), 1);
        for (const SmsRecipient& recipient : recipients_) {
            body.writeInt(recipient.type == 0 ? 1 : 2, 1);
            if (recipient.type == 0)
                writeDestination(body, recipient.address);
            else
                body.writeCString(recipient.address);
        }
    }
    body.writeInt(esmClass(headerPart ? 1 : gsmFeatures_), 1);
    body.writeInt(static_cast<std::uint32_t>(protocolId_), 1);
    body.writeInt(static_cast<std::uint32_t>(messagePriority_), 1);
    body.writeCString(scheduledDelivery);
    body.writeCString(messageExpiration);
    body.writeInt(registeredDelivery(), 1);
    body.writeInt(0, 1);
    body.writeInt(static_cast<std::uint32_t>(dataCoding_), 1);
    body.writeInt(0, 1);
    body.writeInt(static_cast<std::uint32_t>(data.size()), 1);
    body.writeOctets(data);
    body.writeOctets(sarBlock);
    if (!customTlv_.empty())
        body.writeOctets(hexDecoded(customTlv_));

    const std::uint32_t command = multi ? command::submitMulti : command::submitSm;
    if (!sendSubmitPdu_) {
        messageId_ = encodeHex(makePdu(command, 0, nextSequence(), body.bytes()));
        return {};
    }
    if (!synchronousSendMessage_) {
        messageId_.clear();
        return smppRequest(command, body.bytes(), nullptr);
    }
    Awaited awaited{};
    CORVANE_TRY(smppRequest(command, body.bytes(), &awaited));
    PduReader answer(awaited.body);
    messageId_ = answer.readCString();
    if (!multi)
        return {};
    // Refused destinations do not fail the submission: the others have it.
    for (int refused = answer.readOctet(); refused > 0 && answer.remaining() > 0; --refused) {
        answer.skip(2);
        answer.readCString();
        const Status failure = setProtocolError(CORVANE_ERR_SMPP_PROTOCOL, statusText(answer.readInt(4)));
        setErrorText(failure.text());
        fireError(failure.code(), failure.text());
    }
    return {};
}

Status SmppEngine::submitData(std::string_view data) {
    if (data.size() >= 65536)
        return setProtocolError(CORVANE_ERR_PARAMETER_TOO_LONG, "data body cannot be longer than 0x0FFFF");
    PduWriter body;
    body.writeCString(serviceTypeText());
    writeSource(body);
    writeDestination(body, firstRecipient());
    body.writeInt(esmClass(gsmFeatures_), 1);
    body.writeInt(registeredDelivery(), 1);
    body.writeInt(0x10, 1);
    if (!customTlv_.empty())
        body.writeOctets(hexDecoded(customTlv_));
    body.writeInt(tag::messagePayload, 2);
    body.writeInt(static_cast<std::uint32_t>(data.size()), 2);
    body.writeOctets(data);
    Awaited awaited{};
    CORVANE_TRY(smppRequest(command::dataSm, body.bytes(), &awaited));
    messageId_ = PduReader(awaited.body).readCString();
    return {};
}

/// Without a session, each submission connects and binds, and disconnects afterwards.
Status SmppEngine::sendOne(std::string_view data, bool binary, std::string_view sarBlock, bool headerPart) {
    const bool ready = isBound();
    if (!ready && sendSubmitPdu_)
        CORVANE_TRY(connectAndBind(userId_, password_));
    messageId_.clear();
    if (protocol == static_cast<int>(SmppProtocol::Cimd2))
        CORVANE_TRY(cimdSubmit(data, binary));
    else
        CORVANE_TRY(submit(data, sarBlock, headerPart));
    if (!ready && sendSubmitPdu_) {
        // The centre has the message: a failed unbind must not make the host send it again.
        const std::string accepted = messageId_;
        if (const Status closed = disconnectSession(); closed.failed())
            fireError(closed.code(), closed.text());
        messageId_ = accepted;
    }
    return {};
}

Result<std::string> SmppEngine::sendSplit(std::string_view data, bool binary) {
    const bool cimd = protocol == static_cast<int>(SmppProtocol::Cimd2);
    // CIMD2 sends text as it is (033), and binary data or another coding as hexadecimal octets (034).
    const bool cimdText = cimd && !binary && dataCoding_ == 0;
    const std::size_t base = cimdText ? 160 : 140;
    if (!splitLargeMessages_ || !sendSubmitPdu_ || data.size() <= base) {
        CORVANE_TRY(sendOne(data, binary, {}, false));
        return messageId_;
    }
    const bool withHeader = cimd || splitMessageMethod_ == 0;
    const std::size_t partSize = !withHeader ? base : cimdText ? 153 : 134;
    const std::vector<std::size_t> ends = messagePartEnds(data, partSize, messageCodingOf(dataCoding_));
    const std::size_t parts = ends.size();
    if (parts > 255)
        return setProtocolError(CORVANE_ERR_PARAMETER_TOO_LONG, "message part count cannot be longer than 0x0FF");
    concatReference_ = static_cast<std::uint8_t>(concatReference_ == 255 ? 0 : concatReference_ + 1);
    std::string ids;
    for (std::size_t k = 1; k <= parts; ++k) {
        const std::size_t start = k == 1 ? 0 : ends[k - 2];
        const std::string_view chunk = data.substr(start, ends[k - 1] - start);
        std::string part;
        std::string sar;
        if (withHeader) {
            part = {'\x05',
                    '\x00',
                    '\x03',
                    static_cast<char>(concatReference_),
                    static_cast<char>(parts),
                    static_cast<char>(k)};
        } else if (splitMessageMethod_ == 1) {
            PduWriter block;
            block.writeInt(tag::sarMsgRefNum, 2);
            block.writeInt(2, 2);
            block.writeInt(concatReference_, 2);
            block.writeInt(tag::sarTotalSegments, 2);
            block.writeInt(1, 2);
            block.writeInt(static_cast<std::uint32_t>(parts), 1);
            block.writeInt(tag::sarSegmentSeqnum, 2);
            block.writeInt(1, 2);
            block.writeInt(static_cast<std::uint32_t>(k), 1);
            sar = block.bytes();
        }
        part += chunk;
        CORVANE_TRY(sendOne(part, binary, sar, withHeader && !cimd));
        ids += messageId_;
        if (k < parts)
            ids += ' ';
    }
    messageId_ = ids;
    return messageId_;
}

Result<std::string> SmppEngine::sendMessage(std::string_view text) {
    const Result<SmppProtocol> chosen = chosenProtocol();
    CORVANE_TRY(chosen);
    const auto action = beginAction();
    if (*chosen == SmppProtocol::Smpp && decodeHexStrings_)
        return sendSplit(hexDecoded(text), false);
    return sendSplit(text, false);
}

Result<std::string> SmppEngine::sendDataMessage(Bytes data) {
    const Result<SmppProtocol> chosen = chosenProtocol();
    CORVANE_TRY(chosen);
    const auto action = beginAction();
    const std::string bytes =
        *chosen == SmppProtocol::Smpp && decodeHexStrings_ ? hexDecoded(data.data) : std::string(data.data);
    const bool ready = isBound();
    if (!ready)
        CORVANE_TRY(connectAndBind(userId_, password_));
    messageId_.clear();
    if (*chosen == SmppProtocol::Smpp) {
        CORVANE_TRY(submitData(bytes));
    } else {
        const ScopedValue coding(dataCoding_, 245);
        const ScopedValue synchronous(synchronousSendMessage_, true);
        CORVANE_TRY(cimdSubmit(bytes, true));
    }
    if (!ready) {
        const std::string accepted = messageId_;
        if (const Status closed = disconnectSession(); closed.failed())
            fireError(closed.code(), closed.text());
        messageId_ = accepted;
    }
    return messageId_;
}

Status SmppEngine::replaceMessage(std::string_view messageId, std::string_view newMessage) {
    CORVANE_TRY(requireProtocol(SmppProtocol::Smpp));
    const auto action = beginAction();
    const std::string_view text = newMessage.substr(0, newMessage.find('\0'));
    if (text.size() >= 256)
        return setProtocolError(CORVANE_ERR_PARAMETER_TOO_LONG, "message body cannot be longer than 0x0FF");
    PduWriter body;
    body.writeCString(messageId);
    writeSource(body);
    body.writeCString("");
    body.writeCString("");
    body.writeInt(registeredDelivery(), 1);
    body.writeInt(0, 1);
    body.writeInt(static_cast<std::uint32_t>(text.size()), 1);
    body.writeOctets(text);
    Awaited awaited{};
    return smppRequest(command::replaceSm, body.bytes(), &awaited);
}

Status SmppEngine::cancelMessage(std::string_view messageId) {
    const Result<SmppProtocol> chosen = chosenProtocol();
    CORVANE_TRY(chosen);
    const auto action = beginAction();
    if (*chosen == SmppProtocol::Cimd2)
        return cimdCancel(messageId);
    PduWriter body;
    body.writeCString(serviceTypeText());
    body.writeCString(messageId);
    writeSource(body);
    writeDestination(body, firstRecipient());
    Awaited awaited{};
    return smppRequest(command::cancelSm, body.bytes(), &awaited);
}

Status SmppEngine::checkMessageStatus(std::string_view messageId) {
    const Result<SmppProtocol> chosen = chosenProtocol();
    CORVANE_TRY(chosen);
    const auto action = beginAction();
    if (*chosen == SmppProtocol::Cimd2)
        return cimdQuery(messageId);
    PduWriter body;
    body.writeCString(messageId);
    writeSource(body);
    Awaited awaited{};
    CORVANE_TRY(smppRequest(command::querySm, body.bytes(), &awaited));
    PduReader answer(awaited.body);
    messageId_ = answer.readCString();
    const std::string finalDate(answer.readCString());
    const int state = answer.readOctet();
    const int error = answer.readOctet();
    fire(Event::MessageStatus, std::string_view(messageId_), state, error, std::string_view(finalDate));
    return {};
}

/// After a failed wait the response is empty; after a refusal it is the refusing answer's body.
Status SmppEngine::sendCommand(int commandId, std::string_view data, std::string& response) {
    response.clear();
    const Result<SmppProtocol> chosen = chosenProtocol();
    CORVANE_TRY(chosen);
    const auto action = beginAction();
    const std::string body = decodeHexStrings_ ? hexDecoded(data) : std::string(data);
    if (*chosen == SmppProtocol::Cimd2)
        return cimdCommand(commandId, body, response);
    const auto id = static_cast<std::uint32_t>(commandId);
    if (!synchronousSendCommand_)
        return smppRequest(id, body, nullptr);
    Awaited awaited{};
    const Status answered = smppRequest(id, body, &awaited);
    if (awaited.arrived)
        response = awaited.body;
    return answered;
}

} // namespace corvane
