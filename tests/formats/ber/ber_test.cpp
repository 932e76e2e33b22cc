// The BER writer and reader against the encodings of X.690 section 8.
#include "formats/ber/ber_reader.h"
#include "formats/ber/ber_writer.h"
#include "foundation/escapes/hex.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Upper case is part of the comparison, since the expected strings spell their hex digits A to F
// in capitals.
std::string hex(std::string_view bytes) {
    return encodeHex(bytes, LetterCase::Upper);
}

std::string unhex(std::string_view text) {
    std::string bytes;
    appendHexDecoded(bytes, text);
    return bytes;
}

TEST(BerWriter, WritesIntegersInTheirMinimalForm) {
    // The first content byte carries the sign, so 128 needs a leading 00: a lone 80 is the
    // encoding of -128. In the same way -129 takes two bytes, FF7F, because 7F alone would read as
    // 127.
    const std::pair<std::int64_t, std::string> cases[] = {
        {0, "020100"},
        {127, "02017F"},
        {128, "02020080"},
        {256, "02020100"},
        {-1, "0201FF"},
        {-128, "020180"},
        {-129, "0202FF7F"},
        {2147483647, "02047FFFFFFF"},
        {-2147483648LL, "020480000000"},
    };
    for (const auto& [value, expected] : cases) {
        BerWriter out;
        out.integer(0x02, value);
        EXPECT_EQ(hex(out.bytes()), expected) << value;
    }
}

TEST(BerWriter, WritesEachLengthFormAppendedAndClosed) {
    // Appended: the fewest bytes. Closed: one byte below 128, else at least two after 82.
    const std::tuple<std::size_t, std::string, std::string> cases[] = {
        {127, "047F", "307F"},
        {128, "048180", "30820080"},
        {255, "0481FF", "308200FF"},
        {256, "04820100", "30820100"},
        {65535, "0482FFFF", "3082FFFF"},
        {65536, "0483010000", "3083010000"},
        {16777216, "048401000000", "308401000000"},
    };
    for (const auto& [size, appended, closed] : cases) {
        const std::string content(size, 'x');
        BerWriter out;
        out.element(0x04, content);
        // The content is cut from the end, so only the tag and the length bytes are compared; for
        // 128 these are 04 81 80.
        EXPECT_EQ(hex(out.bytes().substr(0, out.bytes().size() - size)), appended) << size;
        BerWriter wrapped;
        const auto scope = wrapped.open(0x30);
        wrapped.raw(content);
        wrapped.close(scope);
        EXPECT_EQ(hex(wrapped.bytes().substr(0, wrapped.bytes().size() - size)), closed) << size;
        // Closing the scope must leave the content whole behind its length bytes, however many of
        // them there are.
        EXPECT_EQ(wrapped.bytes().substr(wrapped.bytes().size() - size), content);
    }
}

TEST(BerWriter, NestsScopes) {
    BerWriter out;
    // Scopes close innermost first, since the outer length counts the finished inner element. The
    // inner content is 4 + 3 + 3 = 10 bytes, hence 600A; the outer one is 3 for the integer, 2 for
    // the inner header and those 10, hence 300F.
    const auto outer = out.open(0x30);
    out.integer(0x02, 1);
    const auto inner = out.open(0x60);
    out.element(0x04, "cn");
    out.boolean(0x01, true);
    out.boolean(0x01, false);
    out.close(inner);
    out.close(outer);
    EXPECT_EQ(hex(out.bytes()), "300F020101600A0402636E0101FF010100");
}

TEST(BerFrame, TellsCompleteIncompleteAndRefusedElements) {
    using State = BerFrame::State;
    // A complete size counts the tag, the length bytes and the content, but nothing after them: 30
    // 05 and five content bytes make 7. Zeros at the front of a length are accepted. Refused are
    // the indefinite length 80, five length bytes (85), and a four-byte length with its top bit
    // set.
    const std::tuple<std::string, State, std::uint64_t> cases[] = {
        {"3005020101", State::Incomplete, 0},
        {"30050201014201", State::Complete, 7},
        {"30", State::Incomplete, 0},
        {"3081", State::Incomplete, 0},
        {"30810101", State::Complete, 4},
        {"3082000101", State::Complete, 5},
        {"308400000001AA", State::Complete, 7},
        {"3080", State::Refused, 0},
        {"3085", State::Refused, 0},
        {"308480000000", State::Refused, 0},
        {"30847FFFFFFF", State::TooLarge, 0x7FFFFFFFULL + 6},
    };
    for (const auto& [bytes, state, size] : cases) {
        // The limit is 1024 bytes. A longer element is told from a malformed one and still reports
        // its full size, 7FFFFFFF and 6 header bytes.
        const BerFrame frame = frameBerElement(unhex(bytes), 1024);
        EXPECT_EQ(frame.state, state) << bytes;
        EXPECT_EQ(frame.size, size) << bytes;
    }
}

TEST(BerReader, WalksElementsAndRefusesWhatDoesNotFit) {
    const std::string bytes = unhex("020105"
                                    "0481050102030405"
                                    "8A00");
    BerReader reader(bytes);
    EXPECT_EQ(reader.peekTag(), 0x02);
    EXPECT_EQ(hex(*reader.expect(0x02)), "05");
    // A tag that does not match is no error: the result is ok but empty, and the reader stays
    // where it was, so the next call still returns the 04 element.
    auto absent = reader.nextIf(0x8B);
    ASSERT_TRUE(absent.ok());
    EXPECT_FALSE(absent->has_value());
    EXPECT_EQ(hex(reader.next()->content), "0102030405");
    EXPECT_EQ((*reader.nextIf(0x8A))->content, "");
    EXPECT_TRUE(reader.atEnd());
    // Reading past the end has a code of its own, so a caller can tell it from malformed bytes.
    EXPECT_EQ(reader.next().status().code(), CORVANE_ERR_LDAP_NO_ELEMENT);

    // In turn: five bytes claimed but two there, a tag whose low five bits are all set, an
    // indefinite length, five length bytes, and a length whose own bytes are missing.
    for (const std::string bad : {"0405AABB", "3F0100", "0480", "0485AABBCCDDEE", "0482"}) {
        const std::string bytes = unhex(bad);
        BerReader broken(bytes);
        EXPECT_EQ(broken.next().status().code(), CORVANE_ERR_LDAP_MALFORMED) << bad;
    }
    const std::string integer = unhex("0201");
    EXPECT_EQ(BerReader(integer).expect(0x04).status().code(), CORVANE_ERR_LDAP_MALFORMED);
}

TEST(BerReader, DecodesIntegersWithLeadingZeros) {
    // Empty content counts as 0, and a first byte of FF extends the sign. Leading zeros are
    // dropped before the width is judged, so 00FFFFFFFF leaves four bytes and gives -1, while
    // 0100000000 still has five and is refused.
    const std::pair<std::string, std::int32_t> cases[] = {
        {"", 0},        {"2A", 42},         {"00000000002A", 42},     {"FF", -1},
        {"FF7F", -129}, {"00FFFFFFFF", -1}, {"7FFFFFFF", 2147483647},
    };
    for (const auto& [content, value] : cases)
        EXPECT_EQ(*decodeBerInteger(unhex(content)), value) << content;
    EXPECT_EQ(decodeBerInteger(unhex("0100000000")).status().code(), CORVANE_ERR_LDAP_MALFORMED);
}

} // namespace
} // namespace corvane
