/*
 * Holds the engine's settings, the life of a session and the receive loop shared by the SMPP and
 * CIMD2 protocols. Received bytes gather in one buffer; dispatchReceived cuts whole PDUs or
 * packets from it and hands them to the handler of the chosen protocol. A request registers an
 * Awaited in waits_, and await keeps the connection running until a handler fills it in, the link
 * closes or the wait fails. Handlers may start requests themselves, so waits nest and the buffer
 * must be consistent before any event is raised. Connecting comes before binding, and bound_ locks
 * the credentials and the version.
 */
#include "components/messaging/smpp/smpp_engine.h"

#include "foundation/escapes/hex.h"
#include "foundation/scope.h"
#include "foundation/text/ascii.h"

namespace corvane {
namespace {

constexpr int maxRecipients = 255;
constexpr std::string_view disconnectedText = "Server disconnected before responding.";
constexpr std::string_view badLengthText = "pdu is of invalid length. Header missing.";

// For calls that exist in only one of the two protocols; requireProtocol gives it when the other
// one is chosen.
Status protocolMismatch() {
    return fail(CORVANE_ERR_SMPP_PROTOCOL_CHOICE, "This feature is not supported for current protocol.");
}

} // namespace

SmppEngine::SmppEngine() {
    useBulkMode();
    setRemotePort(3551).ignore();
}

// ---- Properties ----

Status SmppEngine::setMessagePriority(int priority) {
    // The range is that of the public property. CIMD2 has a scale of its own, and cimdSubmit
    // translates.
    if (priority < 0 || priority > 3)
        return setProtocolError(CORVANE_ERR_FIELD_OUT_OF_RANGE, "Message Priority must be between 0 and 3");
    messagePriority_ = priority;
    return {};
}

// Locked while bound, since the centre has already accepted the session under the old value. The
// user id and the version follow the same rule.
Status SmppEngine::setPassword(std::string password) {
    if (isBound())
        return setProtocolError(CORVANE_ERR_PASSWORD_LOCKED);
    password_ = std::move(password);
    return {};
}

Status SmppEngine::setUserId(std::string userId) {
    if (isBound())
        return setProtocolError(CORVANE_ERR_USER_ID_LOCKED);
    userId_ = std::move(userId);
    return {};
}

Status SmppEngine::setSmppVersion(int version) {
    if (isBound())
        return setProtocolError(CORVANE_ERR_SMPP_VERSION_LOCKED);
    // The cast turns a negative number into a very large one, so this single test leaves 0, 1 and
    // 2.
    if (static_cast<unsigned>(version) >= 3)
        return setProtocolError(CORVANE_ERR_SMPP_VERSION);
    smppVersion_ = version;
    return {};
}

Status SmppEngine::setServiceType(int type) {
    if (type < 0 || type > 8)
        return setProtocolError(CORVANE_ERR_FIELD_OUT_OF_RANGE, "service type must be between 0 and 8");
    serviceType_ = type;
    return {};
}

Status SmppEngine::setSystemType(std::string type) {
    // SMPP gives this field 13 octets with the closing NUL, which leaves 12 for the text.
    if (type.size() > 12)
        return setProtocolError(CORVANE_ERR_FIELD_OUT_OF_RANGE, "system type cannot be longer than 12 bytes");
    systemType_ = std::move(type);
    return {};
}

// "localhost" stands for the address of this machine and is replaced at each reading, so the
// stored value stays as the host set it.
std::string SmppEngine::senderAddress() const {
    return senderAddress_ == "localhost" ? localHost() : senderAddress_;
}

Status SmppEngine::setRecipientCount(int count) {
    // A negative count becomes a very large unsigned number and fails the same test: -1 is refused
    // just as 256 is.
    if (static_cast<unsigned>(count) > maxRecipients)
        return setProtocolError(CORVANE_ERR_FIELD_OUT_OF_RANGE, "recipient count must be between 0 and 255");
    // A smaller count drops recipients from the end; a larger one adds default entries for the
    // host to fill in.
    recipients_.resize(static_cast<std::size_t>(count));
    return {};
}

Status SmppEngine::setRecipientType(int index, int type) {
    if (type != 0 && type != 1)
        return setProtocolError(CORVANE_ERR_FIELD_OUT_OF_RANGE, "recipient type can only be 0 or 1");
    // The index is not checked here. The property table tests it against recipientCount before the
    // call.
    recipients_[index].type = type;
    return {};
}

Status SmppEngine::addRecipient(int type, std::string_view address) {
    // Tested before adding, so the list can reach 255 entries and the next call is refused.
    if (recipients_.size() >= maxRecipients)
        return setProtocolError(CORVANE_ERR_FIELD_OUT_OF_RANGE, "already at max recipient count");
    if (type != 0 && type != 1)
        return setProtocolError(CORVANE_ERR_FIELD_OUT_OF_RANGE, "recipient type can only be 0 or 1");
    recipients_.push_back({std::string(address), type});
    return {};
}

// An empty list gives an empty address, where front() would be undefined.
std::string SmppEngine::firstRecipient() const {
    return recipients_.empty() ? std::string() : recipients_.front().address;
}

// ---- The session ----

Result<SmppProtocol> SmppEngine::chosenProtocol() const {
    // `protocol` is a plain member that takes any number, so it is checked here at each use,
    // before the cast to the enum.
    if (protocol != 0 && protocol != 1)
        return fail(CORVANE_ERR_SMPP_PROTOCOL_CHOICE, "Invalid protocol.");
    return static_cast<SmppProtocol>(protocol);
}

Status SmppEngine::requireProtocol(SmppProtocol wanted) const {
    const Result<SmppProtocol> chosen = chosenProtocol();
    CORVANE_TRY(chosen);
    return *chosen == wanted ? Status() : protocolMismatch();
}

/// The centre's name stays the route's host, so that TLS sends it and checks the certificate against it.
Status SmppEngine::openConnection() {
    bool tls = true;
    if (startMode == SslStartMode::Automatic)
        tls = remotePort() == 2775;
    else if (startMode == SslStartMode::Explicit || startMode == SslStartMode::None)
        tls = false;
    // A new connection starts its numbering afresh, and bytes left over from the last one must not
    // be read as the start of its first packet.
    sequence_ = 0;
    received_.clear();
    receivedHead_ = 0;
    return connectAndWait(route(tls ? Security::Tls : Security::None));
}

// Closes in an orderly way first and by force if that fails. Without a socket there is nothing to
// do and the call succeeds.
Status SmppEngine::closeConnection() {
    if (!hasSocket())
        return {};
    disconnect();
    // disconnect only starts the close, so the socket has to be waited for. If the wait fails,
    // closeNow ends it, and the caller still learns of the failure.
    Status closed = waitUntil([&] { return !hasSocket(); });
    if (closed.failed())
        closeNow();
    return closed;
}

Status SmppEngine::connectAndBind(std::string_view userId, std::string_view password) {
    const Result<SmppProtocol> chosen = chosenProtocol();
    CORVANE_TRY(chosen);
    // The setters refuse while bound, so they are called only for a value that changes: a repeated
    // call with the same credentials is not refused for them.
    if (userId != userId_)
        CORVANE_TRY(setUserId(std::string(userId)));
    if (password != password_)
        CORVANE_TRY(setPassword(std::string(password)));
    const auto action = beginAction();
    // An open connection is used again. A refused bind or login does not close it, so the next
    // attempt can go out on the same one.
    if (!isConnected())
        CORVANE_TRY(openConnection());
    CORVANE_TRY(*chosen == SmppProtocol::Smpp ? smppBind() : cimdLogin());
    // Set before the event, so that a handler of Connected already finds the session bound and can
    // send.
    bound_ = true;
    fire(Event::Connected, CORVANE_OK, std::string_view("OK."));
    return {};
}

/// Closes whatever the unbind or logout gives; a centre that closes in place of its answer has agreed.
Status SmppEngine::disconnectSession() {
    const Result<SmppProtocol> chosen = chosenProtocol();
    CORVANE_TRY(chosen);
    const auto action = beginAction();
    Status ended;
    // A session that was never bound has nothing to take leave of and goes straight to the close.
    if (isBound()) {
        if (*chosen == SmppProtocol::Smpp) {
            Awaited awaited{};
            ended = smppRequest(smpp::command::unbind, {}, &awaited);
        } else {
            ended = cimdLogout();
        }
        // smppRequest can report the close as a failure, though here it is the wanted result.
        if (ended.code() == CORVANE_ERR_SERVER_DISCONNECTED)
            ended = {};
    }
    bound_ = false;
    const Status closed = closeConnection();
    // A refusal by the centre says more than trouble with the close, so it is reported first.
    return ended.failed() ? ended : closed;
}

// Takes leave without waiting: the unbind or logout is sent, its status dropped, and the socket
// closed at once. `protocol` is read directly, so that even an invalid value cannot keep the
// session from ending.
Status SmppEngine::interruptSession() {
    if (isBound()) {
        if (protocol == static_cast<int>(SmppProtocol::Cimd2)) {
            cimd::PacketBuilder logout(cimd::operation::logout, nextCimdSequence());
            sendCimdPacket(logout).ignore();
        } else {
            smppRequest(smpp::command::unbind, {}, nullptr).ignore();
        }
    }
    bound_ = false;
    // Comes before the close to match await, which asks for an interrupt before it looks at the
    // connection, so that a waiting call can report the interrupt and not a lost server.
    interrupt();
    closeNow();
    return {};
}

void SmppEngine::doEvents() {
    MessagingClient::doEvents();
    // Whole packets can still be in the buffer without new data coming in, because dispatching
    // stops once a wait has its answer. They are handed out here.
    dispatchReceived();
}

// Sends the protocol's own sign of life and waits for the answer, so success shows that the centre
// still responds and not only that the socket is open.
Status SmppEngine::checkLink() {
    const Result<SmppProtocol> chosen = chosenProtocol();
    CORVANE_TRY(chosen);
    const auto action = beginAction();
    if (*chosen == SmppProtocol::Cimd2) {
        cimd::PacketBuilder alive(cimd::operation::alive, nextCimdSequence());
        Awaited awaited{};
        CORVANE_TRY(cimdRequest(alive, &awaited));
        return cimdCheck(awaited, true);
    }
    Awaited awaited{};
    return smppRequest(smpp::command::enquireLink, {}, &awaited);
}

// Blocks until `awaited` is filled in or has failed. With `closeAnswers` a closed connection
// counts as success and leaves `arrived` false, which the caller must then look at.
Status SmppEngine::await(Awaited& awaited, bool closeAnswers) {
    waits_.push_back(&awaited);
    // waits_ holds pointers to objects on the callers' stacks, so each way out of this function
    // must remove its own, or a later packet would write to a dead one.
    const ScopeExit leave([&] { std::erase(waits_, &awaited); });
    waitLoop().timeout.armDeadline();
    // A request made from an event of the connect must receive while that waits.
    setAcceptData(true);
    for (;;) {
        // Comes first because the answer may already be in the buffer, and because one that
        // arrived just before the close must be seen before the connection is tested.
        dispatchReceived();
        if (awaited.arrived || awaited.failure.failed())
            return awaited.failure;
        CORVANE_TRY(checkInterrupt());
        if (!isConnected())
            return closeAnswers ? Status() : fail(CORVANE_ERR_SERVER_DISCONNECTED, disconnectedText);
        const Status stepped = waitLoop().step();
        // The step may have delivered the answer before it failed. The answer wins then, and the
        // next turn of the loop returns it.
        if (stepped.failed() && !awaited.arrived)
            return stepped;
    }
}

// For a failure that concerns the whole connection, so nested waits all get it. A wait that has
// its answer or an earlier failure keeps that.
void SmppEngine::failWaits(const Status& failure) {
    for (Awaited* awaited : waits_)
        if (!awaited->arrived && awaited->failure.ok())
            awaited->failure = failure;
}

// Only stores the bytes. They are taken apart in onStreamPassDone, since a PDU may be spread over
// several of these calls.
void SmppEngine::onDataIn(std::string_view data, bool /*endOfLine*/) {
    received_ += data;
}

void SmppEngine::onStreamPassDone() {
    dispatchReceived();
}

// Cleared before the base class acts, so that nothing it sets off still finds the session bound.
void SmppEngine::onDisconnected(const Status& reason) {
    bound_ = false;
    MessagingClient::onDisconnected(reason);
}

// Moves the start of the unread bytes forward. Views got from pending() are invalid afterwards,
// which is why callers copy what they still need.
void SmppEngine::consume(std::size_t count) {
    receivedHead_ += count;
    // Linear in what arrives: the front is only dropped once it is the larger part.
    if (receivedHead_ == received_.size()) {
        received_.clear();
        receivedHead_ = 0;
    } else if (receivedHead_ > received_.size() / 2) {
        // With 100 bytes held, a start at 40 only moves on; at 60 the first 60 are erased and the
        // other 40 become the front.
        received_.erase(0, receivedHead_);
        receivedHead_ = 0;
    }
}

/// Each whole PDU or packet leaves the buffer before it is handled, so a handler that waits goes on with the next.
/// Once the innermost wait has its answer, the rest waits for its caller to go on: a bind is complete before the
/// deliveries behind its answer reach the host.
void SmppEngine::dispatchReceived() {
    while (!events().abandoned() && (waits_.empty() || !waits_.back()->arrived)) {
        if (protocol == static_cast<int>(SmppProtocol::Cimd2)) {
            const std::string_view bytes = pending();
            if (bytes.empty())
                return;
            // A CIMD2 packet starts with STX. What stands before it belongs to none and is traced
            // as soon as a packet begins behind it.
            if (bytes.front() != cimd::stx) {
                const std::size_t start = bytes.find(cimd::stx);
                if (start == std::string_view::npos) {
                    // Kept for WaitForBanner until a packet begins, as long as they stay below the cap.
                    if (bytes.size() > smpp::maxPduLength)
                        traceOtherData(bytes.size());
                    return;
                }
                traceOtherData(start);
                continue;
            }
            // The search starts at 1 to step over the packet's own STX, and ends at an ETX or at
            // another STX, whichever comes first.
            const std::size_t end = bytes.find_first_of(std::string_view("\x02\x03", 2), 1);
            if (end == std::string_view::npos) {
                // A packet that grows beyond the cap without an end is thrown away, or the buffer
                // would grow without limit.
                if (bytes.size() > smpp::maxPduLength) {
                    consume(bytes.size());
                    fireError(CORVANE_ERR_CIMD_MESSAGE, "Invalid CIMD message.");
                }
                return;
            }
            // A new STX before any ETX means that the first packet broke off. Its bytes are
            // traced, and reading goes on at the new start.
            if (bytes[end] == cimd::stx) {
                traceOtherData(end);
                continue;
            }
            // A copy, since consume and any event raised while it is handled can change the
            // buffer.
            const std::string packet(bytes.substr(0, end + 1));
            consume(packet.size());
            handlePacket(packet);
            continue;
        }

        const smpp::Frame frame = smpp::frameAt(pending());
        if (frame.state == smpp::Framing::Incomplete)
            return;
        // The length field is what tells where the next PDU begins. Once it is wrong the stream
        // cannot be read any further, so the buffer is emptied and the connection closed.
        if (frame.state == smpp::Framing::BadLength) {
            received_.clear();
            receivedHead_ = 0;
            closeNow();
            const Status failure = fail(CORVANE_ERR_SMPP_PDU_LENGTH, badLengthText);
            // Calls in progress return the failure themselves; the event is for the case where
            // there is none.
            if (waits_.empty())
                fireError(failure.code(), failure.text());
            else
                failWaits(failure);
            return;
        }
        const std::string pdu(frame.pdu);
        consume(pdu.size());
        // Framed again so that the views in the frame point into the copy and not into the buffer
        // it was taken from.
        handlePdu(smpp::frameAt(pdu));
    }
}

// ---- Settings ----

ConfigReply SmppEngine::answerEsm(const ConfigRequest& request) {
    // These names describe the last message received and can only be read. Before any has come in,
    // the defaults of EsmParts are given. A name other than the two tested below is answered with
    // the ANSI features.
    if (!request.isQuery)
        return unknownSetting();
    const EsmParts parts = incomingEsm_.value_or(EsmParts{});
    if (request.is("MessageMode"))
        return std::to_string(parts.messageMode);
    if (request.is("MessageType"))
        return std::to_string(parts.messageType);
    return std::to_string(parts.ansiFeatures);
}

ConfigReply SmppEngine::setGsmFeatures(const ConfigRequest& request) {
    // Once a message has come in, the query gives that message's value, so it need not return what
    // was set. The value set is kept in gsmFeatures_.
    if (request.isQuery)
        return std::to_string(incomingEsm_ ? incomingEsm_->gsmFeatures : gsmFeatures_);
    const int value = request.valueAsInt();
    // As a large unsigned number, a negative value fails here too.
    if (static_cast<unsigned>(value) > 3)
        return fail(CORVANE_ERR_FIELD_OUT_OF_RANGE, "GSMSpecificFeatures must be between 0 and 3.");
    gsmFeatures_ = value;
    return std::string();
}

ConfigReply SmppEngine::setReceipt(const ConfigRequest& request) {
    if (request.isQuery)
        return std::to_string(mcReceipt_);
    const int value = request.valueAsInt();
    if (static_cast<unsigned>(value) > 3)
        return setProtocolError(CORVANE_ERR_FIELD_OUT_OF_RANGE, "MC receipt must be between 0 and 3");
    mcReceipt_ = value;
    return std::string();
}

ConfigReply SmppEngine::setAcknowledgement(const ConfigRequest& request) {
    if (request.isQuery)
        return std::to_string(smeAcknowledgement_);
    const int value = request.valueAsInt();
    if (static_cast<unsigned>(value) > 3)
        return setProtocolError(CORVANE_ERR_FIELD_OUT_OF_RANGE, "SME acknowledgement receipt must be between 0 and 3");
    smeAcknowledgement_ = value;
    return std::string();
}

ConfigReply SmppEngine::setBindMode(const ConfigRequest& request) {
    // Serves both names; the name decides which mode is meant.
    const BindMode mode = request.is("BindAsTransmitter") ? BindMode::Transmitter : BindMode::Receiver;
    if (request.isQuery)
        return std::string(bindMode_ == mode ? "1" : "0");
    // Switching either name off gives Transceiver, whichever mode was in force before.
    bindMode_ = request.valueAsBool() ? mode : BindMode::Transceiver;
    return std::string();
}

// Setting this name is an action: the decoded bytes are sent at once as binary data. An invalid
// protocol is refused before the action begins.
ConfigReply SmppEngine::sendHexString(const ConfigRequest& request) {
    if (request.isQuery)
        return std::string();
    std::string data;
    appendHexDecoded(data, request.value);
    const Result<SmppProtocol> chosen = chosenProtocol();
    CORVANE_TRY(chosen);
    const auto action = beginAction();
    return sendSplit(data, true);
}

ConfigReply SmppEngine::parseIncomingPdu(const ConfigRequest& request) {
    if (request.isQuery)
        return std::string();
    std::string pdu;
    appendHexDecoded(pdu, request.value);
    // The bytes after the header are treated like a message that has just arrived. The header is
    // only skipped, so a shorter input has to be refused first, or substr would throw.
    if (pdu.size() < smpp::headerLength)
        return fail(CORVANE_ERR_SMPP_PDU_LENGTH, badLengthText);
    deliver(smpp::readDeliverSm(std::string_view(pdu).substr(smpp::headerLength)));
    return std::string();
}

// Looks in the engine's own table first and passes names it does not know to the base class.
// IncomingDestinationAddress is a second name for the same member as MessageInDestinationAddress.
ConfigReply SmppEngine::handleConfig(const ConfigRequest& request) {
    static constexpr Setting<SmppEngine> settings[] = {
        {"GSMSpecificFeatures", customSetting<&SmppEngine::setGsmFeatures>()},
        {"ANSISpecificFeatures", customSetting<&SmppEngine::answerEsm>()},
        {"MessageMode", customSetting<&SmppEngine::answerEsm>()},
        {"MessageType", customSetting<&SmppEngine::answerEsm>()},
        {"MessageInDataCoding", setting<&SmppEngine::messageInDataCoding_, readOnly>()},
        {"MessageInReceiptedMessageId", setting<&SmppEngine::messageInReceiptedId_, readOnly>()},
        {"MessageInDestinationAddress", setting<&SmppEngine::messageInDestination_, readOnly>()},
        {"IncomingDestinationAddress", setting<&SmppEngine::messageInDestination_, readOnly>()},
        {"AddressRange", setting<&SmppEngine::addressRange_>()},
        {"SourceTON", setting<&SmppEngine::sourceTon_>()},
        {"SourceNPI", setting<&SmppEngine::sourceNpi_>()},
        {"DestinationTON", setting<&SmppEngine::destinationTon_>()},
        {"DestinationNPI", setting<&SmppEngine::destinationNpi_>()},
        {"SenderAddress", setting<&SmppEngine::senderAddress, &SmppEngine::setSenderAddress>()},
        {"DataCoding", setting<&SmppEngine::dataCoding_>()},
        {"ProtocolId", setting<&SmppEngine::protocolId_>()},
        {"HexString", customSetting<&SmppEngine::sendHexString>()},
        {"MCReceipt", customSetting<&SmppEngine::setReceipt>()},
        {"SMEAcknowledgement", customSetting<&SmppEngine::setAcknowledgement>()},
        {"IntermediateNotification", numericFlag<&SmppEngine::intermediateNotification_>()},
        {"BindAsTransmitter", customSetting<&SmppEngine::setBindMode>()},
        {"BindAsReceiver", customSetting<&SmppEngine::setBindMode>()},
        {"SynchronousSendMessage", setting<&SmppEngine::synchronousSendMessage_>()},
        {"SynchronousSendCommand", setting<&SmppEngine::synchronousSendCommand_>()},
        {"DecodeHexStrings", setting<&SmppEngine::decodeHexStrings_>()},
        {"CustomTLV", setting<&SmppEngine::customTlv_>()},
        {"SplitLargeMessages", setting<&SmppEngine::splitLargeMessages_>()},
        {"SplitMessageMethod", setting<&SmppEngine::splitMessageMethod_>()},
        {"MessageInTimestamp", setting<&SmppEngine::messageInTimestamp_>()},
        {"ParseIncomingMessagePDU", customSetting<&SmppEngine::parseIncomingPdu>()},
        {"SendSubmitPDU", setting<&SmppEngine::sendSubmitPdu_>()},
        {"SubAddr", setting<&SmppEngine::subAddr_>()},
        {"WaitForBanner", setting<&SmppEngine::waitForBanner_>()},
        {"StatusReportRequest", setting<&SmppEngine::statusReportRequest_>()},
    };
    if (const auto* found = findSetting(settings, request)) {
        // A change of a name that only answers goes down the chain, which knows it no more.
        if (!request.isQuery && (request.is("MessageInDataCoding") || request.is("MessageInReceiptedMessageId") ||
                                 request.is("MessageInDestinationAddress") || request.is("IncomingDestinationAddress")))
            return unknownSetting();
        return found->apply(*this, request);
    }
    return MessagingClient::handleConfig(request);
}

} // namespace corvane
