/*
 * Checks the reading side of MIME headers: encoded words, extended parameters, and a header block
 * that is read and edited by index. Expected texts are in UTF-8, asked for with utf8Page, except
 * where bytes come through unconverted or as Shift_JIS. The last test edits one block step by
 * step, so its later checks rest on the earlier edits.
 */
#include "formats/mime/headers/header_decoding.h"

#include "formats/mime/headers/header_fields.h"
#include "formats/mime/headers/header_parameters.h"
#include "formats/mime/headers/indexed_headers.h"
#include "support/status.h"

namespace corvane::test {
namespace {

constexpr int utf8Page = 4;

struct Case {
    std::string_view text;
    std::string_view expected;
};

TEST(HeaderDecoding, DecodesWordsToTheCodePage) {
    // Blanks between two encoded words vanish, those next to plain text stay. In the Shift_JIS row
    // one character is split over two words, 0x93 and 0xFA, so the bytes must be joined before
    // they are converted.
    const Case cases[] = {
        // RFC 2047 section 8 and RFC 2231 section 5.
        {"(=?ISO-8859-1?Q?a?= b)", "(a b)"},
        {"(=?ISO-8859-1?Q?a?=\r\n    =?ISO-8859-1?Q?b?=)", "(ab)"},
        {"(=?ISO-8859-1?Q?a?= =?ISO-8859-2?Q?_b?=)", "(a b)"},
        {"=?ISO-8859-1*da?q?J=F8rn=5F?=  ", "Jørn_"},
        {"=?Shift_JIS?B?kw==?= =?shift_jis?B?+g==?=", "日"},
        {"=?windows-1252?Q?=80=80=80?=", "€€€"},
        {"=?unknown?Q?=E9?=", "\xE9"},
        {"=?x?Q?a?= b =? =?x?X?c?= =?x?Q?open", "a b =? =?x?X?c?= =?x?Q?open"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(decodeWords(text, utf8Page), expected);
    EXPECT_EQ(decodeWords("=?ISO-8859-1?Q?=E9?=", 0), "\xE9");
    EXPECT_EQ(unfoldAndDecode("a\r\n \tb\r\n=?x?Q?c?=\r\n "), "a\tb\nc");
}

TEST(HeaderDecoding, TheJapaneseModeLeavesOtherWords) {
    EXPECT_EQ(decodeEncodedWords("=?iso-2022-jp?Q?=1B$BF|=1B(B?= x =?UTF-8?Q?a?= =?ISO-2022-JP?X?b?="),
              "\x93\xFA x =?UTF-8?Q?a?= =?ISO-2022-JP?X?b?=");
    EXPECT_EQ(decodeEncodedWords("=?ISO-2022-JP?Q?a?=\r\n =?UTF-8?Q?b?="), "a=?UTF-8?Q?b?=");
}

TEST(HeaderParameters, JoinsAndDecodesExtendedOnes) {
    // Pieces are joined by number, not by place, and names match whatever their case: A*0* gives
    // the charset and 0x93, a*10* adds 0xFA, and together they make 日.
    const Case cases[] = {
        // RFC 2231 section 4.1.
        {"title*0*=us-ascii'en'This%20is%20; title*1*=%2A%2A%2Afun%2A%2A%2A%20;\r\n title*2=\"isn't it!\"",
         R"(title="This is ***fun*** isn't it!")"},
        {"a*10*=%FA'x'; b=\"1;2\"; A*0*=Shift_JIS''%93", R"(a="日'x'"; b="1;2")"},
        {"inline; a*=iso-8859-1''%E9+it's%22%zz%", R"(a="é+it's\"%zz%")"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(rewriteExtendedParameters(text, utf8Page), expected);
    EXPECT_EQ(rewriteExtendedParameters("a=1; b=\"c*=2\"", utf8Page), std::nullopt);
    EXPECT_EQ(decodeExtendedValue("utf-8'en'%E2%82%AC", noCodePage), "€");
    EXPECT_EQ(unquoteHeaderToken("\"a\r\n \\\"b\" c"), "a \"b");
    EXPECT_EQ(unquoteHeaderToken("a\r\n b c"), "ab");
}

TEST(HeaderList, ReadsAndRewritesFieldsByIndex) {
    std::string block = "A:1\nContent-Type: text/plain;\r\n charset=x\r\nno colon\r\nLast:";
    EXPECT_EQ(headerCount(block), 4);
    EXPECT_EQ(headerValue(block, 1), "text/plain; charset=x");
    EXPECT_EQ(headerName(block, 2), "no colon");
    EXPECT_EQ(headerName(block, 4), "");

    EXPECT_EQ(outcomeOf(setHeaderName(block, 4, "X")), (Outcome{432, "Invalid message header index."}));
    // The new value replaces what stands before the parameters, and its line break becomes a
    // blank, so that b cannot start a header of its own.
    EXPECT_OK(setHeaderValue(block, 1, "a\nb"));
    EXPECT_EQ(block, "A: 1\r\nContent-Type: a b; charset=x\r\nno colon\r\nLast:");

    // Growing the count from 1 to 3 adds headers with neither name nor value.
    setHeaderCount(block, 1);
    setHeaderCount(block, 3);
    EXPECT_OK(setHeaderName(block, 1, "B"));
    EXPECT_EQ(block, "A: 1\r\nB: \r\n:\r\n");
}

} // namespace
} // namespace corvane::test
