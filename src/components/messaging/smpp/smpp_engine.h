// The engine of SMPPS: one session with a message centre, in SMPP or in CIMD2. The session connects, binds or logs in,
// sends a request and waits for the answer that carries its number, and hands what the centre sends on its own to the
// host. Received bytes are only collected while a read is delivered; PDUs and packets are handled afterwards, so that
// a handler can send and wait.
#pragma once

#include "formats/smpp/cimd_packet.h"
#include "formats/smpp/incoming_message.h"
#include "formats/smpp/pdu.h"
#include "transport/protocols/messaging_client.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

enum class SmppProtocol { Smpp = 0, Cimd2 = 1 };
enum class BindMode { Transceiver = 0, Transmitter = 1, Receiver = 2 };

struct SmsRecipient {
    std::string address;
    int type = 0;
};

/// The four parts of esm_class.
struct EsmParts {
    int messageMode = 0;
    int messageType = 0;
    int ansiFeatures = 0;
    int gsmFeatures = 0;
};

class SmppEngine final : public MessagingClient {
public:
    SmppEngine();

    // Methods.
    Status addRecipient(int type, std::string_view address);
    Status cancelMessage(std::string_view messageId);
    Status checkLink();
    Status checkMessageStatus(std::string_view messageId);
    Status connectAndBind(std::string_view userId, std::string_view password);
    Status disconnectSession();
    void doEvents() override;
    Status interruptSession();
    Status replaceMessage(std::string_view messageId, std::string_view newMessage);
    Status sendCommand(int commandId, std::string_view body, std::string& response);
    Result<std::string> sendDataMessage(Bytes data);
    Result<std::string> sendMessage(std::string_view text);

    // Properties.
    bool isBound() const { return isConnected() && bound_; }
    bool isIdle() const { return waits_.empty(); }
    const std::string& messageId() const { return messageId_; }
    int messagePriority() const { return messagePriority_; }
    Status setMessagePriority(int priority);
    const std::string& password() const { return password_; }
    Status setPassword(std::string password);
    const std::string& userId() const { return userId_; }
    Status setUserId(std::string userId);
    int smppVersion() const { return smppVersion_; }
    Status setSmppVersion(int version);
    int serviceType() const { return serviceType_; }
    Status setServiceType(int type);
    const std::string& systemType() const { return systemType_; }
    Status setSystemType(std::string type);
    std::string senderAddress() const;
    void setSenderAddress(std::string address) { senderAddress_ = std::move(address); }
    int recipientCount() const { return static_cast<int>(recipients_.size()); }
    Status setRecipientCount(int count);
    const std::string& recipientAddress(int index) const { return recipients_[index].address; }
    void setRecipientAddress(int index, std::string address) { recipients_[index].address = std::move(address); }
    int recipientType(int index) const { return recipients_[index].type; }
    Status setRecipientType(int index, int type);

    int protocol = 0;
    std::string messageExpiration;
    std::string scheduledDelivery;

protected:
    ConfigReply handleConfig(const ConfigRequest& request) override;

    void onDataIn(std::string_view data, bool endOfLine) override;
    void onStreamPassDone() override;
    void onDisconnected(const Status& reason) override;

private:
    /// An answer that one request waits for.
    struct Awaited {
        std::uint32_t sequence;
        /// SMPP: the response's command_id; CIMD2: the response's operation.
        std::uint32_t answer;
        bool arrived = false;
        Status failure;
        smpp::PduHeader header;
        /// SMPP: the body; CIMD2: the whole packet.
        std::string body;
    };

    Result<SmppProtocol> chosenProtocol() const;
    Status requireProtocol(SmppProtocol wanted) const;
    Status openConnection();
    Status closeConnection();
    /// Runs the dispatch of what has arrived, and steps, until the answer is there.
    Status await(Awaited& awaited, bool closeAnswers = false);
    void dispatchReceived();
    void failWaits(const Status& failure);
    std::string_view pending() const { return std::string_view(received_).substr(receivedHead_); }
    void consume(std::size_t count);

    // SMPP.
    std::uint32_t nextSequence();
    Status smppBind();
    Status smppRequest(std::uint32_t id, std::string_view body, Awaited* awaited, std::string_view shownBody = {});
    void handlePdu(const smpp::Frame& frame);
    void handleIncoming(const smpp::IncomingMessage& message, std::uint32_t responseId, std::uint32_t sequence);
    /// Raises MessageIn for the message, with its esm_class answering the queries meanwhile; gives the host's
    /// response code.
    int deliver(const smpp::IncomingMessage& message);
    void sendResponse(std::uint32_t id, std::uint32_t status, std::uint32_t sequence, std::string_view body = {});
    void tracePdu(int direction, std::string_view pdu, std::uint32_t commandLength, const smpp::PduHeader& header);
    std::string serviceTypeText() const;
    std::uint8_t esmClass(int gsmFeatures) const;
    std::uint8_t registeredDelivery() const;
    std::string firstRecipient() const;
    void writeSource(smpp::PduWriter& body) const;
    void writeDestination(smpp::PduWriter& body, const std::string& address) const;
    Status submit(std::string_view data, std::string_view sarBlock, bool headerPart);
    Status submitData(std::string_view data);
    Result<std::string> sendSplit(std::string_view data, bool binary);
    Status sendOne(std::string_view data, bool binary, std::string_view sarBlock, bool headerPart);
    Status readStatusAnswer(const Awaited& awaited);

    // CIMD2.
    int nextCimdSequence();
    Status cimdLogin();
    Status cimdLogout();
    Status cimdRequest(cimd::PacketBuilder& request, Awaited* awaited, bool closeAnswers = false);
    Status cimdCheck(const Awaited& awaited, bool checkError) const;
    Status sendCimdPacket(const cimd::PacketBuilder& packet, std::string_view shown = {});
    void handlePacket(std::string_view bytes);
    void handleCimdDelivery(const cimd::Packet& packet);
    void handleStatusReport(const cimd::Packet& packet);
    Status readSubmitAnswer(std::string_view bytes);
    void traceOtherData(std::size_t count);
    Status cimdSubmit(std::string_view data, bool binary);
    Status cimdQuery(std::string_view messageId);
    Status cimdCancel(std::string_view messageId);
    Status checkCimdTexts() const;
    Status cimdCommand(int operation, std::string_view data, std::string& response);

    ConfigReply sendHexString(const ConfigRequest& request);
    ConfigReply parseIncomingPdu(const ConfigRequest& request);
    ConfigReply setGsmFeatures(const ConfigRequest& request);
    ConfigReply setReceipt(const ConfigRequest& request);
    ConfigReply setAcknowledgement(const ConfigRequest& request);
    ConfigReply setBindMode(const ConfigRequest& request);
    ConfigReply answerBindMode(const ConfigRequest& request);
    ConfigReply answerEsm(const ConfigRequest& request);

    std::string userId_;
    std::string password_;
    std::string systemType_;
    std::string addressRange_;
    std::string senderAddress_;
    std::string customTlv_;
    std::string waitForBanner_;
    std::string messageId_;
    std::vector<SmsRecipient> recipients_;
    int smppVersion_ = 0;
    int serviceType_ = 0;
    int messagePriority_ = 1;
    int sourceTon_ = 0;
    int sourceNpi_ = 1;
    int destinationTon_ = 0;
    int destinationNpi_ = 1;
    int gsmFeatures_ = 0;
    int dataCoding_ = 0;
    int protocolId_ = 0;
    int mcReceipt_ = 0;
    int smeAcknowledgement_ = 0;
    bool intermediateNotification_ = false;
    BindMode bindMode_ = BindMode::Transceiver;
    bool synchronousSendMessage_ = true;
    bool synchronousSendCommand_ = true;
    bool decodeHexStrings_ = false;
    bool splitLargeMessages_ = false;
    int splitMessageMethod_ = 0;
    bool sendSubmitPdu_ = true;
    int subAddr_ = 0;
    int statusReportRequest_ = 0;

    // What the last incoming message left.
    int messageInDataCoding_ = 0;
    std::string messageInDestination_;
    std::string messageInReceiptedId_;
    std::string messageInTimestamp_;
    /// The incoming esm_class, while MessageIn runs.
    std::optional<EsmParts> incomingEsm_;

    bool bound_ = false;
    std::uint32_t sequence_ = 0;
    std::uint8_t concatReference_ = 0;
    std::string received_;
    std::size_t receivedHead_ = 0;
    /// The requests that wait, innermost last; each lives on its caller's stack.
    std::vector<Awaited*> waits_;
};

} // namespace corvane
