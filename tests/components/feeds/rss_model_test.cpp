/*
 * Checks the RSS component's model of a feed: what it reads from a text or file, and what it
 * writes back. A feed that hasn't been changed is handed back byte for byte, while setting a field
 * makes the component build the text again from its fields and the markup it kept. Many tests
 * therefore read a document, set one field just to force that build, and compare fragments of the
 * result. Several then read the built text with a second host, or the same one, to show that it
 * parses. Failed reads, sets and writes are checked for what they leave behind.
 */
#include "support/files.h"
#include "support/hosts/feeds.h"
#include "support/process.h"
#include "support/resource_limits.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <tuple>

#include <sys/stat.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Holds the cases that the tests lean on: two channel links, two sources in one item, two
// categories in the other, character references, a foreign element, attributes on the root and
// channel, and a default namespace. Changing any of them changes what several tests expect.
const std::string rss20 = R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns="urn:default" xml:lang="en">
<channel xml:base="http://example.org/">
<title>Tom &amp; Jerry &lt;3 caf&#233; &#8217;s</title>
<link>http://example.org/old</link>
<link>http://example.org/</link>
<description>Fresh</description>
<dc:date>2024-01-01</dc:date>
<image><url>http://example.org/i.png</url><title>Logo</title><link>http://example.org/</link></image>
<textInput><title>Search</title><name>q</name><link>http://example.org/s</link><description>Find</description></textInput>
<skipHours><hour>1</hour><hour>2</hour></skipHours>
<item rdf:about="urn:a" xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"><title>First</title><guid isPermaLink="false">a1</guid><source url="http://s/1">S1</source><source url="http://s/2">S2</source><dc:creator>Ann</dc:creator></item>
<item><title>Second</title><category domain="d">c1</category><category>c2</category><enclosure url="http://e/x.mp3" length="5" type="audio/mpeg"/></item>
</channel>
</rss>
)";

// The RDF form, with image, items and text input beside the channel. Its elements carry rdf:about
// attributes, which must survive when the feed is built as RSS.
const std::string rdf = R"(<?xml version="1.0"?>
<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns="http://purl.org/rss/1.0/">
<channel rdf:about="http://example.org/"><title>R</title><link>http://example.org/</link><description>D</description></channel>
<image rdf:about="http://example.org/i.png"><url>http://example.org/i.png</url><title>I</title></image>
<item rdf:about="http://example.org/1"><title>One</title><link>http://example.org/1</link></item>
<textinput rdf:about="http://example.org/s"><title>T</title><name>q</name></textinput>
</rdf:RDF>
)";

// The host is new for each test, but within one test it is read into repeatedly, so a read must
// also clear what the read before it left.
class RssModel : public testing::Test {
protected:
    RssHost rss;
    TempDir folder;
};

TEST_F(RssModel, ReadsEachVersionAndHandsTheTextBackUnchanged) {
    struct Case {
        std::string document;
        int version;
        std::string title;
        std::vector<std::string> items;
        std::string imageUrl;
        std::string textInputName;
    };
    // The version comes from the root's attribute: "1.5" is taken as 2.0, and a root without one
    // gives none. In the 0.91 document the image and text input hold their values as attributes,
    // which fill the same fields as child elements.
    const Case cases[] = {
        {rss20,
         CORVANE_RSS_VERSION_20,
         "Tom & Jerry <3 caf\xC3\xA9 \xE2\x80\x99s",
         {"First", "Second"},
         "http://example.org/i.png",
         "q"},
        {rdf, CORVANE_RSS_VERSION_NONE, "R", {"One"}, "http://example.org/i.png", "q"},
        {R"(<rss version="0.91"><channel><title>Old</title><image url="u" title="t"/><textinput name="n"/>)"
         R"(<item><title>A</title></item></channel></rss>)",
         CORVANE_RSS_VERSION_091,
         "Old",
         {"A"},
         "u",
         "n"},
        // Only the items of the first channel count, whatever else is named item.
        {R"(<rss version="2.0" xmlns:x="urn:x"><item><title>Root</title></item><channel><title>C</title>)"
         R"(<item><title>A</title><x:item><title>Prefixed</title></x:item></item><x:item><title>P</title></x:item>)"
         R"(<item><title>B</title><description><item><title>Inner</title></item></description></item></channel>)"
         R"(<channel><item><title>Second</title></item></channel></rss>)",
         CORVANE_RSS_VERSION_20,
         "C",
         {"A", "B"},
         "",
         ""},
        {"<rss version=\"1.5\"><channel/></rss>", CORVANE_RSS_VERSION_20, "", {}, "", ""},
        {"<rss><channel/></rss>", CORVANE_RSS_VERSION_NONE, "", {}, "", ""},
    };
    for (const Case& read : cases) {
        ASSERT_EQ(rss.read(read.document), success) << read.document;
        EXPECT_EQ(rss.integer(CORVANE_RSS_PROP_RSS_VERSION), read.version);
        EXPECT_EQ(rss.text(CORVANE_RSS_PROP_CHANNEL_TITLE), read.title);
        EXPECT_EQ(rss.itemTitles(), read.items);
        EXPECT_EQ(rss.text(CORVANE_RSS_PROP_CHANNEL_IMAGE_URL), read.imageUrl);
        // Documents without a text input make this path fail, and the failure is compared as an
        // empty name.
        const Outcome name = rss.call(CORVANE_RSS_METHOD_GET_PROPERTY, "textinput@name");
        EXPECT_EQ(name == success ? rss.answer() : "", read.textInputName);
        // No field was set since the read, so the text must come back exactly, even for documents
        // with misplaced items.
        EXPECT_EQ(rss.data(), read.document);
    }
}

TEST_F(RssModel, AChangedFeedIsBuiltWithAllThatWasReadAndEscapedOnce) {
    ASSERT_EQ(rss.read(rss20), success);
    // Of two links, the property gives the last one. The same goes for the two sources of the
    // first item, where S2 is read.
    EXPECT_EQ(rss.text(CORVANE_RSS_PROP_CHANNEL_LINK), "http://example.org/");
    EXPECT_EQ(rss.text(CORVANE_RSS_PROP_CHANNEL_SKIP_HOURS), "<hour>1</hour><hour>2</hour>");
    EXPECT_EQ(rss.text(CORVANE_RSS_PROP_ITEM_SOURCE, 0), "S2");
    // The text is escaped no further than XML needs. The ampersand and "<" become references, but
    // ">" does so only after "]]", so "<new>]]>" is written as "&lt;new>]]&gt;".
    rss.set(CORVANE_RSS_PROP_CHANNEL_DESCRIPTION, "Fresh & <new>]]>");
    const std::string built = rss.data();
    EXPECT_THAT(built,
                HasSubstr("<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                          "xmlns=\"urn:default\" xml:lang=\"en\">\r\n  <channel xml:base=\"http://example.org/\">"));
    // References that were read are written as the characters themselves in UTF-8, while the
    // ampersand and "<" stay escaped once and not twice.
    EXPECT_THAT(built, HasSubstr("<title>Tom &amp; Jerry &lt;3 caf\xC3\xA9 \xE2\x80\x99s</title>"));
    // The link that the property doesn't show isn't lost: both are written, in the order read.
    EXPECT_LT(built.find("<link>http://example.org/old</link>"), built.find("<link>http://example.org/</link>"));
    EXPECT_THAT(built, HasSubstr("<description>Fresh &amp; &lt;new>]]&gt;</description>"));
    // Image and text input are written in the component's own order. The image was read with its
    // url first and comes out with its title first.
    EXPECT_THAT(built, HasSubstr("<image>\n<title>Logo</title>\n<url>http://example.org/i.png</url>\n"
                                 "<link>http://example.org/</link>\n</image>\n"));
    EXPECT_THAT(built, HasSubstr("<skipHours><hour>1</hour><hour>2</hour></skipHours>"));
    EXPECT_THAT(built, HasSubstr("<textInput>\n<title>Search</title>\n<description>Find</description>\n"
                                 "<name>q</name>\n<link>http://example.org/s</link>\n</textInput>\n"));
    EXPECT_THAT(built, HasSubstr("<dc:date>2024-01-01</dc:date>"));
    // Changing the channel leaves the items alone, so this one still has its title directly after
    // its start tag, with no line feed between its elements.
    EXPECT_THAT(built, HasSubstr("<item rdf:about=\"urn:a\" xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                                 "<title>First</title>"));

    // A raw CR would be read as a line feed (XML 1.0 section 2.11).
    rss.set(CORVANE_RSS_PROP_ITEM_TITLE, "Primero\r\n& co", 0);
    // Setting a field of the second item makes that item, too, be built from its fields.
    rss.set(CORVANE_RSS_PROP_ITEM_GUID_IS_PERMA_LINK, true, 1);
    const std::string rebuilt = rss.data();
    // The first source, which no property shows, is written before the fields, and the last stands
    // among them. The carriage return becomes "&#13;" so that a reader gets it back, and the
    // creator element, which is no field, comes at the end.
    EXPECT_THAT(rebuilt,
                HasSubstr("<item rdf:about=\"urn:a\" xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                          "<source url=\"http://s/1\">S1</source><title>Primero&#13;\n&amp; co</title>\n"
                          "<source url=\"http://s/2\">S2</source>\n<guid isPermaLink=\"false\">a1</guid>\n"
                          "<dc:creator>Ann</dc:creator></item>"));
    // The category with a domain is written among the fields and the other one after them. The
    // enclosure's attributes come out as length, type, url, although they were read with the url
    // first.
    EXPECT_THAT(rebuilt, HasSubstr("<category domain=\"d\">c1</category>\n<enclosure length=\"5\" type=\"audio/mpeg\" "
                                   "url=\"http://e/x.mp3\" />\n<category>c2</category></item>"));

    // A second host must get the same values from the built text, including the carriage return.
    // The two namespaces counted are dc and the default one; xml:lang is not a declaration.
    RssHost again;
    ASSERT_EQ(again.read(rebuilt), success);
    EXPECT_EQ(again.data(), rebuilt);
    EXPECT_THAT(again.itemTitles(), ElementsAre("Primero\r\n& co", "Second"));
    EXPECT_EQ(again.text(CORVANE_RSS_PROP_CHANNEL_TITLE), rss.text(CORVANE_RSS_PROP_CHANNEL_TITLE));
    EXPECT_EQ(again.text(CORVANE_RSS_PROP_CHANNEL_IMAGE_TITLE), "Logo");
    EXPECT_EQ(again.text(CORVANE_RSS_PROP_ITEM_SOURCE, 0), "S2");
    EXPECT_EQ(again.integer(CORVANE_RSS_PROP_ITEM_GUID_IS_PERMA_LINK, 1), 1);
    EXPECT_EQ(again.integer(CORVANE_RSS_PROP_NAMESPACE_COUNT), 2);
}

TEST_F(RssModel, OlderFormsAreBuiltAsRssWithWhatTheyHeld) {
    ASSERT_EQ(rss.read(rdf), success);
    // The document declares two namespaces, but the default one of the RDF form isn't counted, and
    // the built text below doesn't declare it either.
    EXPECT_EQ(rss.integer(CORVANE_RSS_PROP_NAMESPACE_COUNT), 1);
    // XML 1.0 doesn't allow the characters 0x01 and 0x0B, so they are dropped and the title is
    // written as "R 2". The literal is split because a hex escape takes in all the hex digits that
    // follow, and "\x0B2" would be one escape.
    rss.set(CORVANE_RSS_PROP_CHANNEL_TITLE, "R\x01 \x0B"
                                            "2");
    const std::string built = rss.data();
    // The root becomes rss without a version, and it keeps the rdf prefix that the rdf:about
    // attributes need.
    EXPECT_THAT(built, HasSubstr("<rss xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\r\n"
                                 "  <channel rdf:about=\"http://example.org/\">\r\n<title>R 2</title>\n"));
    EXPECT_THAT(built, HasSubstr("<item rdf:about=\"http://example.org/1\">"));
    EXPECT_THAT(built, HasSubstr("<textInput>\n<title>T</title>\n<name>q</name>\n</textInput>\n"));
    RssHost again;
    ASSERT_EQ(again.read(built), success);
    // The missing version survives the round trip instead of turning into the default of 2.0.
    EXPECT_EQ(again.integer(CORVANE_RSS_PROP_RSS_VERSION), CORVANE_RSS_VERSION_NONE);
    EXPECT_THAT(again.itemTitles(), ElementsAre("One"));

    // Attributes that held the image and text input are written as child elements. The text
    // input's element keeps its lower-case name here, while the RDF document's is written as
    // textInput.
    ASSERT_EQ(
        rss.read(R"(<rss version="0.91"><channel><image url="u" title="t"/><textinput name="n"/></channel></rss>)"),
        success);
    rss.set(CORVANE_RSS_PROP_CHANNEL_TITLE, "Old");
    EXPECT_THAT(rss.data(), HasSubstr("<image>\n<title>t</title>\n<url>u</url>\n</image>\n"
                                      "<textinput>\n<name>n</name>\n</textinput>\n"));
}

TEST_F(RssModel, AnRdfChannelFillsTheSameFieldsAsAnRssChannel) {
    // The version attribute stands on an RDF root here and is read as it would be on an rss root.
    // skipDays is given as its inner markup and skipHours as plain text, since one holds an
    // element and the other doesn't.
    ASSERT_EQ(rss.read(R"(<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" version="0.92">)"
                       R"(<channel><title>R</title><category domain="d">c</category><skipDays><day>Monday</day>)"
                       R"(</skipDays><skipHours>4</skipHours><ttl>5</ttl></channel></rdf:RDF>)"),
              success);
    EXPECT_EQ(rss.integer(CORVANE_RSS_PROP_RSS_VERSION), CORVANE_RSS_VERSION_092);
    EXPECT_EQ(rss.text(CORVANE_RSS_PROP_CHANNEL_CATEGORY), "c");
    EXPECT_EQ(rss.text(CORVANE_RSS_PROP_CHANNEL_CATEGORY_DOMAIN), "d");
    EXPECT_EQ(rss.text(CORVANE_RSS_PROP_CHANNEL_SKIP_DAYS), "<day>Monday</day>");
    EXPECT_EQ(rss.text(CORVANE_RSS_PROP_CHANNEL_SKIP_HOURS), "4");
    EXPECT_EQ(rss.text(CORVANE_RSS_PROP_CHANNEL_TTL), "5");
}

TEST_F(RssModel, ASingleByteFeedKeepsItsEncodingAndTheReferencesItCannotHold) {
    // The byte 0xE9 is an e with an acute accent in ISO-8859-1 and is written back as that byte.
    // The character 8217 has no place in that encoding, so it must stay a reference.
    ASSERT_EQ(rss.read("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><rss version=\"2.0\"><channel>"
                       "<title>caf\xE9 &#8217;</title></channel></rss>"),
              success);
    rss.set(CORVANE_RSS_PROP_CHANNEL_LINK, "http://example.org/");
    EXPECT_THAT(rss.data(), testing::StartsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"));
    EXPECT_THAT(rss.data(), HasSubstr("<title>caf\xE9 &#8217;</title>"));
    // A prolog set by the host takes the place of the one that was read.
    rss.config("XMLProlog=<?xml version=\"1.0\" encoding=\"windows-1252\"?>");
    EXPECT_THAT(rss.data(), testing::StartsWith("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<rss"));

    // The references that the declared type defines need it, so a feed built again keeps it.
    const std::string doctype =
        "<!DOCTYPE rss PUBLIC \"-//Netscape Communications//DTD RSS 0.91//EN\"\n"
        "  \"http://my.netscape.com/publish/formats/rss-0.91.dtd\" [<!ENTITY me \"<b>x</b>\">]>";
    // The byte order mark and the comment before the type aren't written again. The title's eacute
    // becomes a number, but "&me;" stays, since the kept type declares it.
    ASSERT_EQ(rss.read("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- old -->\n" + doctype +
                       "\n<rss version=\"0.91\"><channel><title>Caf&eacute; &me;</title></channel></rss>"),
              success);
    rss.set(CORVANE_RSS_PROP_CHANNEL_LINK, "http://example.org/");
    EXPECT_THAT(rss.data(),
                testing::StartsWith("<?xml version=\"1.0\"?>\r\n" + doctype + "\r\n<rss version=\"0.91\">"));
    EXPECT_THAT(rss.data(), HasSubstr("<title>Caf&#233; &me;</title>"));
    // A prolog that brings its own document type replaces the kept one as well, so the output has
    // one type and not two.
    rss.config("XMLProlog=<?xml version=\"1.0\"?><!DOCTYPE rss>");
    EXPECT_THAT(rss.data(), testing::StartsWith("<?xml version=\"1.0\"?><!DOCTYPE rss>\r\n<rss version=\"0.91\">"));
}

TEST_F(RssModel, ABuiltFeedDefinesEveryReferenceThatItWrites) {
    // HTML's names become the characters they stand for; a name that neither XML nor the internal subset declares
    // is no reference any more, and neither is one to no character. Comments and CDATA sections hold no references.
    const std::string doctype = "<!DOCTYPE rss [<!ENTITY me \"x\"> <!-- <!ENTITY zz \"y\"> --> <!ENTITY % pe \"\">]>";
    // The name zz is declared inside a comment and pe is a parameter entity, so neither can be
    // used as a general reference in the text. Only me is declared.
    ASSERT_EQ(
        rss.read("<?xml version=\"1.0\"?>\n" + doctype +
                 "\n<rss version=\"2.0\"><channel><title>Caf&eacute;&nbsp;au lait</title>"
                 "<item><title>&me; &zz; &pe; &amp;&lt;&gt;&quot;&apos; &#233;&#xE9; &NotEqualTilde; &AMP;</title>"
                 "<enclosure url=\"http://e/?a=1&amp;b&copy;\"/><description>&bogus; &#X41; &#1;</description>"
                 "<comments><![CDATA[&eacute;]]><!-- &eacute; --></comments></item></channel></rss>"),
        success);
    rss.set(CORVANE_RSS_PROP_CHANNEL_LINK, "http://example.org/");
    const std::string built = rss.data();
    EXPECT_THAT(built, testing::StartsWith("<?xml version=\"1.0\"?>\r\n" + doctype + "\r\n<rss"));
    EXPECT_THAT(built, HasSubstr("<title>Caf&#233;&#160;au lait</title>"));
    // "&me;" stays, while "&zz;" and "&pe;" are written with their ampersand escaped.
    // NotEqualTilde stands for two characters and becomes two references, 8770 and 824. "&AMP;" is
    // a name of HTML and not of XML, so it turns into a number.
    EXPECT_THAT(built, HasSubstr("<title>&me; &amp;zz; &amp;pe; &amp;&lt;&gt;&quot;&apos; &#233;&#xE9; &#8770;&#824; "
                                 "&#38;</title>"));
    EXPECT_THAT(built, HasSubstr("url=\"http://e/?a=1&amp;b&#169;\""));
    // XML writes hex references with a small x, so "&#X41;" is no reference, and the number 1 is
    // no character that XML 1.0 allows. Both are kept as visible text.
    EXPECT_THAT(built, HasSubstr("<description>&amp;bogus; &amp;#X41; &amp;#1;</description>"));
    EXPECT_THAT(built, HasSubstr("<comments><![CDATA[&eacute;]]><!-- &eacute; --></comments>"));

    // A feed made by the host has no document type, so only XML's names stay.
    RssHost made;
    // me was declared in the other host's document and means nothing here, so its ampersand is
    // escaped.
    made.set(CORVANE_RSS_PROP_CHANNEL_TITLE, "&eacute; &me; &amp;");
    EXPECT_THAT(made.data(), HasSubstr("<title>&#233; &amp;me; &amp;</title>"));
}

TEST_F(RssModel, ADocumentTypeIsKeptWholeAsTheReaderDelimitsIt) {
    // An internal subset runs to its first "]" and a quoted text to its quote, neither looking inside the other.
    for (const std::string doctype : {"<!DOCTYPE rss ][<!ENTITY me \"x\">]>", "<!DOCTYPE rss [<!-- it's -->]>",
                                      "<!DOCTYPE rss \"[\" [<!ENTITY me 'a > b'>]>"}) {
        // The first type has a "]" before its subset opens, the second an apostrophe inside a
        // comment, and the third a bracket and a ">" inside quotes. Ending the type at the wrong
        // one of these would cut it short or swallow the root.
        ASSERT_EQ(rss.read(doctype + "\n<rss version=\"0.91\"><channel><title>t</title></channel></rss>"), success)
            << doctype;
        rss.set(CORVANE_RSS_PROP_CHANNEL_LINK, "http://example.org/");
        const std::string built = rss.data();
        EXPECT_THAT(built, testing::StartsWith("<?xml version=\"1.0\"?>\r\n" + doctype + "\r\n<rss ")) << doctype;
        // Reading the result back shows that the kept type and the root after it are still told
        // apart.
        EXPECT_EQ(rss.read(built), success) << doctype;
    }
}

TEST_F(RssModel, ANewFeedIsBuiltFromTheDefaults) {
    // Compared as a whole, so line ends count: a carriage return and line feed after the outer
    // tags, and a line feed alone after the channel's fields.
    EXPECT_EQ(rss.data(), "<?xml version=\"1.0\"?>\r\n<rss version=\"2.0\">\r\n  <channel>\r\n"
                          "<docs>https://www.rssboard.org/rss-specification</docs>\n"
                          "<generator>Corvane! Version 8.0 RSS Component</generator>\n  </channel>\r\n</rss>\r\n");
    // After a reset, with the version set to none, the root has no version attribute, the docs
    // element is gone and the generator text is shorter.
    ASSERT_EQ(rss.call(CORVANE_RSS_METHOD_RESET), success);
    rss.set(CORVANE_RSS_PROP_RSS_VERSION, CORVANE_RSS_VERSION_NONE);
    EXPECT_EQ(rss.data(), "<?xml version=\"1.0\"?>\r\n<rss>\r\n  <channel>\r\n"
                          "<generator>Corvane! RSS Component</generator>\n  </channel>\r\n</rss>\r\n");
    EXPECT_EQ(rss.trySet(CORVANE_RSS_PROP_RSS_VERSION, 4), (Outcome{CORVANE_ERR_RSS_VERSION, "Invalid RSS version."}));
}

TEST_F(RssModel, ABadDocumentFailsAndLeavesTheFeedEmpty) {
    // A text cut in half, a root that is no feed, and an rss root without a channel. They fail at
    // different points, so the codes differ.
    const std::pair<std::string, int> cases[] = {
        {rss20.substr(0, rss20.size() / 2), CORVANE_ERR_XML_UNCLOSED_ELEMENTS},
        {"<html><body/></html>", CORVANE_ERR_XML_TOP_MISMATCH},
        {"<rss version=\"2.0\"><title>x</title></rss>", CORVANE_ERR_XML_NO_SUCH_CHILD},
    };
    for (const auto& [document, code] : cases) {
        // Filled again in each pass, so that the empty feed seen below comes from the failed read
        // and not from the pass before.
        ASSERT_EQ(rss.read(rss20), success);
        EXPECT_EQ(rss.read(document).code, code) << document;
        EXPECT_EQ(rss.integer(CORVANE_RSS_PROP_ITEM_COUNT), 0);
        EXPECT_EQ(rss.text(CORVANE_RSS_PROP_CHANNEL_TITLE), "");
    }
    ASSERT_EQ(rss.read(rss20), success);
    // An empty text is no error here: it succeeds and leaves a new feed of version 2.0 without
    // items.
    EXPECT_EQ(rss.read(""), success);
    EXPECT_EQ(rss.integer(CORVANE_RSS_PROP_RSS_VERSION), CORVANE_RSS_VERSION_20);
    EXPECT_EQ(rss.integer(CORVANE_RSS_PROP_ITEM_COUNT), 0);
}

TEST_F(RssModel, ItemsChangeOnlyWhenTheirTextIsAnItem) {
    ASSERT_EQ(rss.read(rss20), success);
    const std::string before = rss.text(CORVANE_RSS_PROP_ITEM_XML, 0);
    // Another root element, an end tag that doesn't match, an empty text, and a guid flag that is
    // no truth value.
    for (const std::string bad :
         {"<entry/>", "<item><title>x</item>", "", "<item><guid isPermaLink=\"maybe\">g</guid></item>"})
        EXPECT_NE(rss.trySet(CORVANE_RSS_PROP_ITEM_XML, bad, 0).code, CORVANE_OK) << bad;
    EXPECT_EQ(rss.text(CORVANE_RSS_PROP_ITEM_XML, 0), before);
    // Still the exact text that was read, so the failed sets haven't marked the feed as changed
    // either.
    EXPECT_EQ(rss.data(), rss20);

    // The declaration and the comment around the item are dropped and the item alone is kept. Its
    // markup stays as given, down to the capital in "True".
    ASSERT_EQ(
        rss.trySet(
            CORVANE_RSS_PROP_ITEM_XML,
            "<?xml version=\"1.0\"?><!-- mine --><item><title>Given</title><guid isPermaLink=\"True\">g</guid></item>",
            1),
        success);
    EXPECT_EQ(rss.text(CORVANE_RSS_PROP_ITEM_XML, 1),
              "<item><title>Given</title><guid isPermaLink=\"True\">g</guid></item>");
    EXPECT_THAT(rss.data(), HasSubstr("</item><item><title>Given</title>"));
    EXPECT_THAT(rss.data(), Not(HasSubstr("mine")));
    // Setting a field builds the item again, and the flag is now written in the component's own
    // form, "true".
    rss.set(CORVANE_RSS_PROP_ITEM_GUID, "g2", 1);
    EXPECT_THAT(rss.text(CORVANE_RSS_PROP_ITEM_XML, 1), HasSubstr("<guid isPermaLink=\"true\">g2</guid>"));

    RssHost fresh;
    // Raising the count makes an empty item. Each added item then goes in front, so the titles end
    // up as "Newer", "New" and the empty one.
    fresh.set(CORVANE_RSS_PROP_ITEM_COUNT, 1);
    ASSERT_EQ(fresh.call(CORVANE_RSS_METHOD_ADD_ITEM, "New", "D", "L"), success);
    ASSERT_EQ(fresh.call(CORVANE_RSS_METHOD_ADD_ITEM, "Newer", "", ""), success);
    EXPECT_THAT(fresh.itemTitles(), ElementsAre("Newer", "New", ""));
    // Empty arguments write no element: the item added with two empty texts has a title alone.
    EXPECT_THAT(fresh.data(), HasSubstr("<item><title>Newer</title>\n</item><item><title>New</title>\n"
                                        "<description>D</description>\n<link>L</link>\n</item>  </channel>"));
    // A negative count is ignored. The three items stay, and index 3 is the first that is out of
    // range.
    fresh.set(CORVANE_RSS_PROP_ITEM_COUNT, -1);
    EXPECT_EQ(fresh.integer(CORVANE_RSS_PROP_ITEM_COUNT), 3);
    EXPECT_EQ(fresh.trySet(CORVANE_RSS_PROP_ITEM_TITLE, "x", 3), (Outcome{CORVANE_ERR_INVALID_INDEX, "Invalid Index"}));
    // Reading past the end gives an empty text and records the error, which a caller sees in the
    // last error and not in the value.
    EXPECT_EQ(fresh.text(CORVANE_RSS_PROP_ITEM_TITLE, 3), "");
    EXPECT_EQ(fresh.lastError(), (Outcome{CORVANE_ERR_INVALID_INDEX, "Invalid Index"}));
    EXPECT_EQ(fresh.integer(CORVANE_RSS_PROP_ITEM_GUID_IS_PERMA_LINK, 3), 0);
    EXPECT_EQ(fresh.checkIndex(CORVANE_RSS_PROP_ITEM_XML, 3), CORVANE_ERR_INDEX_OUT_OF_RANGE);
}

TEST_F(RssModel, SettingsAndDeclarationsMarkTheFeedAsTheySay) {
    ASSERT_EQ(rss.read(rss20), success);
    rss.set(CORVANE_RSS_PROP_NAMESPACE_URI, "urn:changed", 0);
    EXPECT_THAT(rss.data(), HasSubstr("xmlns:dc=\"urn:changed\""));
    // Reading the document again discards the changed namespace before the next setting is tried.
    ASSERT_EQ(rss.read(rss20), success);
    // The markup goes in unescaped, directly before the item's end tag.
    rss.config("ItemAdditionalData[1]=<dc:subject>S</dc:subject>");
    EXPECT_THAT(rss.data(), HasSubstr("<dc:subject>S</dc:subject></item>"));

    // dc is already declared, so adding it makes no new entry, while the prefix with an empty
    // address does: 2 + 0 + 1 is 3. That one is counted but not written, because XML namespaces
    // don't allow a prefix to be bound to an empty name.
    ASSERT_EQ(rss.call(CORVANE_RSS_METHOD_ADD_NAMESPACE, "dc", "http://purl.org/dc/elements/1.1/"), success);
    ASSERT_EQ(rss.call(CORVANE_RSS_METHOD_ADD_NAMESPACE, "empty", ""), success);
    EXPECT_EQ(rss.integer(CORVANE_RSS_PROP_NAMESPACE_COUNT), 3);
    const std::string built = rss.data();
    EXPECT_THAT(
        built,
        HasSubstr("<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns=\"urn:default\" xml:lang"));
    EXPECT_THAT(built, Not(HasSubstr("xmlns:empty")));

    EXPECT_EQ(rss.config("ValueFormat"), "0");
    EXPECT_EQ(rss.tryConfig("ValueFormat=2"), (Outcome{CORVANE_ERR_INVALID_INDEX, "Invalid value for ValueFormat."}));
    // Hex is accepted on the way in and the value reads back in decimal.
    rss.config("ValueFormat=0x1");
    EXPECT_EQ(rss.config("ValueFormat"), "1");
    // Each feed that is read starts from the default.
    ASSERT_EQ(rss.read(rss20), success);
    EXPECT_EQ(rss.config("ValueFormat"), "0");
    // The setting exists with an index only; without one the name is unknown.
    EXPECT_EQ(rss.tryConfig("ItemAdditionalData"), noSuchSetting);
    // Setting names are matched without regard to case, and this one writes the same field as the
    // generator property.
    rss.config("CHANNELGENERATOR=Mine");
    EXPECT_EQ(rss.text(CORVANE_RSS_PROP_CHANNEL_GENERATOR), "Mine");
    rss.config("OtherHeaders=X-A: 1");
    EXPECT_EQ(rss.text(CORVANE_RSS_PROP_OTHER_HEADERS), "X-A: 1");
}

TEST_F(RssModel, PathsReadTheFeedAsItIsWrittenAndSetItsFields) {
    ASSERT_EQ(rss.read(rss20), success);
    // A path can start at the root, at the channel, or below the channel. Items are counted from 1
    // here but from 0 in the properties. For the repeated link a path gives the first one, the old
    // address, where the property gives the last.
    const std::pair<std::string, std::string> reads[] = {
        {"title", "Tom & Jerry <3 caf\xC3\xA9 \xE2\x80\x99s"},
        {"channel/title", "Tom & Jerry <3 caf\xC3\xA9 \xE2\x80\x99s"},
        {"/rss/channel/link", "http://example.org/old"},
        {"image/url", "http://example.org/i.png"},
        {"image@url", "http://example.org/i.png"},
        {"textInput/link", "http://example.org/s"},
        {"dc:date", "2024-01-01"},
        {"item[1]/title", "First"},
        {"item[1]/guid@isPermaLink", "false"},
        {"/rss/channel/item[2]/category@domain", "d"},
        {"item[2]/category[@domain='d']", "c1"},
        {"item[2]/category[2]", "c2"},
    };
    for (const auto& [path, value] : reads) {
        EXPECT_EQ(rss.call(CORVANE_RSS_METHOD_GET_PROPERTY, path), success) << path;
        EXPECT_EQ(rss.answer(), value) << path;
    }
    // Positions start at 1, so item[0] is invalid, and item[3] fails with the same code because
    // there are two items.
    EXPECT_EQ(rss.call(CORVANE_RSS_METHOD_GET_PROPERTY, "item[0]/title"),
              (Outcome{CORVANE_ERR_XML_XPATH, "Invalid XPath."}));
    EXPECT_EQ(rss.call(CORVANE_RSS_METHOD_GET_PROPERTY, "item[3]/title").code, CORVANE_ERR_XML_XPATH);
    EXPECT_NE(rss.call(CORVANE_RSS_METHOD_GET_PROPERTY, "language").code, CORVANE_OK);

    // Covers known fields, elements not in the feed yet, and an attribute added to an element that
    // is no field. The values are plain text, so escaping is left to the build.
    const std::pair<std::string, std::string> sets[] = {
        {"image/width", "88"},
        {"textinput@name", "query"},
        {"item[2]/guid@isPermaLink", "no"},
        {"item[1]/dc:subject", "a < b & c"},
        {"dc:rights", "R&D"},
        {"dc:date@kind", "\"x\""},
    };
    for (const auto& [path, value] : sets)
        EXPECT_EQ(rss.call(CORVANE_RSS_METHOD_SET_PROPERTY, path, value), success) << path;
    EXPECT_EQ(rss.text(CORVANE_RSS_PROP_CHANNEL_IMAGE_WIDTH), "88");
    // The path's item[2] is index 1 here, and "no" was taken as false.
    EXPECT_EQ(rss.integer(CORVANE_RSS_PROP_ITEM_GUID_IS_PERMA_LINK, 1), 0);
    EXPECT_EQ(rss.call(CORVANE_RSS_METHOD_SET_PROPERTY, "item[2]/guid@isPermaLink", "maybe"),
              (Outcome{CORVANE_ERR_RSS_PERMALINK, "Invalid value for ItemGuidIsPermaLink"}));
    const std::string built = rss.data();
    // A new element goes to the end of its item, after the creator that was read. Values are
    // escaped once, and a quote inside an attribute becomes "&quot;".
    EXPECT_THAT(built, HasSubstr("<dc:creator>Ann</dc:creator><dc:subject>a &lt; b &amp; c</dc:subject></item>"));
    EXPECT_THAT(built, HasSubstr("<dc:date kind=\"&quot;x&quot;\">2024-01-01</dc:date><dc:rights>R&amp;D</dc:rights>"));
    EXPECT_THAT(built, HasSubstr("<name>query</name>"));
    RssHost again;
    EXPECT_EQ(again.read(built), success);

    // A key of each kind lands in its field: a channel element, another text of the channel, an item element and
    // another text of an item.
    const std::tuple<std::string, std::string, int, int> fields[] = {
        {"title", "New", CORVANE_RSS_PROP_CHANNEL_TITLE, 0},
        {"category@domain", "cd", CORVANE_RSS_PROP_CHANNEL_CATEGORY_DOMAIN, 0},
        {"skipDays", "Monday", CORVANE_RSS_PROP_CHANNEL_SKIP_DAYS, 0},
        {"item[1]/title", "One", CORVANE_RSS_PROP_ITEM_TITLE, 0},
        {"item[2]/enclosure@type", "audio/ogg", CORVANE_RSS_PROP_ITEM_ENCLOSURE_TYPE, 1},
    };
    // The index in a row is the path's position less one: item[2] is checked at index 1. Channel
    // rows use 0.
    for (const auto& [path, value, property, index] : fields) {
        EXPECT_EQ(rss.call(CORVANE_RSS_METHOD_SET_PROPERTY, path, value), success) << path;
        EXPECT_EQ(rss.text(property, index), value) << path;
    }
}

TEST_F(RssModel, AFileIsReadWholeAndReplacedOnlyWhenTheNewOneIsWhole) {
    const std::string path = folder.write("feed.xml", rss20);
    // A mode unlike the usual default, so that the check after the rewrite can tell a kept mode
    // from a newly created one.
    chmod(path.c_str(), 0640);
    ASSERT_EQ(rss.call(CORVANE_RSS_METHOD_READ_FILE, path), success);
    EXPECT_EQ(rss.integer(CORVANE_RSS_PROP_ITEM_COUNT), 2);
    const std::string unchanged = folder / "unchanged.xml";
    // Nothing has been changed since the read, so the file must equal the document byte for byte.
    ASSERT_EQ(rss.call(CORVANE_RSS_METHOD_WRITE_FILE, unchanged), success);
    EXPECT_EQ(readFile(unchanged), rss20);
    std::filesystem::remove(unchanged);
    rss.set(CORVANE_RSS_PROP_CHANNEL_TITLE, "Changed");
    ASSERT_EQ(rss.call(CORVANE_RSS_METHOD_WRITE_FILE, path), success);
    EXPECT_EQ(readFile(path), rss.data());
    EXPECT_EQ(permissionsOf(path), 0640U);
    // The new text goes through a part file in the same folder, and none may be left once the
    // write is done.
    EXPECT_THAT(folder.list(), ElementsAre("feed.xml"));

    const std::string written = readFile(path);
    {
        // Makes the write fail partway, as the feed is longer than 64 bytes. The error names the
        // part file, so the failure comes before the real file is touched: its old text stays and
        // the part file is removed. The block ends the limit before the later writes.
        const FileSizeLimit full(64);
        EXPECT_EQ(rss.call(CORVANE_RSS_METHOD_WRITE_FILE, path),
                  (Outcome{CORVANE_ERR_FEED_FILE_WRITE,
                           "Error writing to local file (" + folder / ".feed.xml.crvpart0" + ": File too large)."}));
    }
    EXPECT_EQ(readFile(path), written);
    EXPECT_THAT(folder.list(), ElementsAre("feed.xml"));
    // The error names the device itself and not a part file, so something that isn't a regular
    // file is written directly.
    EXPECT_EQ(
        rss.call(CORVANE_RSS_METHOD_WRITE_FILE, "/dev/full"),
        (Outcome{CORVANE_ERR_FEED_FILE_WRITE, "Error writing to local file (/dev/full: No space left on device)."}));
    EXPECT_EQ(rss.call(CORVANE_RSS_METHOD_WRITE_FILE, folder / "no/such/feed.xml"),
              (Outcome{CORVANE_ERR_FEED_FILE_CREATE, "Can't open file for writing (" + folder / "no/such/feed.xml" +
                                                         ": No such file or directory)."}));
    EXPECT_EQ(rss.call(CORVANE_RSS_METHOD_READ_FILE, folder / "missing.xml"),
              (Outcome{CORVANE_ERR_FEED_FILE_OPEN,
                       "Can't open file for reading (" + folder / "missing.xml" + ": No such file or directory)."}));
    // A file that can't be opened leaves the feed as it was, unlike a text that was read but
    // didn't parse.
    EXPECT_EQ(rss.text(CORVANE_RSS_PROP_CHANNEL_TITLE), "Changed");

    const std::string fresh = folder / "new.xml";
    ASSERT_EQ(rss.call(CORVANE_RSS_METHOD_WRITE_FILE, fresh), success);
    // Checks the owner's two bits alone, since the others depend on the umask of whoever runs the
    // tests.
    EXPECT_EQ(permissionsOf(fresh) & 0600U, 0600U);
    // Writing to a link must change the file it points to. Renaming a part file over the link
    // itself would turn it into a regular file and leave the target old.
    const std::string link = folder / "link.xml";
    std::filesystem::create_symlink(fresh, link);
    rss.set(CORVANE_RSS_PROP_CHANNEL_TITLE, "Through a link");
    ASSERT_EQ(rss.call(CORVANE_RSS_METHOD_WRITE_FILE, link), success);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(fresh), rss.data());
    rss.set(CORVANE_RSS_PROP_CHANNEL_TITLE, "Changed");

    // A pipe has no size to go by.
    const std::string pipe = folder / "pipe";
    run({"mkfifo", pipe});
    // Started before the read, because opening a pipe waits for the other end. The two paths are
    // passed as arguments to the script and not pasted into it, so the shell doesn't parse them.
    Process writer({"sh", "-c", "cat \"$0\" > \"$1\"", path, pipe});
    ASSERT_EQ(rss.call(CORVANE_RSS_METHOD_READ_FILE, pipe), success);
    // Status 0 shows that the writer got its whole text through before the reader closed the pipe.
    EXPECT_EQ(writer.wait(), 0);
    EXPECT_EQ(rss.text(CORVANE_RSS_PROP_CHANNEL_TITLE), "Changed");
    EXPECT_EQ(rss.integer(CORVANE_RSS_PROP_ITEM_COUNT), 2);
    // A folder can be opened for reading on Linux and fails at the first read, so the outcome is
    // the read error and not the open error.
    EXPECT_EQ(
        rss.call(CORVANE_RSS_METHOD_READ_FILE, folder.path()),
        (Outcome{CORVANE_ERR_FILE_READ, "Error reading from local file (" + folder.path() + ": Is a directory)."}));
}

} // namespace
} // namespace corvane::test
