/*
 * Checks the escapes by exact output: Base64, hex, percent encoding, quoted-printable, quoted
 * strings and XML. Functions that append to a caller's string are reached through one helper that
 * starts from an empty one. Many inputs are malformed and pin down what a decoder drops, keeps or
 * marks.
 */
#include "foundation/escapes/base64.h"
#include "foundation/escapes/hex.h"
#include "foundation/escapes/percent_encoding.h"
#include "foundation/escapes/quoted_printable.h"
#include "foundation/escapes/quoting.h"
#include "foundation/escapes/xml_escape.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

using Case = std::pair<std::string_view, std::string_view>;

// A function passed by name loses any default arguments, so callers spell out even XmlEscaping{}.
std::string appended(auto function, const auto&... arguments) {
    std::string out;
    function(out, arguments...);
    return out;
}

TEST(Base64, MatchesRfc4648) {
    const Case cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\xBF", "+/+/"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(encodeBase64(bytes), text);
        EXPECT_EQ(decodeBase64(text), bytes);
    }
}

TEST(Base64, DecodingSkipsForeignCharactersAndStopsAtPadding) {
    // Zm9v gives foo and Zg== gives f; the padding ends the text, so Zm8= adds nothing.
    EXPECT_EQ(decodeBase64("Zm\r\n9\xFFv Zg==Zm8="), "foof");
    EXPECT_EQ(decodeBase64("Zm9vZ"), "foo");
    // A lone Z holds six bits, 011001, too few for a byte; the padding supplies two zero bits,
    // which makes 01100100, the letter d.
    EXPECT_EQ(decodeBase64("Zm9vZ="), "food");
}

TEST(Base64, LinesHaveBreaksOnlyBetweenThem) {
    const auto line = [](std::size_t length) { return std::string(length, 'A'); };
    EXPECT_EQ(appended(appendBase64Lines, std::string(114, '\0'), 76U), line(76) + "\r\n" + line(76));
    // 51 bytes make 68 characters, which would fit in 70, yet the line breaks after 64.
    EXPECT_EQ(appended(appendBase64Lines, std::string(51, '\0'), 70U), line(64) + "\r\n" + line(4));
}

TEST(Hex, ABadPairGivesAllOnes) {
    EXPECT_EQ(appended(appendHexDecoded, "4a4B4gabc"), "JK\xFF\xAB\xFF");
}

TEST(PercentEncoding, LosesNothing) {
    EXPECT_EQ(appended(appendUrlEncoded, "a b/é@*~", formSafeBytes), "a%20b%2F%C3%A9@*%7E");
    // The plus that %2b yields is not turned into a space in its turn.
    const Case cases[] = {{"a+b%41%2b", "a bA+"}, {"%C3%a9x", "éx"}, {"%ZZab%4", "%ZZab%4"}, {"%%41 100%", "%A 100%"}};
    for (const auto& [text, decoded] : cases)
        EXPECT_EQ(urlDecode(text), decoded);
    EXPECT_EQ(urlDecode("a+b", PlusSign::IsItself), "a+b");
}

TEST(QuotedPrintable, ShortTextsKeepBadEscapes) {
    EXPECT_EQ(decodeQuotedPrintable("=41=4=\r\n=e9="), "A=4=\r\n\xE9");
    EXPECT_EQ(decodeQuotedPrintableLine("abc="), "abc");
    EXPECT_EQ(decodeQuotedPrintableLine("a=3D"), "a=\r\n");
    EXPECT_EQ(decodeQEncoding("a_b=5F"), "a b_");
}

TEST(Quoting, EscapesExactlyBackslashAndQuote) {
    EXPECT_EQ(appended(appendQuoted, "DOM\\bob\t\"x\""), "\"DOM\\\\bob\t\\\"x\\\"\"");
    // takeQuoted moves the view past what it read; the second string lacks its closing quote and
    // keeps its last backslash.
    std::string_view text = R"("a\"b\\", "open\)";
    EXPECT_EQ(takeQuoted(text), "a\"b\\");
    EXPECT_EQ(takeFront(text, 2), ", ");
    EXPECT_EQ(takeQuoted(text), "open\\");
    EXPECT_EQ(text, "");
}

TEST(XmlEscape, WritesOnlyWhatXmlAllows) {
    const Case cases[] = {
        {"<a b='c'>&\"", "&lt;a b=&apos;c&apos;&gt;&amp;&quot;"},
        {"é€😀", "é€😀"},
        {"\xE9z\xC3", "&#233;z&#195;"},
        // A raw CR would be read as a line feed (XML 1.0 section 2.11).
        {"a\x01\x1F\t\r\n\x7F", "a\t&#13;\n\x7F"},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(appended(appendXmlEscaped, text, XmlEscaping{}), escaped);
    EXPECT_EQ(appended(appendXmlEscaped, "\"'\n", XmlEscaping{.apostrophe = false, .whitespace = true}),
              "&quot;'&#10;");
    EXPECT_EQ(appended(appendXmlEscaped, "\r\n", XmlEscaping{.carriageReturn = false}), "\r\n");
}

TEST(XmlEscape, WhatIsNoReferenceStaysAsWritten) {
    // The text is read once: the & that comes from &amp; does not join the lt; behind it.
    EXPECT_EQ(appended(appendXmlUnescaped, "&&amp;lt;&#65;&#xE9;&#x1F600;", EntityCase::Exact), "&&lt;Aé😀");
    // 4294967361 is 2^32 + 65, which would pass for the letter A if the number wrapped at 32 bits.
    for (const char* text : {"&foo;", "&LT;", "&#;", "&#0;", "&#xD800;", "&#x110000;", "&#4294967361;", "&#65", "a&"})
        EXPECT_EQ(appended(appendXmlUnescaped, text, EntityCase::Exact), text);
}

} // namespace
} // namespace corvane::test
