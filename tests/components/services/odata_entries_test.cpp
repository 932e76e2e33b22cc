/*
 * Feeds canned HTTP answers to an OData component and checks the Atom entries it makes of them,
 * the requests it builds from those entries and what is left after a bad answer. A test mostly
 * queries first, which reads the whole feed, fires one event for each entry and selects the first;
 * the entry index then decides which entry the properties read and change. Values have to survive
 * the way from markup to record and back into a request unaltered. Several tests share one feed of
 * three products, whose first entry holds the awkward shapes of a property.
 */
#include "support/files.h"
#include "support/hosts/odata.h"

#include <gmock/gmock.h>

#include <array>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The first entry has a plain value, an empty one, a null with a type, one with blanks at both
// ends and a nested one. The other two have a name only, so a wrong selection shows at once.
const std::string products = atomFeed(
    atomEntry("Products(1)", R"(<d:Name>Ann</d:Name><d:Note></d:Note><d:Code m:null="true" m:type="Edm.String"/>)"
                             R"(<d:Pad>  two  </d:Pad><d:Address><d:City>Oslo</d:City></d:Address>)") +
    atomEntry("Products(2)", "<d:Name>Bob</d:Name>") + atomEntry("Products(3)", "<d:Name>Cy</d:Name>"));

// GoogleTest builds a new fixture for each test, so no entries, settings or handlers pass from one
// test to the next.
class ODataEntries : public testing::Test {
protected:
    ODataHost odata;
};

// Each text from properties() reads name, value, type and null flag, with bars between. Nested
// elements are flattened into a path, as in "Address/City|Oslo||0". Code shows no type although
// its markup has one, because it is null.
TEST_F(ODataEntries, AFeedBecomesTheEntriesAndEntryZeroIsSelected) {
    std::vector<std::string> told;
    odata.on(CORVANE_ODATA_EVENT_ENTRY, [&](const HostEvent& event) {
        // The entry being told is the current one.
        told.push_back(event.text(1) + "=" + odata.text(CORVANE_ODATA_PROP_ENTRY_PROPERTY_VALUE, 0));
    });
    // The events run during the query, each with its own entry selected; afterwards the selection
    // goes back to the first, not the last one told.
    ASSERT_EQ(odata.query(atomResponse(products)), success);
    EXPECT_THAT(told, ElementsAre("Products(1)=Ann", "Products(2)=Bob", "Products(3)=Cy"));
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_ENTRY_COUNT), 3);
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_ENTRY_INDEX), 0);
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_RESOURCE_PATH), "Products(1)");
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_CHANNEL_TITLE), "Items");
    // Only m:null makes a null; an empty element is the empty text, and blanks stay.
    EXPECT_THAT(odata.properties(),
                ElementsAre("Name|Ann||0", "Note|||0", "Code|||1", "Pad|  two  ||0", "Address/City|Oslo||0"));
    // Property index 4 is the flattened city. Paths use local names and count entries from 1, so
    // entry index 0 appears as entry[1].
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_ENTRY_PROPERTY_XPATH, 4), "/feed/entry[1]/content/properties/Address/City");
    // Setting the path moves a cursor in the answer's tree, which the next two reads, and the last
    // one of this block, depend on.
    odata.set(CORVANE_ODATA_PROP_XPATH, odata.text(CORVANE_ODATA_PROP_ENTRY_PROPERTY_XPATH, 4));
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_XTEXT), "Oslo");
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_XPARENT), "d:Address");
    // The slot after the one argument receives the answer, so the array has two elements although
    // the count passed is 1.
    void* params[] = {const_cast<char*>("/feed/entry[3]"), nullptr};
    ASSERT_EQ(DevorevOZO_ZIrirI_Do(odata.handle(), CORVANE_ODATA_METHOD_HAS_XPATH, 1, params, nullptr), CORVANE_OK);
    EXPECT_EQ(CORVANE_TO_INT(params[1]), 1);
    // Asking whether a path exists leaves the cursor where it was, on the city.
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_XELEMENT), "d:City");

    odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, 2);
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_RESOURCE_PATH), "Products(3)");
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_ENTRY_TITLE), "Products(3)");
    // With three entries the last valid index is 2, so 3 is the first one out of bounds.
    EXPECT_EQ(odata.trySet(CORVANE_ODATA_PROP_ENTRY_INDEX, 3),
              (Outcome{CORVANE_ERR_INVALID_INDEX, "Invalid index (out of bounds)."}));
    // An index of -1 is not an error: it drops the entries and leaves a blank one to be filled in.
    odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, -1);
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_ENTRY_COUNT), 0);
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_ENTRY_TITLE), "");
}

// Blanks count whether they are typed, written as character references or held in CDATA; a reader
// that trimmed the text before or after decoding would lose some of them.
TEST_F(ODataEntries, AValueKeepsTheBlanksAtItsEndsHoweverTheyAreWritten) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"&#32;x", " x"}, {"x&#x20;", "x "}, {"<![CDATA[ x ]]>", " x "}, {"x&amp;y", "x&y"}, {"x\n y", "x\n y"},
        {"\tx", "\tx"},   {"x", "x"},
    };
    std::string entries;
    // One entry for each case, all in a single feed, so the value at position k belongs to case k.
    for (const auto& [markup, value] : cases)
        entries += atomEntry("Products(1)", "<d:Value>" + markup + "</d:Value>");
    std::vector<std::string> values;
    odata.on(CORVANE_ODATA_EVENT_ENTRY,
             [&](const HostEvent&) { values.push_back(odata.text(CORVANE_ODATA_PROP_ENTRY_PROPERTY_VALUE, 0)); });
    ASSERT_EQ(odata.query(atomResponse(atomFeed(entries))), success);
    // Stops the test here if an event is missing, since the loop below indexes both lists
    // together.
    ASSERT_EQ(values.size(), cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k)
        EXPECT_EQ(values[k], cases[k].second) << cases[k].first;
}

TEST_F(ODataEntries, TheEntryEventTellsTheTextsThatTheEntryReads) {
    // The id, the title and the summary, as written; the event tells them as the entry's properties read them.
    const std::vector<std::array<std::string, 3>> cases = {
        {"I", "T", "S"}, {" I ", "&#32;T", "S\n"}, {"", "<![CDATA[ T ]]>", "S&amp;"}};
    std::string entries;
    // The entries are written out by hand because the blanks, references and CDATA have to stand
    // in the id, title and summary themselves.
    for (const auto& [id, title, summary] : cases)
        entries += "<entry><id>" + id + "</id><title type=\"text\">" + title + "</title><summary>" + summary +
                   "</summary><link rel=\"edit\" href=\"P(1)\"/></entry>";
    std::vector<std::string> told;
    std::vector<std::string> read;
    // Both lists are filled within the same event, so they compare what the event says with what
    // the selected entry says at that moment.
    odata.on(CORVANE_ODATA_EVENT_ENTRY, [&](const HostEvent& event) {
        told.push_back(event.text(0) + "|" + event.text(1) + "|" + event.text(2));
        read.push_back(odata.text(CORVANE_ODATA_PROP_ENTRY_ID) + "|" + odata.text(CORVANE_ODATA_PROP_ENTRY_TITLE) +
                       "|" + odata.text(CORVANE_ODATA_PROP_ENTRY_SUMMARY));
    });
    ASSERT_EQ(odata.query(atomResponse(atomFeed(entries))), success);
    // In the third entry the empty id stays empty, the CDATA gives " T " with its blanks, and
    // "S&amp;" is decoded to "S&".
    EXPECT_THAT(told, ElementsAre("I|T|S", " I | T|S\n", "| T |S&"));
    EXPECT_EQ(told, read);
}

// What was read has to go out with the same meaning: the empty Note as an empty element and not a
// null, Code as a null, Pad with its blanks and the flattened city back inside its Address.
TEST_F(ODataEntries, AnUpdateSendsTheValuesAsTheyCame) {
    ASSERT_EQ(odata.query(atomResponse(products)), success);
    std::string request;
    // The ETag travels in the status text behind a CR LF, which makes it a header of the answer.
    ASSERT_EQ(
        odata.exchange(httpResponse("204 No Content\r\nETag: W/\"2\""), &request, CORVANE_ODATA_METHOD_UPDATE_ENTRY),
        success);
    EXPECT_EQ(requestLine(request), "PUT /svc/Products(1) HTTP/1.1");
    const std::string body = requestBody(request);
    EXPECT_THAT(body, HasSubstr("<d:Note />"));
    EXPECT_THAT(body, HasSubstr(R"(<d:Code m:null="true" />)"));
    EXPECT_THAT(body, HasSubstr("<d:Pad>  two  </d:Pad>"));
    EXPECT_THAT(body, HasSubstr("<d:Address>\r\n    <d:City>Oslo</d:City>\r\n   </d:Address>"));
    // The tag from the answer becomes the entry's own.
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_ENTRY_ETAG), "W/\"2\"");
}

TEST_F(ODataEntries, AnUpdateSendsAPropertyThatASetByPathAdded) {
    for (const std::string& value : {std::string("Ann"), std::string(" Ann ")}) {
        // Values without blanks at their ends are read with the answer, the others when first asked for.
        ODataHost host;
        const std::string feed = atomFeed(
            atomEntry("Products(1)", "<d:Name>" + value + "</d:Name><d:Address><d:City>Oslo</d:City></d:Address>"));
        ASSERT_EQ(host.query(atomResponse(feed)), success);
        // Both forms reach the first entry: entry[1] by position and entry without one. Neither
        // Extra nor Zip exists yet, so each set creates its element.
        for (const auto& [path, set] : std::vector<std::pair<std::string, std::string>>{
                 {"entry[1]/content/properties/Extra", "e"}, {"entry/content/properties/Address/Zip", "0150"}})
            ASSERT_EQ(host.call(CORVANE_ODATA_METHOD_SET_ENTRY_PROPERTY, path, set), success) << path;
        // Name and City came with the answer, Extra and Zip were added by path, which makes 4.
        EXPECT_EQ(host.integer(CORVANE_ODATA_PROP_ENTRY_PROPERTIES_COUNT), 4) << value;
        ASSERT_EQ(host.call(CORVANE_ODATA_METHOD_SET_ENTRY_PROPERTY, "Added", "a"), success);
        // Address already has children. Giving it a text adds no record, so the count only rises
        // to 5 for Added, and City and Zip are still sent inside it.
        ASSERT_EQ(host.call(CORVANE_ODATA_METHOD_SET_ENTRY_PROPERTY, "Address", "x"), success);
        EXPECT_THAT(host.properties(), testing::Contains("Added|a||0")) << value;
        EXPECT_EQ(host.integer(CORVANE_ODATA_PROP_ENTRY_PROPERTIES_COUNT), 5) << value;
        std::string request;
        ASSERT_EQ(host.exchange(httpResponse("204 No Content"), &request, CORVANE_ODATA_METHOD_UPDATE_ENTRY), success);
        const std::string body = requestBody(request);
        EXPECT_THAT(body, HasSubstr("<d:Added>a</d:Added>")) << value;
        EXPECT_THAT(body, HasSubstr("<d:Extra>e</d:Extra>")) << value;
        EXPECT_THAT(body, HasSubstr("<d:City>Oslo</d:City>\r\n    <d:Zip>0150</d:Zip>")) << value;
    }
}

// Changes made through the records and changes made by path have to live side by side: a set by
// path must not read the records anew and lose "Anna".
TEST_F(ODataEntries, ASetByPathKeepsTheRecordsAndGivesAValue) {
    ASSERT_EQ(odata.query(atomResponse(products)), success);
    odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTY_VALUE, "Anna", 0);
    odata.set(CORVANE_ODATA_PROP_ENTRY_TITLE, "renamed");
    // Code was null. The value clears the null mark in both the record and the markup, where the
    // type stays and "a<b&c" is escaped as "a&lt;b&amp;c".
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_SET_ENTRY_PROPERTY, "Code", "a<b&c"), success);
    EXPECT_THAT(odata.properties(),
                ElementsAre("Name|Anna||0", "Note|||0", "Code|a<b&c||0", "Pad|  two  ||0", "Address/City|Oslo||0"));
    EXPECT_THAT(odata.text(CORVANE_ODATA_PROP_ENTRY_XML), HasSubstr(R"(<d:Code m:type="Edm.String">a&lt;b&amp;c)"));
    EXPECT_THAT(odata.text(CORVANE_ODATA_PROP_ENTRY_XML), HasSubstr(atomDeclarations));
    // A path that starts at a property name is looked up in the selected entry, while one that
    // starts with entry[2] reaches another entry.
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_GET_ENTRY_PROPERTY, "Address/City"), success);
    EXPECT_EQ(odata.answer(), "Oslo");
    EXPECT_EQ(odata.call(CORVANE_ODATA_METHOD_GET_ENTRY_PROPERTY, "entry[2]/content/properties/Name"), success);
    EXPECT_EQ(odata.answer(), "Bob");
    const Outcome invalid{CORVANE_ERR_XML_XPATH, "Invalid xPath, please check if xPath is correct."};
    // Refused are a path that starts at content, entry[0] because positions start at 1, a name
    // that does not exist and the empty path.
    for (const std::string path : {"content/properties/Name", "entry[0]/content/properties/Name", "Missing", ""})
        EXPECT_EQ(odata.call(CORVANE_ODATA_METHOD_GET_ENTRY_PROPERTY, path), invalid) << path;

    // A list is read before it is resized, so its records stay.
    odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, 1);
    // Bob has one property, so a count of 2 appends a blank one that can then be named at index 1.
    // It starts out empty but not null.
    odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTIES_COUNT, 2);
    odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTY_NAME, "Extra", 1);
    EXPECT_THAT(odata.properties(), ElementsAre("Name|Bob||0", "Extra|||0"));
}

TEST_F(ODataEntries, ATagWhoseNameIsNoneIsNoProperty) {
    // The reader lets these tags through, but no path can reach them.
    ASSERT_EQ(odata.query(atomResponse(atomFeed(atomEntry(
                  "Products(1)", R"(<d:"Bad" m:type="x"/><d:Name>Ann</d:Name><d:1x>1</d:1x><d: ><d:In>2</d:In></d:>)"
                                 "<d:Address><d:City>Oslo</d:City></d:Address>")))),
              success);
    // Skipped tags take up no index: Name is at 0 although the tag with the quoted name stands in
    // front of it.
    EXPECT_THAT(odata.properties(), ElementsAre("Name|Ann||0", "Address/City|Oslo||0"));
    // Writing checks the same mapping from the other side; a count that included the skipped tags
    // would put the value into the wrong element.
    for (const int index : {0, 1})
        EXPECT_EQ(odata.trySet(CORVANE_ODATA_PROP_ENTRY_PROPERTY_VALUE, "new", index), success) << index;
    EXPECT_THAT(odata.properties(), ElementsAre("Name|new||0", "Address/City|new||0"));
}

TEST_F(ODataEntries, AnEmptyTagNamedWithAColonFirstTakesAValue) {
    // ":Bad" is read as "Bad" in the default namespace; its new end tag must repeat the name as it was written.
    ASSERT_EQ(
        odata.query(atomResponse(atomFeed(atomEntry("Products(1)", "<:Bad/><:Tag k='1' /><d:Name>Ann</d:Name>")))),
        success);
    // An empty tag has to be opened up to take a value: "<:Bad/>" becomes "<:Bad>a&lt;b</:Bad>".
    // Tag gets an end tag even for the empty text, and the blank before its slash stays.
    for (const auto& [path, value] : {std::pair{"Bad", "a<b"}, std::pair{"Tag", ""}})
        ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_SET_ENTRY_PROPERTY, path, value), success) << path;
    EXPECT_THAT(odata.text(CORVANE_ODATA_PROP_ENTRY_XML), HasSubstr("<:Bad>a&lt;b</:Bad><:Tag k='1' ></:Tag>"));
    // Tag was set to the empty text and its record carries the null flag, although no null mark
    // was written into the markup.
    EXPECT_THAT(odata.properties(), ElementsAre("Bad|a<b||0", "Tag|||1", "Name|Ann||0"));
}

// The next page is found by a token in the feed's "next" link. The caller takes it from one answer
// and hands it to the following query until no token is left.
TEST_F(ODataEntries, PagesThroughAFeedToItsEnd) {
    // In the link the ampersand is escaped for XML and the comma for the URL. Only the first is
    // undone, so the token reads 'a%2Cb'.
    const std::string first =
        atomFeed(atomEntry("Items('a')", "<d:N>1</d:N>"),
                 R"(<link rel="next" href="http://h/svc/Items?$filter=N%20gt%200&amp;$skiptoken='a%2Cb'"/>)");
    std::string request;
    odata.set(CORVANE_ODATA_PROP_RESOURCE_PATH, "Items");
    odata.set(CORVANE_ODATA_PROP_QUERY_FILTER, "N gt 0");
    ASSERT_EQ(odata.query(atomResponse(first), &request), success);
    EXPECT_EQ(requestLine(request), "GET /svc/Items?$filter=N%20gt%200 HTTP/1.1");
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_QUERY_SKIP_TOKEN), "'a%2Cb'");

    // The path has to be set again: the query selected the first entry, and the path now names
    // that entry instead of the collection.
    odata.set(CORVANE_ODATA_PROP_RESOURCE_PATH, "Items");
    odata.set(CORVANE_ODATA_PROP_OTHER_QUERY_OPTIONS, "$skiptoken=" + odata.text(CORVANE_ODATA_PROP_QUERY_SKIP_TOKEN));
    ASSERT_EQ(odata.query(atomResponse(atomFeed(atomEntry("Items('b')", "<d:N>2</d:N>"))), &request), success);
    // The quotes are encoded, but the token's own %2C is not encoded a second time to %252C. The
    // filter set for the first page still applies and comes after the other options.
    EXPECT_EQ(requestLine(request), "GET /svc/Items?$skiptoken=%27a%2Cb%27&$filter=N%20gt%200 HTTP/1.1");
    // This page has no "next" link, so the old token must go, or a paging loop would not end.
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_QUERY_SKIP_TOKEN), "");

    // An empty token is no error, and an empty feed selects no entry.
    ASSERT_EQ(odata.query(atomResponse(atomFeed("", R"(<link rel="next" href="Items?$skiptoken="/>)"))), success);
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_QUERY_SKIP_TOKEN), "");
    // The path follows the selected entry, and with no entry it is empty.
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_RESOURCE_PATH), "");
}

// The four answers fail at different points: markup cut off by 20 characters, an error document
// with a good status, the same document with a 404 and a body that is not XML. Each time the three
// entries and the selection have to stay.
TEST_F(ODataEntries, AnAnswerThatCannotBeReadKeepsTheLastGoodOne) {
    ASSERT_EQ(odata.query(atomResponse(products)), success);
    const std::string error =
        R"(<?xml version="1.0"?><error xmlns="http://schemas.microsoft.com/ado/2007/08/dataservices/metadata"><code>E1</code><message>No way</message></error>)";
    // An empty text in the table stands for any message; the loop then only checks that there is
    // one. With the 404 the message is the whole body, not the code and text taken from it.
    const std::pair<std::string, Outcome> cases[] = {
        {atomResponse(products.substr(0, products.size() - 20)), {CORVANE_ERR_XML_UNCLOSED_ELEMENTS, ""}},
        {atomResponse(error), {CORVANE_ERR_ODATA_SERVICE, "Code: E1, Message: No way"}},
        {atomResponse(error, "404 Not Found"), {CORVANE_ERR_ODATA_SERVICE, error}},
        {atomResponse("{\"value\": 3}"), {CORVANE_ERR_XML_NO_TREE, ""}},
    };
    for (const auto& [answer, outcome] : cases) {
        const Outcome got = odata.query(answer);
        EXPECT_EQ(got.code, outcome.code) << answer;
        if (!outcome.text.empty()) {
            EXPECT_EQ(got.text, outcome.text);
        }
        EXPECT_FALSE(got.text.empty()) << answer;
        EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_ENTRY_COUNT), 3) << answer;
        EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_ENTRY_TITLE), "Products(1)");
    }
    // The raw data is not held back like the entries: it is that of the last answer, although that
    // one failed.
    EXPECT_EQ(odata.bytes(CORVANE_ODATA_PROP_TRANSFERRED_DATA), "{\"value\": 3}");
    // The error document made the metadata namespace its default; an entry written now keeps its own prefixes.
    EXPECT_THAT(odata.config("GenerateEntryXML"), HasSubstr("<m:properties>"));
}

TEST_F(ODataEntries, TheEntriesOutliveTheAnswerTheyWereReadFrom) {
    // The entries share the answer's text; an error answer and a request without a body leave them as they were.
    ASSERT_EQ(odata.query(atomResponse(products)), success);
    // This error document has no namespace at all and is still recognised as a service error.
    ASSERT_EQ(odata.query(atomResponse("<error><code>E</code></error>")).code, CORVANE_ERR_ODATA_SERVICE);
    // Deleting takes the selected first entry out of the list too, so Bob moves to index 0 and Cy
    // to index 1.
    ASSERT_EQ(odata.exchange(httpResponse("204 No Content"), nullptr, CORVANE_ODATA_METHOD_DELETE_ENTRY), success);
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_ENTRY_COUNT), 2);
    for (const auto& [index, name] : std::vector<std::pair<int, std::string>>{{0, "Bob"}, {1, "Cy"}}) {
        odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, index);
        EXPECT_THAT(odata.text(CORVANE_ODATA_PROP_ENTRY_XML), HasSubstr("<d:Name>" + name + "</d:Name>"));
        EXPECT_THAT(odata.properties(), ElementsAre("Name|" + name + "||0"));
    }
    // The loop left Cy selected. Changing that entry must not reach into the text it shares with
    // Bob, which the last check reads.
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_SET_ENTRY_PROPERTY, "Name", "Dee"), success);
    EXPECT_THAT(odata.text(CORVANE_ODATA_PROP_ENTRY_XML), HasSubstr("<d:Name>Dee</d:Name>"));
    odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, 0);
    EXPECT_THAT(odata.text(CORVANE_ODATA_PROP_ENTRY_XML), HasSubstr("<d:Name>Bob</d:Name>"));
}

// The feed binds Atom to the prefix a, so fields have to be found by namespace. The unprefixed
// title comes later and must not replace "T". Type html, xhtml and text map to their own
// constants, and the xhtml subtitle keeps its markup.
TEST_F(ODataEntries, ReadsTheFeedsFieldsByTheirNamespace) {
    const std::string feed =
        R"(<a:feed xmlns:a="http://www.w3.org/2005/Atom"><a:title type="html">T</a:title><a:subtitle type="xhtml"><b>S</b></a:subtitle>)"
        R"(<a:rights type="text">R</a:rights><a:author><a:name>Ann</a:name><a:email>a@h</a:email></a:author>)"
        R"(<title>not Atom</title><a:link rel="self" href="Items"/><a:entry><a:title>e</a:title></a:entry></a:feed>)";
    ASSERT_EQ(odata.query(atomResponse(feed)), success);
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_CHANNEL_TITLE), "T");
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_CHANNEL_TITLE_TEXT_TYPE), CORVANE_ODATA_HTML);
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_CHANNEL_SUBTITLE_TEXT_TYPE), CORVANE_ODATA_XHTML);
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_CHANNEL_SUBTITLE), "<b>S</b>");
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_CHANNEL_RIGHTS_TEXT_TYPE), CORVANE_ODATA_TEXT);
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_CHANNEL_AUTHOR_EMAIL), "a@h");
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_CHANNEL_LINK_REL), "self");
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_ENTRY_COUNT), 1);
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_ENTRY_TITLE), "e");

    // An entry written now is an unprefixed entry element whose children take the answer's Atom prefix.
    EXPECT_THAT(odata.config("GenerateEntryXML"),
                HasSubstr("\r\n<entry xmlns=\"http://www.w3.org/2005/Atom\" xmlns:a=\"http://www.w3.org/2005/Atom\" "
                          "xmlns:d=\"http://schemas.microsoft.com/ado/2007/08/dataservices\" "
                          "xmlns:m=\"http://schemas.microsoft.com/ado/2007/08/dataservices/metadata\">\r\n"
                          " <a:title type=\"text\">e</a:title>\r\n"));
    // Nothing follows the end tag, not even a line break.
    EXPECT_THAT(odata.config("GenerateEntryXML"), testing::EndsWith("</entry>"));
    // An entry without declarations of its own reads back as "<entry " and ">" around its contents.
    odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, -1);
    // On a blank entry the title is written without a prefix; the a: of the earlier answer is
    // gone.
    odata.set(CORVANE_ODATA_PROP_ENTRY_TITLE, "t");
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_ENTRY_XML), "<entry ><title>t</title></entry>");
}

// An entry taken out of its feed has to carry the namespaces that applied to it there, or its
// prefixes would mean nothing.
TEST_F(ODataEntries, AnEntryKeepsTheDeclarationsInForceWhereItStood) {
    // The second entry declares a prefix of its own and moves d to another namespace; the others have the feed's.
    const std::string own = R"(<entry xmlns:e="urn:e" xmlns:d="urn:d"><id>2</id><content><m:properties>)"
                            R"(<d:Name>Bob</d:Name><e:Code>7</e:Code></m:properties></content></entry>)";
    ASSERT_EQ(odata.query(atomResponse(atomFeed(atomEntry("P(1)", "<d:Name>Ann</d:Name>") + own +
                                                atomEntry("P(3)", "<d:Name>Cy</d:Name>")))),
              success);
    // Entries without declarations of their own start with exactly the feed's.
    const std::string feedDeclarations = "<entry " + atomDeclarations + ">";
    EXPECT_THAT(odata.text(CORVANE_ODATA_PROP_ENTRY_XML), testing::StartsWith(feedDeclarations));
    odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, 1);
    // The entry's own d takes the place of the feed's in the same position, while the new prefix e
    // is added at the end.
    EXPECT_THAT(odata.text(CORVANE_ODATA_PROP_ENTRY_XML),
                testing::StartsWith(R"(<entry xmlns="http://www.w3.org/2005/Atom" xmlns:d="urn:d" )"
                                    R"(xmlns:m="http://schemas.microsoft.com/ado/2007/08/dataservices/metadata" )"
                                    R"(xmlns:e="urn:e"><id>2</id>)"));
    // Name and Code count as properties although their prefixes stand for other namespaces than
    // the feed's.
    EXPECT_THAT(odata.properties(), ElementsAre("Name|Bob||0", "Code|7||0"));
    // The third entry shows that the second one's declarations ended with it.
    odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, 2);
    EXPECT_THAT(odata.text(CORVANE_ODATA_PROP_ENTRY_XML), testing::StartsWith(feedDeclarations));
}

// The two entries have the same properties but are read in different ways, so the loop demands the
// same result from both.
TEST_F(ODataEntries, APropertyKeepsItsAttributesUnderTheirLocalNames) {
    // Only the first m:type and m:null count, and those of another namespace are no marks. The second entry has a
    // value with blanks at its ends, whose records are read from the entry's own tree.
    const std::string attributes = R"(m:type="Edm.String" x:type="no" x:null="true" m:type="second" )"
                                   R"(x:k="a&lt;b&amp;&quot;c&#9;'d">)";
    // Gone has two null marks, and the first, "true", decides; its type is then not reported.
    const std::string properties = R"(<d:Code xmlns:x="urn:x" )" + attributes + "v</d:Code>" +
                                   R"(<d:Gone k="1" m:null="true" m:type="Edm.Int32" m:null="false"/>)" +
                                   R"(<d:Plain>p</d:Plain>)";
    ASSERT_EQ(odata.query(atomResponse(
                  atomFeed(atomEntry("P(1)", properties) + atomEntry("P(2)", properties + "<d:Pad> x </d:Pad>")))),
              success);
    for (const int entry : {0, 1}) {
        odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, entry);
        EXPECT_THAT(odata.properties(), testing::IsSupersetOf({"Code|v|Edm.String|0", "Gone|||1", "Plain|p||0"}));
        // The prefixes are dropped, so m:type and x:type both appear as type, in the order
        // written. The escapes stay as they were, and the xmlns declaration is not listed.
        EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_ENTRY_PROPERTY_ATTRIBUTES, 0),
                  R"(type="Edm.String" type="no" null="true" type="second" k="a&lt;b&amp;&quot;c&#9;'d")");
        EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_ENTRY_PROPERTY_ATTRIBUTES, 1),
                  R"(k="1" null="true" type="Edm.Int32" null="false")");
        EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_ENTRY_PROPERTY_ATTRIBUTES, 2), "");
    }
}

// Format 0 reads and writes a name with an email in brackets, 1 the name alone and 2 the email
// alone; 3 reads as empty and changes nothing.
TEST_F(ODataEntries, TheAuthorReadsAndWritesByItsFormat) {
    struct Case {
        int format;
        std::string set;
        std::string name;
        std::string email;
        std::string reads;
    };
    // With format 0 "Ann" clears the old email, and "Ann> <a@h" is all name because no bracket
    // closes it. With format 1 the brackets are part of the name and the old email stays.
    const Case cases[] = {
        {0, "Ann <a@h>", "Ann", "a@h", "Ann <a@h>"},
        {0, "Ann", "Ann", "", "Ann"},
        {0, "Ann> <a@h", "Ann> <a@h", "", "Ann> <a@h"},
        {1, "Bob <b@h>", "Bob <b@h>", "old@h", "Bob <b@h>"},
        {2, "b@h", "Old", "b@h", "b@h"},
        {3, "Cy <c@h>", "Old", "old@h", ""},
    };
    for (const Case& c : cases) {
        // Gives each case a blank entry, so the "Old" author below is the only thing that a case
        // can inherit.
        odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, -1);
        ASSERT_EQ(odata.config("NameAndEmailFormat=0"), "0");
        odata.set(CORVANE_ODATA_PROP_ENTRY_AUTHOR, "Old <old@h>");
        ASSERT_EQ(odata.config("NameAndEmailFormat=" + std::to_string(c.format)), "0");
        EXPECT_EQ(odata.trySet(CORVANE_ODATA_PROP_ENTRY_AUTHOR, c.set).code, CORVANE_OK) << c.set;
        EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_ENTRY_AUTHOR), c.reads) << c.format << " " << c.set;
        // Formats 1 and 2 show the two stored halves one at a time, whatever format the case used
        // to write them.
        ASSERT_EQ(odata.config("NameAndEmailFormat=1"), "0");
        EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_ENTRY_AUTHOR), c.name) << c.format << " " << c.set;
        ASSERT_EQ(odata.config("NameAndEmailFormat=2"), "0");
        EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_ENTRY_AUTHOR), c.email) << c.format << " " << c.set;
    }
    // Only an email reads between the brackets.
    ASSERT_EQ(odata.config("NameAndEmailFormat=0"), "0");
    // Without a name there is no blank before the bracket either.
    odata.set(CORVANE_ODATA_PROP_ENTRY_AUTHOR, " <d@h>");
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_ENTRY_AUTHOR), "<d@h>");
}

// Three ways to hand in a bad index, with different results: the index check returns a code, a
// read gives an empty value and a set gives an error. Whether the last error is set as well
// depends on the property.
TEST_F(ODataEntries, ChecksTheIndexesOfItsArrays) {
    ASSERT_EQ(odata.query(atomResponse(products)), success);
    ASSERT_EQ(odata.integer(CORVANE_ODATA_PROP_ENTRY_PROPERTIES_COUNT), 5);
    // With five properties, 4 is the last valid index and 5 the first bad one. Links and schema
    // keys refuse even 0 here, while authorization and title are not arrays and take any index.
    const std::tuple<int, int, int> cases[] = {
        {CORVANE_ODATA_PROP_ENTRY_PROPERTY_NAME, 4, 0},
        {CORVANE_ODATA_PROP_ENTRY_PROPERTY_XPATH, 5, 280},
        {CORVANE_ODATA_PROP_ENTRY_PROPERTY_ATTRIBUTES, -1, 280},
        {CORVANE_ODATA_PROP_ENTRY_LINK_HREF, 0, 280},
        {CORVANE_ODATA_PROP_SCHEMA_KEYS, 0, 280},
        {CORVANE_ODATA_PROP_AUTHORIZATION, 99, 0},
        {CORVANE_ODATA_PROP_ENTRY_TITLE, -1, 0},
    };
    for (const auto& [property, index, code] : cases) {
        EXPECT_EQ(odata.checkIndex(property, index), code) << property << " " << index;
        EXPECT_EQ(odata.lastError().code, CORVANE_OK) << property << " " << index;
    }
    // The value differs from the cases above: checking its index also sets the last error.
    EXPECT_EQ(odata.checkIndex(CORVANE_ODATA_PROP_ENTRY_PROPERTY_VALUE, 5), 280);
    EXPECT_EQ(odata.lastError().text, "Invalid Index");

    // Get answers a bad index with 432 and the empty text; the null flag reads 0 without an error.
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_ENTRY_PROPERTY_VALUE, 5), "");
    EXPECT_EQ(odata.lastError(), (Outcome{CORVANE_ERR_INVALID_INDEX, "Invalid Index"}));
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_ENTRY_PROPERTY_IS_NULL, 5), 0);
    EXPECT_EQ(odata.lastError().code, CORVANE_OK);
    EXPECT_EQ(odata.trySet(CORVANE_ODATA_PROP_ENTRY_PROPERTY_NAME, "x", 5),
              (Outcome{CORVANE_ERR_INVALID_INDEX, "Invalid Index"}));
    EXPECT_EQ(odata.lastError().code, CORVANE_ERR_INVALID_INDEX);

    // A folded id reads the property; a Set takes the id as it stands.
    EXPECT_EQ(odata.text(10000 + CORVANE_ODATA_PROP_ENTRY_TITLE), odata.text(CORVANE_ODATA_PROP_ENTRY_TITLE));
    EXPECT_EQ(odata.text(20000 + CORVANE_ODATA_PROP_ENTRY_TITLE), odata.text(CORVANE_ODATA_PROP_ENTRY_TITLE));
    // The set is refused with -1, so the shifted ids work for reading only.
    EXPECT_EQ(odata.trySet(10000 + CORVANE_ODATA_PROP_ENTRY_TITLE, "x").code, -1);
}

TEST_F(ODataEntries, ReadsAnAnswerFromAFile) {
    const TempDir folder;
    EXPECT_EQ(odata.config("ReadFile=" + folder.write("feed.xml", products)), "0");
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_ENTRY_COUNT), 3);
    // The slash binds tighter than the plus, so the full path is joined first and stands in the
    // message before the system's own text.
    EXPECT_EQ(odata.tryConfig("ReadFile=" + (folder / "missing")),
              (Outcome{CORVANE_ERR_LOCAL_FILE,
                       "Can't read file for reading (" + folder / "missing" + ": No such file or directory)."}));
    // A folder opens, but cannot be read.
    EXPECT_EQ(odata.tryConfig("ReadFile=" + folder.path()).code, CORVANE_ERR_FILE_READ);
    // Two failed reads have left the entries of the good file alone.
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_ENTRY_COUNT), 3);
}

// While the events run the entries are still being read from the answer, so a call that would
// replace or free it is answered with busy. The query around it has to finish as if nothing had
// happened.
TEST_F(ODataEntries, NothingThatFreesTheAnswerRunsFromAnEntry) {
    std::vector<Outcome> outcomes;
    odata.on(CORVANE_ODATA_EVENT_ENTRY, [&](const HostEvent&) {
        // Only the first event makes the attempts; the other two entries return here, which gives
        // exactly four outcomes.
        if (!outcomes.empty())
            return;
        outcomes.push_back(odata.call(CORVANE_ODATA_METHOD_QUERY_SERVICE));
        outcomes.push_back(odata.call(CORVANE_ODATA_METHOD_RESET));
        outcomes.push_back(odata.trySet(CORVANE_ODATA_PROP_ENTRY_INDEX, -1));
        // The file does not exist, yet the outcome is busy: the refusal comes before any attempt
        // to open it.
        outcomes.push_back(odata.tryConfig("ReadFile=/nonexistent"));
    });
    ASSERT_EQ(odata.query(atomResponse(products)), success);
    // Without this count the loop below would also pass if the event had not run at all.
    EXPECT_EQ(outcomes.size(), 4U);
    for (const Outcome& outcome : outcomes)
        EXPECT_EQ(outcome.code, CORVANE_ERR_BUSY);
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_ENTRY_COUNT), 3);
}

} // namespace
} // namespace corvane::test
