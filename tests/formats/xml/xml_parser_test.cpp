/*
 * Feeds short documents to an XmlParser and compares the events, error codes and trees with
 * literal expectations. expectEvents sends its documents through an XmlEventLog whole and in small
 * pieces, so the cuts between feeds must not show. Where a test has to act inside an event,
 * Meddler takes the place of the log and runs a function that the test sets before parsing.
 * Several tests keep one parser for many documents, which also shows that a new parse starts
 * afresh.
 */
#include "formats/xml/xml_event_log.h"
#include "support/files.h"
#include "support/status.h"

#include <gmock/gmock.h>

#include <functional>
#include <tuple>

namespace corvane::test {
namespace {

using namespace std::string_view_literals;

const XmlOptions withTree{.buildDom = true};

struct EventCase {
    std::string_view document;
    std::string_view events;
    Outcome outcome = success;
};

// Each document runs whole, in single bytes and in threes, through the same log. A text cut
// between two feeds must still come out as the same events, and an error with the same code and
// message. Events raised before a failure are compared too.
void expectEvents(const XmlOptions& options, std::initializer_list<EventCase> cases) {
    XmlEventLog log(options);
    for (const auto& [document, events, outcome] : cases)
        for (const std::size_t pieceSize : {document.size(), std::size_t{1}, std::size_t{3}}) {
            SCOPED_TRACE(concat({document, " in pieces of ", std::to_string(pieceSize)}));
            EXPECT_EQ(outcomeOf(log.parse(document, pieceSize)), outcome);
            EXPECT_EQ(trim(log.events), events);
        }
}

std::string repeated(int count, const std::function<std::string(const std::string& number)>& piece) {
    std::string text;
    for (int number = 0; number < count; ++number)
        text += piece(std::to_string(number));
    return text;
}

/// Runs an action in each event.
class Meddler final : public XmlEventLog {
public:
    using XmlEventLog::XmlEventLog;
    // Has to be set before the first event, as calling an empty std::function throws.
    std::function<Status(std::string_view event)> action;

private:
    Status note(std::string_view event, std::string_view) override { return action(event); }
};

TEST(XmlParser, RaisesTheEventsOfEachKindOfMarkup) {
    // Declarations come as bind events before their start tag and are undone in reverse after the
    // end tag: r binds the default namespace, then p, and unbinds p first. The default namespace
    // does not apply to the attribute k. Whitespace beside a tag is an event of its own, while
    // whitespace between words goes with the word after it. An entity event comes ahead of the tag
    // or text that holds the reference, which is still passed on as written.
    expectEvents(
        {}, {
                {"", ""},
                {"<r xmlns='d' xmlns:p='u'><p:x k='1' p:j='2' xmlnsx='3'/></r>",
                 "bind(=d) bind(p=u) start({d}r) empty({u}x k=1 {u}j=2 xmlnsx=3) end(p:x) end(r) unbind(p) unbind()"},
                {"<a> x \n\n y\t</a >\n", "start(a) space( ) text(x) text( \n\n y) space(\t) end(a) space(\n)"},
                {"<a>a < b </ c</a>", "start(a) text(a) space( ) text(< b) space( ) text(</ c) end(a)"},
                {"<a b='&lt;'>x&amp;y&z w</a>",
                 "entity(lt) start(a b=&lt;) text(x) entity(amp) text(&amp;y) entity(z) text(&z w) end(a)"},
                {"<a b c = d e='>' f=\"'\" g=/x/y/><a b/>", "empty(a b= c=d e=> f=' g=/x/y) end(a) empty(a b=) end(a)"},
                {R"(<?p a>b?><!><!--a-b--><!DOCTYPE r ">" [<!ENTITY e 'v'>]>)",
                 R"(pi(p a>b) comment(a-b) meta(DOCTYPE r ">" [<!ENTITY e 'v'>]))"},
                {"<![CDATA[x<y]>]]]><![ IF [z]]>", "CDATA(x<y]>]) IF(z)"},
                {"\xEF\xBB\xBF<größe ä='ö'/>", "empty(größe ä=ö) end(größe)"},
                {"\xEF\xBB", "text(\xEF\xBB)"},
                {"<a?b>x\0y</a>"sv, "start(a b=) text(xy) end(a)"},
                {"<p:a q:b='1'/>", "", {202, "Unknown element prefix (can't find namespace): p"}},
                {"<a q:b='1'/>", "empty(a b=1) end(a)"},
            });
    // The blanks around x join its text, but a run with nothing else in it is still a space event.
    expectEvents({.preserveWhitespace = true},
                 {{"<a> x <b/> </a>", "start(a) text( x ) empty(b) end(b) space( ) end(a)"}});
    // D83D is followed by x instead of its other half, and DE00 has no first half, so each turns
    // into U+FFFD.
    expectEvents({.inputEncoding = XmlEncoding::Utf16BigEndian}, {{"\xD8\x3D\0x\xDE\0"sv, "text(\uFFFDx\uFFFD)"}});
    // Byte 83 starts a two-byte character that takes the < with it, so what follows is text and
    // not a tag.
    expectEvents({.charsetMode = CharsetMode::Japanese}, {{"<a>\x83<b></a>", "start(a) text(\x83<b>) end(a)"}});
}

TEST(XmlParser, RefusesMalformedDocuments) {
    const Outcome markup{204, "Invalid XML markup."};
    const Outcome endState{205, "Invalid end state for parser."};
    // An end tag is reported before it is checked against the open elements, so end(a) precedes
    // error 201. The tag with the unknown prefix q is likewise reported before error 203, which
    // the parser without a tree in the test above does not raise.
    expectEvents(withTree,
                 {
                     {"<a><b></a>", "start(a) start(b) end(a)", {201, "Unbalanced element tag: a"}},
                     {"</a>", "end(a)", {201, "Unbalanced element tag: a"}},
                     {"<a q:b='1'/>", "empty(a b=1)", {203, "Unknown attribute prefix (can't find namespace): q"}},
                     {"<a b=>", "", markup},
                     {"<a></a x>", "start(a) end(a)", markup},
                     {"<!--a--b-->", "comment(a)", markup},
                     {"<a b='", "", endState},
                     {"<a/>&am", "empty(a) end(a)", endState},
                     {"<a>x<b", "start(a) text(x)", {206, "Document contains unbalanced elements."}},
                     {"x<a/><b/>", "text(x) empty(a) end(a) empty(b) end(b)"},
                 });
    // These rules bite after the events of the offending part: b is reported in full before error
    // 211, and x before error 212.
    expectEvents({.buildDom = true, .allowMoreThanOneRoot = false, .allowTextOutsideRoot = false},
                 {
                     {"<a/><b/>",
                      "empty(a) end(a) empty(b) end(b)",
                      {211, "Invalid XML: the document has more than one root element."}},
                     {"x<a/>", "text(x)", {212, "Invalid XML: the document contains text outside the root element."}},
                 });
    // With these options unknown prefixes do not stop the parse. They go to onError, once each for
    // the start tag, the attribute and the end tag, and the element keeps p:a as its name.
    expectEvents(XmlOptions::serviceDocument(),
                 {{"<p:a q:b='1'/>", "error(202) empty(p:a b=1) error(203) error(202) end(p:a)"}});

    XmlParser parser(withTree);
    EXPECT_EQ(outcomeOf(parser.parse("text", XmlMarkup::Required)),
              (Outcome{210, "DOM tree unavailable: no XML markup was found in input text."}));
    EXPECT_EQ(parser.parse("<a><b>1</b></c>").code(), 201);
    // This end tag would fit the open a, but a failed parse repeats its error until a new one
    // starts. The element b, closed before the error, can still be read.
    EXPECT_EQ(parser.feed("</a>").code(), 201);
    EXPECT_EQ(parser.finishParse().code(), 201);
    EXPECT_EQ(nodeAt(parser.document().root(), "b").subtreeText(), "<b>1</b>");

    // The root closes with the last character, so every shorter cut is incomplete and has to fail.
    const std::string_view whole = "<r a='1'><!--c--><b>&amp;<![CDATA[x]]></b></r>";
    for (std::size_t length = 1; length < whole.size(); ++length)
        EXPECT_TRUE(parser.parse(whole.substr(0, length)).failed()) << length;
}

TEST(XmlParser, BoundsDepthAttributesAndDeclarations) {
    XmlParser parser(withTree);
    // 256 open elements, or attributes or declarations in one tag, still pass; 257 fail, with 213
    // for depth and 200 for the other two.
    for (const auto& [count, tooDeep, tooMany] : {std::tuple{256, 0, 0}, {257, 213, 200}}) {
        EXPECT_EQ(
            parser.parse(repeated(count, [](auto&) { return "<a>"; }) + repeated(count, [](auto&) { return "</a>"; }))
                .code(),
            tooDeep);
        EXPECT_EQ(parser.parse("<a" + repeated(count, [](auto& n) { return " b" + n + "=''"; }) + "/>").code(),
                  tooMany);
        EXPECT_EQ(parser.parse("<a" + repeated(count, [](auto& n) { return " xmlns:p" + n + "='u'"; }) + "/>").code(),
                  tooMany);
    }
    // Scanning the pending whitespace again at each line end would outlast the test's time limit.
    ASSERT_OK(parser.parse("<a>x" + std::string(2'000'000, '\n') + "y</a>"));
    EXPECT_EQ(parser.document().root().text().size(), 2'000'002U);
}

TEST(XmlParser, ResolvesReferencesForTheEncodingOfTheTree) {
    // References are replaced in one pass, so &amp;amp; ends as &amp;. With ISO-8859-1 declared,
    // 233 fits in one byte and becomes E9, while 8217 does not fit and stays as written. So do
    // references to no valid character: 4294967361 is 2 to the 32nd plus 65 and must not wrap
    // round to A. The SYSTEM entity is not read from its file.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<a>&lt;&gt;&amp;amp;&apos;&quot;&#65;&#x42;&amp </a>", "<>&amp;'\"AB&"},
        {"<a>&#233;&#8217;&#x1F600;</a>", "é’😀"},
        {"<?xml version='1.0' encoding = 'utf-8'?><a>&#233;</a>", "é"},
        {"<?xml version='1.0' encoding='ISO-8859-1'?><a>&#233;&#8217;</a>", "\xE9&#8217;"},
        {"<a>&#X41;&#0;&#xD800;&#4294967361;&LT;</a>", "&#X41;&#0;&#xD800;&#4294967361;&LT;"},
        {"<!DOCTYPE a [<!ENTITY e SYSTEM '/etc/passwd'>]><a>&e;</a>", "&e;"},
    };
    XmlParser parser(withTree);
    for (const auto& [document, text] : cases) {
        ASSERT_OK(parser.parse(document));
        EXPECT_EQ(parser.document().root().text(), text);
    }
    parser.options().charsetMode = CharsetMode::Japanese;
    ASSERT_OK(parser.parse("<a>&#177;&#8217;</a>"));
    EXPECT_EQ(parser.document().root().text(), "\xB1&#8217;");

    struct Definitions final : XmlEventSink {
        // value arrives with the parser's own replacement, & for amp, or with the reference itself
        // for the unknown e. What the sink leaves in it goes into the tree.
        Status onEvalEntity(std::string_view name, std::string& value) override {
            value = concat({name, ":", value});
            return {};
        }
    } definitions;
    XmlParser defining(withTree, &definitions);
    ASSERT_OK(defining.parse("<a b='&e;'>&amp;</a>"));
    EXPECT_EQ(defining.document().root().findAttribute("B"), "e:&e;");
    EXPECT_EQ(defining.document().root().text(), "amp:&");
}

TEST(XmlParser, NamesANamespaceByItsDeclarationWithReferencesReplaced) {
    // XML 1.0 section 3.3.3: references are replaced, and a TAB, CR, LF or CR LF as written is one blank.
    constexpr std::string_view document = "<r xmlns='urn:a&amp;b' xmlns:p=\"x&#38;amp;&lt;\ty\r\nz\rw&#9;&e;\">"
                                          "<p:c p:k='&amp;'/></r>";
    // Reference 38 yields an &, and the amp; behind it is not read as a reference again. TAB, CR
    // LF and CR as written become one blank each, the tab written as reference 9 stays a tab, and
    // the undefined e stays as written. The entity events come first because the URI has to be
    // complete for bind.
    const std::string_view events = "entity(amp) bind(=urn:a&b) entity(#38) entity(lt) entity(#9) entity(e) "
                                    "bind(p=x&amp;< y z w\t&e;) start({urn:a&b}r) ";
    // Names are resolved with and without a tree, and in single bytes the CR and LF of one line
    // end arrive in different feeds.
    for (const XmlOptions& options : {XmlOptions(), withTree}) {
        XmlEventLog log(options);
        for (const std::size_t pieceSize : {document.size(), std::size_t{1}, std::size_t{3}}) {
            SCOPED_TRACE(pieceSize);
            ASSERT_OK(log.parse(document, pieceSize));
            EXPECT_THAT(log.events, testing::StartsWith(events));
            EXPECT_THAT(log.events, testing::HasSubstr(" empty({x&amp;< y z w\t&e;}c {x&amp;< y z w\t&e;}k="));
        }
    }

    XmlParser parser(withTree);
    ASSERT_OK(parser.parse(document));
    const XmlNode child = nodeAt(parser.document().root(), "c");
    EXPECT_EQ(child.namespaceUri(), "x&amp;< y z w\t&e;");
    EXPECT_EQ(child.attributeValue("p:k"), "&");
    EXPECT_EQ(parser.document().root().namespaceUri(), "urn:a&b");
}

TEST(XmlParser, ReadsHtmlLeniently) {
    // Prefixes and declarations are ordinary names here, so p:x needs no binding and raises no
    // bind event. Unclosed and mismatched tags pass. After a script start tag, tags are text up to
    // the script end tag, whatever its case, but comments are still seen; a script that closes
    // itself has no such contents. A tag or comment left open at the end of input comes out as
    // text.
    expectEvents(XmlOptions::html(),
                 {
                     {"<p:x xmlns:p=u c=><b></a x y> z", "start(p:x p=u c=) start(b) end(a) text( z)"},
                     {"<Script>a<b?c:d<!--e--></scripT><b>",
                      "start(Script) text(a) text(<b?c:d) comment(e) end(scripT) start(b)"},
                     {"<script/><b>", "empty(script) end(script) start(b)"},
                     // In pieces of 3, "b</" is one: the end tag's name must not take up that of the text before.
                     {"<script>axy<b</script>", "start(script) text(axy) text(<b) end(script)"},
                     {"<!--a--b>c--><!----><![CDATA[x]]><?p?>", "comment(a--b>c) comment() meta([CDATA[x]]) pi(p)"},
                     {"AT&T", "text(AT) entity(T) text(&T)"},
                     {"<b>1<a href = 'x&y", "start(b) text(1) text(<a href = 'x&y)"},
                     {"1<é <!-- open", "text(1) text(<é) space( ) text(<!-- open)"},
                 });
}

TEST(XmlParser, ClosesElementsThatAreNoSgmlContainers) {
    XmlOptions options = withTree;
    options.addSgmlTag("ul");
    // A ul may hold another ul, but an li holds no li: the second closes the first, whose end
    // event comes before the new start. The one ul end tag closes the inner UL, and the end of the
    // document closes the outer ul.
    const std::string_view document = "<ul><li>1<li a='b'>2</li><br/><UL>3</ul>";
    expectEvents(options, {{document, "start(ul) start(li) text(1) end(li) start(li a=b) text(2) end(li) empty(br) "
                                      "end(br) start(UL) text(3) end(UL) end(ul)"}});

    XmlParser parser(options);
    ASSERT_OK(parser.parse(document));
    const XmlNode list = parser.document().root();
    // End tags missing from the source are written in, and the inner list ends in UL, like its
    // start tag, where the source has ul.
    EXPECT_EQ(list.contentsText(), "<li>1</li><li a='b'>2</li><br/><UL>3</UL>");
    EXPECT_EQ(list.child(0).subtreeText(), "<li>1</li>");
    EXPECT_EQ(list.child(1).subtreeText(), "<li a='b'>2</li>");
    EXPECT_EQ(list.child(3).contentsText(), "3");
}

TEST(XmlParser, ShowsWhereAttributesStand) {
    const std::string_view tag = "<img a = 'x&amp;y' b=z c d=w/>";
    for (const std::size_t pieceSize : {100, 1}) {
        Meddler log(XmlOptions::html());
        std::vector<std::string> seen;
        log.action = [&](std::string_view event) {
            if (event == "empty") {
                // Tokens are offsets into the kept text, so they are turned into strings while the
                // event lasts.
                const std::string_view kept = log.parser.keptText();
                // The tag is already in input when its event comes, but the text after it is not.
                seen = {log.input};
                for (const XmlAttributeToken& token : log.parser.attributeTokens())
                    seen.push_back(concat({token.source.in(kept), "|", token.valueSource.in(kept)}));
            }
            return Status();
        };
        ASSERT_OK(log.parse(concat({"1 ", tag, " 2"}), pieceSize));
        EXPECT_EQ(seen,
                  (std::vector<std::string>{concat({"1 ", tag}), "a = 'x&amp;y'|x&amp;y", "b=z|z", "c|", "d=w|w"}));
        EXPECT_EQ(log.input, concat({"1 ", tag, " 2"}));
    }
}

TEST(XmlParser, AccessorsReadTheLiveTagOrTheCurrentElement) {
    Meddler log(withTree);
    XmlParser& parser = log.parser;
    const auto describe = [&] {
        const XmlAttribute attribute = *parser.attribute(0);
        // Namespaces are listed from the root inwards: u from r, then v from e. The x bound by s
        // went when s closed, so index 2 is out of range. The lookup of ID finds p:id, without its
        // prefix and in other letters.
        return concat({attribute.qualifiedName(), " ", attribute.namespaceUri, " ", *parser.findAttribute("ID"), " ",
                       parser.namespaceAt(0)->uri, " ", parser.namespaceAt(1)->uri, " ",
                       parser.attribute(1).status().text(), " ", parser.namespaceAt(2).status().text()});
    };
    std::string live;
    log.action = [&](std::string_view event) {
        if (event == "empty")
            live = describe();
        return Status();
    };
    ASSERT_OK(log.parse("<r xmlns:p='u'><s xmlns:q='x'></s><e xmlns:p='v' p:id='1'/></r>"));
    EXPECT_EQ(live, "p:id v 1 u v Invalid attribute index. Invalid namespace index.");

    // The parse is over and no path has been evaluated, so there is neither a live tag nor a
    // current element.
    EXPECT_EQ(outcomeOf(parser.attribute(0)), (Outcome{432, "No attributes available."}));
    EXPECT_EQ(outcomeOf(parser.namespaceAt(0)), (Outcome{432, "No namespaces available."}));
    EXPECT_EQ(outcomeOf(parser.child(0)), (Outcome{432, "No elements available."}));
    ASSERT_OK(parser.document().evaluatePath("/"));
    EXPECT_EQ(outcomeOf(parser.child(-1)), (Outcome{432, "Invalid element index."}));
    EXPECT_EQ(parser.child(1)->qualifiedName(), "e");
    ASSERT_OK(parser.document().evaluatePath("e"));
    EXPECT_EQ(describe(), live);
}

TEST(XmlParser, SurvivesWhatAnEventDoesToIt) {
    const std::string_view document = "<?p?><r xmlns='u'> <!--c--><q:a z:b='&e;'>t\n<![CDATA[x]]></q:a></r>";
    Meddler log(XmlOptions::serviceDocument());
    XmlParser& parser = log.parser;
    const auto parseWith = [&](int eventNumber, const std::function<Status()>& deed) {
        // The counter drops below zero before the deed runs, so events raised by a parse inside
        // the deed do not set it off again. The lambda refers to this call's parameters, and each
        // call installs a new one.
        log.action = [&](std::string_view) { return eventNumber-- == 0 ? deed() : Status(); };
        parser.options() = XmlOptions::serviceDocument();
        return log.parse(document).code();
    };

    constexpr int eventCount = 16;
    // Events count from 0, so number 16 is one past the last and the deed must not run. If the
    // document raised more events, the parse inside the deed would interrupt this one and the code
    // would not be 0.
    EXPECT_EQ(parseWith(eventCount, [&] { return parser.parse(""); }), 0);
    std::string stops;
    for (int number = 0; number < eventCount; ++number) {
        SCOPED_TRACE(number);
        stops += parseWith(number, [] { return fail(CORVANE_ERR_IO); }) == CORVANE_ERR_IO ? 'y' : 'n';

        // The inner parse wins: its tree stays, and the outer one gives up with a code of its own
        // instead of going on with state that was replaced.
        EXPECT_EQ(parseWith(number, [&] { return parser.parse("<other/>"); }), CORVANE_ERR_INTERRUPTED);
        EXPECT_EQ(parser.document().root().subtreeText(), "<other/>");

        // A feed from inside an event is refused, and options changed midway do not touch the
        // parse under way, which still succeeds and builds its tree.
        const auto meddle = [&] {
            EXPECT_TRUE(parser.feed("</r>").failed());
            parser.document().evaluatePath("/r/[1]").ignore();
            parser.options().xmlMode = parser.options().buildDom = parser.options().keepOriginalText = false;
            return Status();
        };
        EXPECT_EQ(parseWith(number, meddle), 0);
        EXPECT_EQ(textAt(parser.document().root(), "q:a"), "tx");

        // The exception passes through the parser to the caller. The half-done parse then counts
        // as failed, and the next round starts afresh.
        EXPECT_THROW(parseWith(number, []() -> Status { throw std::bad_alloc(); }), std::bad_alloc);
        EXPECT_TRUE(parser.finishParse().failed());
    }
    // Comments, errors and whitespace after markup cannot stop the parse.
    EXPECT_EQ(stops, "yyynnynynyyynyyy");
}

TEST(XmlParser, AnswersItsSettings) {
    XmlParser parser(withTree);
    const auto config = [&](std::string_view text) { return *parser.config(ConfigRequest::parse(text)); };
    ASSERT_OK(parser.parse("<r> <a/> </r>"));
    // This setting reads the current element, and after a parse none is selected yet.
    EXPECT_EQ(config("XSubTree"), "");
    ASSERT_OK(parser.document().evaluatePath("/"));
    EXPECT_EQ(config("XSubTree"), "<r> <a/> </r>");
    EXPECT_EQ(config("xcontents"), " <a/> ");

    for (const char* change :
         {"CacheContent=false", "AddSGMLTag=a", "AddSGMLTag=b", "AddSGMLTag=a", "UseEncoding=utf-16le"})
        config(change);
    // CacheContent=false above has switched this off, which is also why the next call finds no
    // text to return.
    EXPECT_EQ(config("KeepOriginalText"), "0");
    EXPECT_EQ(outcomeOf(parser.getSubtreeText()),
              (Outcome{214, "Subtree not available unless KeepOriginalText is set."}));
    EXPECT_EQ(config("AllowMoreThanOneRoot"), "True");
    EXPECT_EQ(config("AddSGMLTag"), " a b ");
    EXPECT_EQ(config("UseEncoding"), "UTF-16LE");
    EXPECT_EQ(outcomeOf(parser.parse("<r/>")), (Outcome{306, "UTF-16 support not currently available."}));
    config("UseEncoding=latin1");
    EXPECT_EQ(config("UseEncoding"), "ASCII");
    EXPECT_EQ(outcomeOf(parser.config(ConfigRequest::parse("Other"))), noSuchSetting);
}

TEST(XmlParser, TakesRecordsOutOfTheTreeAsTheyClose) {
    // Records with copied texts, a name and a declaration of their own, between elements that stay.
    const std::string text = "<r><h a='1&amp;2'>head</h>"
                             "<rec n='x&amp;y' xmlns:p='urn:p'><p:new>a&amp;b</p:new><sub><new/></sub></rec>"
                             "<mid>m&amp;nothing of the names before</mid>"
                             "<rec n='z'>plain</rec>"
                             "<p:new xmlns:p='urn:q' k='&lt;'>t&amp;u</p:new><new/></r>";
    XmlParser parser(XmlOptions::serviceDocument());
    std::vector<std::string> taken;
    // Runs as elements close, children before their parent. The elements inside the first rec come
    // by earlier and return at once; when rec itself closes, its whole subtree can still be read.
    parser.watchClosedElements([&](XmlNodeStore::Index index) {
        XmlNodeStore& store = parser.document().store();
        const XmlNode element(store, index);
        if (element.localName() != "rec")
            return;
        taken.push_back(concat({element.attributeValue("n"), " ", element.subtreeText(), " ",
                                element.findChild("p:new").text(), element.text()}));
        // Has to come last, since element refers to the records given up here; taken holds strings
        // of its own.
        store.dropClosed(index);
    });
    // The parser reads text where it lies instead of copying it, so text has to outlive the use of
    // the tree.
    ASSERT_OK(parser.parseInPlace(text));

    EXPECT_EQ(taken, (std::vector<std::string>{
                         "x&y <rec n='x&amp;y' xmlns:p='urn:p'><p:new>a&amp;b</p:new><sub><new/></sub></rec> a&b",
                         "z <rec n='z'>plain</rec> plain"}));
    const XmlNode root = parser.document().root();
    EXPECT_EQ(parser.keptText().data(), text.data());
    ASSERT_EQ(root.childCount(), 4);
    EXPECT_EQ(root.child(3).qualifiedName(), "new");
    EXPECT_EQ(root.child(0).attributeValue("a"), "1&2");
    EXPECT_EQ(root.child(0).text(), "head");
    EXPECT_EQ(root.child(1).text(), "m&nothing of the names before");
    const XmlNode last = root.child(2);
    // Here p means urn:q. Its binding to urn:p went with the first rec and must not be found
    // again.
    EXPECT_EQ(concat({last.qualifiedName(), " ", last.namespaceUri(), " ", last.attributeValue("k"), " ", last.text()}),
              "p:new urn:q < t&u");
    EXPECT_EQ(last.subtreeText(), "<p:new xmlns:p='urn:q' k='&lt;'>t&amp;u</p:new>");
    EXPECT_EQ(root.findChild("mid"), root.child(1));
    // Positions count the children that are left, so the third is p:new, which was the fifth in
    // the source.
    ASSERT_OK(parser.document().evaluatePath("/r/[3]"));
    EXPECT_EQ(parser.document().current(), last);

    // After a failure the tree so far stays, without the records taken; a text fed in pieces is copied.
    EXPECT_EQ(parser.parseInPlace("<r><rec n='1'/><x></r>").code(), CORVANE_ERR_XML_UNBALANCED_TAG);
    EXPECT_EQ(parser.document().root().child(0).localName(), "x");
    parser.reset();
    const std::string piece = "<r>";
    ASSERT_OK(parser.feed(piece));
    ASSERT_OK(parser.feed("</r>"));
    EXPECT_NE(parser.keptText().data(), piece.data());
    EXPECT_EQ(parser.keptText(), "<r></r>");
}

TEST(XmlParser, ReadsFiles) {
    const TempDir folder;
    XmlParser parser(withTree);
    const std::string text(200'000, 'x');
    ASSERT_OK(parser.parseFile(folder.write("long.xml", "<r>" + text + "</r>")));
    EXPECT_EQ(parser.document().root().text(), text);
    EXPECT_EQ(parser.parseFile(folder.write("empty.xml", "")).code(), 210);
    // A directory fails with a code other than that of a missing file.
    EXPECT_EQ(parser.parseFile(folder.path()).code(), 6);
    EXPECT_EQ(outcomeOf(parser.parseFile(folder / "missing")),
              (Outcome{302, "Can't open file for reading (" + folder / "missing" + ": No such file or directory)."}));
}

} // namespace
} // namespace corvane::test
