/*
 * Evaluates paths over a parsed tree and checks which element ends up selected. The sample gives
 * its elements id attributes, so one attribute read through the parser tells where the selection
 * stands. evaluatePath moves the selection that document and parser share, while hasPath, textAt
 * and nodeAt answer without moving it. For ordinary paths xmllint supplies the expected element;
 * failures, record offsets and speed have tests of their own.
 */
#include "formats/xml/xml_parser.h"
#include "support/process.h"
#include "support/status.h"

namespace corvane::test {
namespace {

constexpr std::string_view sample =
    "<r id='0' xmlns:D='DAV:'><a id='1'><b id='2'>two</b></a><c id='3'/><a id='4' k='x'><b id='5'/><b id='6' "
    "k='p/q]'/></a>"
    "<a id='7' k='2'/><D:e id='8'/><D:e id='9' k='x'/><größe id='10'/><D:c id='11'/></r>";

class XmlPath : public testing::Test {
protected:
    void SetUp() override { ASSERT_OK(parser.parse(sample)); }

    std::string_view currentId() const { return parser.findAttribute("id").value_or("none"); }

    XmlParser parser{XmlOptions::serviceDocument()};
    XmlDocument& document = parser.document();
};

TEST_F(XmlPath, SelectsWhatXmllintSelectsAndRecordsAPathThatLeadsBack) {
    struct Case {
        std::string path;
        std::string recorded;
        /// In standard XPath, where that differs.
        std::string standard = path;
    };
    // A name without a prefix matches the local name, so the second c is D:c. A step that is just
    // a position counts all children: r has eight, so last()-2 is the sixth. The recorded form
    // replaces conditions by positions, as the first a with a k is the second a.
    const Case cases[] = {
        {"/", "/r", "/*"},
        {"/r/a/b", "/r/a/b"},
        {"/r/a[2]/b[2]", "/r/a[2]/b[2]"},
        {"/r/a[@k]", "/r/a[2]"},
        {"/r/a[@k=2]", "/r/a[3]"},
        {"/r/a[@k=\"x\"]/b[@k='p/q]']", "/r/a[2]/b[2]"},
        {"/r/a[2]/b/../../c", "/r/c"},
        {"/r/größe", "/r/größe"},
        {"/r//[3]/[+1]/", "/r/[3]/[1]", "/r/*[3]/*[1]"},
        {"/r/[last()]", "/r/[8]", "/r/*[last()]"},
        {"/r/[LAST()-2]", "/r/[6]", "/r/*[last()-2]"},
        {"/r/c[2]", "/r/D:c", "/r/*[local-name()='c'][2]"},
        {"/r/DAV:e[2]", "/r/D:e[2]", "/r/*[namespace-uri()='DAV:'][2]"},
        {"/r/DAV:e[@k='x']", "/r/D:e[2]", "/r/*[name()='D:e'][@k='x']"},
        {"/r/a/..//r/c", "/r/c", "/r/c"},
    };
    for (const auto& [path, recorded, standard] : cases) {
        SCOPED_TRACE(path);
        const std::string expected(trim(run({"xmllint", "--xpath", "string(" + standard + "/@id)", "-"}, sample)));
        // The recorded path has to select the same element and come back unchanged when it is
        // evaluated itself.
        for (const std::string& text : {path, recorded}) {
            ASSERT_OK(document.evaluatePath(text));
            EXPECT_EQ(currentId(), expected);
            EXPECT_EQ(document.xpathText(), recorded);
        }
    }
}

TEST_F(XmlPath, FailuresAndTestsLeaveTheSelection) {
    EXPECT_TRUE(document.hasPath("a/b"));
    EXPECT_FALSE(document.hasPath(""));
    EXPECT_EQ(document.evaluatePath("..").code(), 207);
    EXPECT_FALSE(document.current());

    // 18446744073709551617 is 2 to the 64th plus 1 and must not wrap round to 1. The element
    // selected below has two b, so [3] counts as an invalid path but b[3] as a missing child.
    const std::pair<Outcome, std::vector<std::string_view>> failures[] = {
        {{207, "Invalid XPath."},
         {".", "b/*", "..b", "[0]", "[3]", "[abc]", "[last()+1]", "[18446744073709551617]", "b[+1]", "b[last()]",
          "b[1][1]", "b[@k][@id]", "b[@k", "b c", "1b", "/r[1]", "*17"}},
        {{208, "No such child."}, {"c", "b[0]", "b[3]", "b/x", "b[@k='z']", "B", "/r/..", "/r/DAV:e[3]"}},
        {{209, "Top element does not match start of path."}, {"/x", "/a/b"}},
    };
    ASSERT_OK(document.evaluatePath("a[@k]"));
    for (const auto& [outcome, paths] : failures)
        for (const std::string_view path : paths) {
            SCOPED_TRACE(path);
            EXPECT_FALSE(document.hasPath(path));
            EXPECT_EQ(outcomeOf(document.evaluatePath(path)), outcome);
            EXPECT_EQ(currentId(), "4");
            EXPECT_EQ(document.xpathText(), "/r/a[2]");
        }

    // Takes effect at the next parse, which then leaves no tree to search; the empty path still
    // succeeds.
    parser.options().buildDom = false;
    ASSERT_OK(parser.parse(sample));
    EXPECT_OK(document.evaluatePath(""));
    EXPECT_EQ(outcomeOf(document.evaluatePath("/")),
              (Outcome{210, "DOM tree unavailable (set BuildDOM to TRUE and reparse)."}));
}

TEST_F(XmlPath, ThePositionFormNamesRecordsByTheirOffsets) {
    // A placeholder of 16 bytes, and then 60 for each element.
    ASSERT_OK(parser.parse("<r><a/></r><s/>"));
    // r, a and s start at 16, 76 and 136. The steps share one selection: 196 lies just past the
    // last record and leaves a selected, a bare * goes to r, and .. leads from s to r.
    const std::pair<std::string_view, std::string_view> steps[] = {
        {"*76", "a"}, {"*196", "a"}, {"*", "r"}, {"*136", "s"}, {"..", "r"}};
    for (const auto& [path, name] : steps) {
        ASSERT_OK(document.evaluatePath(path));
        EXPECT_EQ(document.current().localName(), name) << path;
    }
}

TEST_F(XmlPath, ReadsTextsAndAttributesWithoutSelecting) {
    const XmlNode root = document.root();
    EXPECT_EQ(textAt(root, "a[@id=1]/b"), "two");
    EXPECT_EQ(textAt(root, "a/b/missing"), "");
    EXPECT_EQ(textAt(root, "/r/a[@k]/b[2]@k"), "p/q]");
    EXPECT_EQ(textAt(root.child(1), "@id"), "3");
    // There is no such child, and a path from the empty node gives an empty text instead of
    // failing.
    EXPECT_EQ(textAt(root.child(99), "a/b"), "");
    // The path step matches the local name, while is compares the name with its prefix, and the
    // URI.
    EXPECT_TRUE(nodeAt(root, "e").is("D:e", "DAV:"));
    EXPECT_FALSE(nodeAt(root, "e").is("D:e", "other"));
}

// If a step took time in proportion to the siblings, this would outlast the test's time limit.
TEST_F(XmlPath, WalksAHundredThousandSiblingsByIndex) {
    constexpr int count = 100'000;
    std::string text = "<r>";
    for (int number = 1; number <= count; ++number)
        append(text, {"<e>", std::to_string(number), "</e>"});
    ASSERT_OK(parser.parse(text + "<last>z</last></r>"));

    // Goes backwards, by position and by name. Walking there from the first sibling each time
    // would take about 5 billion steps for either form.
    for (int number = count; number >= 1; --number) {
        const std::string digits = std::to_string(number);
        for (const char* step : {"/r/[", "/r/last/../e["})
            ASSERT_TRUE(textAt(document.root(), concat({step, digits, "]"})) == digits) << step << digits;
    }

    // What was remembered of the last document must not serve the next.
    ASSERT_OK(parser.parse(text.replace(0, 3, "<r><last/>") + "</r>"));
    // With last now in front, the e elements have moved up one place, so a remembered index would
    // find 1 instead of 2.
    EXPECT_EQ(textAt(document.root(), "e[2]"), "2");
}

} // namespace
} // namespace corvane::test
