// SMPPS against a scripted centre: the exact PDUs of each exchange, the centre's own requests in the middle of a wait,
// and the hostile or broken answers that a real centre gives only when something is wrong.
#include "support/files.h"
#include "support/hosts/smpp.h"
#include "support/wait.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace corvane::test {
namespace {

using namespace std::literals;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr std::uint32_t bindTransceiver = 0x09;
constexpr std::uint32_t submitSm = 0x04;
constexpr std::uint32_t deliverSm = 0x05;
constexpr std::uint32_t unbind = 0x06;
constexpr std::uint32_t enquireLink = 0x15;
constexpr std::uint32_t genericNack = 0x80000000;
// A response has the id of its request with the top bit set, so 0x09 is answered by 0x80000009.
// The bit alone is the generic_nack, which has no request id to repeat.
constexpr std::uint32_t response = 0x80000000;

const Outcome disconnected{CORVANE_ERR_SERVER_DISCONNECTED, "Server disconnected before responding."};
const Outcome badLength{CORVANE_ERR_SMPP_PDU_LENGTH, "pdu is of invalid length. Header missing."};

/// Reads the bind and accepts it.
ReceivedPdu acceptBind(Wire& client) {
    // The answer repeats the number of the bind, or the client would not accept it as its own. The
    // bind is returned for tests that look into its number and body.
    ReceivedPdu bind = readPdu(client);
    EXPECT_EQ(bind.id, bindTransceiver);
    client.send(smppPdu(bindTransceiver | response, 0, bind.sequence, "smsc\0"sv));
    return bind;
}

/// Answers every request with success until the client closes.
void answerUntilClosed(Wire& client) {
    // The exception from readPdu is the normal end of this loop: it is how the closed connection
    // shows. The answers have no body, which suits unbind and enquire_link.
    try {
        for (;;) {
            const ReceivedPdu request = readPdu(client);
            client.send(smppPdu(request.id | response, 0, request.sequence));
        }
    } catch (const std::runtime_error&) {
    }
}

/// A submit_sm_resp with the message id.
void answerSubmit(Wire& client, const ReceivedPdu& submit, std::string_view id) {
    client.send(smppPdu(submit.id | response, 0, submit.sequence, std::string(id) + '\0'));
}

/// A deliver_sm from 4477 to 1234 with the esm_class, data_coding and message given.
std::string deliverBody(std::uint8_t esmClass, std::uint8_t dataCoding, std::string_view message,
                        std::string_view tlvs = {}) {
    // The zeros in front of the addresses are written \000 because an octal escape takes up to
    // three digits: \04477 would swallow digits of the address. The s suffix keeps the zero
    // octets, which a plain literal would lose at the first one. The length is one octet, so the
    // message can have at most 255.
    return "\0\0\0004477\0\0\0001234\0"s + char(esmClass) + "\0\0\0\0\0\0"s + char(dataCoding) + '\0' +
           char(message.size()) + std::string(message) + std::string(tlvs);
}

// For settings and texts that take hexadecimal input. The cast keeps an octet above 0x7F from
// becoming a negative index.
std::string hexOf(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes)
        hex += {digits[static_cast<unsigned char>(c) >> 4], digits[static_cast<unsigned char>(c) & 15]};
    return hex;
}

TEST(SmppSession, StartsWithTheDocumentedDefaults) {
    EXPECT_EQ(Host(CORVANE_EXPORTS(SMPPS)).integer(CORVANE_SMPPS_PROP_REMOTE_PORT), 3551);
    EXPECT_EQ(Host(CORVANE_EXPORTS(SMPPS)).integer(CORVANE_SMPPS_PROP_SSL_START_MODE), CORVANE_SSL_AUTOMATIC);
    SmppHost smpp;
    EXPECT_EQ(smpp.integer(CORVANE_SMPPS_PROP_PROTOCOL), 0);
    EXPECT_EQ(smpp.integer(CORVANE_SMPPS_PROP_TIMEOUT), 60);
    EXPECT_EQ(smpp.integer(CORVANE_SMPPS_PROP_MESSAGE_PRIORITY), 1);
    EXPECT_EQ(smpp.integer(CORVANE_SMPPS_PROP_IDLE), 1);
    EXPECT_EQ(smpp.integer(CORVANE_SMPPS_PROP_CONNECTED), 0);
    EXPECT_EQ(smpp.bytes(CORVANE_SMPPS_PROP_SSL_CERT_STORE), "MY");
    EXPECT_EQ(smpp.integer(CORVANE_SMPPS_PROP_RECIPIENT_COUNT), 0);
    EXPECT_EQ(smpp.text(CORVANE_SMPPS_PROP_MESSAGE_ID), "");
    EXPECT_EQ(smpp.config("SourceNPI"), "1");
    EXPECT_EQ(smpp.config("DestinationTON"), "0");
    EXPECT_EQ(smpp.config("SynchronousSendMessage"), "True");
    // Setting a value answers with an empty string, and a switch given as "yes" reads back as "1".
    EXPECT_EQ(smpp.config("IntermediateNotification=yes"), "");
    EXPECT_EQ(smpp.config("IntermediateNotification"), "1");
    // MessageMode cannot be set here and answers as if it did not exist, though it can be read.
    // While a message is being handed over it shows that message's mode.
    EXPECT_EQ(smpp.tryConfig("MessageMode=2"), noSuchSetting);
    EXPECT_EQ(smpp.config("MessageMode"), "0");
    EXPECT_EQ(smpp.tryConfig("GSMSpecificFeatures=4"),
              (Outcome{CORVANE_ERR_FIELD_OUT_OF_RANGE, "GSMSpecificFeatures must be between 0 and 3."}));
    EXPECT_EQ(smpp.tryConfig("MCReceipt=-1").code, CORVANE_ERR_FIELD_OUT_OF_RANGE);
    // The two bind modes are read back as 0 and 1, and the name is found in any case.
    smpp.config("BindAsTransmitter=true");
    EXPECT_EQ(smpp.config("BindAsReceiver"), "0");
    EXPECT_EQ(smpp.config("bindastransmitter"), "1");
    EXPECT_EQ(smpp.trySet(CORVANE_SMPPS_PROP_SMPP_VERSION, 3).code, CORVANE_ERR_SMPP_VERSION);
    EXPECT_EQ(smpp.trySet(CORVANE_SMPPS_PROP_SERVICE_TYPE, 9).code, CORVANE_ERR_FIELD_OUT_OF_RANGE);
    // The system type is sent as a field of 13 octets with its closing zero, so 12 characters are
    // the most that fit.
    EXPECT_EQ(smpp.trySet(CORVANE_SMPPS_PROP_SYSTEM_TYPE, std::string(13, 's')).code, CORVANE_ERR_FIELD_OUT_OF_RANGE);
    EXPECT_EQ(smpp.trySet(CORVANE_SMPPS_PROP_RECIPIENT_COUNT, 256).code, CORVANE_ERR_FIELD_OUT_OF_RANGE);
    smpp.set(CORVANE_SMPPS_PROP_SSL_START_MODE, 200);
    // The value is kept as a signed octet: 200 - 256 = -56.
    EXPECT_EQ(smpp.integer(CORVANE_SMPPS_PROP_SSL_START_MODE), -56);
    // A wrong protocol is accepted when it is set and refused when a method needs it.
    smpp.set(CORVANE_SMPPS_PROP_PROTOCOL, 5);
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_CHECK_LINK),
              (Outcome{CORVANE_ERR_SMPP_PROTOCOL_CHOICE, "Invalid protocol."}));
}

TEST(SmppSession, KeepsTheRecipientListAsItWasAfterARefusal) {
    SmppHost smpp;
    smpp.addRecipient("111");
    // The refusal has to come before the list grows. Otherwise an empty record would be left
    // behind and the count below would be 2.
    EXPECT_EQ(
        smpp.call(CORVANE_SMPPS_METHOD_ADD_RECIPIENT, 2, "222"),
        (Outcome{CORVANE_ERR_FIELD_OUT_OF_RANGE, "Field value out of range (recipient type can only be 0 or 1)."}));
    EXPECT_EQ(smpp.integer(CORVANE_SMPPS_PROP_RECIPIENT_COUNT), 1);
    // A larger count keeps the records that exist and adds empty ones behind them.
    smpp.set(CORVANE_SMPPS_PROP_RECIPIENT_COUNT, 3);
    EXPECT_EQ(smpp.text(CORVANE_SMPPS_PROP_RECIPIENT_ADDRESS, 0), "111");
    EXPECT_EQ(smpp.text(CORVANE_SMPPS_PROP_RECIPIENT_ADDRESS, 2), "");
    EXPECT_EQ(smpp.checkIndex(CORVANE_SMPPS_PROP_RECIPIENT_ADDRESS, 3), CORVANE_ERR_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(smpp.trySet(CORVANE_SMPPS_PROP_RECIPIENT_TYPE, 1, 5).code, CORVANE_ERR_INVALID_INDEX);
    const Outcome badIndex{CORVANE_ERR_INVALID_INDEX, "Recipient index out of bounds."};
    EXPECT_EQ(smpp.lastError(), badIndex);
    // Reading the type past the end has an error code of its own. Writing the type and reading an
    // address share another, and the text is the same for all three.
    EXPECT_EQ(smpp.integer(CORVANE_SMPPS_PROP_RECIPIENT_TYPE, 3), 0);
    EXPECT_EQ(smpp.lastError(), (Outcome{CORVANE_ERR_RECIPIENT_INDEX, badIndex.text}));
    EXPECT_EQ(smpp.text(CORVANE_SMPPS_PROP_RECIPIENT_ADDRESS, 3), "");
    EXPECT_EQ(smpp.lastError(), badIndex);
    // 255 is the largest count, so the recipient added next is refused and the list stays as it
    // is.
    smpp.set(CORVANE_SMPPS_PROP_RECIPIENT_COUNT, 255);
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_ADD_RECIPIENT, 0, "x").text,
              "Field value out of range (already at max recipient count).");
    EXPECT_EQ(smpp.integer(CORVANE_SMPPS_PROP_RECIPIENT_COUNT), 255);
}

TEST(SmppSession, BindsSubmitsAndUnbindsWithThePasswordMasked) {
    ScriptedPeer centre([](Wire& client) {
        const ReceivedPdu bind = acceptBind(client);
        EXPECT_EQ(bind.sequence, 1u);
        // The fields are system_id, password, an empty system_type, interface_version 0x50, the
        // address type and numbering plan 0 and 1, and an empty address_range.
        EXPECT_EQ(bind.body, "u\0secret\0\0\x50\0\x01\0"sv);
        const ReceivedPdu submit = readPdu(client);
        EXPECT_EQ(submit.id, submitSm);
        EXPECT_EQ(submit.sequence, 2u);
        // service_type, source 0/1/"", destination 0/1/"1234", esm_class, protocol_id, priority 1, two empty times,
        // registered_delivery 0x19, replace 0, data_coding 8, default id 0, the two octets.
        EXPECT_EQ(submit.body, "CMT\0\0\x01\0\0\x01"
                               "1234\0\0\0\x01\0\0\x19\0\x08\0\x02"
                               "AB"sv);
        answerSubmit(client, submit, "id-1");
        const ReceivedPdu unbound = readPdu(client);
        EXPECT_EQ(unbound.id, unbind);
        client.send(smppPdu(unbind | response, 0, unbound.sequence));
        client.readToEnd();
    });
    const TempDir folder;
    SmppHost smpp(centre.port());
    smpp.config("RecordToFile=" + folder / "session");
    std::vector<Outcome> connected;
    smpp.on(CORVANE_SMPPS_EVENT_CONNECTED, [&](const HostEvent& event) { connected.push_back(event.outcome()); });
    EXPECT_EQ(smpp.connect("u", "secret"), success);
    // The event fires twice for one connect, and here only the full stop in the text tells the two
    // apart.
    EXPECT_THAT(connected, ElementsAre(Outcome{0, "OK"}, Outcome{0, "OK."}));
    EXPECT_TRUE(smpp.bound());
    // The password cannot be changed while the session is bound.
    EXPECT_EQ(smpp.trySet(CORVANE_SMPPS_PROP_PASSWORD, "other").code, CORVANE_ERR_PASSWORD_LOCKED);

    smpp.addRecipient("1234");
    smpp.set(CORVANE_SMPPS_PROP_SERVICE_TYPE, 1);
    // The three settings share the registered_delivery octet: 1 in the lowest two bits, 2 in the
    // next two and the switch in bit 4, so 1 + 2 * 4 + 16 = 25, which is 0x19.
    smpp.config("MCReceipt=1");
    smpp.config("SMEAcknowledgement=2");
    smpp.config("IntermediateNotification=true");
    smpp.config("DataCoding=8");
    EXPECT_EQ(smpp.send("AB"), success);
    EXPECT_EQ(smpp.answer(), "id-1");
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_DISCONNECT), success);
    EXPECT_FALSE(smpp.bound());

    ASSERT_GE(smpp.trace.size(), 2u);
    const TracedPdu& bind = smpp.trace[0];
    EXPECT_EQ(bind.direction, 0);
    EXPECT_EQ(bind.name, "Bind As Transceiver");
    // The mask has one star for each character, so the traced PDU keeps the length it had on the
    // wire.
    EXPECT_THAT(bind.bytes, HasSubstr("u\0******\0"sv));
    EXPECT_EQ(bind.bytes.find("secret"), std::string::npos);
    EXPECT_EQ(smpp.trace[1].name, "Bind As Transceiver Response");
    // 16 octets of header and the five of "smsc" with its zero.
    EXPECT_EQ(smpp.trace[1].commandLength, 21);
    // The recorder writes as long as the object lives, so the object goes before the file is read.
    // The recording has to mask the password just like the trace.
    smpp.destroy();
    EXPECT_THAT(readFile(folder / "session"), testing::AllOf(HasSubstr("id-1"), testing::Not(HasSubstr("secret"))));
}

TEST(SmppSession, RefusedBindLeavesTheObjectUsable) {
    ScriptedPeer centre(std::vector<ScriptedPeer::Script>{[](Wire& client) {
        const ReceivedPdu bind = readPdu(client);
        // Status 0x0E is the refusal of the password. It does not close the connection, and the
        // next connect binds on the one that is still open.
        client.send(smppPdu(bind.id | response, 0x0E, bind.sequence));
        // The same connection binds again: its numbers go on.
        const ReceivedPdu again = readPdu(client);
        EXPECT_EQ(again.sequence, 2u);
        client.send(smppPdu(again.id | response, 0, again.sequence));
        client.readToEnd();
    }});
    SmppHost smpp(centre.port());
    EXPECT_EQ(smpp.connect(), (Outcome{CORVANE_ERR_SMPP_PROTOCOL, "SMPP protocol error (invalid password)."}));
    EXPECT_FALSE(smpp.bound());
    EXPECT_EQ(smpp.connect(), success);
    EXPECT_TRUE(smpp.bound());
}

TEST(SmppSession, AnswersTheCentreInTheMiddleOfAWait) {
    ScriptedPeer centre([](Wire& client) {
        acceptBind(client);
        const ReceivedPdu submit = readPdu(client);
        // In one write: an enquire_link, a deliver_sm with the submit's own number, an unknown request, a response that
        // nobody awaits, and at last the answer.
        client.send(smppPdu(enquireLink, 0, 70) + smppPdu(deliverSm, 0, submit.sequence, deliverBody(0, 0, "hi")) +
                    smppPdu(0x0111, 0, 71) + smppPdu(submitSm | response, 0, 999, "x\0"sv));
        // The answers come in the order of the requests. The deliver_sm shares its number with the
        // submit that is being awaited, so a response must be recognised by its id and not by the
        // number alone.
        const ReceivedPdu link = readPdu(client);
        EXPECT_EQ(link.id, enquireLink | response);
        EXPECT_EQ(link.sequence, 70u);
        const ReceivedPdu delivered = readPdu(client);
        EXPECT_EQ(delivered.id, deliverSm | response);
        EXPECT_EQ(delivered.sequence, submit.sequence);
        EXPECT_EQ(delivered.body, "\0"sv);
        const ReceivedPdu nack = readPdu(client);
        EXPECT_EQ(nack.id, genericNack);
        // Status 3 says that the command id is not known. The response with number 999 is dropped
        // silently, since a response is not answered.
        EXPECT_EQ(nack.status, 3u);
        EXPECT_EQ(nack.sequence, 71u);
        // The answer byte by byte.
        client.trickle(smppPdu(submitSm | response, 0, submit.sequence, "id-2\0"sv));
        client.readToEnd();
    });
    SmppHost smpp(centre.port());
    ASSERT_EQ(smpp.connect(), success);
    smpp.addRecipient("1234");
    EXPECT_EQ(smpp.send("hello"), success);
    EXPECT_EQ(smpp.answer(), "id-2");
    ASSERT_EQ(smpp.messages.size(), 1u);
    EXPECT_EQ(smpp.messages[0].message, "hi");
    EXPECT_EQ(smpp.messages[0].source, "4477");
    EXPECT_EQ(smpp.messages[0].destination, "1234");
    // Each received PDU is traced by itself, though all came in one block.
    const auto link = std::find_if(smpp.trace.begin(), smpp.trace.end(), [](const TracedPdu& traced) {
        return traced.direction == 1 && traced.commandId == static_cast<int>(enquireLink);
    });
    // Stops the test here if the PDU was not traced, because the next line reads through the
    // iterator.
    ASSERT_NE(link, smpp.trace.end());
    EXPECT_EQ(link->bytes, smppPdu(enquireLink, 0, 70));
}

TEST(SmppSession, HandsOverEveryByteAndRepliesFromTheHandler) {
    ScriptedPeer centre([](Wire& client) {
        acceptBind(client);
        // UCS-2 "AB", with its zero octets; esm_class 0x40 with a concatenation header.
        client.send(
            smppPdu(deliverSm, 0, 41,
                    deliverBody(0x40, 8, "\x05\x00\x03\xA7\x02\x01\x00\x41\x00\x42"sv, "\x00\x1E\x00\x04r-1\0"sv)));
        // The reply arrives before the answer to the deliver_sm, which waits until the handler has
        // returned, since the handler decides its status. The client must therefore be able to run
        // a complete submit inside the event.
        const ReceivedPdu reply = readPdu(client);
        EXPECT_EQ(reply.id, submitSm);
        // The reply's esm_class is the outgoing one, not the message's.
        EXPECT_EQ(reply.body.substr(reply.body.find("4477") + 5, 1), "\0"sv);
        answerSubmit(client, reply, "id-3");
        const ReceivedPdu answered = readPdu(client);
        EXPECT_EQ(answered.id, deliverSm | response);
        EXPECT_EQ(answered.sequence, 41u);
        EXPECT_EQ(answered.status, 0x45u);
        client.send(smppPdu(deliverSm, 0, 42, deliverBody(0, 0, "plain")));
        readPdu(client);
        client.readToEnd();
    });
    SmppHost smpp(centre.port());
    std::vector<std::string> esm;
    std::vector<std::string> receipts;
    smpp.onMessage = [&](const HostEvent& event) {
        // The setting belongs to the message being handed over. The first has the parameter 0x001E
        // with "r-1", the second has none and must not show the value of the one before.
        receipts.push_back(smpp.config("MessageInReceiptedMessageId"));
        // Only the first delivery is answered with a message, so the script sees exactly one
        // submit.
        if (event.integer(4) != 1)
            return;
        // Inside the handler this reads the incoming message's esm_class, where 0x40 gives 1.
        // After the event it reads the outgoing value again, which is 0.
        esm.push_back(smpp.config("GSMSpecificFeatures"));
        // Empties the list first, so that the reply goes to the sender alone.
        smpp.set(CORVANE_SMPPS_PROP_RECIPIENT_COUNT, 0);
        smpp.addRecipient("4477");
        EXPECT_EQ(smpp.send("thanks"), success);
        event.answer(8, 0x45);
    };
    ASSERT_EQ(smpp.connect(), success);
    EXPECT_TRUE(smpp.callUntil(CORVANE_SMPPS_METHOD_DO_EVENTS, [&] { return smpp.messages.size() == 2; }));
    EXPECT_EQ(smpp.messages[0].message, "\0A\0B"sv);
    // The six octets of header are cut off the text and read as part 1 of 2 with reference 0xA7,
    // which is 167.
    EXPECT_EQ(std::make_tuple(smpp.messages[0].part, smpp.messages[0].total, smpp.messages[0].reference),
              std::make_tuple(1, 2, 167));
    EXPECT_THAT(esm, ElementsAre("1"));
    EXPECT_EQ(smpp.config("GSMSpecificFeatures"), "0");
    EXPECT_THAT(receipts, ElementsAre("r-1", ""));
}

TEST(SmppSession, ParsesAGivenDeliverSmAsOneThatArrived) {
    // A delivery receipt (message type 1, store and forward mode 3) with the GSM header indicator.
    const std::string pdu = smppPdu(deliverSm, 0, 9, deliverBody(0x47, 0, "\x05\x00\x03\x11\x02\x02id:7"sv));
    // No connection is needed: the setting takes the PDU as hexadecimal digits and raises the
    // message event before it returns.
    SmppHost smpp;
    std::vector<std::string> esm;
    smpp.onMessage = [&](const HostEvent&) {
        for (const char* name : {"MessageType", "MessageMode", "GSMSpecificFeatures"})
            esm.push_back(smpp.config(name));
    };
    EXPECT_EQ(smpp.config("ParseIncomingMessagePDU=" + hexOf(pdu)), "");
    ASSERT_EQ(smpp.messages.size(), 1u);
    EXPECT_EQ(smpp.messages[0].message, "id:7");
    EXPECT_EQ(std::make_tuple(smpp.messages[0].part, smpp.messages[0].total, smpp.messages[0].reference),
              std::make_tuple(2, 2, 0x11));
    // 0x47 falls apart into 0x40 for the header, 0x04 for the receipt and 3 for the mode. The list
    // has the order of the names above.
    EXPECT_THAT(esm, ElementsAre("1", "3", "1"));
    // Outside the event the setting shows the outgoing message type again.
    EXPECT_EQ(smpp.config("MessageType"), "0");
}

/// MessageType reads the message type bits of esm_class (bits 5 to 2): 0x04 a delivery receipt, 0x18 a conversation
/// abort; a type without a value of its own reads 0.
TEST(SmppSession, ReportsTheMessageTypeOfAnIncomingEsmClass) {
    // The pairs with the same type differ in the other bits: 0x44 adds the header bit to 0x04, and
    // 0x1A adds mode 2 to 0x18. Neither may change the result.
    const std::pair<std::uint8_t, std::string_view> types[] = {
        {0x00, "0"}, {0x03, "0"}, {0x04, "1"}, {0x44, "1"}, {0x18, "2"}, {0x1A, "2"}, {0x08, "0"}, {0x20, "0"},
    };
    for (const auto& [esmClass, type] : types) {
        SmppHost smpp;
        std::string reported;
        smpp.onMessage = [&](const HostEvent&) { reported = smpp.config("MessageType"); };
        const std::string pdu = smppPdu(deliverSm, 0, 9, deliverBody(esmClass, 0, "text"sv));
        EXPECT_EQ(smpp.config("ParseIncomingMessagePDU=" + hexOf(pdu)), "");
        EXPECT_EQ(reported, type) << int(esmClass);
    }
}

TEST(SmppSession, TakesADataSmAsAMessage) {
    ScriptedPeer centre([](Wire& client) {
        acceptBind(client);
        // service_type, source, destination, esm_class, registered_delivery, data_coding, message_payload.
        client.send(smppPdu(0x103, 0, 12,
                            "\0\0\0004477\0\0\0001234\0\0\0\0\x04\x24\0\x03"
                            "abc"sv));
        // The answer has the data_sm's own id with the response bit, not that of a deliver_sm, and
        // the status that the handler chose.
        const ReceivedPdu answer = readPdu(client);
        EXPECT_EQ(answer.id, 0x103u | response);
        EXPECT_EQ(answer.sequence, 12u);
        EXPECT_EQ(answer.status, 0x64u);
        answerUntilClosed(client);
    });
    SmppHost smpp(centre.port());
    // Parameter 8 of the event carries the status for the centre, for a data_sm just as for a
    // deliver_sm.
    smpp.onMessage = [](const HostEvent& event) { event.answer(8, 0x64); };
    ASSERT_EQ(smpp.connect(), success);
    EXPECT_TRUE(smpp.callUntil(CORVANE_SMPPS_METHOD_DO_EVENTS, [&] { return !smpp.messages.empty(); }));
    EXPECT_EQ(smpp.messages[0].message, "abc");
    EXPECT_EQ(smpp.messages[0].source, "4477");
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_DISCONNECT), success);
}

TEST(SmppSession, EndsAWaitThatTheCentreBreaks) {
    struct Case {
        std::string name;
        std::function<void(Wire&, const ReceivedPdu&)> answer;
        Outcome outcome;
    };
    // A header has 16 octets, so a length of 12 cannot be right. For the huge length only those
    // four octets are sent: the client has to refuse it from the number alone, without waiting for
    // the rest or reserving room for it. The nack ends just the wait, the other three end the
    // session.
    const Case cases[] = {
        {"close", [](Wire& client, const ReceivedPdu&) { client.close(); }, disconnected},
        {"generic_nack",
         [](Wire& client, const ReceivedPdu& link) { client.send(smppPdu(genericNack, 0x03, link.sequence)); },
         {CORVANE_ERR_SMPP_PROTOCOL, "SMPP protocol error (command id is invalid)."}},
        {"length 12", [](Wire& client, const ReceivedPdu&) { client.send("\0\0\0\x0C\0\0\0\0\0\0\0\0"sv); }, badLength},
        {"huge length", [](Wire& client, const ReceivedPdu&) { client.send("\x7F\xFF\xFF\xFF"sv); }, badLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first connection gets the broken answer and the second must work as if nothing had
        // happened. After the nack the session may go on, so the script still answers the unbind.
        ScriptedPeer centre(std::vector<ScriptedPeer::Script>{[&](Wire& client) {
                                                                  acceptBind(client);
                                                                  c.answer(client, readPdu(client));
                                                                  answerUntilClosed(client);
                                                              },
                                                              [](Wire& client) {
                                                                  acceptBind(client);
                                                                  answerUntilClosed(client);
                                                              }});
        SmppHost smpp(centre.port());
        ASSERT_EQ(smpp.connect(), success);
        EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_CHECK_LINK), c.outcome);
        EXPECT_EQ(smpp.integer(CORVANE_SMPPS_PROP_IDLE), 1);
        if (c.outcome == badLength || c.outcome == disconnected) {
            EXPECT_FALSE(smpp.bound());
        }
        // The result is not compared because it depends on the case: after a close or a bad length
        // no session is left to end.
        smpp.call(CORVANE_SMPPS_METHOD_DISCONNECT);
        EXPECT_EQ(smpp.connect(), success);
        smpp.call(CORVANE_SMPPS_METHOD_DISCONNECT);
    }
}

TEST(SmppSession, TimesOutAndDropsTheLateAnswer) {
    ScriptedPeer centre([](Wire& client) {
        acceptBind(client);
        // Nothing is answered until the second request has arrived, which makes the first one time
        // out for certain.
        const ReceivedPdu first = readPdu(client);
        const ReceivedPdu second = readPdu(client);
        client.send(smppPdu(enquireLink | response, 0, first.sequence) +
                    smppPdu(enquireLink | response, 0, second.sequence));
        client.readToEnd();
    });
    SmppHost smpp(centre.port());
    ASSERT_EQ(smpp.connect(), success);
    smpp.config("TimeoutInMilliseconds=true");
    smpp.set(CORVANE_SMPPS_PROP_TIMEOUT, 50);
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_CHECK_LINK), timedOut);
    // Long enough that only a lost answer could end the second wait. The late answer to the first
    // request comes ahead of the right one and must be dropped by its number, not taken for it.
    smpp.set(CORVANE_SMPPS_PROP_TIMEOUT, 60000);
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_CHECK_LINK), success);
}

TEST(SmppSession, InterruptSendsTheUnbindAndCloses) {
    ScriptedPeer centre([](Wire& client) {
        acceptBind(client);
        EXPECT_EQ(readPdu(client).id, enquireLink);
        client.send(smppPdu(enquireLink, 0, 5));
        // The host interrupts as the trace shows the centre's request, before it is answered.
        EXPECT_EQ(readPdu(client).id, unbind);
        client.readToEnd();
    });
    SmppHost smpp(centre.port());
    ASSERT_EQ(smpp.connect(), success);
    smpp.on(CORVANE_SMPPS_EVENT_PDU_TRACE, [&](const HostEvent& event) {
        // Direction 1 is a received PDU. The check on the id lets the answer to the bind and the
        // client's own PDUs pass.
        if (event.integer(0) == 1 && event.integer(3) == static_cast<int>(enquireLink)) {
            EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_INTERRUPT), success);
        }
    });
    // The interrupt is called from an event raised inside this very call. It succeeds itself,
    // while the outer call returns interrupted and leaves the object idle.
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_CHECK_LINK), interrupted);
    EXPECT_EQ(smpp.integer(CORVANE_SMPPS_PROP_IDLE), 1);
    EXPECT_FALSE(smpp.bound());
}

TEST(SmppSession, DisconnectClosesWhatTheUnbindGives) {
    ScriptedPeer centre(std::vector<ScriptedPeer::Script>{[](Wire& client) {
                                                              acceptBind(client);
                                                              readPdu(client);
                                                              client.close();
                                                          },
                                                          [](Wire& client) {
                                                              acceptBind(client);
                                                              const ReceivedPdu unbound = readPdu(client);
                                                              client.send(
                                                                  smppPdu(unbind | response, 0x08, unbound.sequence));
                                                              client.readToEnd();
                                                          }});
    SmppHost smpp(centre.port());
    ASSERT_EQ(smpp.connect(), success);
    // A close in place of the answer still counts as success, since the session is over either
    // way.
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_DISCONNECT), success);
    ASSERT_EQ(smpp.connect(), success);
    // Status 0x08 is reported as an error, but the connection is closed all the same. A failed
    // Disconnect must not leave the object bound.
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_DISCONNECT).code, CORVANE_ERR_SMPP_PROTOCOL);
    EXPECT_FALSE(smpp.bound());
    EXPECT_EQ(smpp.integer(CORVANE_SMPPS_PROP_CONNECTED), 0);
}

TEST(SmppSession, AnswersTheCentresUnbindAndCloses) {
    ScriptedPeer centre([](Wire& client) {
        acceptBind(client);
        client.send(smppPdu(unbind, 0, 9));
        const ReceivedPdu answer = readPdu(client);
        EXPECT_EQ(answer.id, unbind | response);
        EXPECT_EQ(answer.sequence, 9u);
        // The script closes nothing itself. An empty rest shows that the client ended the
        // connection and sent nothing more after its answer.
        EXPECT_EQ(client.readToEnd(), "");
    });
    SmppHost smpp(centre.port());
    ASSERT_EQ(smpp.connect(), success);
    EXPECT_TRUE(smpp.callUntil(CORVANE_SMPPS_METHOD_DO_EVENTS, [&] { return !smpp.bound(); }));
}

TEST(SmppMessages, ReportsAnAcceptedMessageWhoseUnbindFails) {
    ScriptedPeer centre([](Wire& client) {
        acceptBind(client);
        answerSubmit(client, readPdu(client), "id-4");
        const ReceivedPdu unbound = readPdu(client);
        client.send(smppPdu(unbind | response, 0x08, unbound.sequence));
        client.readToEnd();
    });
    SmppHost smpp(centre.port());
    smpp.addRecipient("1234");
    // The object is not connected, so the send binds, submits and unbinds by itself. The centre
    // has taken the message by then, so the failed unbind does not spoil the result and the id
    // stays available. It is reported through the error event.
    EXPECT_EQ(smpp.send("hello"), success);
    EXPECT_EQ(smpp.answer(), "id-4");
    EXPECT_THAT(smpp.errors, ElementsAre(Outcome{CORVANE_ERR_SMPP_PROTOCOL,
                                                 "SMPP protocol error (MC error (system unavailable))."}));
}

TEST(SmppMessages, SplitsLongMessagesByHeaderAndBySarParameters) {
    const std::string text(300, 'a');
    ScriptedPeer centre([&](Wire& client) {
        acceptBind(client);
        // A part holds 134 octets of text behind a header of six: 300 = 134 + 134 + 32. The length
        // octets are therefore 140, 140 and 38.
        for (int part = 1; part <= 3; ++part) {
            const ReceivedPdu submit = readPdu(client);
            const std::string shortMessage = "\x05\x00\x03\x01\x03"s + char(part);
            const std::size_t at = submit.body.find(shortMessage);
            ASSERT_NE(at, std::string::npos);
            // The octet before the short message is its length. Nine further back, past the
            // default message id, data_coding, replace flag, registered_delivery, two empty times,
            // priority and protocol, stands esm_class.
            EXPECT_EQ(submit.body[at - 1], char(part < 3 ? 140 : 38));
            EXPECT_EQ(submit.body[at - 10], '\x40'); // esm_class
            answerSubmit(client, submit, "p" + std::to_string(part));
        }
        for (int part = 1; part <= 3; ++part) {
            const ReceivedPdu submit = readPdu(client);
            // The three parameters are the reference in two octets, the number of parts and the
            // number of this part. The reference is 2 because both methods count with the same
            // counter, and the message before took 1.
            EXPECT_TRUE(submit.body.ends_with("\x02\x0C\0\x02\0\x02\x02\x0E\0\x01\x03\x02\x0F\0\x01"s + char(part)));
            answerSubmit(client, submit, "s" + std::to_string(part));
        }
        client.readToEnd();
    });
    SmppHost smpp(centre.port());
    ASSERT_EQ(smpp.connect(), success);
    smpp.addRecipient("1234");
    smpp.config("SplitLargeMessages=true");
    EXPECT_EQ(smpp.send(text), success);
    EXPECT_EQ(smpp.answer(), "p1 p2 p3");
    smpp.config("SplitMessageMethod=1");
    // With DecodeHexStrings the limits count the decoded octets.
    smpp.config("DecodeHexStrings=true");
    // 600 digits stand for 300 octets and make three parts. If the digits themselves were counted,
    // there would be five.
    std::string hex;
    for (int i = 0; i < 300; ++i)
        hex += "61";
    EXPECT_EQ(smpp.send(hex), success);
    EXPECT_EQ(smpp.text(CORVANE_SMPPS_PROP_MESSAGE_ID), "s1 s2 s3");
}

/// The data_coding of a submit_sm body, and its short_message with the sar_ parameters that follow it in front.
std::pair<int, std::string> submittedPart(std::string_view body) {
    // The strings vary in length, so the offset moves from one closing zero to the next and skips
    // the fixed octets in between. After each of the first four steps it stands at the start of
    // the next string, and after the fifth on data_coding.
    std::size_t at = body.find('\0') + 3; // service_type, source_addr_ton and _npi
    at = body.find('\0', at) + 3;         // source_addr, dest_addr_ton and _npi
    at = body.find('\0', at) + 4;         // destination_addr, esm_class, protocol_id, priority_flag
    at = body.find('\0', at) + 1;         // schedule_delivery_time
    at = body.find('\0', at) + 3;         // validity_period, registered_delivery, replace_if_present_flag
    const int coding = static_cast<unsigned char>(body[at]);
    const std::size_t length = static_cast<unsigned char>(body[at + 2]);
    const std::string message(body.substr(at + 3, length));
    // Nothing behind the short message means that there are no sar_ parameters, so the text is
    // returned as it is, with a header if it has one.
    if (at + 3 + length == body.size())
        return {coding, message};
    // sar_total_segments is the sixth octet from the end, sar_segment_seqnum the last.
    return {coding, "sar " + std::to_string(body.back()) + "/" + std::to_string(body[body.size() - 6]) + ":" + message};
}

TEST(SmppMessages, NoPartEndsInsideAnEscapeOrASurrogatePair) {
    // In the GSM alphabet the euro sign is an escape and a second octet. The smiley is a surrogate
    // pair, two units or four octets in UCS-2.
    const std::string euro = "\x1b\x65";
    const std::string smiley = "\xd8\x3d\xde\x00"s;
    // Counts units, not octets: ucs2(66) has 132 octets.
    const auto ucs2 = [](std::size_t count) {
        std::string units;
        for (std::size_t i = 0; i < count; ++i)
            units += "\0a"s;
        return units;
    };
    const auto gsm = [](std::size_t count) { return std::string(count, 'a'); };
    struct Case {
        int coding;
        int method;
        std::string message;
        std::vector<std::string> parts;
    };
    // A part has room for 134 octets with method 0 and 140 with method 1. In the first case 133 +
    // 2 + 133 = 268 would fill two parts exactly, but the sign moves to the second, which then
    // holds 2 + 132, and one letter is left over. In UCS-2, 132 octets and a pair of four make
    // 136, so the pair moves as well.
    const Case cases[] = {
        // The euro sign would straddle the first cut, and moving it makes a third part.
        {0, 0, gsm(133) + euro + gsm(133), {gsm(133), euro + gsm(132), "a"}},
        {0, 1, gsm(139) + euro + gsm(5), {gsm(139), euro + gsm(5)}},
        // A pair that ends where the part does stays in it.
        {0, 1, gsm(138) + euro + gsm(5), {gsm(138) + euro, gsm(5)}},
        {8, 0, ucs2(66) + smiley + ucs2(4), {ucs2(66), smiley + ucs2(4)}},
        {8, 1, ucs2(69) + smiley + ucs2(2), {ucs2(69), smiley + ucs2(2)}},
        // The general groups of GSM: UCS2 and the GSM alphabet with message class 0 and 1.
        {0x18, 0, ucs2(66) + smiley + ucs2(4), {ucs2(66), smiley + ucs2(4)}},
        {0x11, 1, gsm(139) + euro + gsm(5), {gsm(139), euro + gsm(5)}},
        // Octets are octets.
        {4, 0, gsm(133) + euro + gsm(10), {gsm(133) + "\x1b", "\x65" + gsm(10)}},
    };
    // The script adds to this before it answers a submit. The test reads it after send has
    // returned, when the answers to all parts are in.
    std::vector<std::pair<int, std::string>> received;
    ScriptedPeer centre([&](Wire& client) {
        acceptBind(client);
        for (const Case& test : cases) {
            // Reads exactly as many submits as the case expects. A part too few or too many would
            // put the script out of step with the cases that follow.
            for (std::size_t k = 0; k < test.parts.size(); ++k) {
                const ReceivedPdu submit = readPdu(client);
                received.push_back(submittedPart(submit.body));
                answerSubmit(client, submit, "id");
            }
        }
        client.readToEnd();
    });
    SmppHost smpp(centre.port());
    ASSERT_EQ(smpp.connect(), success);
    smpp.addRecipient("1234");
    ASSERT_EQ(smpp.config("SplitLargeMessages=true"), "");
    ASSERT_EQ(smpp.config("DecodeHexStrings=true"), "");
    // Follows the client's own counter, which grows by one with each split message, whichever
    // method it uses. It is visible only in the headers of method 0.
    char reference = 0;
    for (const Case& test : cases) {
        ASSERT_EQ(smpp.config("DataCoding=" + std::to_string(test.coding)), "");
        ASSERT_EQ(smpp.config("SplitMessageMethod=" + std::to_string(test.method)), "");
        received.clear();
        // Sent as hexadecimal digits because the messages contain zero octets.
        EXPECT_EQ(smpp.send(hexOf(test.message)), success) << hexOf(test.message);
        ++reference;
        // Written the way submittedPart returns it: the header in front of the text for method 0,
        // the "sar" label for method 1.
        std::vector<std::pair<int, std::string>> expected;
        const std::size_t total = test.parts.size();
        for (std::size_t k = 1; k <= total; ++k)
            expected.emplace_back(
                test.coding, test.method == 0
                                 ? "\x05\x00\x03"s + reference + char(total) + char(k) + test.parts[k - 1]
                                 : "sar " + std::to_string(k) + "/" + std::to_string(total) + ":" + test.parts[k - 1]);
        EXPECT_EQ(received, expected) << hexOf(test.message);
    }
}

TEST(SmppMessages, RefusesWhatDoesNotFitWithoutSending) {
    ScriptedPeer centre([](Wire& client) {
        acceptBind(client);
        const ReceivedPdu submit = readPdu(client);
        // 18 octets surround the text: the empty service type and source take one each, the
        // address "1" two, the two empty times one each, and twelve single octets make up the
        // rest. As this is the first submit to arrive, the refused message was not sent, not even
        // in part.
        EXPECT_EQ(submit.body.size(), 18u + 254u);
        answerSubmit(client, submit, "ok");
        client.readToEnd();
    });
    SmppHost smpp(centre.port());
    ASSERT_EQ(smpp.connect(), success);
    smpp.addRecipient("1");
    // 254 is the limit, 0x0FE. Splitting is not switched on here, so a longer text is refused and
    // not cut.
    EXPECT_EQ(smpp.send(std::string(255, 'x')),
              (Outcome{CORVANE_ERR_PARAMETER_TOO_LONG,
                       "Message parameter too long (message body cannot be longer than 0x0FE)."}));
    EXPECT_EQ(smpp.send(std::string(254, 'x')), success);
}

TEST(SmppMessages, SendCommandGivesTheAnswersBody) {
    ScriptedPeer centre([](Wire& client) {
        acceptBind(client);
        // The command id is passed on as given, and the digits "0102" arrive as two octets.
        const ReceivedPdu query = readPdu(client);
        EXPECT_EQ(query.id, 0x03u);
        EXPECT_EQ(query.body, "\x01\x02"sv);
        client.send(smppPdu(query.id | response, 0, query.sequence, "m\0d\0\x02\x07"sv));
        readPdu(client);
        client.readToEnd();
    });
    SmppHost smpp(centre.port());
    ASSERT_EQ(smpp.connect(), success);
    smpp.config("DecodeHexStrings=true");
    std::vector<Value> values{0x03, "0102"};
    Slots slots(values);
    // Runs the method directly because the answer comes back in the third parameter. It contains
    // zeros, so its end is known only from the length, six octets here.
    ASSERT_EQ(smpp.exports().run(smpp.handle(), CORVANE_SMPPS_METHOD_SEND_COMMAND, 3, slots.params.data(),
                                 slots.lengths.data()),
              0);
    EXPECT_EQ(std::string(static_cast<char*>(slots.params[2]), slots.lengths[2]), "m\0d\0\x02\x07"sv);
    // A failed wait leaves an empty answer.
    smpp.config("TimeoutInMilliseconds=true");
    // The script reads the next command but does not answer it, so the wait ends after 30
    // milliseconds.
    smpp.set(CORVANE_SMPPS_PROP_TIMEOUT, 30);
    std::vector<Value> again{0x15, ""};
    Slots failing(again);
    // A value that the call cannot leave by chance: the 0 below proves that the length was written
    // even though the call failed.
    failing.lengths[2] = -1;
    EXPECT_EQ(smpp.exports().run(smpp.handle(), CORVANE_SMPPS_METHOD_SEND_COMMAND, 3, failing.params.data(),
                                 failing.lengths.data()),
              CORVANE_ERR_INTERRUPTED);
    EXPECT_EQ(failing.lengths[2], 0);
    // The host gets a pointer to an empty string rather than null, so it can read the answer
    // without looking at the result first.
    ASSERT_NE(failing.params[2], nullptr);
    EXPECT_STREQ(static_cast<char*>(failing.params[2]), "");
}

} // namespace
} // namespace corvane::test
