// The lines of NNTP's multi-line answers, read one by one as the RFCs lay them out.
#include "components/news/nntp/nntp_lines.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Checks the parsers that turn one NNTP answer line into a struct, and the function that fits a
// 64-bit article number into an int. Complete lines and lines that stop early go through the same
// parsers, and a field that is not there is expected as an empty text, zero or false. The tests
// share no state and need no server.
TEST(NntpLines, ReadsGroupLines) {
    struct Case {
        std::string_view line;
        std::string_view name;
        std::int64_t first;
        std::int64_t last;
        bool canPost;
    };
    // RFC 3977 section 7.6.3: the name, the high water mark, the low water mark, the status.
    for (const Case& c : std::initializer_list<Case>{
             {"misc.test 4233 3000 y", "misc.test", 3000, 4233, true},
             {"comp.risks  0000000009 0000000001 m", "comp.risks", 1, 9, false},
             {"alt.big 3000000000 2 Y", "alt.big", 2, 3000000000, true},
             {"alone", "alone", 0, 0, false},
             {"", "", 0, 0, false},
         }) {
        // The line gives the high mark first, so 4233 3000 becomes first 3000 and last 4233.
        // Doubled spaces and leading zeros are accepted, and the status counts in either case of
        // y.
        const GroupLine group = parseGroupLine(c.line);
        EXPECT_EQ(group.name, c.name) << c.line;
        EXPECT_EQ(group.first, c.first) << c.line;
        EXPECT_EQ(group.last, c.last) << c.line;
        EXPECT_EQ(group.canPost, c.canPost) << c.line;
    }
}

TEST(NntpLines, ReadsOverviewLinesFieldByField) {
    // Only TABs separate fields, so the spaces in subject and date stay. What follows the eighth
    // field is kept whole, with its TABs.
    const OverviewLine full = parseOverviewLine(
        "3000234\tI am just a test article\t\"Demo User\" <nobody@example.com>\t6 Oct 1998 04:38:40 -0500\t"
        "<45223423@example.com>\t<45454@example.net>\t1234\t17\tXref: news.example.com misc.test:3000363\tX: a\tY: b");
    EXPECT_EQ(full.number, 3000234);
    EXPECT_EQ(full.subject, "I am just a test article");
    EXPECT_EQ(full.from, "\"Demo User\" <nobody@example.com>");
    EXPECT_EQ(full.date, "6 Oct 1998 04:38:40 -0500");
    EXPECT_EQ(full.messageId, "<45223423@example.com>");
    EXPECT_EQ(full.references, "<45454@example.net>");
    EXPECT_EQ(full.size, 1234);
    EXPECT_EQ(full.lines, 17);
    EXPECT_EQ(full.otherHeaders, "Xref: news.example.com misc.test:3000363\tX: a\tY: b");

    const OverviewLine shortLine = parseOverviewLine("12\tsubject only");
    EXPECT_EQ(shortLine.number, 12);
    EXPECT_EQ(shortLine.subject, "subject only");
    EXPECT_EQ(shortLine.from, "");
    EXPECT_EQ(shortLine.size, 0);
    EXPECT_EQ(shortLine.otherHeaders, "");
}

TEST(NntpLines, ReadsSearchLinesAndGroupReplies) {
    const SearchLine match = parseSearchLine("3000234 I am just a test article");
    EXPECT_EQ(match.number, 3000234);
    EXPECT_EQ(match.text, "I am just a test article");
    EXPECT_EQ(parseSearchLine("17").text, "");

    // Here the low mark comes before the high one, the reverse of a group line.
    const GroupStatus status = parseGroupStatus("211 1234 3000 4233 misc.test");
    EXPECT_EQ(status.count, 1234);
    EXPECT_EQ(status.first, 3000);
    EXPECT_EQ(status.last, 4233);
    EXPECT_EQ(parseGroupStatus("211").last, 0);
}

TEST(NntpLines, NarrowsNumbersThatNoIntHolds) {
    EXPECT_EQ(narrowArticleNumber(0), 0);
    EXPECT_EQ(narrowArticleNumber(2147483647), 2147483647);
    // One more than the largest 32-bit int gives -1, not a wrapped value, and so does a negative
    // number.
    EXPECT_EQ(narrowArticleNumber(2147483648), -1);
    EXPECT_EQ(narrowArticleNumber(-5), -1);
}

} // namespace
} // namespace corvane
