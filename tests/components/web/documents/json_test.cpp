/*
 * Feeds JSON texts to a parser component and checks its events, its tree and the errors it gives.
 * A text comes in directly, from a file or as the answer to an HTTP request, and each way raises
 * an event per token and, unless BUILD_DOM is off, builds a tree. The tests then move a selection
 * through that tree with paths that start at /json and read names and texts at the selected node.
 * Which calls replace the tree, and which leave it and the selection alone, is a rule that several
 * tests share.
 */
#include "support/hosts/documents.h"
#include "support/tree.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;

const std::string order = R"({"id":7,"lines":["tea","j\u00e4m"]})";

class Json : public testing::Test {
protected:
    JsonHost json;
};

TEST_F(Json, RaisesAnEventForEachToken) {
    // Logs each event as its label and its one parameter. Characters are read as bytes, the others
    // as text.
    const auto recordAs = [&](int number, const std::string& label) {
        json.record({number}, [label](const HostEvent& event) {
            EXPECT_EQ(event.count, 1);
            return label + (event.number == CORVANE_JSON_EVENT_CHARACTERS ? event.bytes(0) : event.text(0));
        });
    };
    recordAs(CORVANE_JSON_EVENT_START_ELEMENT, "<");
    recordAs(CORVANE_JSON_EVENT_END_ELEMENT, ">");
    recordAs(CORVANE_JSON_EVENT_CHARACTERS, "=");
    recordAs(CORVANE_JSON_EVENT_IGNORABLE_WHITESPACE, "_");
    // The events come without a tree too, but selecting a path then fails.
    json.set(CORVANE_JSON_PROP_BUILD_DOM, false);

    EXPECT_EQ(json.input("{\"a\":\t[\"x\\n\"]}"), success);
    // The array's element has no name, hence the bare "<" and ">". The value keeps its quotes and
    // its escape as they stand in the document.
    EXPECT_THAT(json.log(), ElementsAre("<json", "<a", "_\t", "<", R"(="x\n")", ">", ">a", ">json"));
    EXPECT_FALSE(json.has("/json"));
    EXPECT_EQ(json.select("/json"),
              (Outcome{CORVANE_ERR_JSON_NO_TREE, "DOM tree unavailable (set BuildDOM to TRUE and reparse)."}));
}

TEST_F(Json, EventsCarryTextsOfEveryLengthWhole) {
    json.record({CORVANE_JSON_EVENT_START_ELEMENT}, [](const HostEvent& event) { return event.text(0); });
    json.record({CORVANE_JSON_EVENT_CHARACTERS}, [](const HostEvent& event) { return event.bytes(0); });
    std::string document = "{";
    std::vector<std::string> expected{"json"};
    // Each length from 0 to 40 is used for a name and for a value. The differing lengths also keep
    // the names distinct, and the empty ones show that an event without text still comes.
    for (std::size_t length = 0; length <= 40; ++length) {
        std::string name;
        for (std::size_t i = 0; i < length; ++i)
            name += static_cast<char>('a' + i % 26);
        const std::string value = '"' + std::string(length, 'v') + '"';
        document.append(length == 0 ? "" : ",").append('"' + name + "\":" + value);
        expected.insert(expected.end(), {name, value});
    }
    ASSERT_EQ(json.input(document + '}'), success);
    EXPECT_EQ(json.log(), expected);
}

TEST_F(Json, OnlyAPathThatIsSetAndFoundMovesTheSelection) {
    // An empty path succeeds even before there is a document, and below it leaves the selection
    // where it is.
    EXPECT_EQ(json.select(""), success);
    ASSERT_EQ(json.input(order), success);
    EXPECT_EQ(json.text(CORVANE_JSON_PROP_XCHILD_NAME, 0), "");
    EXPECT_EQ(json.lastError(), (Outcome{CORVANE_ERR_INVALID_INDEX, ""}));

    // Names are found regardless of case, while the path read back below has the document's own
    // spelling.
    ASSERT_EQ(json.select("/json/LINES"), success);
    for (const char* path : {".", "/json/none", "[3]", "/other"}) {
        EXPECT_EQ(json.select(path), (Outcome{CORVANE_ERR_JSON_XPATH, "Invalid XPath."})) << path;
        EXPECT_FALSE(json.has(path)) << path;
    }
    EXPECT_EQ(json.select(""), success);
    // Looks from the current selection without moving it, as the next line shows.
    EXPECT_TRUE(json.has("../id"));
    EXPECT_EQ(json.text(CORVANE_JSON_PROP_XPATH), "/json/lines");
    EXPECT_EQ(json.text(CORVANE_JSON_PROP_XSUBTREE), R"("lines":["tea","j\u00e4m"])");
    // Children are counted from 0 here, so the two lines are 0 and 1. In a path they are [1] and
    // [2].
    EXPECT_EQ(json.checkIndex(CORVANE_JSON_PROP_XCHILD_TEXT, 1), CORVANE_OK);
    EXPECT_EQ(json.checkIndex(CORVANE_JSON_PROP_XCHILD_TEXT, 2), CORVANE_ERR_INDEX_OUT_OF_RANGE);
}

TEST_F(Json, EveryParseReportsTheNodeAtTheStoredPath) {
    const TempDir folder;
    // A node that is found is reported through the outcome, with a code of its own and the node's
    // text, although the parse itself went well.
    const Outcome found{CORVANE_ERR_XPATH_FOUND, R"("j\u00e4m")"};
    json.set(CORVANE_JSON_PROP_XPATH_AFTER_PARSE, "/json/lines/[last()]");
    EXPECT_EQ(json.input(order), found);
    EXPECT_EQ(json.call(CORVANE_JSON_METHOD_PARSE_FILE, folder.write("order.json", order)), found);
    EXPECT_EQ(json.receive(CORVANE_JSON_METHOD_GET, "text/plain", order), found);
    // The path is read back resolved: last() has become 2.
    EXPECT_EQ(json.text(CORVANE_JSON_PROP_XPATH), "/json/lines/[2]");

    // Neither text has a node at the stored path, so the parse is a plain success and the old
    // selection is gone.
    for (const char* text : {"[]", ""}) {
        EXPECT_EQ(json.input(text), success);
        EXPECT_EQ(json.text(CORVANE_JSON_PROP_XPATH), "");
    }
}

TEST_F(Json, TheDocumentStaysUnlessAnotherIsParsed) {
    const TempDir folder;
    ASSERT_EQ(json.input(order), success);
    ASSERT_EQ(json.select("/json/id"), success);

    // These answers are received but not parsed into the document.
    for (const int method : {CORVANE_JSON_METHOD_POST, CORVANE_JSON_METHOD_PUT, CORVANE_JSON_METHOD_DELETE})
        EXPECT_EQ(json.receive(method, "application/json", "[]"), success);
    EXPECT_EQ(json.receive(CORVANE_JSON_METHOD_GET, "application/json", "[]", "404 Not Found").code,
              CORVANE_ERR_HTTP_STATUS);
    EXPECT_EQ(json.call(CORVANE_JSON_METHOD_PARSE_FILE, folder / "missing"),
              (Outcome{CORVANE_ERR_LOCAL_FILE,
                       "Can't open file for reading (" + folder / "missing" + ": No such file or directory)."}));
    EXPECT_EQ(
        json.call(CORVANE_JSON_METHOD_PARSE_FILE, folder.path()),
        (Outcome{CORVANE_ERR_FILE_READ, "Error reading from local file (" + folder.path() + ": Is a directory)."}));
    json.config("RequireJSONContentType=true");
    EXPECT_EQ(json.receive(CORVANE_JSON_METHOD_GET, "text/html", "[]"),
              (Outcome{CORVANE_ERR_JSON_CONTENT_TYPE, "Server returned unexpected content type \"text/html\"."}));
    // Setting the data stores it without parsing it.
    json.set(CORVANE_JSON_PROP_TRANSFERRED_DATA, "[1]");
    EXPECT_EQ(json.bytes(CORVANE_JSON_PROP_TRANSFERRED_DATA), "[1]");
    // Still the id selected at the start, so none of the calls above touched the document or the
    // selection.
    EXPECT_EQ(json.text(CORVANE_JSON_PROP_XTEXT), "7");

    // The type is accepted in capitals although the check is on, and this answer does replace the
    // document.
    EXPECT_EQ(json.receive(CORVANE_JSON_METHOD_GET, "application/JSON", "[8]"), success);
    EXPECT_EQ(json.textAt("/json/[1]"), "8");
}

TEST_F(Json, AMalformedOrCutDocumentFailsAndStaysReadable) {
    // The faults are an unquoted name, a text that breaks off and a missing brace. All of them
    // come after the id, so that node has already been read.
    for (const char* text : {R"({"id":7,lines:[]})", R"({"id":7,"lines":["te)", R"({"id":7 )"}) {
        EXPECT_EQ(json.input(text), badJson) << text;
        EXPECT_EQ(json.textAt("/json/id"), "7");
    }

    // Twelve bytes of the order end inside the name "lines", yet the request succeeds because the
    // limit made the cut.
    json.set(CORVANE_JSON_PROP_TRANSFERRED_DATA_LIMIT, std::int64_t{12});
    EXPECT_EQ(json.receive(CORVANE_JSON_METHOD_GET, "application/json", order), success);
    EXPECT_EQ(json.input("[1,"), badJson) << "The limit excuses only the answer that it cut.";
}

TEST_F(Json, ReadsAnyDepth) {
    // Deep enough to exhaust the stack of a parser that calls itself for each level.
    constexpr std::size_t depth = 100000;
    EXPECT_EQ(json.input(std::string(depth, '[') + "1" + std::string(depth, ']')), success);
    std::string path = "/json";
    for (std::size_t level = 0; level < depth; ++level)
        path += "/[1]";
    EXPECT_EQ(json.textAt(path), "1");
    // Not EXPECT_EQ, which would print two paths of 400005 characters on a failure.
    EXPECT_TRUE(json.text(CORVANE_JSON_PROP_XPATH) == path);
}

TEST_F(Json, ParsesAFileThatHasNoSize) {
    // cat makes the standard input a pipe, which reports no size, so the file has to be read to
    // its end. With sh -c, the first argument after the script becomes $0, here the path of the
    // example program.
    EXPECT_EQ(run({"sh", "-c", R"(cat | "$0" /dev/stdin "/json/lines/[2]")", buildPath("examples/json_value")}, order),
              "j\xC3\xA4m\n");
}

TEST_F(Json, ResetDropsTheDocumentAndKeepsTheSwitches) {
    // A name without "=" reads the setting instead of changing it.
    const auto switches = [&] {
        return json.config("CacheContent") + " " + json.config("ReturnRawString") + " " +
               json.config("RequireJSONContentType");
    };
    EXPECT_EQ(switches(), "1 1 False");
    for (const char* change : {"CacheContent=0", "ReturnRawString=0", "RequireJSONContentType=1"})
        json.config(change);
    ASSERT_EQ(json.input(order), success);
    // With ReturnRawString off the text comes without its quotes.
    EXPECT_EQ(json.textAt("/json/lines/[1]"), "tea");
    // The text of a subtree is taken from the cached content, which is switched off here.
    EXPECT_EQ(json.text(CORVANE_JSON_PROP_XSUBTREE), "");
    json.set(CORVANE_JSON_PROP_BUILD_DOM, false);

    EXPECT_EQ(json.call(CORVANE_JSON_METHOD_RESET), success);
    EXPECT_FALSE(json.has("/json"));
    EXPECT_EQ(switches(), "0 0 True");
    EXPECT_EQ(json.integer(CORVANE_JSON_PROP_BUILD_DOM), 0);
}

TEST_F(Json, LocalFileReadsOnlyThroughItsPlainNumber) {
    json.set(CORVANE_JSON_PROP_LOCAL_FILE, "answer");
    EXPECT_EQ(json.text(CORVANE_JSON_PROP_LOCAL_FILE), "answer");
    // With the flag added to the number, the result is the text "(null)" and not the stored name.
    EXPECT_EQ(json.text(CORVANE_JSON_PROP_LOCAL_FILE + CORVANE_COPY_PARAMETERS), "(null)");
}

TEST_F(Json, AnEventCannotReplaceWhatIsBeingRead) {
    // Runs in the middle of a parse, where a call that starts another one or resets would pull the
    // document away from under the reader. Each of them has to be refused, while a change of a
    // setting still goes through.
    json.on(CORVANE_JSON_EVENT_CHARACTERS, [&](const HostEvent&) {
        for (const int method :
             {CORVANE_JSON_METHOD_GET, CORVANE_JSON_METHOD_POST, CORVANE_JSON_METHOD_PUT, CORVANE_JSON_METHOD_DELETE,
              CORVANE_JSON_METHOD_INPUT, CORVANE_JSON_METHOD_PARSE_FILE, CORVANE_JSON_METHOD_RESET})
            EXPECT_EQ(json.call(method, "[]").code, CORVANE_ERR_BUSY) << method;
        EXPECT_EQ(json.trySet(CORVANE_JSON_PROP_TRANSFERRED_DATA, noise(1000)).code, CORVANE_ERR_BUSY);
        json.config("CacheContent=true");
    });
    EXPECT_EQ(json.input(order), success);
    EXPECT_EQ(json.receive(CORVANE_JSON_METHOD_GET, "application/json", order), success);
    // Three values in the order, 7 and the two lines, in each of the two parses.
    EXPECT_EQ(json.count(CORVANE_JSON_EVENT_CHARACTERS), 6);
    EXPECT_EQ(json.textAt("/json/lines/[1]"), R"("tea")");
}

} // namespace
} // namespace corvane::test
