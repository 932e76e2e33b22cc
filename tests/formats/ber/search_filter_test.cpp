// Search filters in their string form (RFC 4515) against the BER of RFC 4511 section 4.5.1.7.
#include "formats/ber/search_filter.h"
#include "foundation/escapes/hex.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A refusal becomes a word that cannot be hex, so one string comparison covers both outcomes.
std::string compiled(std::string_view text) {
    BerWriter out;
    const Status status = compileSearchFilter(text, out);
    return status.failed() ? "refused" : encodeHex(out.bytes(), LetterCase::Upper);
}

TEST(SearchFilter, CompilesEachChoice) {
    // In A30804... the 08 counts two elements of 2 + 2 bytes. Substring pieces are tagged 80 at
    // the start, 81 in the middle and 82 at the end, and the empty piece in a**b is left out. A
    // star is literal when escaped or after >=. Blanks around filters are skipped, and balanced
    // parentheses inside a value belong to it.
    const std::pair<std::string, std::string> cases[] = {
        {"(cn=Jo)", "A30804026"
                    "36E04024A6F"},
        {"cn=Jo", "A3080402636E04024A6F"},
        {"  (cn=Jo)  ", "A3080402636E04024A6F"},
        {"(cn=*)", "8702636E"},
        {"(cn=\\2a)", "A3070402636E04012A"},
        {"(cn=J*n*s)", "A40F0402636E30098001"
                       "4A"
                       "8101"
                       "6E"
                       "8201"
                       "73"},
        {"(cn=*son)", "A40B0402636E30058203736F6E"},
        {"(cn=a**b)", "A40C0402636E30068001618201"
                      "62"},
        {"(age>=30)", "A50904036167650402"
                      "3330"},
        {"(age<=30)", "A60904036167650402"
                      "3330"},
        {"(sn~=smith)", "A80B0402736E0405736D697468"},
        {"(age>=3*)", "A50904036167650402"
                      "332A"},
        {"(&(a=1)(|(b=2)(c=3)))", "A01AA306040161040131A110A306040162040132A306040163040133"},
        {"(!(a=1))", "A208A3060401610401"
                     "31"},
        {"(&)", "A000"},
        {"(& (a=1)\t(b=2) )", "A010A3060401610401"
                              "31A306040162040132"},
        {"(cn=a\\29b)", "A3090402636E0403612962"},
        {"(cn=a\\)b)", "A3090402636E0403612962"},
        {"(cn=a(b)c)", "A30B0402636E0405612862"
                       "2963"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(compiled(text), expected) << text;
}

// An escaped zero byte must count in the length: a\00b gives 03 610062. Handling the value as a C
// string would cut it to one byte.
TEST(SearchFilter, KeepsZeroBytesWhole) {
    EXPECT_EQ(compiled("(cn=a\\00b*)"), "A40B0402636E300580036100"
                                        "62");
    EXPECT_EQ(compiled("(cn:=a\\00b)"), "A90C8202636E8303610062840100");
}

TEST(SearchFilter, CompilesExtensibleMatches) {
    // The parts come in a fixed order whatever the text's order: rule (81), attribute (82), value
    // (83), dn flag (84). An absent rule or attribute is left out, but the flag is written even
    // when false, as 840100. Rule and attribute names are lowered, so CN gives 636E, while the
    // value Jo keeps its case.
    const std::pair<std::string, std::string> cases[] = {
        // RFC 4515 section 4's examples.
        {"(cn:dn:2.5.13.5:=Jo)", "A915810832"
                                 "2E352E31332E358202636E83024A6F8401FF"},
        {"(:caseExactMatch:=Jo)", "A917810E6361736565786163746D6174636883024A6F840100"},
        {"(CN:=Jo)", "A90B8202636E83024A6F840100"},
        {"(o:dn:=Ace)", "A90B82016F83034163658401FF"},
        // ":dn" counts only as a segment of its own.
        {"(member:dnSubtreeMatch:=x)", "A91E810E646E737562747265656D6174636882066D656D626572830178840100"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(compiled(text), expected) << text;
}

TEST(SearchFilter, RefusesTextsThatGiveMalformedRequests) {
    // These cover unbalanced parentheses, text left over after a whole filter, a missing operator,
    // "and" over a bare item, "not" with no operand or two, a value of stars alone, and escapes
    // without two hex digits.
    const std::string refused[] = {
        "",    "   ",     "(cn=Jo",  "(cn=Jo))", "(&cn=Jo)", "(cnJo)",    ")(cn=Jo)", "(a=1)(b=2)",     "(!(a=1)(b=2))",
        "(!)", "(cn=**)", "(cn=*)x", "cn=Jo\\",  "(cn=\\4)", "(cn=\\4x)", "(|(a=1)",  "(&(a=1)(b=2)x)",
    };
    for (const std::string& text : refused)
        EXPECT_EQ(compiled(text), "refused") << text;
    // The text breaks off after (a=1) has already been read, yet the writer must hold just what it
    // held before. A caller can therefore go on using its buffer after a refusal.
    BerWriter out;
    out.raw("kept");
    const Status status = compileSearchFilter("(&(a=1)(b", out);
    EXPECT_EQ(status.code(), CORVANE_ERR_LDAP_FILTER);
    EXPECT_EQ(status.text(), "Error in search filter.");
    EXPECT_EQ(out.bytes(), "kept");
}

TEST(SearchFilter, BoundsItsNesting) {
    // The depth counts the innermost item too: nested(3) is (&(&(a=1))), two operators around one
    // comparison.
    const auto nested = [](int depth) {
        std::string text;
        for (int i = 1; i < depth; ++i)
            text += "(&";
        text += "(a=1)";
        for (int i = 1; i < depth; ++i)
            text += ")";
        return text;
    };
    EXPECT_NE(compiled(nested(maxFilterDepth)), "refused");
    EXPECT_EQ(compiled(nested(maxFilterDepth + 1)), "refused");
    // At this depth a recursion without a bound could exhaust the stack, so the refusal has to
    // come while descending.
    EXPECT_EQ(compiled(nested(100000)), "refused");
}

} // namespace
} // namespace corvane
