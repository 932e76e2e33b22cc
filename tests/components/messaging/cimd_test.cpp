// SMPPS in CIMD2 against a scripted centre: packets cut in awkward places, the centre's deliveries and reports, its
// refusals, and texts that would break the framing.
#include "support/hosts/smpp.h"

#include <gmock/gmock.h>

#include <cstdio>

namespace corvane::test {
namespace {

using namespace std::literals;
using testing::ElementsAre;
using testing::HasSubstr;

/// STX, "oo:sss", TAB, each "ccc:value" and TAB, the checksum of all that, ETX.
std::string cimdPacket(int operation, int sequence, const std::vector<std::pair<int, std::string>>& parameters = {}) {
    // The head takes nine octets with its end: STX, two digits, a colon, three digits, TAB and the
    // zero.
    char head[16];
    std::snprintf(head, sizeof head, "\x02%02d:%03d\t", operation, sequence);
    std::string packet = head;
    for (const auto& [code, value] : parameters) {
        char name[8];
        std::snprintf(name, sizeof name, "%03d:", code);
        packet += name + value + '\t';
    }
    // The sum starts with STX and ends with the last TAB, and only its low eight bits are sent.
    // For operation 90 with number 3 the octets add up to 321, or 0x141, so the packet carries
    // "41". The cast matters for octets above 0x7F, which a signed char would subtract.
    unsigned sum = 0;
    for (const char c : packet)
        sum += static_cast<unsigned char>(c);
    char checksum[4];
    std::snprintf(checksum, sizeof checksum, "%02X", sum & 0xFF);
    return packet + checksum + '\x03';
}

/// The text between STX and the last TAB.
std::string readPacket(Wire& client) {
    // Four octets go: STX in front, and the two checksum digits and ETX behind. The last TAB
    // stays, which is why the expected texts end with one. The checksum itself is not compared.
    const std::string packet = client.readUntil("\x03");
    return packet.substr(1, packet.size() - 4);
}

/// The hexadecimal digits of `count` octets 0x62.
std::string hexOf(int count) {
    std::string hex;
    for (int i = 0; i < count; ++i)
        hex += "62";
    return hex;
}

// Takes the text from readPacket, where the number stands behind "oo:". From "40:003" and its TAB
// it returns "003", with the zeros.
std::string packetSequence(const std::string& packet) {
    return packet.substr(3, 3);
}

// The login is the client's first request and has number 1. An answer repeats the number and adds
// 50 to the operation, so 01 is answered by 51. The client's next request is then number 3, where
// most scripts begin.
void logIn(Wire& client) {
    const std::string login = readPacket(client);
    EXPECT_EQ(login, "01:001\t010:u\t011:pw\t012:0\t");
    client.send(cimdPacket(51, 1));
}

struct CimdCentre {
    // The lambda keeps its own copy of the script, because the parameter ends with the constructor
    // while the server goes on running it.
    explicit CimdCentre(const ScriptedPeer::Script& script)
        : server([script](Wire& client) {
              logIn(client);
              script(client);
          }),
          smpp(server.port(), CORVANE_SMPP_PROTOCOL_CIMD2) {
        // Returns only when the login is answered, so a test body starts with a bound session.
        EXPECT_EQ(smpp.connect("u", "pw"), success);
    }

    // Must stand before smpp, whose initializer asks it for the port.
    ScriptedPeer server;
    SmppHost smpp;
};

TEST(CimdSession, LogsInSubmitsAndLogsOutWithThePasswordMasked) {
    CimdCentre centre([](Wire& client) {
        const std::string submit = readPacket(client);
        // Both recipients travel in one packet. Only the first colon of a parameter separates the
        // code from the value, so "at 10:30" needs no escape.
        EXPECT_EQ(submit, "03:003\t023:4477\t021:111\t021:222\t052:0\t056:0\t033:at 10:30\t");
        // Parameters belong to the address before them: the timestamp goes with 111 and error 300
        // with 222.
        client.send(cimdPacket(53, 3, {{21, "111"}, {60, "050101120000"}, {21, "222"}, {900, "300"}}));
        EXPECT_EQ(readPacket(client), "02:005\t");
        client.close();
    });
    SmppHost& smpp = centre.smpp;
    ASSERT_TRUE(smpp.bound());
    EXPECT_THAT(smpp.trace[0].bytes, HasSubstr("011:**\t"));
    EXPECT_EQ(smpp.trace[0].name, "Login");
    smpp.set(CORVANE_SMPPS_PROP_SENDER_ADDRESS, "4477");
    smpp.addRecipient("111");
    smpp.addRecipient("222");
    // One accepted recipient is enough for success. The answer lists the accepted one as
    // address:timestamp, and the refused one is reported through the error event.
    EXPECT_EQ(smpp.send("at 10:30"), success);
    EXPECT_EQ(smpp.answer(), "111:050101120000");
    EXPECT_THAT(smpp.errors,
                ElementsAre(Outcome{CORVANE_ERR_CIMD,
                                    "Message submission failed for \"222\": Incorrect destination address."}));
    // The centre closes in place of answering the logout.
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_DISCONNECT), success);
    EXPECT_FALSE(smpp.bound());
}

TEST(CimdSession, WaitsForTheBannerFirst) {
    // One script for each connection, in order. The first banner contains the awaited word. The
    // second does not and is followed by a close, so the client must give up without sending a
    // login.
    ScriptedPeer centre(std::vector<ScriptedPeer::Script>{[](Wire& client) {
                                                              client.send("CIMD2-A ConnectionInfo\r\n");
                                                              logIn(client);
                                                              client.readToEnd();
                                                          },
                                                          [](Wire& client) {
                                                              client.send("Welcome\r\n");
                                                              client.close();
                                                          }});
    for (const Outcome& expected :
         {success, Outcome{CORVANE_ERR_SERVER_DISCONNECTED, "Server disconnected before responding."}}) {
        SmppHost smpp(centre.port(), CORVANE_SMPP_PROTOCOL_CIMD2);
        smpp.config("WaitForBanner=ConnectionInfo");
        EXPECT_EQ(smpp.connect("u", "pw"), expected);
        if (expected == success) {
            ASSERT_FALSE(smpp.trace.empty());
            // The banner is no packet, yet it is traced as an entry of its own ahead of the login.
            EXPECT_EQ(smpp.trace[0].bytes, "CIMD2-A ConnectionInfo\r\n");
            EXPECT_EQ(smpp.trace[0].name, "Other Data");
        }
    }
}

TEST(CimdSession, RefusesTextsThatWouldChangeThePacket) {
    CimdCentre centre([](Wire& client) {
        EXPECT_EQ(readPacket(client), "40:003\t");
        client.send(cimdPacket(90, 3));
        client.readToEnd();
    });
    SmppHost& smpp = centre.smpp;
    smpp.addRecipient("111");
    // A TAB would end the text and let 023:999 pass as a parameter of its own, here another
    // sender. ETX and STX would end the packet and begin the next.
    for (const std::string_view text : {"a\t023:999"sv, "a\x03\x02"sv})
        EXPECT_EQ(smpp.send(text).code, CORVANE_ERR_FIELD_OUT_OF_RANGE);
    // Addresses go into the packet the same way, so they are checked as well.
    smpp.set(CORVANE_SMPPS_PROP_RECIPIENT_ADDRESS, "1\t021:2", 0);
    EXPECT_EQ(smpp.send("hi").code, CORVANE_ERR_FIELD_OUT_OF_RANGE);
    // Nothing went out: the next request has the next number.
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_CHECK_LINK), success);
}

TEST(CimdSession, SendsATextThatLooksLikeAHeaderAsText) {
    // Its first octet counts the next 34, which make one element: a header only in binary data.
    const std::string text = "\"x " + std::string(32, 'a') + "end";
    // The quote is 0x22, or 34. Behind it x would be the element and the space, 0x20, its length
    // of 32, which the 32 letters fill exactly. The script refers to the text, so the text must
    // outlive the centre.
    CimdCentre centre([&](Wire& client) {
        EXPECT_EQ(readPacket(client), "03:003\t021:111\t052:0\t056:0\t033:" + text + "\t");
        client.send(cimdPacket(53, 3, {{21, "111"}, {60, "1"}}));
        client.readToEnd();
    });
    centre.smpp.addRecipient("111");
    EXPECT_EQ(centre.smpp.send(text), success);
}

TEST(CimdSession, DropsAPacketThatNeverEnds) {
    CimdCentre centre([](Wire& client) {
        // One octet more than 1 MiB follows STX and no ETX comes. The client must give the packet
        // up instead of storing without limit, and report it once.
        client.send("\x02" + std::string(1024 * 1024 + 1, 'a'));
        EXPECT_EQ(readPacket(client), "40:003\t");
        // The next STX brings the client back into step: both packets behind the dropped one are
        // read as usual.
        client.send(cimdPacket(90, 3) + cimdPacket(20, 2, {{21, "1234"}, {33, "after"}}));
        EXPECT_EQ(readPacket(client), "70:002\t");
        client.readToEnd();
    });
    SmppHost& smpp = centre.smpp;
    EXPECT_TRUE(smpp.callUntil(CORVANE_SMPPS_METHOD_DO_EVENTS, [&] { return !smpp.errors.empty(); }));
    EXPECT_THAT(smpp.errors, ElementsAre(Outcome{CORVANE_ERR_CIMD_MESSAGE, "Invalid CIMD message."}));
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_CHECK_LINK), success);
    // CheckLink may return as soon as its answer is in. The delivery behind it can still be
    // unread, hence the wait.
    EXPECT_TRUE(smpp.callUntil(CORVANE_SMPPS_METHOD_DO_EVENTS, [&] { return !smpp.messages.empty(); }));
    EXPECT_EQ(smpp.messages[0].message, "after");
}

TEST(CimdSession, HandlesDeliveriesReportsAndBadPackets) {
    CimdCentre centre([](Wire& client) {
        // Bytes outside packets, a packet cut short by the next STX, a bad one, and two good ones cut apart.
        const std::string delivery = cimdPacket(20, 2, {{21, "1234"}, {23, "4477"}, {33, "at 10:30"}, {60, "0501"}});
        // The report names its message by address and timestamp, which the event joins to one id
        // with a colon. Status 2 and the time in 063 become event parameters 1 and 3.
        const std::string report =
            cimdPacket(23, 4, {{21, "12345"}, {60, "050101120000"}, {61, "2"}, {62, "0"}, {63, "050101120005"}});
        // The literal is split behind \x02 because the digits that follow would otherwise be read
        // as part of the escape.
        client.send("xyz\x02"
                    "20:00"s +
                    "\x02"
                    "20:002\tbad\t00\x03"s +
                    delivery.substr(0, 10));
        // A general error response while nothing waits.
        client.send(delivery.substr(10) + report + cimdPacket(98, 6, {{900, "5"}}));
        // The number that the handler put into the event goes back as error 900. The bad packet
        // before it gets no answer at all, or this read would find one.
        EXPECT_EQ(readPacket(client), "70:002\t900:5\t");
        EXPECT_EQ(readPacket(client), "73:004\t");
        EXPECT_EQ(readPacket(client), "40:003\t");
        client.send(cimdPacket(90, 3));
        client.readToEnd();
    });
    SmppHost& smpp = centre.smpp;
    std::vector<std::string> statuses;
    smpp.on(CORVANE_SMPPS_EVENT_MESSAGE_STATUS, [&](const HostEvent& event) {
        statuses.push_back(event.text(0) + "|" + std::to_string(event.integer(1)) + "|" + event.text(3));
    });
    smpp.onMessage = [](const HostEvent& event) { event.answer(8, 5); };
    // Waits for the last effect of each kind: the report, and the second of the two errors.
    EXPECT_TRUE(
        smpp.callUntil(CORVANE_SMPPS_METHOD_DO_EVENTS, [&] { return !statuses.empty() && smpp.errors.size() == 2; }));
    ASSERT_EQ(smpp.messages.size(), 1u);
    EXPECT_EQ(smpp.messages[0].message, "at 10:30");
    EXPECT_EQ(smpp.messages[0].source, "4477");
    EXPECT_EQ(smpp.messages[0].destination, "1234");
    EXPECT_EQ(smpp.config("MessageInTimestamp"), "0501");
    EXPECT_THAT(statuses, ElementsAre("12345:050101120000|2|050101120005"));
    EXPECT_THAT(smpp.errors, ElementsAre(Outcome{CORVANE_ERR_CIMD_MESSAGE, "Invalid CIMD message."},
                                         Outcome{CORVANE_ERR_CIMD, "5: No response from SMS Center"}));
    // It is not left over for the next request.
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_CHECK_LINK), success);
    std::vector<std::string> other;
    for (const TracedPdu& traced : smpp.trace)
        if (traced.commandId == -1)
            other.push_back(traced.bytes);
    // Bytes outside packets are traced with command id -1. The packet cut short by an STX is one
    // of them and stands apart from "xyz".
    EXPECT_THAT(other, ElementsAre("xyz", "\x02"
                                          "20:00"));
}

TEST(CimdSession, KeepsWhatFollowsStrayBytesForLater) {
    CimdCentre centre([](Wire& client) {
        readPacket(client);
        // Behind the answer, stray bytes and a delivery that nobody reads before the next request goes out.
        client.send(cimdPacket(53, 3, {{21, "111"}, {60, "1"}}) + "xyz" + cimdPacket(20, 2, {{33, "behind"}}));
        // The number is 5 because the submit took 3.
        EXPECT_EQ(readPacket(client), "40:005\t");
        client.send(cimdPacket(90, 5));
        EXPECT_EQ(readPacket(client), "70:002\t");
        // More than 1 MiB outside any packet is let go of before a packet begins.
        client.send(std::string(1024 * 1024 + 1, 'a'));
        EXPECT_EQ(readPacket(client), "40:007\t");
        client.send(cimdPacket(90, 7) + cimdPacket(20, 4, {{33, "later"}}));
        EXPECT_EQ(readPacket(client), "70:004\t");
        client.readToEnd();
    });
    SmppHost& smpp = centre.smpp;
    smpp.addRecipient("111");
    EXPECT_EQ(smpp.send("a"), success);
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_CHECK_LINK), success);
    // The delivery behind the stray bytes was still buffered when the request went out. The wait
    // for the link answer has to take it first and must not drop it.
    ASSERT_EQ(smpp.messages.size(), 1u);
    EXPECT_EQ(smpp.messages[0].message, "behind");
    // Adds up the traced bytes outside packets, without the "xyz" from the first part of the test.
    const auto strayBytes = [&] {
        std::size_t count = 0;
        for (const TracedPdu& traced : smpp.trace)
            if (traced.commandId == -1 && traced.bytes != "xyz")
                count += traced.bytes.size();
        return count;
    };
    // Some stray bytes are enough here, since the block may arrive in pieces. The full count is
    // compared at the end, where 1048577 proves that no octet was lost or traced twice.
    EXPECT_TRUE(smpp.callUntil(CORVANE_SMPPS_METHOD_DO_EVENTS, [&] { return strayBytes() != 0; }));
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_CHECK_LINK), success);
    EXPECT_TRUE(smpp.callUntil(CORVANE_SMPPS_METHOD_DO_EVENTS, [&] { return smpp.messages.size() == 2; }));
    EXPECT_EQ(smpp.messages[1].message, "later");
    EXPECT_EQ(strayBytes(), 1024u * 1024 + 1);
}

TEST(CimdSession, EndsAWaitWithTheCentresRefusal) {
    CimdCentre centre([](Wire& client) {
        const std::string first = readPacket(client);
        // A nack has an operation of its own, 99, but the number of the request, and so ends the
        // wait for a 53.
        client.send(cimdPacket(99, 3, {{3, ""}}));
        const std::string second = readPacket(client);
        // With the only recipient refused, the send itself fails. With two recipients and one
        // refusal it succeeds.
        client.send(cimdPacket(53, 5, {{21, "111"}, {900, "300"}}));
        const std::string third = readPacket(client);
        // A late answer to the first submit, then the right one.
        client.send(cimdPacket(53, 3, {{21, "111"}, {60, "1"}}) + cimdPacket(53, 7, {{21, "111"}, {60, "2"}}));
        client.readToEnd();
    });
    SmppHost& smpp = centre.smpp;
    smpp.addRecipient("111");
    EXPECT_EQ(smpp.send("a"), (Outcome{CORVANE_ERR_CIMD, "Nack error: 003"}));
    EXPECT_EQ(smpp.send("b"),
              (Outcome{CORVANE_ERR_CIMD, "Message submission failed for \"111\": Incorrect destination address."}));
    EXPECT_EQ(smpp.send("c"), success);
    // The timestamp 2 comes from answer number 7. The late answer number 3 would have given 111:1.
    EXPECT_EQ(smpp.answer(), "111:2");
    // An id needs an address, a colon and a timestamp. One has no address and the other no colon,
    // and both are refused.
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_CHECK_MESSAGE_STATUS, ":123").code, CORVANE_ERR_CIMD_MESSAGE_ID);
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_CHECK_MESSAGE_STATUS, "123").code, CORVANE_ERR_CIMD_MESSAGE_ID);
}

TEST(CimdSession, SplitsTextAndSendsHeadersOfBinaryData) {
    CimdCentre centre([](Wire& client) {
        const std::string first = readPacket(client);
        // 161 characters are one too many for a short message, so they go out as 153 and 8. Field
        // 032 holds the concatenation header: five octets follow, element 0 with three octets,
        // then reference 1, two parts, part 1. Field 044 is 0 while more parts follow and 1 on the
        // last.
        EXPECT_EQ(first, "03:003\t021:111\t052:0\t056:0\t032:050003010201\t044:0\t033:" + std::string(153, 'x') + "\t");
        client.send(cimdPacket(53, 3, {{21, "111"}, {60, "1"}}));
        EXPECT_EQ(readPacket(client), "03:005\t021:111\t052:0\t056:0\t032:050003010202\t044:1\t033:xxxxxxxx\t");
        client.send(cimdPacket(53, 5, {{21, "111"}, {60, "2"}}));
        // Binary data: its header is found by its length octet, whatever its first element.
        EXPECT_EQ(readPacket(client), "03:007\t021:111\t052:0\t056:0\t032:080401ff00030a0101\t044:1\t034:ff00\t");
        client.send(cimdPacket(53, 7, {{21, "111"}, {60, "3"}}));
        // Binary parts hold 134 octets, so that with their header they fit one short message.
        EXPECT_EQ(readPacket(client),
                  "03:009\t021:111\t052:0\t056:0\t032:050003020201\t044:0\t034:" + hexOf(134) + "\t");
        client.send(cimdPacket(53, 9, {{21, "111"}, {60, "4"}}));
        EXPECT_EQ(readPacket(client),
                  "03:011\t021:111\t052:0\t056:0\t032:050003020202\t044:1\t034:" + hexOf(16) + "\t");
        client.send(cimdPacket(53, 11, {{21, "111"}, {60, "5"}}));
        client.readToEnd();
    });
    SmppHost& smpp = centre.smpp;
    smpp.addRecipient("111");
    smpp.config("SplitLargeMessages=true");
    EXPECT_EQ(smpp.send(std::string(161, 'x')), success);
    EXPECT_EQ(smpp.answer(), "111:1 111:2");
    // Here 08 counts the next eight octets, which are the elements 04 01 ff and 00 03 0a 01 01.
    // What remains, ff00, is the data. The message is not split and uses up no reference, so the
    // next one has 2.
    EXPECT_EQ(smpp.config("HexString=080401ff00030a0101ff00"), "111:3");
    // The first octet, 0x62, would count 98 octets of header, but the element inside would claim
    // 98 where 96 are left. So this is plain data and is split into 134 and 16.
    EXPECT_EQ(smpp.config("HexString=" + hexOf(150)), "111:4 111:5");
}

TEST(CimdSession, EnquiresAndCancels) {
    CimdCentre centre([](Wire& client) {
        // The id is cut at its first colon: 111 is the address, and the timestamp 0501:30 keeps
        // its own colon.
        EXPECT_EQ(readPacket(client), "04:003\t021:111\t060:0501:30\t");
        client.send(cimdPacket(54, 3, {{21, "111"}, {60, "0501:30"}, {61, "2"}, {62, "0"}, {63, "0502"}}));
        EXPECT_EQ(readPacket(client), "06:005\t059:1\t");
        client.send(cimdPacket(56, 5));
        EXPECT_EQ(readPacket(client), "06:007\t059:2\t021:111\t060:0501\t");
        client.send(cimdPacket(56, 7, {{900, "501"}}));
        client.readToEnd();
    });
    SmppHost& smpp = centre.smpp;
    std::vector<std::string> statuses;
    smpp.on(CORVANE_SMPPS_EVENT_MESSAGE_STATUS, [&](const HostEvent& event) {
        statuses.push_back(event.text(0) + "|" + std::to_string(event.integer(1)) + "|" + event.text(3));
    });
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_CHECK_MESSAGE_STATUS, "111:0501:30"), success);
    EXPECT_THAT(statuses, ElementsAre("111:0501:30|2|0502"));
    // An empty id cancels with mode 1 and names no message. An id cancels with mode 2, its address
    // and its timestamp.
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_CANCEL_MESSAGE, ""), success);
    EXPECT_EQ(smpp.call(CORVANE_SMPPS_METHOD_CANCEL_MESSAGE, "111:0501"),
              (Outcome{CORVANE_ERR_CIMD, "501: Incorrect mode parameter usage"}));
}

TEST(CimdSession, NumbersRequestsWithOddNumbersThatWrap) {
    CimdCentre centre([](Wire& client) {
        // The login was request 1, so request i has the number 2i - 1: 3 for the second and 255
        // for the 128th. The 129th starts again at 1.
        for (int i = 2; i <= 129; ++i) {
            const std::string alive = readPacket(client);
            const int expected = i <= 128 ? 2 * i - 1 : 1;
            // Fills up to three digits: two zeros for 3, one for 99, none for 255.
            EXPECT_EQ(packetSequence(alive),
                      (std::string(2 - (expected >= 100) - (expected >= 10), '0') + std::to_string(expected)));
            client.send(cimdPacket(90, std::stoi(packetSequence(alive))));
        }
        client.readToEnd();
    });
    for (int i = 2; i <= 129; ++i)
        ASSERT_EQ(centre.smpp.call(CORVANE_SMPPS_METHOD_CHECK_LINK), success) << i;
}

} // namespace
} // namespace corvane::test
