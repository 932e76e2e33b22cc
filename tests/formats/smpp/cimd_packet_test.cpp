/*
 * Pins down the CIMD packet format in both directions: PacketBuilder's output is compared byte by
 * byte, and parse is given good and broken literals. A packet is 0x02, operation and sequence,
 * parameters that each end in a TAB, an optional checksum and 0x03. The last test covers the
 * binary header that can stand before the text of a message.
 */
#include "formats/smpp/cimd_packet.h"
#include "formats/smpp/user_data_header.h"

#include <gtest/gtest.h>

namespace corvane::cimd {
namespace {

using namespace std::string_view_literals;

// The literals are split after \x02 because a hex escape takes in every hex digit that follows:
// "\x0240" would be read as a single character.
TEST(CimdPacket, BuildsWithTheChecksum) {
    // The bytes up to the TAB add up to 314, which is 0x3A modulo 256.
    EXPECT_EQ(PacketBuilder(operation::alive, 1).finish(), "\x02"
                                                           "40:001\t3A\x03"sv);
    // text() shows the packet before finish adds the checksum and the end byte. Parameter numbers
    // are padded to three digits, and hex is written in lower case.
    PacketBuilder submit(operation::submit, 3);
    submit.addText(21, "123");
    submit.addInt(52, -1);
    submit.addHex(34, "\x01\xAB"sv);
    EXPECT_EQ(submit.text(), "\x02"
                             "03:003\t021:123\t052:-1\t034:01ab\t"sv);
    // A TAB would end the value early. A colon is harmless, since only the first one in a
    // parameter splits it.
    EXPECT_FALSE(isPlainValue("a\tb"));
    EXPECT_FALSE(isPlainValue("a\x02"));
    EXPECT_FALSE(isPlainValue("a\0"sv));
    EXPECT_TRUE(isPlainValue("10:30"));
}

TEST(CimdPacket, SplitsAtTabsAndAtTheFirstColon) {
    Packet packet;
    ASSERT_TRUE(parse("\x02"
                      "20:005\t023:4477\t033:at 10:30\t900:300\tA1\x03"sv,
                      packet));
    EXPECT_EQ(packet.operation, 20);
    EXPECT_EQ(packet.sequence, 5);
    ASSERT_EQ(packet.parameters.size(), 3u);
    EXPECT_EQ(packet.find(33)->value, "at 10:30");
    EXPECT_EQ(packet.find(23)->value, "4477");
    EXPECT_EQ(packet.errorCode, 300);
    EXPECT_EQ(packet.errorDescription(), "Incorrect destination address");
    // The checksum may be missing. The same packet object is used again, so the parameters of the
    // earlier parse must be gone.
    ASSERT_TRUE(parse("\x02"
                      "90:001\t\x03"sv,
                      packet));
    EXPECT_TRUE(packet.parameters.empty());
}

TEST(CimdPacket, RefusesWhatIsNoPacket) {
    // In order: no end byte, no colon after the operation, no TAB, no end byte after a checksum, a
    // parameter number of two digits, and a parameter without a colon.
    for (const std::string_view bad : {
             "\x02"
             "40:001\t\x03"sv.substr(0, 8),
             "\x02"
             "40-001\t3A\x03"sv,
             "\x02"
             "40:001 3A\x03"sv,
             "\x02"
             "40:001\t3A"sv,
             "\x02"
             "20:001\t23:x\t00\x03"sv,
             "\x02"
             "20:001\t0233x\t00\x03"sv,
         }) {
        Packet packet;
        EXPECT_FALSE(parse(bad, packet)) << bad;
    }
}

// A response has its request's number plus 50, so 53 is named after 3. 148 is named after 98,
// whose own name already ends in "response".
TEST(CimdPacket, NamesOperationsAndErrors) {
    EXPECT_EQ(operationName(0), "Unknown");
    EXPECT_EQ(operationName(7), "Unknown");
    // Every code below 51 is a request.
    EXPECT_EQ(operationName(50), "Unknown");
    EXPECT_EQ(operationName(57), "Unknown Response");
    EXPECT_EQ(operationName(53), "Submit message Response");
    EXPECT_EQ(operationName(148), "General error response Response");
    EXPECT_EQ(errorText(317), "");
    EXPECT_EQ(errorText(12345), "");
    EXPECT_EQ(errorText(103), "Login refused by SMS Center");
}

TEST(UserDataHeader, FindsTheConcatenationElement) {
    // The first byte counts the header bytes after it: 5 for element 0, its length 3 and its three
    // values, with 0x2A giving reference 42.
    const auto header = splitUserDataHeader("\x05\x00\x03\x2A\x03\x02text"sv);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->rest, "text");
    ASSERT_TRUE(header->concatenation);
    EXPECT_EQ(header->concatenation->reference, 42);
    EXPECT_EQ(header->concatenation->total, 3);
    EXPECT_EQ(header->concatenation->part, 2);
    // Element 0 behind another element.
    const auto later = splitUserDataHeader("\x09\x08\x02\x01\x02\x00\x03\x07\x02\x02!"sv);
    ASSERT_TRUE(later && later->concatenation);
    EXPECT_EQ(later->concatenation->part, 2);
    EXPECT_EQ(later->rest, "!");
    // Lengths that do not add up, or run past the data, are no header.
    for (const std::string_view bad : {"\x05\x00\x04\x2A\x03\x02"sv, "\x08\x00\x03\x2A"sv, "\x01\x00"sv, "\xFFz"sv})
        EXPECT_FALSE(splitUserDataHeader(bad)) << bad.size();
}

} // namespace
} // namespace corvane::cimd
