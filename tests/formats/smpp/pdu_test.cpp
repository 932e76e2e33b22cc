/*
 * Checks SMPP PDUs from writing to reading. PduWriter and makePdu produce bytes that are compared
 * exactly, frameAt cuts one PDU from the front of a buffer, and PduReader and TlvReader walk a
 * body without passing its end. deliverBody uses the writer to build the bodies that readDeliverSm
 * then turns into messages in the last two tests.
 */
#include "formats/smpp/incoming_message.h"
#include "formats/smpp/pdu.h"

#include <gtest/gtest.h>

namespace corvane::smpp {
namespace {

using namespace std::literals;

TEST(SmppPdu, WritesIntegersMostSignificantFirst) {
    PduWriter writer;
    writer.writeInt(0x0103, 4);
    writer.writeInt(0x020C, 2);
    writer.writeInt(5, 1);
    // Only as many low bytes as the width asks for are written, so this gives FF FF.
    writer.writeInt(0xFFFFFFFF, 2);
    writer.writeCString("ab");
    // An empty string still takes one byte, its closing zero.
    writer.writeCString("");
    EXPECT_EQ(writer.bytes(), "\x00\x00\x01\x03\x02\x0C\x05\xFF\xFF"
                              "ab\0\0"sv);
    // The length 0x10 counts the whole PDU, its own four bytes included: four integers for length,
    // command, status and sequence.
    EXPECT_EQ(makePdu(command::enquireLink, 0, 7, ""), "\0\0\0\x10\0\0\0\x15\0\0\0\0\0\0\0\x07"sv);
}

TEST(SmppPdu, NamesCommandsAndStatusValues) {
    // The top bit marks a response, and the name is looked up without it: 0x80000004 is the answer
    // to 4.
    const std::pair<std::uint32_t, std::string_view> names[] = {
        {0x80000000, "No Operation Response"},
        {0x21, "Submit Multi"},
        {0x16, "Unrecognized command"},
        {0x80000004, "Submit SM Response"},
        {0x80000016, "Unrecognized command Response"},
    };
    for (const auto& [id, name] : names)
        EXPECT_EQ(commandName(id), name) << id;
    EXPECT_EQ(statusText(0x0B), "invalid desination address");
    EXPECT_EQ(statusText(0x09), "no error description available");
    EXPECT_EQ(statusText(0xFFFFFFFB), "no error description available");
    EXPECT_EQ(statusText(0x63), statusText(0x0C));
}

// Three bytes do not complete the length and ten do not complete the 16-byte header, so both wait
// for more. A bad length is refused from its four bytes alone, before anything else arrives.
TEST(SmppPdu, CutsPdusFromTheStream) {
    const std::string enquire = makePdu(command::enquireLink, 0, 9, "");
    EXPECT_EQ(frameAt(enquire.substr(0, 3)).state, Framing::Incomplete);
    EXPECT_EQ(frameAt(enquire.substr(0, 10)).state, Framing::Incomplete);
    // The two extra bytes belong to the next PDU and must not show up in frame.pdu.
    const std::string buffered = enquire + "\0\0"s;
    const Frame frame = frameAt(buffered);
    ASSERT_EQ(frame.state, Framing::Complete);
    EXPECT_EQ(frame.header.id, command::enquireLink);
    EXPECT_EQ(frame.header.sequence, 9u);
    EXPECT_EQ(frame.pdu, enquire);
    // Too short to hold its own header, or longer than any lawful PDU.
    for (const std::string_view length : {"\0\0\0\x0C"sv, "\0\0\0\0"sv, "\0\x10\0\x01"sv, "\xFF\xFF\xFF\xFF"sv})
        EXPECT_EQ(frameAt(length).state, Framing::BadLength);
}

TEST(SmppPdu, ReadsNoFurtherThanTheBody) {
    PduReader reader("ab\0c"sv);
    EXPECT_EQ(reader.readCString(), "ab");
    // "c" has no closing zero, so the end of the body ends it. Reading on gives an empty string or
    // 0.
    EXPECT_EQ(reader.readCString(), "c");
    EXPECT_EQ(reader.readCString(), "");
    EXPECT_EQ(reader.readInt(4), 0u);
    // A parameter that claims 0xFFFF octets in a short body is cut there, and the walk stops.
    TlvReader tlvs("\x04\x24\xFF\xFF"
                   "abc\x02\x0E\0\x01\x03"sv);
    const std::optional<Tlv> first = tlvs.next();
    ASSERT_TRUE(first);
    // The 8 octets are "abc" and the five bytes of the parameter behind it, which is swallowed and
    // so never appears on its own.
    EXPECT_EQ(first->value.size(), 8u);
    EXPECT_FALSE(tlvs.next());
}

// Writes the deliver_sm fields in their fixed order; a two-byte zero stands for two neighbouring
// one-byte fields. The message length has a single byte, so a text over 255 octets has to come in
// through tlvs.
std::string deliverBody(std::uint8_t esmClass, std::string_view message, std::string_view tlvs = {}) {
    PduWriter body;
    body.writeCString("");
    body.writeInt(0, 2);
    body.writeCString("4477");
    body.writeInt(0, 2);
    body.writeCString("1234");
    body.writeInt(esmClass, 1);
    body.writeInt(0, 2);
    body.writeCString("");
    body.writeCString("");
    body.writeInt(0, 2);
    body.writeInt(8, 1);
    body.writeInt(0, 1);
    body.writeInt(static_cast<std::uint32_t>(message.size()), 1);
    body.writeOctets(message);
    body.writeOctets(tlvs);
    return body.bytes();
}

TEST(SmppPdu, ReadsTheConcatenationOfADelivery) {
    struct Case {
        std::uint8_t esmClass;
        std::string_view message, tlvs, text;
        int part, total, reference;
    };
    // 0x40 announces a header in front of the text: 0xA7 is reference 167, then total 2 and part
    // 1, and the header is cut off. With 0xC0 it stays in the text and no numbers are read. In the
    // third case parameters 0x020C, 0x020E and 0x020F carry reference, total and part.
    const Case cases[] = {
        {0x40, "\x05\x00\x03\xA7\x02\x01Hi"sv, {}, "Hi", 1, 2, 167},
        {0xC0, "\x05\x00\x03\xA7\x02\x01Hi"sv, {}, "\x05\x00\x03\xA7\x02\x01Hi"sv, 0, 0, 0},
        {0, "Hi", "\x02\x0C\0\x02\x01\x02\x02\x0E\0\x01\x03\x02\x0F\0\x01\x02"sv, "Hi", 2, 3, 0x102},
        // A sar value of the wrong size is ignored, and the walk goes on by the length field.
        {0, "Hi", "\x02\x0E\0\x02\x01\x03\x02\x0F\0\x01\x02"sv, "Hi", 2, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string body = deliverBody(c.esmClass, c.message, c.tlvs);
        const IncomingMessage message = readDeliverSm(body);
        EXPECT_EQ(message.message, c.text);
        EXPECT_EQ(message.source, "4477");
        EXPECT_EQ(message.destination, "1234");
        EXPECT_EQ(message.dataCoding, 8);
        EXPECT_EQ(std::make_tuple(message.partNumber, message.totalParts, message.partReference),
                  std::make_tuple(c.part, c.total, c.reference));
    }
}

TEST(SmppPdu, TakesThePayloadAndTheReceiptedId) {
    const std::string payload(300, 'x');
    // 0x012C is 300, the size of the payload. The id's length of 4 includes its closing zero,
    // which is not part of the result.
    const std::string tlvs = "\x04\x24\x01\x2C"s + payload + "\x00\x1E\x00\x04"s + "ab1\0"s;
    const std::string body = deliverBody(4, "", tlvs);
    const IncomingMessage message = readDeliverSm(body);
    EXPECT_EQ(message.message, payload);
    ASSERT_TRUE(message.receiptedMessageId);
    EXPECT_EQ(*message.receiptedMessageId, "ab1");
    const std::string plain = deliverBody(0, "x");
    EXPECT_FALSE(readDeliverSm(plain).receiptedMessageId);
}

} // namespace
} // namespace corvane::smpp
