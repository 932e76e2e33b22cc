/*
 * Checks both outputs of the JSON parser, the node tree and the stream of handler events, and that
 * neither depends on how the input is cut into pieces. JsonEventLog turns a run of events into one
 * string and listNodes does the same for a tree, so that whole documents are compared at once. The
 * tree is held against jq, the events against written-out strings. The later tests cover refusals,
 * escapes, handlers that act on the document or throw during a parse, and the release of memory.
 */
#include "formats/json/json_event_log.h"

#include "support/files.h"
#include "support/process.h"
#include "support/status.h"

#include <functional>

namespace corvane::test {
namespace {

using namespace std::string_view_literals;

const Outcome invalidMarkup{CORVANE_ERR_JSON_MARKUP, "Invalid JSON markup."};

constexpr std::string_view sample = R"({
    "plain": "text", "empty": "", "numbers": [0, -12, 1.5], "keywords": [true, false, null],
    "escapes": "\" \\ \/ \b \f \n \r \t", "ends in a backslash": "\\", "looks like markup": "{[,:]}",
    "unicode": "\u00e9 \u20AC \ud83d\ude00 é 日本", "na\u00efve \"name\"": {"": [[], {}, [[1], {"a": {}}]]}
})";

/// Each node in document order: its name, its number of children and its text.
std::string listNodes(JsonNode node) {
    std::string list = concat({node.name(), "|", std::to_string(node.childCount()), "|", node.text(), "\n"});
    for (int i = 0; i < node.childCount(); ++i)
        list += listNodes(node.child(i));
    return list;
}

TEST(JsonParser, BuildsTheTreeThatJqSees) {
    // The jq program prints the lines that listNodes gives: members under their key, array
    // elements under an empty name, the root as json. A string comes out of \(.) decoded and
    // without quotes, hence the unescaping below.
    const std::string expected = run({"jq", "-r", R"jq(
        def list($name):
            if type == "object" then "\($name)|\(length)|", (to_entries[] | .key as $key | .value | list($key))
            elif type == "array" then "\($name)|\(length)|", (.[] | list(""))
            else "\($name)|0|\(.)" end;
        list("json"))jq"},
                                     sample);
    JsonDocument document;
    document.setUnescape(true);
    for (std::size_t pieceSize = 1; pieceSize <= sample.size(); ++pieceSize) {
        ASSERT_OK(parseInPieces(document, sample, pieceSize));
        ASSERT_EQ(listNodes(document.root()), expected) << "in pieces of " << pieceSize;
    }
}

TEST(JsonParser, RaisesTheSameEventsHoweverTheTextIsCut) {
    // Quotes and escapes stay in the events because unescaping is off here. Even an empty array
    // raises one element with an empty name, although the tree counts no child for it.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"a":1})", "<json><a>(1)</a></json>"},
        {R"([1,"x\n"])", R"(<json><>(1)</><>("x\n")</></json>)"},
        {"{}", "<json></json>"},
        {"[]", "<json><></></json>"},
        {R"({"a":{},"b":[ ]})", "<json><a></a><b><>_ _</></b></json>"},
        {" {\"a\" :\t\f1\r\n} ", "_ _<json><a>_ __\t\f_(1)</a>_\r\n_</json>"},
        {"[ 1 , 2]", "<json><>_ _(1)</>_ _<>_ _(2)</></json>"},
        {"[NULL,1.2.3,-]", "<json><>(NULL)</><>(1.2.3)</><>(-)</></json>"},
        {"[123456789012,-1.25e+10,12345678,1234567E8]",
         "<json><>(123456789012)</><>(-1.25e+10)</><>(12345678)</><>(1234567E8)</></json>"},
        {R"({"a":[1,],"b":{"c":2,},})", "<json><a><>(1)</></a><b><c>(2)</c></b></json>"},
        {"({}) ", "<json></json>"},
        {"\xEF\xBB\xBF{}", "<json></json>"},
        {"{}\0junk"sv, "<json></json>"},
        {"", ""},
        {" \r\n", ""},
    };
    for (const auto& [text, events] : cases) {
        for (const bool buildDom : {true, false}) {
            for (const std::size_t pieceSize : {text.size(), std::size_t{1}}) {
                JsonEventLog log;
                JsonDocument document(log);
                document.setBuildDom(buildDom);
                EXPECT_OK(parseInPieces(document, text, pieceSize)) << text;
                EXPECT_EQ(log.text, events) << text;
            }
        }
    }
}

TEST(JsonParser, RefusesWhatIsNotJson) {
    JsonDocument document;
    // The sv suffix keeps the full length of a literal, so that the one with a NUL byte is not cut
    // short at it.
    for (const std::string_view text :
         {"1"sv, R"("text")"sv, "[tru]"sv, "[falsey]"sv, "[1x]"sv, "[1}"sv, "{]"sv, "[,1]"sv, "[1,,]"sv, "[1 2]"sv,
          "{a:1}"sv, R"({"a" 1})"sv, R"({"a":})"sv, R"({"a":[{"b":]]})"sv, "{}{}"sv, "{})"sv, "({}))"sv, "("sv,
          "\xEF\xBB{}"sv, "[1\0]"sv,
          // Bytes next to the digits, and one that is a digit but for its high bit.
          "[1234567/]"sv, "[1234567:]"sv, "[1234567\xB9]"sv}) {
        EXPECT_EQ(outcomeOf(document.parse(text)), invalidMarkup) << text;
        EXPECT_EQ(outcomeOf(parseInPieces(document, text, 1)), invalidMarkup) << text;
    }
}

TEST(JsonParser, RefusesEveryProperPrefixAndKeepsWhatWasRead) {
    JsonDocument document;
    // Length 0 is left out because an empty document is accepted.
    for (std::size_t length = 1; length < sample.size(); ++length)
        ASSERT_EQ(outcomeOf(document.parse(sample.substr(0, length))), invalidMarkup) << length;

    // The 3 already has its node but no text, since the input stops before a character that would
    // end the number.
    ASSERT_EQ(outcomeOf(document.parse(R"({"a":[1],"b":[2,3)")), invalidMarkup);
    EXPECT_EQ(listNodes(document.root()), "json|2|\na|1|\n|0|1\nb|2|\n|0|2\n|0|\n");
}

TEST(JsonParser, LeavesEscapesThatStandForNoCharacterAsWritten) {
    JsonDocument document;
    document.setUnescape(true);
    for (const std::string_view content :
         {R"(a\u0000b)", R"(\ud83d)", R"(\ude00\ud83d!)", R"(\u12G4)", R"(\u+123)", R"(\u12)", R"(\x41)"}) {
        ASSERT_OK(document.parse(concat({"[\"", content, "\"]"})));
        EXPECT_EQ(document.root().child(0).text(), content);
    }
}

TEST(JsonParser, DecodesANameForItsNodeButNotForItsStartEvent) {
    JsonEventLog log;
    JsonDocument document(log);
    document.setUnescape(true);
    ASSERT_OK(document.parse(R"({"a\"b":"null","c":null})"));
    EXPECT_EQ(log.text, R"(<json><a\"b>(null)</a"b><c>(null)</c></json>)");
    // Both values are logged as (null), so it takes isNull() to tell the string from the keyword.
    EXPECT_FALSE(document.root().child(0).isNull());
    EXPECT_TRUE(document.root().child(1).isNull());
}

struct ValueWatcher final : JsonHandler {
    void onStartElement(std::string_view) override {}
    void onCharacters(std::string_view) override { onValue(); }
    void onEndElement(std::string_view) override {}
    void onIgnorableWhitespace(std::string_view) override {}

    std::function<void()> onValue;
};

TEST(JsonParser, LetsAHandlerSelectAndChangeTheSwitches) {
    ValueWatcher watcher;
    JsonDocument document(watcher);
    std::string seen;
    // Runs inside feed(). The array being read is the root's last child and the new value is the
    // last in it, so last() twice finds that value. The values 2 and 3 are still found after the
    // first call has switched the tree off, so the switch must not end the tree under
    // construction.
    watcher.onValue = [&] {
        EXPECT_OK(document.select("/json/[last()]/[last()]"));
        append(seen, {document.path(), "=", document.selected().text(), " "});
        document.setBuildDom(false);
        document.setKeepText(true);
    };
    ASSERT_OK(parseInPieces(document, "[[1,2],[3]]", 1));
    EXPECT_EQ(seen, "/json/[1]/[1]=1 /json/[1]/[2]=2 /json/[2]/[1]=3 ");
    EXPECT_EQ(document.subtreeText(), "");
}

TEST(JsonParser, GivesBackTheTextThatItKeptOnReset) {
    // Only blanks stand between the brackets, so the memory goes into the kept text and not into
    // the tree. The growth allowed after reset() is 16 MiB, a quarter of the 64 MiB text.
    constexpr std::size_t size = 64 << 20;
    const std::int64_t before = resetPeakMemory();
    JsonDocument document;
    LargeString text(size, ' ');
    text.front() = '[';
    text.back() = ']';
    ASSERT_OK(document.parseOwned(std::move(text)));
    ASSERT_EQ(document.root().childCount(), 0);
    document.reset();
    EXPECT_LT(resetPeakMemory() - before, static_cast<std::int64_t>(size / 4));
}

TEST(JsonParser, ReadsNoFurtherOnceMemoryHasRunOut) {
    ValueWatcher watcher;
    watcher.onValue = [] { throw std::bad_alloc(); };
    JsonDocument document(watcher);
    // The comma ends the number, so the handler is called, and throws, within this call.
    EXPECT_THROW(document.feed("[1,").ignore(), std::bad_alloc);
    // Together the pieces would be the valid [1,2]. The second must be skipped all the same: a
    // handler call for the 2 would throw out of the test, and finish() has to report failure.
    document.feed("2]").ignore();
    EXPECT_EQ(outcomeOf(document.finish()), invalidMarkup);
    EXPECT_OK(document.parse("{}"));
}

} // namespace
} // namespace corvane::test
