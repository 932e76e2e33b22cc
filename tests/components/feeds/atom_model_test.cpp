/*
 * Feeds Atom texts straight to the component, with no network, and checks how they are read,
 * changed and written back. The rule behind most tests is that an unchanged model returns the text
 * exactly as read, while a changed field makes the next data() build the feed anew. A build writes
 * known fields in a set form and copies the rest from the source, so the tests look for both. Many
 * then read the result into a second host, because a build is good only if it parses back to the
 * same values. Fields are addressed by zero-based index, but paths count from one.
 */
#include "support/files.h"
#include "support/hosts/feeds.h"

#include <gmock/gmock.h>

#include <tuple>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// Mixes what a build could lose: doubly escaped text, character references, foreign elements and
// attributes, xml:base, xml:lang, XHTML content, content by reference and a nested source. The
// self link comes before the alternate one, so picking the first link would give the wrong
// address.
const std::string sample = R"(<?xml version="1.0" encoding="utf-8"?>
<feed xmlns="http://www.w3.org/2005/Atom" xmlns:ext="urn:ext" xml:lang="en">
<title type="html">Tom &amp;amp; Jerry &#8217;s caf&#233;</title>
<link rel="self" href="http://example.org/feed"/>
<link rel="alternate" href="http://example.org/"/>
<id>urn:feed</id>
<updated>2024-01-01T00:00:00Z</updated>
<author><name>Ann</name><email>ann@example.org</email></author>
<ext:flag on="1">yes</ext:flag>
<entry xml:base="http://example.org/e/"><id>urn:e1</id><title>First &lt; one</title>
<link href="http://example.org/1"/><link rel="edit" href="http://example.org/1/edit"/>
<content type="xhtml"><div xmlns="http://www.w3.org/1999/xhtml"><p>Hi <b>there</b></p></div></content>
<ext:note>n</ext:note><updated>2024-01-02T00:00:00Z</updated></entry>
<entry><id>urn:e2</id><title>Second</title><content src="http://example.org/2.png" type="image/png"/>
<link href="http://example.org/2" ext:rank="1"/><source><id>urn:s</id><title>S</title></source></entry>
</feed>
)";

// Binds Atom to a prefix only, with no default namespace, so names must be matched by namespace
// and not by their spelling.
const std::string prefixed = R"(<a:feed xmlns:a="http://www.w3.org/2005/Atom"><a:title>P</a:title>)"
                             R"(<a:entry><a:id>urn:p</a:id><a:title>In</a:title></a:entry></a:feed>)";

class AtomModel : public testing::Test {
protected:
    AtomHost atom;
    TempDir folder;
};

TEST_F(AtomModel, ReadsPlainAndPrefixedFeedsAndHandsTheTextBack) {
    // One document with the channel title, entry titles and channel link expected from it. The
    // text handed back must equal the document itself.
    struct Case {
        std::string document;
        std::string title;
        std::vector<std::string> entries;
        std::string link;
    };
    const Case cases[] = {
        {sample, "Tom &amp; Jerry \xE2\x80\x99s caf\xC3\xA9", {"First < one", "Second"}, "http://example.org/"},
        {prefixed, "P", {"In"}, ""},
        // Unprefixed elements in no namespace are not Atom's.
        {R"(<a:feed xmlns:a="http://www.w3.org/2005/Atom"><a:title>P</a:title><title>not Atom</title>)"
         R"(<a:entry><a:title>In</a:title><title>no</title></a:entry></a:feed>)",
         "P",
         {"In"},
         ""},
        // Only the feed's own entries count: not one inside an entry, nor one in another namespace.
        {R"(<feed xmlns="http://www.w3.org/2005/Atom" xmlns:x="urn:x"><title>F</title><entry><title>A</title>)"
         R"(<content type="xhtml"><entry><title>Inner</title></entry></content></entry><x:entry><title>X</title>)"
         R"(</x:entry><entry><title>B</title></entry></feed>)",
         "F",
         {"A", "B"},
         ""},
    };
    // One host reads the documents in turn, so nothing may linger. The second case expects an
    // empty link right after the sample supplied one.
    for (const Case& read : cases) {
        ASSERT_EQ(atom.read(read.document), success);
        EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_CHANNEL_TITLE), read.title);
        EXPECT_EQ(atom.entryTitles(), read.entries);
        EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_CHANNEL_LINK_HREF), read.link);
        EXPECT_EQ(atom.data(), read.document);
    }
    // The loop left the last case in the model, so the sample is read again for the finer checks.
    ASSERT_EQ(atom.read(sample), success);
    EXPECT_EQ(atom.integer(CORVANE_ATOM_PROP_CHANNEL_TITLE_TEXT_TYPE), CORVANE_ATOM_TEXT_TYPE_HTML);
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_ENTRY_LINK_HREF, 0), "http://example.org/1");
    EXPECT_EQ(atom.integer(CORVANE_ATOM_PROP_ENTRY_CONTENT_TEXT_TYPE, 0), CORVANE_ATOM_TEXT_TYPE_XHTML);
    // XHTML content comes back as markup, with its div, not as the bare text inside it.
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_ENTRY_CONTENT, 0),
              "<div xmlns=\"http://www.w3.org/1999/xhtml\"><p>Hi <b>there</b></p></div>");
    // The default namespace and ext make two. The default one is listed under the prefix "xmlns",
    // and xml:lang adds none.
    EXPECT_EQ(atom.integer(CORVANE_ATOM_PROP_NAMESPACE_COUNT), 2);
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_NAMESPACE_PREFIX, 0), "xmlns");
}

TEST_F(AtomModel, AChangedFeedIsBuiltWithAllThatWasReadAndEscapedOnce) {
    ASSERT_EQ(atom.read(sample), success);
    // The sample has no subtitle, so this adds a field, while the next call replaces an existing
    // one. Either way the feed must be built from now on.
    atom.set(CORVANE_ATOM_PROP_CHANNEL_SUBTITLE, "A & B <c>");
    atom.set(CORVANE_ATOM_PROP_ENTRY_TITLE, "Changed & <new>", 0);
    // A raw CR would be read as a line feed (XML 1.0 section 2.11).
    atom.set(CORVANE_ATOM_PROP_ENTRY_SUMMARY, "Second's\r\nsummary", 1);
    const std::string built = atom.data();
    // The sample breaks its lines with a bare line feed, but the built head uses CR LF. Attributes
    // such as xml:lang stay on the feed tag.
    EXPECT_THAT(built,
                StartsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<feed xmlns=\"http://www.w3.org/2005/Atom\" "
                           "xmlns:ext=\"urn:ext\" xml:lang=\"en\">\r\n"));
    // An untouched element is copied with its references as they stood, not decoded and escaped
    // again.
    EXPECT_THAT(built, HasSubstr("<title type=\"html\">Tom &amp;amp; Jerry &#8217;s caf&#233;</title>"));
    // Escaping covers & and <, while > stays as it is.
    EXPECT_THAT(built, HasSubstr("<subtitle type=\"text\">A &amp; B &lt;c></subtitle>"));
    // The self link must still precede the alternate one after the build.
    EXPECT_LT(built.find("http://example.org/feed"), built.find("href=\"http://example.org/\""));
    EXPECT_THAT(built, HasSubstr("<ext:flag on=\"1\">yes</ext:flag>"));
    // A changed entry repeats the namespaces of the feed on its own tag, so its prefixes stay
    // bound when the entry is used by itself.
    EXPECT_THAT(built, HasSubstr("<entry xmlns=\"http://www.w3.org/2005/Atom\" xmlns:ext=\"urn:ext\" "
                                 "xml:base=\"http://example.org/e/\">\n<id>urn:e1</id>\n"
                                 "<title type=\"text\">Changed &amp; &lt;new></title>\n"));
    // The space before the slash marks a link that was written from its fields. Copied links, such
    // as the edit link below, keep their source form without it.
    EXPECT_THAT(built,
                HasSubstr("<content type=\"xhtml\"><div xmlns=\"http://www.w3.org/1999/xhtml\"><p>Hi <b>there</b></p>"
                          "</div></content>\n<link href=\"http://example.org/1\" />\n"));
    // Known fields come first, then what no field holds. In the sample the edit link stood before
    // the content, and here it follows updated.
    EXPECT_THAT(built, HasSubstr("<updated>2024-01-02T00:00:00Z</updated>\n<link rel=\"edit\" "
                                 "href=\"http://example.org/1/edit\"/><ext:note>n</ext:note></entry>"));
    EXPECT_THAT(built, HasSubstr("<content src=\"http://example.org/2.png\" type=\"image/png\"/>"));
    EXPECT_THAT(built, HasSubstr("<link href=\"http://example.org/2\" ext:rank=\"1\"/>"));
    EXPECT_THAT(built, HasSubstr("<source><id>urn:s</id><title>S</title></source></entry>"));
    // The carriage return goes out as &#13; while the line feed stays raw, so CR LF survives the
    // next parse.
    EXPECT_THAT(built, HasSubstr(">Second's&#13;\nsummary</summary>"));
    // The mode attribute belongs to the older Atom 0.3 and must not appear in the output.
    EXPECT_THAT(built, Not(HasSubstr("mode=")));

    AtomHost again;
    ASSERT_EQ(again.read(built), success);
    // Reading the built text changes nothing, so it must come back byte for byte.
    EXPECT_EQ(again.data(), built);
    EXPECT_THAT(again.entryTitles(), ElementsAre("Changed & <new>", "Second"));
    EXPECT_EQ(again.text(CORVANE_ATOM_PROP_CHANNEL_SUBTITLE), "A & B <c>");
    EXPECT_EQ(again.text(CORVANE_ATOM_PROP_ENTRY_SUMMARY, 1), "Second's\r\nsummary");
    // The first link has no rel, and the build must not have given it one.
    EXPECT_EQ(again.text(CORVANE_ATOM_PROP_ENTRY_LINK_REL, 0), "");
    EXPECT_EQ(again.text(CORVANE_ATOM_PROP_CHANNEL_LINK_HREF), "http://example.org/");

    AtomHost fromPrefixed;
    ASSERT_EQ(fromPrefixed.read(prefixed), success);
    // The changed entry is written with unprefixed names, so the feed tag must gain a default Atom
    // namespace beside the prefix it already had.
    fromPrefixed.set(CORVANE_ATOM_PROP_ENTRY_ID, "urn:q", 0);
    const std::string rebuilt = fromPrefixed.data();
    EXPECT_THAT(rebuilt,
                HasSubstr("<feed xmlns:a=\"http://www.w3.org/2005/Atom\" xmlns=\"http://www.w3.org/2005/Atom\">"));
    AtomHost third;
    ASSERT_EQ(third.read(rebuilt), success);
    // The untouched, prefixed title must still be found next to the new unprefixed id.
    EXPECT_THAT(third.entryTitles(), ElementsAre("In"));
    EXPECT_EQ(third.text(CORVANE_ATOM_PROP_ENTRY_ID, 0), "urn:q");
}

TEST_F(AtomModel, FieldsThatFewEntriesHaveAreReadSetAndBuilt) {
    ASSERT_EQ(
        atom.read(R"(<feed xmlns="http://www.w3.org/2005/Atom"><title>F</title><entry><title>Plain</title></entry>)"
                  R"(<entry xml:lang="de"><title>Rich</title><contributor><name>Cy</name></contributor>)"
                  R"(<rights type="html">R &amp; D</rights><issued>2003-01-01</issued>)"
                  R"(<author><name>Al</name><x:nick xmlns:x="urn:x">al</x:nick></author>)"
                  R"(<x:extra xmlns:x="urn:x">e</x:extra></entry></feed>)"),
        success);
    // The first entry has neither field. A missing text reads as empty, and a missing text type
    // reads as plain text.
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_ENTRY_CONTRIBUTOR_NAME, 0), "");
    EXPECT_EQ(atom.integer(CORVANE_ATOM_PROP_ENTRY_RIGHTS_TEXT_TYPE, 0), CORVANE_ATOM_TEXT_TYPE_TEXT);
    atom.set(CORVANE_ATOM_PROP_ENTRY_CONTRIBUTOR_NAME, "Di", 0);
    atom.set(CORVANE_ATOM_PROP_ENTRY_COPYRIGHT, "C", 0);
    // Changes the rich entry as well, so it must be rebuilt and cannot simply be copied whole.
    atom.set(CORVANE_ATOM_PROP_ENTRY_TITLE, "Changed", 1);
    atom.set(CORVANE_ATOM_PROP_UPDATE_ENTRY_RIGHTS, "U");
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_UPDATE_ENTRY_RIGHTS), "U");
    EXPECT_THAT(atom.text(CORVANE_ATOM_PROP_UPDATE_ENTRY_DATA), HasSubstr("<rights type=\"text\">U</rights>"));
    const std::string built = atom.data();
    // What no field gives back stands as it was read.
    EXPECT_THAT(built, HasSubstr("xml:lang=\"de\">"));
    // The author contains a child that no field holds. Writing only the name would drop it, so the
    // element has to be kept as read.
    EXPECT_THAT(built, HasSubstr("<author><name>Al</name><x:nick xmlns:x=\"urn:x\">al</x:nick></author>"));
    EXPECT_THAT(built, HasSubstr("<x:extra xmlns:x=\"urn:x\">e</x:extra></entry>"));

    AtomHost again;
    ASSERT_EQ(again.read(built), success);
    // Each row is a property, an entry index and the value expected after the round trip. The rows
    // cover both the new values and those that the build had to carry over.
    const std::tuple<int, int, std::string> fields[] = {
        {CORVANE_ATOM_PROP_ENTRY_CONTRIBUTOR_NAME, 0, "Di"},
        {CORVANE_ATOM_PROP_ENTRY_COPYRIGHT, 0, "C"},
        {CORVANE_ATOM_PROP_ENTRY_RIGHTS, 0, ""},
        {CORVANE_ATOM_PROP_ENTRY_TITLE, 1, "Changed"},
        {CORVANE_ATOM_PROP_ENTRY_CONTRIBUTOR_NAME, 1, "Cy"},
        {CORVANE_ATOM_PROP_ENTRY_RIGHTS, 1, "R & D"},
        {CORVANE_ATOM_PROP_ENTRY_ISSUED, 1, "2003-01-01"},
        {CORVANE_ATOM_PROP_ENTRY_AUTHOR_NAME, 1, "Al"},
    };
    for (const auto& [property, index, value] : fields)
        EXPECT_EQ(again.text(property, index), value) << property << " of entry " << index;
    // The text type must travel with the text, or "R & D" would come back labelled as plain text.
    EXPECT_EQ(again.integer(CORVANE_ATOM_PROP_ENTRY_RIGHTS_TEXT_TYPE, 1), CORVANE_ATOM_TEXT_TYPE_HTML);
}

// XML predefines only amp, lt, gt, quot and apos. Other HTML names must become numbers, and a name
// that is unknown must have its ampersand escaped, or the output would refer to undefined
// entities.
TEST_F(AtomModel, ABuiltFeedAndTheUpdateEntryDefineEveryReferenceThatTheyWrite) {
    ASSERT_EQ(atom.read("<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>t</title><id>urn:caf&eacute;</id>"
                        "<entry><title>Cr&egrave;me &bogus;</title><link href=\"http://e/?a&amp;b&copy;\"/></entry>"
                        "</feed>"),
              success);
    // Forces a build. The entry below is not itself changed, yet its references must be replaced
    // too.
    atom.set(CORVANE_ATOM_PROP_CHANNEL_SUBTITLE, "s");
    const std::string built = atom.data();
    EXPECT_THAT(built, HasSubstr("<id>urn:caf&#233;</id>"));
    // The existing &amp; stays single, &copy; inside the attribute becomes &#169;, and &bogus;
    // turns into literal text.
    EXPECT_THAT(built,
                HasSubstr("<entry><title>Cr&#232;me &amp;bogus;</title><link href=\"http://e/?a&amp;b&#169;\"/>"));

    // The same rule holds for the update entry, both in fields such as id and content and in the
    // element x, which stands for unknown markup.
    ASSERT_EQ(atom.trySet(CORVANE_ATOM_PROP_UPDATE_ENTRY_DATA,
                          "<entry xmlns=\"http://www.w3.org/2005/Atom\"><id>urn:&eacute;&nbsp;</id>"
                          "<content type=\"html\">&lt;p&gt;&hellip;&lt;/p&gt;</content><x>&x;</x></entry>"),
              success);
    const std::string update = atom.text(CORVANE_ATOM_PROP_UPDATE_ENTRY_DATA);
    EXPECT_THAT(update, HasSubstr("<id>urn:&#233;&#160;</id>"));
    EXPECT_THAT(update, HasSubstr("&lt;p>&#8230;&lt;/p>"));
    EXPECT_THAT(update, HasSubstr("<x>&amp;x;</x>"));
}

TEST_F(AtomModel, AnEmptyModelBuildsAFeedThatDeclaresAtom) {
    // With nothing read or set, the result is still a whole document with an XML declaration and
    // the Atom namespace.
    EXPECT_EQ(atom.data(),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<feed xmlns=\"http://www.w3.org/2005/Atom\">\r\n"
              "</feed>\r\n");
    EXPECT_EQ(atom.integer(CORVANE_ATOM_PROP_NAMESPACE_COUNT), 1);
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_NAMESPACE_PREFIX, 0), "xmlns");
    // Raising the count adds a blank slot to fill in.
    atom.set(CORVANE_ATOM_PROP_NAMESPACE_COUNT, 2);
    atom.set(CORVANE_ATOM_PROP_NAMESPACE_PREFIX, "ext", 1);
    // A prefix without an address is left out, since declaring it would bind it to nothing. It
    // appears once the address is set.
    EXPECT_THAT(atom.data(), HasSubstr("<feed xmlns=\"http://www.w3.org/2005/Atom\">"));
    atom.set(CORVANE_ATOM_PROP_NAMESPACE_URI, "urn:ext", 1);
    EXPECT_THAT(atom.data(), HasSubstr("<feed xmlns=\"http://www.w3.org/2005/Atom\" xmlns:ext=\"urn:ext\">"));
    // Lowering the count drops ext again, so the entry below declares only the Atom namespace.
    atom.set(CORVANE_ATOM_PROP_NAMESPACE_COUNT, 1);
    atom.set(CORVANE_ATOM_PROP_ENTRY_COUNT, 1);
    EXPECT_THAT(atom.data(), HasSubstr("<entry xmlns=\"http://www.w3.org/2005/Atom\">\n</entry>\n</feed>"));
    EXPECT_EQ(atom.trySet(CORVANE_ATOM_PROP_ENTRY_COUNT, -1),
              (Outcome{CORVANE_ERR_INVALID_INDEX, "EntryCount cannot be negative."}));
    // The refused count must leave the earlier value in place.
    EXPECT_EQ(atom.integer(CORVANE_ATOM_PROP_ENTRY_COUNT), 1);
    // With one entry, index 5 is out of range. An integer read gives 0 and reports no error, while
    // a text read gives an empty text and sets Invalid Index, so the order of these four checks
    // matters.
    EXPECT_EQ(atom.integer(CORVANE_ATOM_PROP_ENTRY_TITLE_TEXT_TYPE, 5), 0);
    EXPECT_EQ(atom.lastError().code, CORVANE_OK);
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_ENTRY_TITLE, 5), "");
    EXPECT_EQ(atom.lastError(), (Outcome{CORVANE_ERR_INVALID_INDEX, "Invalid Index"}));
}

TEST_F(AtomModel, EachPrefixIsDeclaredOnce) {
    ASSERT_EQ(atom.read(sample), success);
    // An empty prefix means the default namespace, which is already listed as "xmlns", so no slot
    // is added. The next call gives ext a new address, also in place, and the count stays at 2.
    ASSERT_EQ(atom.call(CORVANE_ATOM_METHOD_ADD_NAMESPACE, "", "http://www.w3.org/2005/Atom"), success);
    ASSERT_EQ(atom.call(CORVANE_ATOM_METHOD_ADD_NAMESPACE, "ext", "urn:ext2"), success);
    EXPECT_EQ(atom.integer(CORVANE_ATOM_PROP_NAMESPACE_COUNT), 2);
    // Setting the slots directly can produce a second ext, which a build must not write because
    // repeating an attribute is not well formed. The first slot wins, so urn:ext2 is used and
    // urn:third is not.
    atom.set(CORVANE_ATOM_PROP_NAMESPACE_COUNT, 3);
    atom.set(CORVANE_ATOM_PROP_NAMESPACE_PREFIX, "ext", 2);
    atom.set(CORVANE_ATOM_PROP_NAMESPACE_URI, "urn:third", 2);
    // Changing an entry makes it carry the declarations too, so the same choice can be checked
    // there.
    atom.set(CORVANE_ATOM_PROP_ENTRY_TITLE, "Changed", 0);
    const std::string built = atom.data();
    EXPECT_THAT(built,
                HasSubstr("<feed xmlns=\"http://www.w3.org/2005/Atom\" xmlns:ext=\"urn:ext2\" xml:lang=\"en\">"));
    EXPECT_THAT(built, HasSubstr("<entry xmlns=\"http://www.w3.org/2005/Atom\" xmlns:ext=\"urn:ext2\" xml:base="));
}

TEST_F(AtomModel, TextConstructsAreWrittenByTheirType) {
    // Each type with the markup that "1 < 2" must give. Text and HTML are escaped, type 3 goes out
    // as given and without a type attribute, and XHTML goes out as given inside a div. The XHTML
    // case comes last because the checks after the loop depend on that type remaining set.
    const std::pair<int, std::string> titles[] = {
        {CORVANE_ATOM_TEXT_TYPE_TEXT, "<title type=\"text\">1 &lt; 2</title>"},
        {CORVANE_ATOM_TEXT_TYPE_HTML, "<title type=\"html\">1 &lt; 2</title>"},
        {3, "<title>1 < 2</title>"},
        {CORVANE_ATOM_TEXT_TYPE_XHTML,
         "<title type=\"xhtml\">\n<div xmlns=\"http://www.w3.org/1999/xhtml\">\n1 < 2</div>\n</title>"},
    };
    for (const auto& [type, written] : titles) {
        atom.set(CORVANE_ATOM_PROP_CHANNEL_TITLE, "1 < 2");
        atom.set(CORVANE_ATOM_PROP_CHANNEL_TITLE_TEXT_TYPE, type);
        EXPECT_THAT(atom.data(), HasSubstr(written)) << type;
    }
    // Text that brings its own div is not wrapped in a second one.
    atom.set(CORVANE_ATOM_PROP_CHANNEL_TITLE, "<div>mine</div>");
    EXPECT_THAT(atom.data(), HasSubstr("<title type=\"xhtml\">\n<div>mine</div></title>"));
    // The letters "div" inside a word must not pass for a div element, so this text still gets the
    // wrapper.
    atom.set(CORVANE_ATOM_PROP_CHANNEL_TITLE, "<p>divide</p>");
    EXPECT_THAT(atom.data(), HasSubstr("<div xmlns=\"http://www.w3.org/1999/xhtml\">\n<p>divide</p></div>"));
}

TEST_F(AtomModel, ABadTextChangesNothingAndAFailedFeedLeavesItEmpty) {
    ASSERT_EQ(atom.read(sample), success);
    const std::string entry = atom.text(CORVANE_ATOM_PROP_ENTRY_DATA, 0);
    // A wrong top element, a mismatched end tag and an empty text are each refused.
    for (const std::string bad : {"<feed/>", "<entry><id>x</entry>", ""})
        EXPECT_NE(atom.trySet(CORVANE_ATOM_PROP_ENTRY_DATA, bad, 0).code, CORVANE_OK) << bad;
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_ENTRY_DATA, 0), entry);
    // The data still equals the source byte for byte, so the refused texts did not even cause a
    // rebuild.
    EXPECT_EQ(atom.data(), sample);

    atom.set(CORVANE_ATOM_PROP_UPDATE_ENTRY_TITLE, "Keep");
    EXPECT_NE(atom.trySet(CORVANE_ATOM_PROP_UPDATE_ENTRY_DATA, "<entry><id>", 0).code, CORVANE_OK);
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_UPDATE_ENTRY_TITLE), "Keep");
    // Unlike an entry of the feed, the update entry accepts an empty text and is cleared by it.
    EXPECT_EQ(atom.trySet(CORVANE_ATOM_PROP_UPDATE_ENTRY_DATA, ""), success);
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_UPDATE_ENTRY_TITLE), "");

    // An empty message in a row means that only the code is compared. Half of the sample is
    // unclosed because the feed tag ends on the last line.
    const std::pair<std::string, Outcome> cases[] = {
        {sample.substr(0, sample.size() / 2), {CORVANE_ERR_XML_UNCLOSED_ELEMENTS, ""}},
        {"<entry/>", {CORVANE_ERR_XML_TOP_MISMATCH, "Top element does not match start of path."}},
        {"", {CORVANE_ERR_XML_NO_TREE, "DOM tree unavailable: no XML markup was found in input text."}},
    };
    for (const auto& [document, outcome] : cases) {
        // Reads a good feed first, so that the empty model below is the result of the failure and
        // not of an earlier round.
        ASSERT_EQ(atom.read(sample), success);
        const Outcome read = atom.read(document);
        EXPECT_EQ(read.code, outcome.code) << document;
        if (!outcome.text.empty()) {
            EXPECT_EQ(read.text, outcome.text);
        }
        EXPECT_EQ(atom.integer(CORVANE_ATOM_PROP_ENTRY_COUNT), 0);
        EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_CHANNEL_TITLE), "");
    }
}

TEST_F(AtomModel, PathsReadTheFeedAsItIsWrittenAndSetItsFields) {
    ASSERT_EQ(atom.read(sample), success);
    // A path may start at a child of the feed, at the feed or at the root. Positions start at 1
    // and count elements of the same name, so link[2] is the alternate link, and @ picks an
    // attribute.
    const std::pair<std::string, std::string> reads[] = {
        {"title", "Tom &amp; Jerry \xE2\x80\x99s caf\xC3\xA9"},
        {"feed/author/name", "Ann"},
        {"link[2]@href", "http://example.org/"},
        {"ext:flag@on", "1"},
        {"entry[1]/id", "urn:e1"},
        {"/feed/entry[1]/link[2]@rel", "edit"},
        {"entry[2]/content@src", "http://example.org/2.png"},
    };
    for (const auto& [path, value] : reads) {
        EXPECT_EQ(atom.call(CORVANE_ATOM_METHOD_GET_PROPERTY, path), success) << path;
        EXPECT_EQ(atom.answer(), value) << path;
    }
    // Position 0 is an invalid path, which differs from a valid path that finds nothing, such as
    // logo below.
    EXPECT_EQ(atom.call(CORVANE_ATOM_METHOD_GET_PROPERTY, "entry[0]/title"),
              (Outcome{CORVANE_ERR_XML_XPATH, "Invalid XPath."}));
    EXPECT_NE(atom.call(CORVANE_ATOM_METHOD_GET_PROPERTY, "logo").code, CORVANE_OK);

    // These include a media type given for a text type, an element that does not exist yet and a
    // value with quotes of its own.
    const std::pair<std::string, std::string> sets[] = {
        {"title@type", "text/html"},
        {"entry[2]/content@type", "xhtml"},
        {"entry[1]/ext:extra", "a & b"},
        {"ext:flag@on", "\"2\""},
        {"entry[2]/link@href", "http://example.org/two"},
    };
    for (const auto& [path, value] : sets)
        EXPECT_EQ(atom.call(CORVANE_ATOM_METHOD_SET_PROPERTY, path, value), success) << path;
    // Entry 2 of a path is index 1 of a property, and what a path sets must be visible through the
    // fields.
    EXPECT_EQ(atom.integer(CORVANE_ATOM_PROP_ENTRY_CONTENT_TEXT_TYPE, 1), CORVANE_ATOM_TEXT_TYPE_XHTML);
    EXPECT_EQ(atom.text(CORVANE_ATOM_PROP_ENTRY_LINK_HREF, 1), "http://example.org/two");
    const std::string before = atom.data();
    // The sample has no ext:x, so a third one cannot be addressed. The failed call must not leave
    // a partial change.
    EXPECT_NE(atom.call(CORVANE_ATOM_METHOD_SET_PROPERTY, "ext:x[3]", "v").code, CORVANE_OK);
    EXPECT_EQ(atom.data(), before);
    // The new element is added after the existing foreign one, with its value escaped.
    EXPECT_THAT(before, HasSubstr("<ext:note>n</ext:note><ext:extra>a &amp; b</ext:extra></entry>"));
    // Quotes in an attribute value must be escaped, or they would end the value early.
    EXPECT_THAT(before, HasSubstr("<ext:flag on=\"&quot;2&quot;\">yes</ext:flag>"));
    AtomHost again;
    EXPECT_EQ(again.read(before), success);
}

TEST_F(AtomModel, WriteFileBuildsTheFeedAndReplacesTheFileWhole) {
    ASSERT_EQ(atom.read(sample), success);
    const std::string path = folder / "feed.atom";
    ASSERT_EQ(atom.call(CORVANE_ATOM_METHOD_WRITE_FILE, path), success);
    // Always built, though nothing changed.
    EXPECT_NE(readFile(path), sample);
    AtomHost reader;
    ASSERT_EQ(reader.call(CORVANE_ATOM_METHOD_READ_FILE, path), success);
    EXPECT_EQ(reader.entryTitles(), atom.entryTitles());
    // A build from the same model gives the same text each time, so the file can be compared with
    // data().
    EXPECT_EQ(readFile(path), atom.data());
    // On Linux this device refuses data as if the disk were full, which brings out a write error
    // after a successful open.
    EXPECT_EQ(
        atom.call(CORVANE_ATOM_METHOD_WRITE_FILE, "/dev/full"),
        (Outcome{CORVANE_ERR_FEED_FILE_WRITE, "Error writing to local file (/dev/full: No space left on device)."}));
    // Opening for reading has a code of its own, and the message names the path and the system's
    // reason.
    EXPECT_EQ(atom.call(CORVANE_ATOM_METHOD_READ_FILE, folder / "none"),
              (Outcome{CORVANE_ERR_FEED_FILE_OPEN,
                       "Can't open file for reading (" + folder / "none" + ": No such file or directory)."}));
}

} // namespace
} // namespace corvane::test
