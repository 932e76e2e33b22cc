/*
 * Checks the RSS and Atom components against independent tools in both directions. Feeds that the
 * components build are judged by xmllint for well-formedness and by feedparser for content, and
 * feeds from feedgenerator and XML::RSS are read by the components. The last test sends built
 * feeds to nginx and fetches them back. The usual path is to read a source, change a property,
 * take data() and compare the reading with literal lines. The two helper functions at the top run
 * the outside tools, which must be installed.
 */
#include "support/hosts/feeds.h"
#include "support/peers/nginx.h"
#include "support/process.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;

/// What feedparser reads in a document: bozo, then the feed's title and link, then each entry's title, link, id and
/// the first of its contents, one a line.
std::string feedparserReads(const std::string& document) {
    // The first line is 0, or 1 followed by the parser's exception. An image address follows the
    // feed's link, empty if there is none, and an entry without content shows its summary instead.
    // The document goes in as bytes, so feedparser works out the encoding itself.
    return python(R"(
import sys, feedparser
d = feedparser.parse(sys.stdin.buffer.read())
lines = [str(int(d.bozo)) + (' ' + str(d.get('bozo_exception')) if d.bozo else ''), d.feed.get('title', ''),
         d.feed.get('link', ''), d.feed.get('image', {}).get('href', '')]
for e in d.entries:
    lines.append('|'.join([e.get('title', ''), e.get('link', ''), e.get('id', ''),
                           (e.get('content') or [{}])[0].get('value', '') or e.get('summary', '')]))
print('\n'.join(lines))
)",
                  document);
}

/// xmllint's complaints, such as an undeclared prefix; empty for a well-formed document.
std::string xmllintComplaints(const std::string& document) {
    // The dash makes xmllint read the standard input, and --noout keeps it from printing the
    // document. The verdict is the error stream, not the exit status, so a mere warning counts
    // too.
    Process lint({"xmllint", "--noout", "-"}, document);
    lint.wait();
    return lint.errors();
}

TEST(FeedsWithPeers, FeedparserReadsWhatTheRssComponentBuildsAfterAChange) {
    // Holds things that a rebuild could lose: escaped and numeric characters, two channel links,
    // skipHours, elements from two other namespaces, and CDATA.
    const std::string source = R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:content="http://purl.org/rss/1.0/modules/content/">
<channel><title>Tom &amp; Jerry &lt;3 caf&#233; &#8217;s</title><link>http://example.org/old</link><link>http://example.org/</link>
<description>D</description><image><url>http://example.org/i.png</url><title>I</title><link>http://example.org/</link></image>
<skipHours><hour>1</hour></skipHours><dc:creator>Ann</dc:creator>
<item><title>One &amp; only</title><link>http://example.org/1</link><guid isPermaLink="false">urn:1</guid>
<content:encoded><![CDATA[<p>Hi</p>]]></content:encoded></item></channel></rss>
)";
    RssHost rss;
    ASSERT_EQ(rss.read(source), success);
    rss.set(CORVANE_RSS_PROP_CHANNEL_DESCRIPTION, "Changed & new");
    // The item also has content:encoded, which feedparserReads() prefers, so the expected line
    // still ends with <p>Hi</p>. This text just has to be escaped well enough for xmllint.
    rss.set(CORVANE_RSS_PROP_ITEM_DESCRIPTION, "Plain <text> & more", 0);
    rss.call(CORVANE_RSS_METHOD_ADD_ITEM, "Added \xE2\x80\x94 item", "x < y", "http://example.org/2");
    const std::string built = rss.data();
    // Would report the prefixes dc and content if their declarations were lost in the rebuild.
    EXPECT_EQ(xmllintComplaints(built), "");
    // The added item comes first. It has no guid, so its third field is empty, and its description
    // appears by way of the summary. Of the two channel links, the later one is read.
    EXPECT_EQ(feedparserReads(built),
              "0\nTom & Jerry <3 caf\xC3\xA9 \xE2\x80\x99s\nhttp://example.org/\nhttp://example.org/i.png\n"
              "Added \xE2\x80\x94 item|http://example.org/2||x < y\n"
              "One & only|http://example.org/1|urn:1|<p>Hi</p>\n");

    // Reads a document, makes one change and returns the result. The channel's description is not
    // among the lines of feedparserReads(), so the change doesn't disturb the expected texts.
    const auto rebuilt = [](const std::string& document) {
        RssHost feed;
        EXPECT_EQ(feed.read(document), success);
        feed.set(CORVANE_RSS_PROP_CHANNEL_DESCRIPTION, "d");
        return feed.data();
    };
    // The byte E9 is an é in ISO-8859-1, but the quote &#8217; has no place in that encoding. The
    // rebuilt feed must carry both, whichever way it writes them.
    const std::string latin = rebuilt("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><rss version=\"2.0\"><channel>"
                                      "<title>caf\xE9 &#8217;</title><link>http://example.org/</link></channel></rss>");
    EXPECT_EQ(xmllintComplaints(latin), "");
    EXPECT_EQ(feedparserReads(latin), "0\ncaf\xC3\xA9 \xE2\x80\x99\nhttp://example.org/\n\n");
    // A reference to an entity that the document declares stays, and so does the declaration. feedparser takes no
    // internal subset, not even in the document as it came.
    EXPECT_EQ(xmllintComplaints(rebuilt("<?xml version=\"1.0\"?>\n<!DOCTYPE rss [<!ENTITY eacute \"&#233;\">]>\n"
                                        "<rss version=\"0.91\"><channel><title>Caf&eacute;</title></channel></rss>")),
              "");
}

TEST(FeedsWithPeers, FeedparserReadsWhatTheAtomComponentBuildsAfterAChange) {
    // The entry has XHTML content with its own default namespace and an element with the media
    // prefix, both of which must survive the rebuild as well-formed XML.
    const std::string source = R"(<?xml version="1.0" encoding="utf-8"?>
<feed xmlns="http://www.w3.org/2005/Atom" xmlns:media="http://search.yahoo.com/mrss/">
<title>A &amp; B</title><link href="http://example.org/old"/><link rel="alternate" href="http://example.org/"/>
<id>urn:f</id><updated>2024-01-01T00:00:00Z</updated>
<entry><id>urn:1</id><title>One</title><updated>2024-01-01T00:00:00Z</updated><link href="http://example.org/1"/>
<content type="xhtml"><div xmlns="http://www.w3.org/1999/xhtml"><p>Hi &amp; <b>bye</b></p></div></content>
<media:thumbnail url="http://example.org/t.png"/></entry>
</feed>
)";
    AtomHost atom;
    ASSERT_EQ(atom.read(source), success);
    atom.set(CORVANE_ATOM_PROP_ENTRY_TITLE, "One & \xE2\x80\x98two\xE2\x80\x99", 0);
    // Raising the count from 1 to 2 appends an empty entry, so it must come before the properties
    // with index 1 are set.
    atom.set(CORVANE_ATOM_PROP_ENTRY_COUNT, 2);
    atom.set(CORVANE_ATOM_PROP_ENTRY_ID, "urn:2", 1);
    atom.set(CORVANE_ATOM_PROP_ENTRY_TITLE, "2 < 3", 1);
    atom.set(CORVANE_ATOM_PROP_ENTRY_CONTENT, "<p>x</p>", 1);
    // Marks the content as HTML, so that the reader takes <p>x</p> as markup and not as literal
    // text.
    atom.set(CORVANE_ATOM_PROP_ENTRY_CONTENT_TEXT_TYPE, CORVANE_ATOM_TEXT_TYPE_HTML, 1);
    const std::string built = atom.data();
    EXPECT_EQ(xmllintComplaints(built), "");
    // The second entry was given no link, and feedparser shows its id in that place. In the first,
    // &amp; stays because the value is itself markup.
    EXPECT_EQ(feedparserReads(built),
              "0\nA & B\nhttp://example.org/\n\n"
              "One & \xE2\x80\x98two\xE2\x80\x99|http://example.org/1|urn:1|<p>Hi &amp; <b>bye</b></p>\n"
              "2 < 3|urn:2|urn:2|<p>x</p>\n");
}

TEST(FeedsWithPeers, HtmlNamesInAFeedWithoutADocumentTypeAreBuiltSoThatXmlReadsThem) {
    // feedparser takes HTML's names in its lenient reading of the document as it came, so the texts must not change.
    const auto withoutBozo = [](const std::string& reading) { return reading.substr(reading.find('\n') + 1); };
    const std::string rss = "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel><title>Caf&eacute;&nbsp;au lait"
                            "</title><link>http://example.org/</link><item><title>&ldquo;Cr&egrave;me&rdquo; &amp; "
                            "more</title><link>http://example.org/1?a=1&amp;b=&sect;</link></item></channel></rss>";
    // Proves that the source isn't well-formed as it came: XML predefines just five entity names,
    // and eacute is not among them. The clean result further down is therefore the work of the
    // rebuild.
    EXPECT_THAT(xmllintComplaints(rss), testing::HasSubstr("Entity 'eacute' not defined"));
    RssHost rssFeed;
    ASSERT_EQ(rssFeed.read(rss), success);
    rssFeed.set(CORVANE_RSS_PROP_CHANNEL_DESCRIPTION, "d");
    const std::string builtRss = rssFeed.data();
    EXPECT_EQ(xmllintComplaints(builtRss), "");
    // The reading of the source starts with a line about its fault, which is cut off. The rebuilt
    // feed must start with 0 and agree on the rest.
    EXPECT_EQ(feedparserReads(builtRss), "0\n" + withoutBozo(feedparserReads(rss)));
    // Spells the texts out, since the comparison above would also pass if both readings lost the
    // same characters. The literals are split because a hex escape takes in the hex digits after
    // it: "\xA0" followed directly by the a of "au" would be one escape.
    EXPECT_EQ(withoutBozo(feedparserReads(builtRss)),
              "Caf\xC3\xA9\xC2\xA0"
              "au lait\nhttp://example.org/\n\n"
              "\xE2\x80\x9C"
              "Cr\xC3\xA8me\xE2\x80\x9D & more|http://example.org/1?a=1&b=\xC2\xA7||\n");

    // Here a name also stands in an id, which must be resolved as well as the titles.
    const std::string atom = "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>Caf&eacute;</title><id>urn:f</id>"
                             "<entry><title>Cr&egrave;me&hellip;</title><id>urn:&eacute;</id>"
                             "<link href=\"http://example.org/1\"/></entry></feed>";
    AtomHost atomFeed;
    ASSERT_EQ(atomFeed.read(atom), success);
    // The subtitle isn't among the compared lines, so it can be changed freely.
    atomFeed.set(CORVANE_ATOM_PROP_CHANNEL_SUBTITLE, "s");
    const std::string builtAtom = atomFeed.data();
    EXPECT_EQ(xmllintComplaints(builtAtom), "");
    EXPECT_EQ(feedparserReads(builtAtom), "0\n" + withoutBozo(feedparserReads(atom)));
}

TEST(FeedsWithPeers, FeedsWrittenByFeedgeneratorAreRead) {
    // The first argument picks the class, so both formats are written from the same titles, links
    // and ids, and the checks below can run in parallel.
    const std::string script = R"(
import sys, feedgenerator
kind = feedgenerator.Rss201rev2Feed if sys.argv[1] == 'rss' else feedgenerator.Atom1Feed
f = kind(title='Caf\u00e9 & co', link='http://example.org/', description='<d>', language='en')
f.add_item(title='First <one>', link='http://example.org/1', description='A & B', unique_id='urn:1')
f.add_item(title='Second', link='http://example.org/2', description='C', unique_id='urn:2')
sys.stdout.write(f.writeString('utf-8'))
)";
    RssHost rss;
    ASSERT_EQ(rss.read(python(script, {}, {"rss"})), success);
    EXPECT_EQ(rss.text(CORVANE_RSS_PROP_CHANNEL_TITLE), "Caf\xC3\xA9 & co");
    // The title was escaped by the generator and must come back with its plain angle brackets.
    EXPECT_THAT(rss.itemTitles(), ElementsAre("First <one>", "Second"));
    EXPECT_EQ(rss.text(CORVANE_RSS_PROP_ITEM_GUID, 0), "urn:1");

    AtomHost atom;
    ASSERT_EQ(atom.read(python(script, {}, {"atom"})), success);
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_CHANNEL_TITLE), "Caf\xC3\xA9 & co");
    EXPECT_THAT(atom.entryTitles(), ElementsAre("First <one>", "Second"));
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_ENTRY_LINK_HREF, 1), "http://example.org/2");
}

TEST(FeedsWithPeers, EachVersionThatXmlRssWritesIsRead) {
    // The version comes from the command line. The output layer encodes the text as UTF-8, in line
    // with the encoding declared; without it Perl could print the é as a single byte.
    const std::string script = R"(
use XML::RSS;
my $rss = XML::RSS->new(version => $ARGV[0], encoding => 'UTF-8');
$rss->channel(title => "Caf\x{e9} & co", link => 'http://example.org/', description => 'D <d>');
$rss->image(title => 'Logo', url => 'http://example.org/i.png', link => 'http://example.org/');
$rss->textinput(title => 'Search', name => 'q', link => 'http://example.org/s', description => 'Find');
$rss->add_item(title => 'First <one>', link => 'http://example.org/1', description => 'A & B');
$rss->add_item(title => 'Second', link => 'http://example.org/2');
binmode STDOUT, ':utf8';
print $rss->as_string;
)";
    // Pairs what XML::RSS is told to write with what the component must report. RSS 1.0 is RDF and
    // has no rss element with a version, hence NONE. It also places the image, items and text
    // input beside the channel, not inside it, so the checks below cover both layouts.
    const std::pair<std::string, int> versions[] = {
        {"0.91", CORVANE_RSS_VERSION_091}, {"1.0", CORVANE_RSS_VERSION_NONE}, {"2.0", CORVANE_RSS_VERSION_20}};
    for (const auto& [version, read] : versions) {
        RssHost rss;
        const std::string document = run({"perl", "-e", script, version});
        ASSERT_EQ(rss.read(document), success) << document;
        EXPECT_EQ(rss.integer(CORVANE_RSS_PROP_RSS_VERSION), read) << version;
        EXPECT_EQ(rss.text(CORVANE_RSS_PROP_CHANNEL_TITLE), "Caf\xC3\xA9 & co") << version;
        EXPECT_EQ(rss.text(CORVANE_RSS_PROP_CHANNEL_IMAGE_URL), "http://example.org/i.png") << version;
        EXPECT_THAT(rss.itemTitles(), ElementsAre("First <one>", "Second")) << version;
        EXPECT_EQ(rss.text(CORVANE_RSS_PROP_ITEM_DESCRIPTION, 0), "A & B") << version;
        ASSERT_EQ(rss.call(CORVANE_RSS_METHOD_GET_PROPERTY, "textinput@name"), success) << version;
        EXPECT_EQ(rss.answer(), "q");
        // Changes the second item, so that the two checks after it look at a rebuilt document and
        // not at the one from Perl.
        rss.set(CORVANE_RSS_PROP_ITEM_TITLE, "Changed & more", 1);
        EXPECT_EQ(xmllintComplaints(rss.data()), "") << version;
        EXPECT_THAT(feedparserReads(rss.data()), testing::StartsWith("0\nCaf\xC3\xA9 & co\n")) << version;
    }
}

TEST(FeedsWithPeers, FeedsBuiltFromNothingArePutToNginxAndFetchedBack) {
    // The folder /feeds doesn't exist at first; create_full_put_path lets nginx make it on the
    // first PUT.
    const Nginx nginx("dav_methods PUT DELETE; create_full_put_path on; types { application/atom+xml atom; }");
    RssHost rss;
    rss.set(CORVANE_RSS_PROP_CHANNEL_TITLE, "Made & sent");
    rss.set(CORVANE_RSS_PROP_CHANNEL_LINK, "http://example.org/");
    rss.call(CORVANE_RSS_METHOD_ADD_ITEM, "Item", "Text", "http://example.org/1");
    const std::string sent = rss.data();
    ASSERT_EQ(rss.call(CORVANE_RSS_METHOD_PUT, nginx.url("/feeds/rss.xml")), success);
    // Sending must not alter the feed that the host holds.
    EXPECT_EQ(rss.data(), sent);
    RssHost reader;
    ASSERT_EQ(reader.call(CORVANE_RSS_METHOD_GET_FEED, nginx.url("/feeds/rss.xml")), success);
    EXPECT_EQ(reader.data(), sent);
    EXPECT_THAT(reader.itemTitles(), ElementsAre("Item"));

    const std::string headers = reader.text(CORVANE_RSS_PROP_TRANSFERRED_HEADERS);
    // "Last-Modified: " has 15 characters, so this is where the date starts. It runs up to the
    // next line end and is sent back exactly as nginx wrote it.
    const std::size_t modified = headers.find("Last-Modified: ") + 15;
    reader.set(CORVANE_RSS_PROP_IF_MODIFIED_SINCE, headers.substr(modified, headers.find("\r\n", modified) - modified));
    // The file hasn't changed since that date, so nginx answers without a body. The call reports
    // this as an error, and the feed read before stays in place, as the next line checks.
    EXPECT_EQ(reader.call(CORVANE_RSS_METHOD_GET_FEED, nginx.url("/feeds/rss.xml")).code, 151);
    EXPECT_THAT(reader.itemTitles(), ElementsAre("Item"));

    AtomHost atom;
    atom.set(CORVANE_ATOM_PROP_CHANNEL_TITLE, "Atom & sent");
    // Makes room for the entry, whose title can then be set at index 0.
    atom.set(CORVANE_ATOM_PROP_ENTRY_COUNT, 1);
    atom.set(CORVANE_ATOM_PROP_ENTRY_TITLE, "Entry", 0);
    TempDir folder;
    ASSERT_EQ(atom.call(CORVANE_ATOM_METHOD_WRITE_FILE, folder / "feed.atom"), success);
    // Names the file that the PUT sends. The comparison with readFile() below shows that its bytes
    // arrive unchanged.
    atom.set(CORVANE_ATOM_PROP_UPDATE_FILE, folder / "feed.atom");
    ASSERT_EQ(atom.call(CORVANE_ATOM_METHOD_PUT_RESOURCE, nginx.url("/feeds/feed.atom")), success);
    AtomHost fetcher;
    ASSERT_EQ(fetcher.call(CORVANE_ATOM_METHOD_GET_RESOURCE, nginx.url("/feeds/feed.atom")), success);
    EXPECT_EQ(fetcher.text(CORVANE_ATOM_PROP_CHANNEL_TITLE), "Atom & sent");
    EXPECT_THAT(fetcher.entryTitles(), ElementsAre("Entry"));
    EXPECT_EQ(fetcher.data(), readFile(folder / "feed.atom"));
    ASSERT_EQ(fetcher.call(CORVANE_ATOM_METHOD_DELETE_RESOURCE, nginx.url("/feeds/feed.atom")), success);
    // The resource is gone after the DELETE, so this fetch fails with the same code as the
    // unmodified one above, and again the entries read earlier remain.
    EXPECT_EQ(fetcher.call(CORVANE_ATOM_METHOD_GET_FEED, nginx.url("/feeds/feed.atom")).code, 151);
    EXPECT_THAT(fetcher.entryTitles(), ElementsAre("Entry"));
}

} // namespace
} // namespace corvane::test
