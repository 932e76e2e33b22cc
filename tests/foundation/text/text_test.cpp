/*
 * Checks the small text helpers one by one: searching, trimming, line ends, numbers, GUIDs,
 * splitting and UTF-8. The inputs sit on the limits, such as the largest count that fits and the
 * first that does not, or the code points where the encoded length changes.
 */
#include "foundation/text/ascii.h"
#include "foundation/text/byte_search.h"
#include "foundation/text/guid.h"
#include "foundation/text/line_ends.h"
#include "foundation/text/numbers.h"
#include "foundation/text/pair_list.h"
#include "foundation/text/tokenizer.h"
#include "foundation/text/utf8.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;

std::vector<std::string> tokensOf(Tokenizer tokenizer) {
    std::vector<std::string> tokens;
    while (const auto token = tokenizer.nextToken())
        tokens.emplace_back(*token);
    return tokens;
}

// A stop in each place that a search by blocks of sixteen can get wrong: the first, the last and the first after a
// block, in the tail that no whole block covers, and none at all; the bytes around it have the high bit set.
TEST(ByteSearch, FindsTheFirstStopWhereverItLies) {
    for (const std::size_t size : {0U, 1U, 15U, 16U, 17U, 31U, 32U, 33U, 100U}) {
        const std::string plain(size, '\xE9');
        EXPECT_EQ((spanWithout<'<', '&'>(plain)), size) << size;
        for (std::size_t at = 0; at < size; ++at) {
            std::string text = plain;
            text[at] = '&';
            if (at + 1 < size)
                text[at + 1] = '<';
            EXPECT_EQ((spanWithout<'<', '&'>(text)), at) << size << " " << at;
            // With & no longer a stop, the search runs on to the < behind it, or to the end if &
            // is the last byte.
            EXPECT_EQ((spanWithout<'<'>(text)), at + 1 < size ? at + 1 : size) << size << " " << at;
        }
    }
}

TEST(Ascii, BytesAboveAsciiAreNeitherTrimmedNorFolded) {
    // The bytes of é are negative where char is signed and must not pass for control characters,
    // which are trimmed.
    EXPECT_EQ(trim("\x01 \tJosé\r\n"), "José");
    EXPECT_EQ(trim("   ", " "), "");
    EXPECT_EQ(toLower("AZ@[\xC9"), "az@[\xC9");
    EXPECT_EQ(findNoCase("a Content-TYPE", "content-type"), 2U);
    // This differs from std::string_view::find, which would give 0.
    EXPECT_EQ(findNoCase("", ""), std::string_view::npos);
    EXPECT_FALSE(endsWithNoCase("b", "ab"));
}

TEST(LineEnds, ATextIsEndedWithExactlyOneCrlf) {
    for (std::string text : {"a", "a\n", "a\r\n", "a\r\n\r\n", "a\n\r\n"}) {
        terminateWithCrlf(text);
        EXPECT_EQ(text, "a\r\n");
    }
}

TEST(Numbers, TheStrictReaderTakesOnlyWholeCountsThatFit) {
    EXPECT_EQ(parseCount("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(parseCount("0fF", Radix::Hex), 255);
    for (const char* text : {"", "-0", "+1", " 1", "1 ", "1a", "9223372036854775808"})
        EXPECT_FALSE(parseCount(text)) << text;
}

TEST(Guid, EveryFieldKeepsItsWidth) {
    // The first two of the eight single bytes form the fourth group, 0765, and the other six the
    // last.
    EXPECT_EQ(formatGuid({0x1D4FAE, 0xDEC, 0xD0, {0x07, 0x65, 0x00, 0xA0, 0xC9, 0x1E, 0x6B, 0xF6}}),
              "001D4FAE-0DEC-00D0-0765-00A0C91E6BF6");
}

TEST(Tokenizer, SplitsAtAnyDelimiter) {
    EXPECT_THAT(tokensOf({" a ,b, ", " ,"}), ElementsAre("a", "b"));
    // The delimiter at the end closes b and opens no further token.
    EXPECT_THAT(tokensOf({"a  b ", " ", EmptyTokens::Keep}), ElementsAre("a", "", "b"));
    EXPECT_THAT(tokensOf({"a b", ""}), ElementsAre("a b"));
    EXPECT_THAT(tokensOf({"", " "}), ElementsAre());
}

TEST(PairList, NeedsOneEqualsSignAPair) {
    EXPECT_THAT(splitPairList("a=1,b=").value(), ElementsAre(TextPair("a", "1"), TextPair("b", "")));
    EXPECT_FALSE(splitPairList("a,b=1"));
    EXPECT_FALSE(splitPairList("a=1=2"));
}

TEST(Utf8, KnowsTheLimitsOfEachLength) {
    std::string text;
    // The range includes the literal's terminating zero, so the loop runs once more than there are
    // code points written here; the C string comparison stops before it.
    for (const char32_t codePoint : U"\x7F\x80\u07FF\u0800\uFFFF\U00010000\U0010FFFF")
        appendUtf8(text, codePoint);
    EXPECT_STREQ(text.c_str(), "\x7F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF");
    EXPECT_TRUE(isValidUtf8(text));
    // In order: a lone continuation byte, two overlong forms, the surrogate D800, 110000, which is
    // past the last code point, a sequence cut short, and one broken by a plain character.
    for (const char* bad :
         {"\x80", "\xC0\xAF", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\xC3("})
        EXPECT_FALSE(isValidUtf8(bad)) << bad;
}

} // namespace
} // namespace corvane::test
