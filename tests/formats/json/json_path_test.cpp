/*
 * Checks how path expressions pick a node from a parsed JSON document, and what is then read from
 * the selection: its canonical path, name, text and slice of the input. The tests parse first and
 * then select, because a selection lives in the tree. Paths such as [1] or .. start from the
 * current selection. The last two tests use 100,000 siblings and 100,000 levels, sizes at which a
 * slow walk or deep recursion would show.
 */
#include "formats/json/json_document.h"
#include "formats/json/json_event_log.h"

#include "support/status.h"

namespace corvane::test {
namespace {

constexpr std::string_view sample = R"( {"a":1,"b":[10,20],"id":"lower","ID":"upper","c":{"x":true,"x":null}} )";

TEST(JsonPath, SelectsByNameAndPosition) {
    // The canonical path has the name as stored, or a position where there is no name. An exact
    // name wins over one that differs in case: ID finds "upper", while Id matches neither exactly
    // and takes id, the first.
    const struct {
        std::string_view path, canonical, text;
    } cases[] = {
        {"/", "/json", ""},
        {"/json[1]", "/json", ""},
        {"/JSON//A/", "/json/a", "1"},
        {"/[1]/[1]", "/json/a", "1"},
        {"/*/*", "/json/a", "1"},
        {"/json/*[2]", "/json/b", ""},
        {"/json/b/[2]", "/json/b/[2]", "20"},
        {"/json/b/*", "/json/b/[1]", "10"},
        {"/json/b/[last()]", "/json/b/[2]", "20"},
        {"/json/b/[last() - 1]", "/json/b/[1]", "10"},
        {"/json/ID", "/json/ID", R"("upper")"},
        {"/json/Id", "/json/id", R"("lower")"},
        {"/json/c/x [ 2 ]", "/json/c/x", "null"},
        {"[1]", "/json/b/[1]", "10"},
        {"./[2]", "/json/b/[2]", "20"},
        {"..", "/json", ""},
        {"../a", "/json/a", "1"},
    };
    JsonDocument document;
    ASSERT_OK(document.parse(sample));
    for (const auto& [path, canonical, text] : cases) {
        ASSERT_OK(document.select("/json/b"));
        EXPECT_OK(document.select(path)) << path;
        EXPECT_EQ(document.path(), canonical) << path;
        EXPECT_EQ(document.selected().text(), text) << path;
    }
}

TEST(JsonPath, KeepsTheSelectionWhenNothingIsThere) {
    JsonDocument document;
    ASSERT_OK(document.parse(sample));
    ASSERT_OK(document.select("json/b"));
    // 4294967297 is 2^32 + 1 and would turn into the existing [1] if it wrapped at 32 bits.
    // [last()-2] comes to 0 for the two elements of b.
    for (const std::string_view path : {".", "/other", "/json[2]", "/json/..", "/json/ b", "/json/a/*", "[0]", "[3]",
                                        "[x]", "[last()-2]", "[last()-x]", "[4294967297]", "[99999999999999999999]"}) {
        EXPECT_FALSE(document.hasPath(path)) << path;
        EXPECT_EQ(outcomeOf(document.select(path)), (Outcome{CORVANE_ERR_JSON_XPATH, "Invalid XPath."})) << path;
        EXPECT_EQ(document.path(), "/json/b") << path;
    }
}

TEST(JsonPath, NeedsATree) {
    const Outcome noTree{CORVANE_ERR_JSON_NO_TREE, "DOM tree unavailable (set BuildDOM to TRUE and reparse)."};
    JsonDocument document;
    EXPECT_EQ(outcomeOf(document.select("/")), noTree);

    ASSERT_OK(document.parse(sample));
    ASSERT_OK(document.select("/json/a"));
    document.setBuildDom(false);
    // This parse builds no tree, so it must also drop the old selection, which belonged to the
    // previous one.
    ASSERT_OK(document.parse(sample));
    EXPECT_EQ(document.path(), "");
    EXPECT_EQ(outcomeOf(document.select("/")), noTree);
}

TEST(JsonPath, CutsASubtreeOutOfTheInput) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"/", trim(sample)},   {"/json/a", R"("a":1)"},         {"/json/b", R"("b":[10,20])"},
        {"/json/b/[2]", "20"}, {"/json/id", R"("id":"lower")"}, {"/json/c/x", R"("x":true)"},
    };
    JsonDocument document;
    ASSERT_OK(document.parse(sample));
    // An object's member is cut out with its name, an array's element as its value alone. The last
    // row leaves x selected for the checks after the loop, which need its name and text to outlive
    // the kept input.
    for (const auto& [path, text] : cases) {
        ASSERT_OK(document.select(path));
        EXPECT_EQ(document.subtreeText(), text);
    }
    document.setKeepText(false);
    EXPECT_EQ(document.subtreeText(), "");
    EXPECT_EQ(document.selected().name(), "x");
    EXPECT_EQ(document.selected().text(), "true");
}

TEST(JsonPath, GivesNamesAsWrittenOrDecodedHoweverTheTextIsCutOrKept) {
    constexpr std::string_view text = R"({"a\"b":{"c\\":1,"":[2,{"d":3}]},"e":4})";
    for (const bool unescape : {false, true}) {
        for (const bool keepText : {true, false}) {
            for (const std::size_t pieceSize : {text.size(), std::size_t{1}, std::size_t{3}}) {
                JsonDocument document;
                document.setUnescape(unescape);
                document.setKeepText(keepText);
                ASSERT_OK(parseInPieces(document, text, pieceSize));
                // The steps go from a\"b to the member with the empty name, to its second element
                // and to d. Having no name to show, that member appears as [2] in the path.
                ASSERT_OK(document.select("/json/[1]/[2]/[2]/[1]"));
                EXPECT_EQ(document.path(), unescape ? R"(/json/a"b/[2]/[2]/d)" : R"(/json/a\"b/[2]/[2]/d)");
                EXPECT_EQ(document.selected().text(), "3");
                ASSERT_OK(document.select("/json/[1]/[1]"));
                EXPECT_EQ(document.selected().name(), unescape ? R"(c\)" : R"(c\\)");
                ASSERT_OK(document.select("/json/[2]"));
                EXPECT_EQ(document.path(), "/json/e");
            }
        }
    }
}

constexpr int many = 100'000;

TEST(JsonPath, WalksManySiblingsByIndex) {
    std::string text = "[";
    for (int i = 1; i <= many; ++i)
        append(text, {std::to_string(i), ","});
    JsonDocument document;
    ASSERT_OK(document.parse(text + "]"));
    ASSERT_EQ(document.root().childCount(), many);
    for (int i = 1; i <= many; ++i) {
        // If each select counted from the first sibling, the loop would take about 5 billion
        // steps: 100,000 calls of 50,000 on average.
        const std::string path = concat({"/json/[", std::to_string(i), "]"});
        ASSERT_TRUE(document.select(path).ok() && document.path() == path &&
                    document.selected().text() == std::to_string(i))
            << path;
    }
}

TEST(JsonPath, ReachesTheBottomOfADeepDocument) {
    std::string path = "/json";
    for (int level = 0; level < many; ++level)
        path += "/[1]";
    JsonDocument document;
    // The root is the outermost array, so 99,999 steps reach the innermost one and the last step
    // its 7.
    ASSERT_OK(document.parse(std::string(many, '[') + "7" + std::string(many, ']')));
    ASSERT_OK(document.select(path));
    EXPECT_EQ(document.selected().text(), "7");
    // EXPECT_TRUE keeps a failure from printing two paths of some 400,000 characters.
    EXPECT_TRUE(document.path() == path);
}

} // namespace
} // namespace corvane::test
