// The CIMD2 side of the engine: the packets it sends, how their answers are judged, and what the centre sends on its
// own.
#include "components/messaging/smpp/smpp_engine.h"

#include "formats/smpp/user_data_header.h"
#include "foundation/escapes/hex.h"
#include "foundation/text/ascii.h"

#include <algorithm>
#include <charconv>

namespace corvane {
namespace {

using namespace cimd;

// Given when an awaited answer has not arrived by the time cimdCheck looks at it. It goes out with
// CORVANE_ERR_CIMD, while a packet that does not parse has the text and the error code of its own.
constexpr std::string_view noResponseText = "No response from server.";
constexpr std::string_view badPacketText = "Invalid CIMD message.";

// Lenient reading of a parameter's number. from_chars takes no plus sign, so one is dropped first
// and "+12" gives 12. Reading stops at the first character that is no digit, so "12x" gives 12 as
// well. An empty text, letters or a number too large for int leave the result at 0, which callers
// cannot tell from a real 0.
int decimal(std::string_view text) {
    int value = 0;
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// For a packet refused as a whole: the text is the code, a colon and the packet's own description
// of it. A refusal of a single destination gets its wording in readSubmitAnswer instead.
Status refusedBy(const Packet& answer) {
    const std::string code = std::to_string(answer.errorCode);
    return fail(CORVANE_ERR_CIMD, concat({code, ": ", answer.errorDescription()}));
}

Status unsafeValue() {
    return MessagingClient::setProtocolError(CORVANE_ERR_FIELD_OUT_OF_RANGE, "a text holds TAB, STX, ETX or NUL");
}

/// `address:timestamp`, cut at the first ':'.
struct CimdMessageId {
    std::string_view address;
    std::string_view timestamp;
};

// Both parts are views into `id`, so the caller's text must outlive the result. "123:45:6" gives
// address "123" and timestamp "45:6", since later colons stay in the timestamp. No colon, or one
// at the very front, gives nullopt; an empty timestamp, as in "123:", is accepted.
std::optional<CimdMessageId> splitMessageId(std::string_view id) {
    const std::size_t colon = id.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;
    return CimdMessageId{id.substr(0, colon), id.substr(colon + 1)};
}

} // namespace

/// Odd numbers from 1 to 255, then 1 again.
int SmppEngine::nextCimdSequence() {
    // sequence_ holds the place in the row, not the number itself: 0, as openConnection leaves it,
    // counts as 1 and gives 1, then 2 gives 3, and 128 gives 255. That leaves 129, which starts
    // again at 1.
    std::uint32_t n = sequence_;
    if (n == 0 || n > 128)
        n = 1;
    sequence_ = n + 1;
    return static_cast<int>(2 * n - 1);
}

// Takes `count` bytes that belong to no packet off the front of the buffer and shows them to the
// host as incoming, with -1 in place of an operation and a sequence number.
void SmppEngine::traceOtherData(std::size_t count) {
    // Copied before consume, which may erase or move the bytes the view points at. They leave the
    // buffer before the event, so a handler that receives again does not meet them a second time.
    const std::string bytes(pending().substr(0, count));
    consume(count);
    fire(Event::PduTrace, 1, Bytes{bytes}, static_cast<int>(bytes.size()), -1, std::string_view("Other Data"),
         std::string_view(), -1);
}

/// `shown` takes the packet's place in the trace, with the password written over.
Status SmppEngine::sendCimdPacket(const PacketBuilder& packet, std::string_view shown) {
    const std::string bytes = packet.finish();
    // Stray bytes go; a packet that has begun behind them stays.
    if (const std::string_view before = pending(); !before.empty() && before.front() != stx)
        traceOtherData(std::min(before.find(stx), before.size()));
    // The event gets the replacement text and its length, while sendData below still gets the real
    // bytes.
    const std::string_view showBytes = shown.empty() ? std::string_view(bytes) : shown;
    const std::string name = operationName(packet.operation());
    fire(Event::PduTrace, 0, Bytes{showBytes}, static_cast<int>(showBytes.size()), packet.operation(),
         std::string_view(name), std::string_view(), packet.sequence());
    // Only a packet with a replacement text carries a secret, so only then is the span list handed
    // on with the data.
    const SecretSpan whole[] = {SecretSpan()};
    return sendData(bytes, {.secrets = shown.empty() ? SecretSpans() : SecretSpans(whole)});
}

// Sends a request and, when `awaited` is given, blocks until its answer is there. With nullptr it
// returns once the packet is handed to sendData, and the answer is later traced and dropped by
// handlePacket. Success means that the exchange ended, not that the centre agreed: cimdCheck
// judges that.
Status SmppEngine::cimdRequest(PacketBuilder& request, Awaited* awaited, bool closeAnswers) {
    CORVANE_TRY(sendCimdPacket(request));
    if (!awaited)
        return {};
    // An answer repeats the request's sequence number and has its operation code raised by
    // responseOffset. handlePacket compares both, so both must be set before await starts to
    // dispatch.
    awaited->sequence = static_cast<std::uint32_t>(request.sequence());
    awaited->answer = static_cast<std::uint32_t>(request.operation() + responseOffset);
    return await(*awaited, closeAnswers);
}

// Judges an answer after the wait, in three steps: it must have arrived, it must parse, and with
// `checkError` it must carry no error code. Callers pass false when the answer can hold separate
// results for several destinations.
Status SmppEngine::cimdCheck(const Awaited& awaited, bool checkError) const {
    if (!awaited.arrived)
        return fail(CORVANE_ERR_CIMD, noResponseText);
    Packet answer;
    if (!parse(awaited.body, answer))
        return fail(CORVANE_ERR_CIMD_MESSAGE, badPacketText);
    if (checkError && answer.errorCode > 0)
        return refusedBy(answer);
    return {};
}

// Takes one whole packet, from STX to ETX, that dispatchReceived has already removed from the
// buffer. It is traced first, then either answered as a message of the centre, turned into a
// failure, or matched to a wait. `bytes` must stay valid for the whole call, since the parsed
// parameters are read after the event has run.
void SmppEngine::handlePacket(std::string_view bytes) {
    Packet packet;
    if (!parse(bytes, packet)) {
        fireError(CORVANE_ERR_CIMD_MESSAGE, badPacketText);
        return;
    }
    {
        const std::string name = operationName(packet.operation);
        const std::string status(packet.errorDescription());
        fire(Event::PduTrace, 1, Bytes{bytes}, static_cast<int>(bytes.size()), packet.operation, std::string_view(name),
             std::string_view(status), packet.sequence);
    }
    switch (packet.operation) {
    case operation::deliverMessage:
        return handleCimdDelivery(packet);
    case operation::deliverStatusReport:
        return handleStatusReport(packet);
    case operation::generalError:
    case operation::nack: {
        // The code of the first parameter, as the centre wrote it.
        const std::string_view firstCode = packet.parameters.empty() ? std::string_view() : bytes.substr(8, 3);
        const Status failure = packet.operation == operation::nack
                                   ? fail(CORVANE_ERR_CIMD, concat({"Nack error: ", firstCode}))
                                   : refusedBy(packet);
        // This failure is not matched by sequence number: the innermost wait takes it and its
        // await returns it. With nobody waiting, the Error event is the only way to tell the host.
        if (waits_.empty())
            fireError(failure.code(), failure.text());
        else
            waits_.back()->failure = failure;
        return;
    }
    default:
        // Waits can be nested, since a handler may send a request while an outer one is still
        // open. Sequence and answer code must both fit, and a wait that already has its answer is
        // passed over, so a repeated answer cannot overwrite the first.
        for (Awaited* awaited : waits_) {
            if (awaited->arrived || awaited->sequence != static_cast<std::uint32_t>(packet.sequence) ||
                awaited->answer != static_cast<std::uint32_t>(packet.operation))
                continue;
            awaited->arrived = true;
            awaited->body = bytes;
            return;
        }
        return; // Nobody waits for it.
    }
}

// Collects the parameters, raises MessageIn and then answers the centre. The answer goes out after
// the handler returns because the handler decides, through responseCode, whether the message is
// accepted.
void SmppEngine::handleCimdDelivery(const Packet& packet) {
    // A message without parameter 30 must read as coding 0 and not keep the coding of the one
    // before.
    messageInDataCoding_ = 0;
    std::string source;
    std::string message;
    Concatenation parts{0, 0, 0};
    for (const Parameter& parameter : packet.parameters) {
        switch (parameter.code) {
        case 21:
            messageInDestination_ = parameter.value;
            break;
        case 23:
            source = parameter.value;
            break;
        case 30:
            messageInDataCoding_ = decimal(parameter.value);
            break;
        // The header arrives as hex digits and is decoded before it is split. Without one, or with
        // one that holds no concatenation, part, total and reference go to the host as 0.
        case 32: {
            std::string header;
            appendHexDecoded(header, parameter.value);
            if (const auto found = splitUserDataHeader(header); found && found->concatenation)
                parts = *found->concatenation;
            break;
        }
        // Parameter 33 carries the text as it stands, 34 carries hex digits. Both end in
        // `message`, so the host gets plain bytes either way.
        case 33:
            message = parameter.value;
            break;
        case 34:
            appendHexDecoded(message, parameter.value);
            break;
        case 60:
            messageInTimestamp_ = parameter.value;
            break;
        default:
            break;
        }
    }
    int responseCode = 0;
    // A copy, because a handler that waits for a request can let the next delivery in, which
    // writes to messageInDestination_ while this event still holds its view.
    const std::string destination = messageInDestination_;
    fire(Event::MessageIn, std::string_view(source), std::string_view(), std::string_view(), Bytes{message}, parts.part,
         parts.total, parts.reference, std::string_view(destination), InOut(responseCode));
    // The centre pairs the answer with its delivery by the sequence number, so that number is
    // repeated and no new one is taken. Code 0 means accepted and adds no parameter 900.
    PacketBuilder answer(operation::deliverMessage + responseOffset, packet.sequence);
    if (responseCode != 0)
        answer.addInt(900, responseCode);
    // The handler may have closed the connection, and then there is nobody to answer. A failed
    // send has no caller to report to, so its status is dropped.
    if (isConnected())
        sendCimdPacket(answer).ignore();
}

// Builds the id in the same "address:timestamp" form that readSubmitAnswer gives the host, so that
// the two can be compared. This relies on parameter 21 coming before its 60.
void SmppEngine::handleStatusReport(const Packet& packet) {
    std::string messageId;
    std::string dischargeTime;
    int status = 0;
    int statusError = 0;
    for (const Parameter& parameter : packet.parameters) {
        if (parameter.code == 21)
            messageId = concat({messageId, " ", parameter.value});
        else if (parameter.code == 60)
            messageId = concat({messageId, ":", parameter.value});
        else if (parameter.code == 61)
            status = decimal(parameter.value);
        else if (parameter.code == 62)
            statusError = decimal(parameter.value);
        else if (parameter.code == 63)
            dischargeTime = parameter.value;
    }
    // Each address was added with a space before it: "123" and then "456" make " 123:456", and the
    // trim leaves "123:456". Two pairs stay parted by one space.
    const std::string id(trim(messageId));
    fire(Event::MessageStatus, std::string_view(id), status, statusError, std::string_view(dischargeTime));
    if (isConnected())
        sendCimdPacket(PacketBuilder(operation::deliverStatusReport + responseOffset, packet.sequence)).ignore();
}

// Runs on an open connection: checks the two texts, waits for the banner if one is set, sends the
// login and judges the answer. connectAndBind sets bound_ only after this succeeds.
Status SmppEngine::cimdLogin() {
    if (!isPlainValue(userId_) || !isPlainValue(password_))
        return unsafeValue();
    // The banner is searched for in the pending bytes and not consumed here. It stays there until
    // sendCimdPacket clears out what stands before the first STX, so it shows up in the trace as
    // other data.
    if (!waitForBanner_.empty()) {
        waitLoop().timeout.armDeadline();
        CORVANE_TRY(
            waitUntil([&] { return pending().find(waitForBanner_) != std::string_view::npos || !isConnected(); }));
        // The wait also ends when the connection goes. Looking for the banner once more lets one
        // that came just before the close count as found.
        if (pending().find(waitForBanner_) == std::string_view::npos)
            return fail(CORVANE_ERR_SERVER_DISCONNECTED, "Server disconnected before responding.");
    }
    // One number for both builds below, so that the traced packet differs from the sent one in the
    // password alone.
    const int sequence = nextCimdSequence();
    const auto build = [&](std::string_view password) {
        PacketBuilder login(operation::login, sequence);
        login.addText(10, userId_);
        login.addText(11, password);
        login.addInt(12, subAddr_);
        return login;
    };
    PacketBuilder login = build(password_);
    // One asterisk for each byte, so "abc" is shown as "***" and the traced length equals the sent
    // one.
    const std::string shown = build(std::string(password_.size(), '*')).finish();
    CORVANE_TRY(sendCimdPacket(login, shown));
    // Filled by hand because cimdRequest has no way to pass the masked text along.
    Awaited awaited{};
    awaited.sequence = static_cast<std::uint32_t>(sequence);
    awaited.answer = operation::login + responseOffset;
    CORVANE_TRY(await(awaited));
    return cimdCheck(awaited, true);
}

/// A centre may close in place of its answer, which is agreement too.
Status SmppEngine::cimdLogout() {
    PacketBuilder logout(operation::logout, nextCimdSequence());
    Awaited awaited{};
    CORVANE_TRY(cimdRequest(logout, &awaited, true));
    // A successful wait without an answer means that the connection closed, as closeAnswers
    // allows. cimdCheck would report that as a missing answer.
    return awaited.arrived ? cimdCheck(awaited, true) : Status();
}

/// Values that hold a TAB, STX, ETX or NUL would make new fields or packets: nothing is sent.
Status SmppEngine::checkCimdTexts() const {
    for (const std::string_view text :
         {std::string_view(senderAddress_), std::string_view(scheduledDelivery), std::string_view(messageExpiration)})
        if (!isPlainValue(text))
            return unsafeValue();
    for (const SmsRecipient& recipient : recipients_)
        if (!isPlainValue(recipient.address))
            return unsafeValue();
    return {};
}

// Builds one submit packet for all recipients of type 0 and sends it according to the settings:
// not at all, without waiting, or waiting for the answer. messageId_ holds something different in
// each of the three cases.
Status SmppEngine::cimdSubmit(std::string_view data, bool binary) {
    CORVANE_TRY(checkCimdTexts());
    const std::string sender = senderAddress();
    std::string_view userData = data;
    std::optional<UserDataHeader> header;
    // A header starts with its own length, which is a small number, so a first byte below 0x20 is
    // taken as a hint that text has one too. If the split finds none, userData stays the whole of
    // `data`.
    if (binary || (!data.empty() && static_cast<unsigned char>(data.front()) < 0x20))
        header = splitUserDataHeader(data);
    if (header)
        userData = header->rest;
    // Hex digits cannot hold a control character, so only data that goes out as plain text needs
    // the check.
    const bool asHex = dataCoding_ != 0 || binary;
    if (!asHex && !isPlainValue(userData))
        return unsafeValue();

    // Built once the checks have passed, so that a refusal takes no sequence number.
    PacketBuilder submit(operation::submit, nextCimdSequence());
    if (!sender.empty())
        submit.addText(23, sender);
    for (const SmsRecipient& recipient : recipients_)
        if (recipient.type == 0)
            submit.addText(21, recipient.address);
    submit.addInt(52, protocolId_);
    // Priority 3 is sent as 1, 2 as 3 and 0 as 9. Priority 1 matches no branch and leaves
    // parameter 67 out.
    if (messagePriority_ == 3)
        submit.addInt(67, 1);
    else if (messagePriority_ == 2)
        submit.addInt(67, 3);
    else if (messagePriority_ == 0)
        submit.addInt(67, 9);
    // The length alone picks the parameter: "120" goes into 53, a twelve-character value into 54.
    // The expiration below follows the same rule with 50 and 51.
    if (!scheduledDelivery.empty())
        submit.addText(scheduledDelivery.size() <= 3 ? 53 : 54, scheduledDelivery);
    if (!messageExpiration.empty())
        submit.addText(messageExpiration.size() <= 3 ? 50 : 51, messageExpiration);
    submit.addInt(56, statusReportRequest_);
    // The header travels apart from the text, as hex. Parameter 44 is 1 on the last part only:
    // part 1 of 2 sends 0, part 2 of 2 sends 1.
    if (header) {
        submit.addHex(32, header->header);
        if (header->concatenation)
            submit.addInt(44, header->concatenation->total == header->concatenation->part ? 1 : 0);
    }
    // A coding other than 0 is named in 30 and its data sent as hex. Binary data under coding 0 is
    // hex as well, but without a 30.
    if (dataCoding_ != 0) {
        submit.addInt(30, dataCoding_);
        submit.addHex(34, userData);
    } else if (binary) {
        submit.addHex(34, userData);
    } else {
        submit.addText(33, userData);
    }
    // Goes in after the other parameters and bypasses addText, so the decoded bytes must already
    // be whole parameters.
    if (!customTlv_.empty()) {
        std::string raw;
        appendHexDecoded(raw, customTlv_);
        submit.appendRaw(raw);
    }
    // Nothing is sent here: the host finds the packet as hex in messageId_. The sequence number is
    // used up all the same.
    if (!sendSubmitPdu_) {
        messageId_ = encodeHex(submit.text());
        return {};
    }
    // The centre's timestamp is not known yet, so the sequence number serves as the id.
    if (!synchronousSendMessage_) {
        messageId_ = std::to_string(submit.sequence());
        return cimdRequest(submit, nullptr);
    }
    // Emptied before the wait, so that a failure does not leave the id of an earlier message
    // behind.
    messageId_.clear();
    Awaited awaited{};
    CORVANE_TRY(cimdRequest(submit, &awaited));
    // Error codes are not judged here, because one refused destination must not hide the ids of
    // those that took the message.
    CORVANE_TRY(cimdCheck(awaited, false));
    return readSubmitAnswer(awaited.body);
}

/// One "address:timestamp" for each destination that took the message; each refused one raises Error.
Status SmppEngine::readSubmitAnswer(std::string_view bytes) {
    // The result is not looked at because cimdCheck has parsed the same bytes before.
    Packet answer;
    parse(bytes, answer);
    std::string ids;
    Status lastRefusal;
    // Reads the parameters in pairs. With 21 "A", 60 "T", 21 "B" and 900, messageId_ becomes
    // "A:T", an Error is raised for B, and the call still succeeds. The extra ++i steps over the
    // second half of a pair, so a 900 met on its own refuses the whole submit.
    for (std::size_t i = 0; i < answer.parameters.size(); ++i) {
        const Parameter& parameter = answer.parameters[i];
        if (parameter.code == 21 && i + 1 < answer.parameters.size()) {
            const Parameter& next = answer.parameters[i + 1];
            if (next.code == 60) {
                ids = concat({ids, parameter.value, ":", next.value, " "});
                ++i;
            } else if (next.code == 900) {
                lastRefusal = fail(CORVANE_ERR_CIMD, concat({"Message submission failed for \"", parameter.value,
                                                             "\": ", errorText(decimal(next.value)), "."}));
                fireError(lastRefusal.code(), lastRefusal.text());
                ++i;
            }
        } else if (parameter.code == 900) {
            return refusedBy(answer);
        }
    }
    messageId_ = trim(ids);
    // Every destination refused: the message went nowhere.
    if (messageId_.empty() && lastRefusal.failed())
        return lastRefusal;
    return {};
}

// The id is kept in messageId_ even when it is malformed or the query fails. The result reaches
// the host through a MessageStatus event, raised before this returns.
Status SmppEngine::cimdQuery(std::string_view messageId) {
    messageId_ = messageId;
    const std::optional<CimdMessageId> id = splitMessageId(messageId);
    if (!id)
        return fail(CORVANE_ERR_CIMD_MESSAGE_ID,
                    "Invalid CIMD2 message id. Format is <Destination address>:<Service centre time stamp>.");
    if (!isPlainValue(messageId))
        return unsafeValue();
    PacketBuilder query(operation::enquireStatus, nextCimdSequence());
    query.addText(21, id->address);
    query.addText(60, id->timestamp);
    Awaited awaited{};
    CORVANE_TRY(cimdRequest(query, &awaited));
    CORVANE_TRY(cimdCheck(awaited, true));
    Packet answer;
    parse(awaited.body, answer);
    // Parameters the centre left out are reported as 0, and a missing discharge time as an empty
    // text.
    const Parameter* status = answer.find(61);
    const Parameter* error = answer.find(62);
    const Parameter* discharge = answer.find(63);
    const std::string dischargeTime(discharge ? discharge->value : std::string_view());
    fire(Event::MessageStatus, std::string_view(messageId_), status ? decimal(status->value) : 0,
         error ? decimal(error->value) : 0, std::string_view(dischargeTime));
    return {};
}

/// An empty id cancels every message of the login (mode 1).
Status SmppEngine::cimdCancel(std::string_view messageId) {
    if (!isPlainValue(messageId))
        return unsafeValue();
    PacketBuilder cancel(operation::cancel, nextCimdSequence());
    // Parameter 59 tells the centre how to select: 1 with nothing more, 2 with address and
    // timestamp for a single message, 0 with the address alone when the text is no
    // "address:timestamp" pair.
    if (messageId.empty()) {
        cancel.addInt(59, 1);
    } else if (const std::optional<CimdMessageId> id = splitMessageId(messageId)) {
        cancel.addInt(59, 2);
        cancel.addText(21, id->address);
        cancel.addText(60, id->timestamp);
    } else {
        cancel.addInt(59, 0);
        cancel.addText(21, messageId);
    }
    Awaited awaited{};
    CORVANE_TRY(cimdRequest(cancel, &awaited));
    return cimdCheck(awaited, true);
}

/// The data goes into the packet as it is: the host writes whole parameters.
Status SmppEngine::cimdCommand(int operation, std::string_view data, std::string& response) {
    PacketBuilder command(operation, nextCimdSequence());
    command.appendRaw(data);
    if (!synchronousSendCommand_)
        return cimdRequest(command, nullptr);
    Awaited awaited{};
    // In operation::logout the name before the :: is looked up as a scope, so the parameter called
    // `operation` does not get in its way. A logout may be answered by a close.
    CORVANE_TRY(cimdRequest(command, &awaited, operation == operation::logout));
    // The host gets the whole packet, and an error code inside it does not fail the call. After a
    // close in place of an answer, `response` stays as the caller passed it.
    if (awaited.arrived)
        response = awaited.body;
    return {};
}

} // namespace corvane
