/*
 * Feeds XML, JSON and other bodies to a REST component as HTTP answers and checks the events it
 * raises, the element tree it leaves and the errors it returns. A test sets properties or handlers
 * on a RestHost, makes a request with receive, getXml or getJson, and then walks the tree with
 * select, has and textAt or reads properties of the selected element. Lines returned by handlers
 * given to record are compared in order, so these must be registered before the request whose
 * events they describe. A tree outlives the request that built it, so many steps check what an
 * earlier one left behind.
 */
#include "support/hosts/documents.h"
#include "support/tree.h"
#include "support/wait.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

// Has four elements: shop, item, p:item and n. The second item differs from the first by its
// prefix, and it has exactly one attribute and one child, which the index tests rely on.
const std::string shop = R"(<shop xmlns:p="urn:p"><item id="a">tea</item><p:item id="b">jam<n>2</n></p:item></shop>)";
// The escaped quote in the second entry tells raw JSON text from decoded text: tests expect the
// backslash and the outer quotes to be kept.
const std::string order = R"({"id":7,"lines":["tea","j\"am"]})";

class Rest : public testing::Test {
protected:
    // Logs an element as "start namespace|name|qualified name|flag". The flag is 1 for an element
    // written as an empty tag, so <b/> gives "start |b|b|1" and the same flag again at its end.
    void recordElements() {
        rest.record({CORVANE_REST_EVENT_START_ELEMENT, CORVANE_REST_EVENT_END_ELEMENT}, [](const HostEvent& event) {
            return (event.number == CORVANE_REST_EVENT_START_ELEMENT ? "start " : "end ") + event.text(0) + "|" +
                   event.text(1) + "|" + event.text(2) + "|" + std::to_string(event.integer(3));
        });
    }

    // Takes bytes rather than text, because a body that is passed through unparsed may contain a
    // NUL, which has to reach the log.
    void recordCharacters() {
        rest.record({CORVANE_REST_EVENT_CHARACTERS}, [](const HostEvent& event) { return event.bytes(0); });
    }

    RestHost rest;
};

TEST_F(Rest, TheContentTypeChoosesTheParser) {
    // Parameters and letter case do not matter. A type that names both formats, such as json+xml,
    // counts as XML.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"application/atom+xml; charset=utf-8", shop, "shop"},
        {"TEXT/XML", shop, "shop"},
        {"application/json+xml", shop, "shop"},
        {"application/problem+JSON", order, "json"},
    };
    for (const auto& [type, body, root] : cases) {
        // Parsing ends at the NUL: the unfinished tag behind it would otherwise spoil the
        // document. The s suffix is needed, since a plain literal would end at its leading NUL and
        // append nothing.
        EXPECT_EQ(rest.receive(CORVANE_REST_METHOD_GET, type, body + "\0<not read"s), success) << type;
        // A new document starts without a selection, even though the previous round left its root
        // selected.
        EXPECT_EQ(rest.text(CORVANE_REST_PROP_XELEMENT), "");
        EXPECT_EQ(rest.select("/"), success);
        EXPECT_EQ(rest.text(CORVANE_REST_PROP_XELEMENT), root);
    }

    // Recording starts after the loop so that the log holds the HTML body alone. A type with no
    // parser delivers its body as one piece of text, and the tree of the last JSON case is gone.
    recordCharacters();
    EXPECT_EQ(rest.receive(CORVANE_REST_METHOD_GET, "text/html", "<p>\0</b>"s), success);
    EXPECT_THAT(rest.log(), ElementsAre("<p>\0</b>"s));
    EXPECT_FALSE(rest.has("/"));
}

TEST_F(Rest, RaisesTheEventsOfXml) {
    recordElements();
    recordCharacters();
    const auto recordText = [&](int number, const std::string& label) {
        // The label is captured by copy, because the handler outlives this call and the string
        // bound to the reference parameter.
        rest.record({number}, [label](const HostEvent& event) {
            return label + " " + event.text(0) + (event.count > 1 ? "|" + event.text(1) : "");
        });
    };
    recordText(CORVANE_REST_EVENT_PI, "pi");
    recordText(CORVANE_REST_EVENT_META, "meta");
    recordText(CORVANE_REST_EVENT_COMMENT, "comment");
    recordText(CORVANE_REST_EVENT_SPECIAL_SECTION, "section");
    recordText(CORVANE_REST_EVENT_IGNORABLE_WHITESPACE, "space");
    recordText(CORVANE_REST_EVENT_START_PREFIX_MAPPING, "bind");
    recordText(CORVANE_REST_EVENT_END_PREFIX_MAPPING, "unbind");

    // One document raises all these events, so their order is checked too: a prefix is bound
    // before the start of the element that declares it and unbound after its end. The tab goes to
    // the whitespace event and the CDATA text to the section event, and neither is repeated as
    // characters.
    EXPECT_EQ(rest.getXml("<?go on?><!DOCTYPE a><p:a xmlns:p='urn:p'>\t<!--c--><b/>t<![CDATA[<]]></p:a>"), success);
    EXPECT_THAT(rest.log(), ElementsAre("pi go on", "meta DOCTYPE a", "bind p|urn:p", "start urn:p|a|p:a|0", "space \t",
                                        "comment c", "start |b|b|1", "end |b|b|1", "t", "section CDATA|<",
                                        "end urn:p|a|p:a|0", "unbind p"));
}

TEST_F(Rest, TheHostReadsTheOpenTagAndSuppliesEntities) {
    rest.record({CORVANE_REST_EVENT_START_ELEMENT}, [&](const HostEvent&) {
        // The attribute is written p:id, so the lookup ignores both its prefix and letter case.
        EXPECT_EQ(rest.call(CORVANE_REST_METHOD_ATTRIBUTE_VALUE, "ID"), success);
        return rest.answer() + " " + rest.text(CORVANE_REST_PROP_XATTR_NAMESPACE, 0) + " " +
               rest.text(CORVANE_REST_PROP_XNAMESPACE_PREFIX, 0) + "=" + rest.text(CORVANE_REST_PROP_XNAMESPACE_URI, 0);
    });
    // Parameter 1 carries the replacement back to the parser. An entity left unanswered stays in
    // the text as written, so &me;&amp;&you; becomes "Ann", "&" and "&you;".
    rest.on(CORVANE_REST_EVENT_EVAL_ENTITY, [](const HostEvent& event) {
        if (event.text(0) == "me")
            event.answer(1, "Ann");
    });
    EXPECT_EQ(rest.getXml("<a xmlns:p='urn:p' p:id='1'>&me;&amp;&you;</a>"), success);
    EXPECT_THAT(rest.log(), ElementsAre("1 urn:p p=urn:p"));
    EXPECT_EQ(rest.textAt("/a"), "Ann&&you;");
}

TEST_F(Rest, ShowsJsonAsElementsWithoutAttributesOrNamespaces) {
    ASSERT_EQ(rest.getXml(shop), success);
    // Selecting an element with an attribute and a namespace first makes the zero counts below
    // meaningful: values left over from the XML tree would show.
    ASSERT_EQ(rest.select("/shop/item"), success);
    recordElements();
    recordCharacters();
    ASSERT_EQ(rest.getJson(R"({"id":"a\n"})"), success);
    EXPECT_THAT(rest.log(), ElementsAre("start |json||0", "start |id||0", R"("a\n")", "end |id||0", "end |json||0"));

    ASSERT_EQ(rest.select("/json"), success);
    EXPECT_EQ(rest.integer(CORVANE_REST_PROP_XATTR_COUNT), 0);
    EXPECT_EQ(rest.integer(CORVANE_REST_PROP_XNAMESPACE_COUNT), 0);
    EXPECT_EQ(rest.text(CORVANE_REST_PROP_XCHILD_NAME, 0), "id");
    EXPECT_EQ(rest.text(CORVANE_REST_PROP_XCHILD_NAMESPACE, 0), "");
    // The child exists and merely has no namespace, so the empty text above is an answer and not
    // an index error.
    EXPECT_EQ(rest.lastError().code, CORVANE_OK);
    EXPECT_EQ(rest.call(CORVANE_REST_METHOD_ATTRIBUTE_VALUE, "id"), success);
    EXPECT_EQ(rest.answer(), "");
    // The empty path is an error for JSON, while for XML it succeeds and selects nothing new.
    for (const char* path : {"", ".", "/json/none"})
        EXPECT_EQ(rest.select(path), (Outcome{CORVANE_ERR_JSON_XPATH, "Invalid XPath."})) << path;
}

TEST_F(Rest, OnlyAPathThatIsSetAndFoundMovesTheSelection) {
    ASSERT_EQ(rest.getXml(shop), success);
    EXPECT_TRUE(rest.has("/shop/item"));
    // Finding a path with has does not select it.
    EXPECT_EQ(rest.text(CORVANE_REST_PROP_XELEMENT), "");

    // The path says item but matches p:item, so names in a path are compared without their prefix.
    ASSERT_EQ(rest.select("/shop/item[@id='b']"), success);
    // Each path has to leave the selection on the second item. The empty one succeeds without
    // moving it, yet has reports it as not found. Positions count from 1, so [3] is past the two
    // children of shop.
    const std::pair<std::string, Outcome> cases[] = {
        {"", success},
        {".", {CORVANE_ERR_XML_XPATH, "Invalid XPath."}},
        {"/shop/[3]", {CORVANE_ERR_XML_XPATH, "Invalid XPath."}},
        {"n/none", {CORVANE_ERR_XML_NO_SUCH_CHILD, "No such child."}},
        {"/store", {CORVANE_ERR_XML_TOP_MISMATCH, "Top element does not match start of path."}},
    };
    for (const auto& [path, outcome] : cases) {
        EXPECT_EQ(rest.select(path), outcome) << path;
        EXPECT_FALSE(rest.has(path)) << path;
    }
    // These checks start from the selection made before the loop: "../[1]" goes up to shop and
    // down to its first child, and "n" is a child of the selected p:item.
    EXPECT_TRUE(rest.has("../[1]"));
    EXPECT_EQ(rest.text(CORVANE_REST_PROP_XPATH), "/shop/p:item");
    EXPECT_EQ(rest.text(CORVANE_REST_PROP_XSUBTREE), R"(<p:item id="b">jam<n>2</n></p:item>)");
    EXPECT_EQ(rest.textAt("n"), "2");
}

TEST_F(Rest, ABadIndexLeavesACodeAndNoText) {
    ASSERT_EQ(rest.getXml(shop), success);
    // This element has one attribute, one child and one namespace in scope, the last declared on
    // its parent. Index 0 is therefore valid for all the arrays and 1 is the first bad one.
    ASSERT_EQ(rest.select("/shop/[2]"), success);
    for (const int array :
         {CORVANE_REST_PROP_XNAMESPACE_PREFIX, CORVANE_REST_PROP_XNAMESPACE_URI, CORVANE_REST_PROP_XATTR_NAME,
          CORVANE_REST_PROP_XATTR_NAMESPACE, CORVANE_REST_PROP_XATTR_PREFIX, CORVANE_REST_PROP_XATTR_VALUE,
          CORVANE_REST_PROP_XCHILD_NAME, CORVANE_REST_PROP_XCHILD_NAMESPACE, CORVANE_REST_PROP_XCHILD_PREFIX,
          CORVANE_REST_PROP_XCHILD_TEXT}) {
        EXPECT_EQ(rest.checkIndex(array, 0), CORVANE_OK) << array;
        // 65536 would turn into the valid index 0 if it were cut to 16 bits.
        for (const int index : {-1, 1, 65536}) {
            EXPECT_EQ(rest.checkIndex(array, index), CORVANE_ERR_INDEX_OUT_OF_RANGE) << array;
            EXPECT_EQ(rest.text(array, index), "");
            // Reading a property leaves a different code from the one checkIndex returns, and no
            // message.
            EXPECT_EQ(rest.lastError(), (Outcome{CORVANE_ERR_INVALID_INDEX, ""})) << array;
        }
    }
}

TEST_F(Rest, ReportsTheNodeAtTheStoredPath) {
    rest.set(CORVANE_REST_PROP_XPATH_AFTER_PARSE, "/shop/[2]");
    // A hit is reported as a failure whose message is the node's own text, so the nested "2" of n
    // is not in it. The node also becomes the selection.
    EXPECT_EQ(rest.getXml(shop), (Outcome{CORVANE_ERR_XPATH_FOUND, "jam"}));
    EXPECT_EQ(rest.text(CORVANE_REST_PROP_XELEMENT), "p:item");
    // A stored path that is not found is no error, here because the root of the JSON tree is json
    // and not shop.
    EXPECT_EQ(rest.getJson(order), success);

    rest.set(CORVANE_REST_PROP_XPATH_AFTER_PARSE, "/json/lines/[2]");
    EXPECT_EQ(rest.receive(CORVANE_REST_METHOD_PUT, "text/json", order),
              (Outcome{CORVANE_ERR_XPATH_FOUND, R"("j\"am")"}));
    EXPECT_EQ(rest.getXml(shop), success);
    // The path does exist in this document, but the syntax error behind it takes precedence over
    // the hit.
    EXPECT_EQ(rest.getJson(order + "x"), badJson);
}

TEST_F(Rest, AMalformedOrCutDocumentFailsAndStaysReadable) {
    // The cases are a wrong end tag, elements still open at the end, and an end inside a comment.
    // In all of them the part before the fault must remain in the tree.
    const std::pair<std::string, Outcome> cases[] = {
        {"<a><b>1</b></c>", {CORVANE_ERR_XML_UNBALANCED_TAG, "Unbalanced element tag: c"}},
        {"<a><b>1</b>", {CORVANE_ERR_XML_UNCLOSED_ELEMENTS, "Document contains unbalanced elements."}},
        {"<a><b>1</b></a><!-- ", {CORVANE_ERR_XML_END_STATE, "Invalid end state for parser."}},
    };
    for (const auto& [body, outcome] : cases) {
        EXPECT_EQ(rest.getXml(body), outcome);
        EXPECT_EQ(rest.textAt("/a/b"), "1");
    }
    EXPECT_EQ(rest.getJson(R"({"id":7,"lines":[)"), badJson);
    EXPECT_EQ(rest.textAt("/json/id"), "7");

    // An empty body is not a cut document and succeeds in both formats.
    EXPECT_EQ(rest.getXml(""), success);
    EXPECT_EQ(rest.getJson(""), success);
}

TEST_F(Rest, ADocumentThatTheHostCutOrDivertedIsNoFault) {
    // Twelve bytes of the next body are "<a><b>1</b><", so it ends inside a tag and with a still
    // open. A cut made by the host's own limit is forgiven, and what came before it is readable.
    rest.set(CORVANE_REST_PROP_TRANSFERRED_DATA_LIMIT, std::int64_t{12});
    EXPECT_EQ(rest.getXml("<a><b>1</b><c/></a>"), success);
    EXPECT_EQ(rest.textAt("/a/b"), "1");
    EXPECT_EQ(rest.getJson(order), success);
    // This body is exactly 12 bytes long, so the limit removed nothing and the missing bracket is
    // the server's doing.
    EXPECT_EQ(rest.getJson("[1,2,3,4,5,6"), badJson) << "The limit was reached, but the server cut it.";

    const TempDir folder;
    // With a local file the body is not parsed, so no tree is left. The limit of 12 is still set,
    // and the file is nevertheless expected to hold the whole document.
    rest.set(CORVANE_REST_PROP_LOCAL_FILE, folder / "answer");
    EXPECT_EQ(rest.getXml(shop), success);
    EXPECT_EQ(readFile(folder / "answer"), shop);
    EXPECT_FALSE(rest.has("/"));
}

TEST_F(Rest, ReadsDeepXmlAndRefusesEndlessNesting) {
    std::string xml = "core";
    std::string path;
    for (int level = 0; level < 200; ++level) {
        // Wraps the text from the inside out, so that the tags balance and the path gains one step
        // for each level.
        xml.insert(0, "<a>").append("</a>");
        path += "/a";
    }
    EXPECT_EQ(rest.getXml(xml), success);
    EXPECT_EQ(rest.textAt(path), "core");

    xml.clear();
    for (int level = 0; level < 100000; ++level)
        xml += "<a>";
    // None of the tags is closed, so this code rather than the one for unclosed elements shows
    // that the depth is what ends the parse. The next document must then parse normally.
    EXPECT_EQ(rest.getXml(xml), (Outcome{CORVANE_ERR_XML_TOO_DEEP, "Document nests too deep."}));
    EXPECT_EQ(rest.getXml(shop), success);
}

TEST_F(Rest, TheTreeOutlastsTheAnswerOfARequestThatReadsNone) {
    ASSERT_EQ(rest.getXml(shop), success);
    // Far longer than shop, so a tree that merely pointed into a reused answer buffer would show
    // damaged text, attributes or subtrees below.
    const std::string gone = "<gone>" + std::string(100000, 'x') + "</gone>";
    ASSERT_EQ(rest.receive(CORVANE_REST_METHOD_DELETE, "text/xml", gone), success);
    EXPECT_EQ(rest.textAt("/shop/item"), "tea");
    ASSERT_EQ(rest.select("/shop/[2]"), success);
    EXPECT_EQ(rest.text(CORVANE_REST_PROP_XATTR_VALUE, 0), "b");
    EXPECT_EQ(rest.text(CORVANE_REST_PROP_XSUBTREE), R"(<p:item id="b">jam<n>2</n></p:item>)");
}

TEST_F(Rest, XmlModeAndBuildDomGoTogether) {
    const auto switches = [&] {
        return std::pair(rest.integer(CORVANE_REST_PROP_XML_MODE), rest.integer(CORVANE_REST_PROP_BUILD_DOM));
    };
    EXPECT_EQ(switches(), std::pair(1, 1));
    // Turning XML mode off also turns tree building off.
    rest.set(CORVANE_REST_PROP_XML_MODE, false);
    EXPECT_EQ(switches(), std::pair(0, 0));
    // Without XML mode an undeclared prefix, a wrong end tag and a cut tag are all accepted. The
    // two starts are p:a and br, as the tag of i never ends.
    EXPECT_EQ(rest.getXml("<p:a><br></b><i class="), success);
    EXPECT_EQ(rest.count(CORVANE_REST_EVENT_START_ELEMENT), 2);
    EXPECT_EQ(rest.getJson(order), success);
    // JSON still gets a tree here although BUILD_DOM reads 0. With XML mode on, the same 0 further
    // down suppresses the JSON tree as well.
    EXPECT_TRUE(rest.has("/json/id"));

    // A nonzero value switches XML mode back on and is kept as given, not reduced to 1.
    rest.set(CORVANE_REST_PROP_BUILD_DOM, 7);
    EXPECT_EQ(switches(), std::pair(1, 7));
    EXPECT_EQ(rest.call(CORVANE_REST_METHOD_RESET), success);
    EXPECT_EQ(switches(), std::pair(1, 1));

    // The link does not work in this direction: XML mode stays on when tree building is turned
    // off.
    rest.set(CORVANE_REST_PROP_BUILD_DOM, false);
    EXPECT_EQ(switches(), std::pair(1, 0));
    EXPECT_EQ(rest.getXml(shop), success);
    EXPECT_EQ(rest.select("/").code, CORVANE_ERR_XML_NO_TREE);
    EXPECT_EQ(rest.getJson(order), success);
    EXPECT_EQ(rest.select("/").code, CORVANE_ERR_JSON_NO_TREE);
}

TEST_F(Rest, SubtreesOfBothFormatsNeedCacheContent) {
    for (const bool cached : {false, true}) {
        rest.config(cached ? "CacheContent=true" : "CacheContent=false");
        EXPECT_EQ(rest.config("CacheContent"), cached ? "1" : "0");
        for (const auto& [type, body] : {std::pair("text/xml", shop), std::pair("text/json", order)}) {
            ASSERT_EQ(rest.receive(CORVANE_REST_METHOD_GET, type, body), success);
            ASSERT_EQ(rest.select("/"), success);
            // The subtree of the root is the whole body, byte for byte. Without the cache the tree
            // can still be walked, but its subtrees read as empty.
            EXPECT_EQ(rest.text(CORVANE_REST_PROP_XSUBTREE), cached ? body : "");
        }
    }
}

TEST_F(Rest, ResetEmptiesTheRequestAndTheDocument) {
    EXPECT_EQ(rest.text(CORVANE_REST_PROP_CONTENT_TYPE), "text/xml");
    ASSERT_EQ(rest.getXml(shop), success);
    rest.config("From=ann@example.org");
    EXPECT_EQ(rest.text(CORVANE_REST_PROP_FROM), "ann@example.org");
    // The settings from here on follow the last request, so they affect no parse and merely give
    // Reset something to undo.
    rest.config("AttachedFile=body.xml");
    rest.set(CORVANE_REST_PROP_CONTENT_TYPE, "application/json");
    rest.set(CORVANE_REST_PROP_XPATH_AFTER_PARSE, "/shop");
    rest.set(CORVANE_REST_PROP_TRANSFERRED_DATA_LIMIT, std::int64_t{5});
    rest.set(CORVANE_REST_PROP_TIMEOUT, 9);

    EXPECT_EQ(rest.call(CORVANE_REST_METHOD_RESET), success);
    EXPECT_FALSE(rest.has("/shop"));
    for (const int property : {CORVANE_REST_PROP_URL, CORVANE_REST_PROP_FROM, CORVANE_REST_PROP_XPATH_AFTER_PARSE})
        EXPECT_EQ(rest.text(property), "") << property;
    EXPECT_EQ(rest.config("AttachedFile"), "");
    EXPECT_EQ(rest.text(CORVANE_REST_PROP_CONTENT_TYPE), "text/xml");
    EXPECT_EQ(rest.integer64(CORVANE_REST_PROP_TRANSFERRED_DATA_LIMIT), 0);
    // Unlike the request settings above, the timeout survives Reset.
    EXPECT_EQ(rest.integer(CORVANE_REST_PROP_TIMEOUT), 9);
}

TEST_F(Rest, AnEventCannotStartAnotherAction) {
    // Tries each action while a request is running. All must be refused as busy, and the URL
    // passed along must not replace the one in use. The .invalid domain never resolves, so a call
    // that did get through would reach no real host.
    const auto tryActions = [&](const HostEvent&) {
        for (const int method : {CORVANE_REST_METHOD_GET, CORVANE_REST_METHOD_POST, CORVANE_REST_METHOD_PUT,
                                 CORVANE_REST_METHOD_DELETE, CORVANE_REST_METHOD_RESET})
            EXPECT_EQ(rest.call(method, "http://elsewhere.invalid/").code, CORVANE_ERR_BUSY) << method;
    };
    rest.on(CORVANE_REST_EVENT_STATUS, tryActions);
    rest.on(CORVANE_REST_EVENT_END_ELEMENT, tryActions);
    EXPECT_EQ(rest.getXml(shop), success);
    // One for each element of shop, so the refused calls did not disturb the parse.
    EXPECT_EQ(rest.count(CORVANE_REST_EVENT_END_ELEMENT), 4);
    EXPECT_EQ(rest.textAt("/shop/item"), "tea");
    EXPECT_THAT(rest.text(CORVANE_REST_PROP_URL), testing::StartsWith("http://127.0.0.1:"));
}

TEST_F(Rest, InterruptAndDestroyEndAParse) {
    for (const auto& [type, body] :
         {std::pair("text/xml", shop), std::pair("text/json", order), std::pair("text/plain", order)}) {
        // A fresh host for each type, because the second half of the round destroys the component.
        RestHost host;
        host.on(CORVANE_REST_EVENT_CHARACTERS, [&](const HostEvent&) { host.call(CORVANE_REST_METHOD_INTERRUPT); });
        EXPECT_EQ(host.receive(CORVANE_REST_METHOD_GET, type, body), interrupted) << type;
        // The first text, "tea" or 7, lies inside two open elements, so no end may have been
        // raised by then. Plain text has no elements at all.
        EXPECT_EQ(host.count(CORVANE_REST_EVENT_END_ELEMENT), 0);

        host.on(CORVANE_REST_EVENT_CHARACTERS, [&](const HostEvent&) { host.destroy(); });
        EXPECT_EQ(host.receive(CORVANE_REST_METHOD_GET, type, body).code, CORVANE_ERR_INTERRUPTED) << type;
        // One text event for each of the two requests: neither went on after its handler had
        // stopped it.
        EXPECT_EQ(host.count(CORVANE_REST_EVENT_CHARACTERS), 2);
    }
}

TEST_F(Rest, ARequestThatDoesNotBlockIsParsedWhenItsAnswerComes) {
    const ScriptedPeer server(answerWith(httpResponse("200 OK\r\nContent-Type: text/xml", shop)));
    // A negative timeout makes the call return before the answer is read. Parsing then happens
    // within DoEvents, which is why no text has been raised at the next check.
    rest.set(CORVANE_REST_PROP_TIMEOUT, -1);
    EXPECT_EQ(rest.call(CORVANE_REST_METHOD_GET, urlOf(server)), success);
    EXPECT_EQ(rest.count(CORVANE_REST_EVENT_CHARACTERS), 0);
    EXPECT_TRUE(eventually([&] { return rest.call(CORVANE_REST_METHOD_DO_EVENTS) == success && rest.has("/shop"); }));
}

TEST_F(Rest, TheExampleListsChildren) {
    const ScriptedPeer server(answerWith(httpResponse("200 OK\r\nContent-Type: text/xml", shop)));
    // The second line ends in "jam" because a child's text leaves out that of its own children.
    EXPECT_EQ(run({buildPath("examples/rest_children"), urlOf(server), "/shop"}), "item: tea\np:item: jam\n");
}

} // namespace
} // namespace corvane::test
