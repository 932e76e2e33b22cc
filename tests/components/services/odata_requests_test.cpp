/*
 * Drives the OData component through its property and method interface and compares the raw HTTP
 * requests it sends, and the entry state it keeps afterwards, with exact text. Scripted local
 * peers give canned answers and copy what they receive into strings, which the tests then take
 * apart. The fixture first loads a feed of three entries, so most tests begin with that feed in
 * the host and then replace, update or delete parts of it. State carries on inside a test: an ETag
 * or edit link taken from one answer shows up in the next request, so the calls depend on their
 * order.
 */
#include "support/files.h"
#include "support/hosts/odata.h"
#include "support/process.h"
#include "support/tree.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// The three entries carry their version in different places: the first on the entry element and
// also on its media link, the second on its edit link, the third on its media link alone. City is
// null inside a nested Address, which gives the property tests a null value and a two-step path.
// The raw strings need the x delimiter because the hrefs contain a parenthesis followed by a
// quote, which would end a plain raw string.
const std::string customers = atomFeed(
    R"x(<entry m:etag="W/&quot;e1&quot;"><id>c1</id><link rel="edit" href="Customers('A%20B')"/>)x"
    R"x(<link rel="edit-media" href="x" m:etag="media"/><content type="application/xml"><m:properties>)x"
    R"x(<d:Name>A B</d:Name><d:Address><d:City m:null="true"/><d:Zip>1</d:Zip></d:Address></m:properties></content></entry>)x"
    R"x(<entry><id>c2</id><link rel="edit" href="Customers('C')" m:etag="W/&quot;e2&quot;"/><content type="application/xml">)x"
    R"x(<m:properties><d:Name>C</d:Name></m:properties></content></entry>)x"
    R"x(<entry><id>c3</id><link rel="edit" href="Customers('D')"/><link rel="edit-media" href="y" m:etag="m3"/>)x"
    R"x(<content type="application/xml"><m:properties><d:Name>D</d:Name></m:properties></content></entry>)x");

// Returns the value of the engine's own If-Match line, or an empty string when there is none. The
// match is case-sensitive and starts at a line break, so neither "if-match: *" nor
// "X-If-Match-Not: 1" counts. The value starts 12 characters on, the length of the searched text,
// and the search for its end starts at found + 2 to step over the line break that begins the
// match.
std::string ifMatchOf(const std::string& request) {
    const std::size_t found = request.find("\r\nIf-Match: ");
    return found == std::string::npos ? "" : request.substr(found + 12, request.find("\r\n", found + 2) - found - 12);
}

class ODataRequests : public testing::Test {
protected:
    // Googletest builds a new fixture for each test, so changes to the feed don't leak between
    // tests. The check is an EXPECT because the ASSERT macros return from the function, which a
    // constructor does not allow.
    ODataRequests() { EXPECT_EQ(odata.query(atomResponse(customers)), success); }

    ODataHost odata;
    // Holds the latest request captured through this pointer. As a fixture member it outlives the
    // peers that a test body declares and that write into it.
    std::string request;
};

TEST_F(ODataRequests, ComposesUrlsThatKeepThePathsOfOData) {
    // Quotes, parentheses, commas, equals signs and colons stay as they are, since they are part
    // of OData key syntax. A valid escape such as %20 is not escaped again and a bare space
    // becomes %20, so both spellings of the customer give the same target. In "a%zz" no hex digits
    // follow the percent sign, so the sign itself becomes %25.
    const std::pair<std::string, std::string> cases[] = {
        {"Orders(1)/Items", "/svc/Orders(1)/Items"},
        {"Customers('A%20B')", "/svc/Customers('A%20B')"},
        {"Customers('A B')", "/svc/Customers('A%20B')"},
        {"Items(Key=1,Sub='x:y')", "/svc/Items(Key=1,Sub='x:y')"},
        {"a%zz", "/svc/a%25zz"},
    };
    for (const auto& [path, target] : cases) {
        odata.set(CORVANE_ODATA_PROP_RESOURCE_PATH, path);
        ASSERT_EQ(odata.query(atomResponse(atomFeed("")), &request), success);
        EXPECT_EQ(requestLine(request), "GET " + target + " HTTP/1.1") << path;
    }
    // An absolute path is the whole URL, whatever the root says.
    const ScriptedPeer server(answerWith(atomResponse(atomFeed("")), &request));
    // The root points at another port and path, so a request that reaches the peer with
    // /other/Items(1) shows that nothing of the root was used.
    odata.set(CORVANE_ODATA_PROP_SERVICE_ROOT_URI, "http://127.0.0.1:1/elsewhere");
    odata.set(CORVANE_ODATA_PROP_RESOURCE_PATH, urlOf(server, "/other/Items(1)"));
    odata.set(CORVANE_ODATA_PROP_OTHER_QUERY_OPTIONS, "$expand=Items&$format=atom");
    odata.set(CORVANE_ODATA_PROP_QUERY_TOP, "5");
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_QUERY_SERVICE), success);
    // The host's query options go out unescaped and in their own order, and $top is joined after
    // them with an ampersand.
    EXPECT_EQ(requestLine(request), "GET /other/Items(1)?$expand=Items&$format=atom&$top=5 HTTP/1.1");
}

TEST_F(ODataRequests, UpdatesGoToTheEntryWithItsVersion) {
    // The entry's own m:etag comes before its links'; then the edit link's, then the media's.
    std::vector<std::string> etags;
    for (int index = 0; index < 3; ++index) {
        odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, index);
        etags.push_back(odata.text(CORVANE_ODATA_PROP_ENTRY_ETAG));
    }
    // The first entry also has "media" on its media link, so getting e1 there proves the
    // precedence and not just that some version was found.
    EXPECT_THAT(etags, ElementsAre("W/\"e1\"", "W/\"e2\"", "m3"));

    odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, 0);
    // The ETag header rides in the status text, behind a line break. The engine must store it as
    // the entry's version, because the next update has to name the version that this one produced.
    ASSERT_EQ(
        odata.exchange(httpResponse("204 No Content\r\nETag: W/\"e9\""), &request, CORVANE_ODATA_METHOD_UPDATE_ENTRY),
        success);
    EXPECT_EQ(requestLine(request), "PUT /svc/Customers('A%20B') HTTP/1.1");
    EXPECT_EQ(ifMatchOf(request), "W/\"e1\"");
    EXPECT_THAT(request, HasSubstr("\r\nContent-Type: application/atom+xml\r\n"));
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_ENTRY_ETAG), "W/\"e9\"");

    // A stale version is the service's to refuse.
    const std::string refusal = "<error><code>412</code></error>";
    // The body of the refusal comes back as the error's message. The stored version stays at e9,
    // as the later updates that still send it show.
    EXPECT_EQ(
        odata.exchange(httpResponse("412 Precondition Failed", refusal), &request, CORVANE_ODATA_METHOD_UPDATE_ENTRY),
        (Outcome{CORVANE_ERR_ODATA_SERVICE, refusal}));
    EXPECT_EQ(ifMatchOf(request), "W/\"e9\"");

    // The host's own If-Match and Content-Type lines take the place of the engine's.
    odata.set(CORVANE_ODATA_PROP_OTHER_HEADERS, "if-match: *\r\nContent-Type: application/xml\r\nX-If-Match-Not: 1");
    ASSERT_EQ(odata.exchange(httpResponse("204 No Content"), &request, CORVANE_ODATA_METHOD_UPDATE_ENTRY), success);
    // The helper finds nothing because the engine left its own line out; the host's lower-case
    // line is checked separately below. Header names are thus compared without regard to case when
    // the engine decides whether to add its own.
    EXPECT_EQ(ifMatchOf(request), "");
    EXPECT_THAT(request, HasSubstr("\r\nif-match: *\r\n"));
    EXPECT_THAT(request, Not(HasSubstr("atom+xml")));
    // With just the similar name left, the engine's If-Match must return, so the comparison covers
    // the whole header name. The 204 before this had no ETag, and e9 survived it.
    odata.set(CORVANE_ODATA_PROP_OTHER_HEADERS, "X-If-Match-Not: 1");
    ASSERT_EQ(odata.exchange(httpResponse("204 No Content"), &request, CORVANE_ODATA_METHOD_UPDATE_ENTRY), success);
    EXPECT_EQ(ifMatchOf(request), "W/\"e9\"");

    // A version with a line break sends nothing.
    odata.set(CORVANE_ODATA_PROP_ENTRY_ETAG, "x\r\nX-Injected: 1");
    // Nothing listens on this port, so a call that gets as far as connecting fails with a
    // different code from one stopped by the check of the version.
    const ReservedPort closed;
    odata.set(CORVANE_ODATA_PROP_SERVICE_ROOT_URI, closed.url());
    EXPECT_EQ(odata.call(CORVANE_ODATA_METHOD_UPDATE_ENTRY).code, CORVANE_ERR_HTTP_PROTOCOL);
    // Once the bad version is cleared, the same call must fail in another way. That shows the
    // protocol error above came from the line break and not from the closed port.
    odata.set(CORVANE_ODATA_PROP_ENTRY_ETAG, "");
    odata.set(CORVANE_ODATA_PROP_OTHER_HEADERS, "");
    const Outcome refused = odata.call(CORVANE_ODATA_METHOD_UPDATE_ENTRY);
    EXPECT_NE(refused.code, CORVANE_OK);
    EXPECT_NE(refused.code, CORVANE_ERR_HTTP_PROTOCOL);
}

TEST_F(ODataRequests, UpdatesAPropertyAtItsOwnUrl) {
    // Of the second entry, while the first is current.
    ASSERT_EQ(odata.exchange(httpResponse("204 No Content\r\nETag: W/\"e3\""), &request,
                             CORVANE_ODATA_METHOD_UPDATE_PROPERTY, "entry[2]/content/properties/Name", "C&D"),
              success);
    EXPECT_EQ(requestLine(request), "PUT /svc/Customers('C')/Name HTTP/1.1");
    EXPECT_EQ(ifMatchOf(request), "W/\"e2\"");
    EXPECT_THAT(request, HasSubstr("\r\nContent-Type: application/xml\r\n"));
    // The pattern starts at the closing bracket of the start tag, so namespace declarations on the
    // element don't matter. The ampersand is escaped in the body but reads back plain from the
    // property below.
    EXPECT_THAT(requestBody(request), HasSubstr(">C&amp;D</d:Name>"));
    // The new version and value belong to the second entry, so it has to be selected before they
    // can be read.
    odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, 1);
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_ENTRY_ETAG), "W/\"e3\"");
    EXPECT_THAT(odata.properties(), ElementsAre("Name|C&D||0"));

    odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, 0);
    ASSERT_EQ(odata.exchange(httpResponse("204 No Content"), &request, CORVANE_ODATA_METHOD_UPDATE_PROPERTY,
                             "Address/City", "Oslo"),
              success);
    EXPECT_EQ(requestLine(request), "PUT /svc/Customers('A%20B')/Address/City HTTP/1.1");
    const std::string body = requestBody(request);
    EXPECT_THAT(body, StartsWith(R"x(<?xml version="1.0" encoding="utf-8" standalone="yes"?>)x"));
    EXPECT_THAT(body, HasSubstr(">Oslo</d:City>"));
    // City was null in the feed. Giving it a value must drop the null mark, or the body would
    // contradict itself.
    EXPECT_THAT(body, Not(HasSubstr("null")));
    // Nested properties are listed flat by their path, with the value second and the type third.
    EXPECT_THAT(odata.properties(), ElementsAre("Name|A B||0", "Address/City|Oslo||0", "Address/Zip|1||0"));

    // A path that the host sets itself is used as it is.
    odata.set(CORVANE_ODATA_PROP_RESOURCE_PATH, "Customers('A%20B')/Address");
    ASSERT_EQ(odata.exchange(httpResponse("204 No Content"), &request, CORVANE_ODATA_METHOD_UPDATE_PROPERTY,
                             "Address/Zip", "2"),
              success);
    // The property name is not appended here: the target ends in /Address although Address/Zip is
    // being updated.
    EXPECT_EQ(requestLine(request), "PUT /svc/Customers('A%20B')/Address HTTP/1.1");
}

TEST_F(ODataRequests, DeletingAnEntrySelectsTheNext) {
    odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, 1);
    ASSERT_EQ(odata.exchange(httpResponse("204 No Content"), &request, CORVANE_ODATA_METHOD_DELETE_ENTRY), success);
    EXPECT_EQ(requestLine(request), "DELETE /svc/Customers('C') HTTP/1.1");
    // The third entry moves into the freed place at index 1, and the resource path follows to its
    // edit link, so a second delete needs no new selection.
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_ENTRY_COUNT), 2);
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_ENTRY_ID), "c3");
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_RESOURCE_PATH), "Customers('D')");
    ASSERT_EQ(odata.exchange(httpResponse("204 No Content"), &request, CORVANE_ODATA_METHOD_DELETE_ENTRY), success);
    // The entry just deleted was the last in the list, so there is no next one and the selection
    // falls back to index 0.
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_RESOURCE_PATH), "Customers('A%20B')");
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_ENTRY_INDEX), 0);
}

TEST_F(ODataRequests, ACustomVerbCarriesItsBody) {
    const ScriptedPeer server(answerWith(httpResponse("204 No Content"), &request));
    // The pairs decay the literals to pointers, which gives both the same type and lets the list
    // be deduced. A lower-case verb is sent in capitals.
    for (const auto& [verb, sent] : {std::pair{"patch", "PATCH"}, std::pair{"MERGE", "MERGE"}}) {
        const ScriptedPeer peer(answerWith(httpResponse("204 No Content"), &request));
        ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_CUSTOM_REQUEST, verb, urlOf(peer, "/svc/X(1)"), "<entry/>"), success);
        EXPECT_EQ(requestLine(request), std::string(sent) + " /svc/X(1) HTTP/1.1");
        EXPECT_EQ(requestBody(request), "<entry/>");
    }
    // An empty verb means GET. This call uses the outer peer, whose single answer is still unused
    // after the loop.
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_CUSTOM_REQUEST, "", urlOf(server, "/svc/X(1)"), ""), success);
    EXPECT_EQ(requestLine(request), "GET /svc/X(1) HTTP/1.1");
}

TEST_F(ODataRequests, EveryRequestNeedsTheRoot) {
    odata.set(CORVANE_ODATA_PROP_SERVICE_ROOT_URI, "");
    const Outcome noRoot{CORVANE_ERR_ODATA_NO_ROOT, "The ServiceRootURI must be set before do action."};
    for (const int method : {CORVANE_ODATA_METHOD_QUERY_SERVICE, CORVANE_ODATA_METHOD_CREATE_ENTRY,
                             CORVANE_ODATA_METHOD_UPDATE_ENTRY, CORVANE_ODATA_METHOD_DELETE_ENTRY})
        EXPECT_EQ(odata.call(method), noRoot) << method;
    // This method takes a path and a value, so it stands outside the loop, but it gives the same
    // error. Fetching the schema has its own wording.
    EXPECT_EQ(odata.call(CORVANE_ODATA_METHOD_UPDATE_PROPERTY, "Name", "x"), noRoot);
    EXPECT_EQ(odata.call(CORVANE_ODATA_METHOD_GET_SCHEMA),
              (Outcome{CORVANE_ERR_ODATA_NO_ROOT, "The ServiceRootURI must be set before get schema."}));
    // The failed calls, the delete and the query among them, leave the loaded feed as it was.
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_ENTRY_COUNT), 3);
}

TEST_F(ODataRequests, CreatesAnEntryBuiltByTheHost) {
    // Index -1 selects the entry that the host is building, which is not one of the feed's.
    odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, -1);
    odata.set(CORVANE_ODATA_PROP_RESOURCE_PATH, "Customers");
    odata.set(CORVANE_ODATA_PROP_ENTRY_TITLE, "new");
    odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTIES_COUNT, 2);
    odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTY_NAME, "Name", 0);
    odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTY_VALUE, "a<b&c", 0);
    odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTY_NAME, "Age", 1);
    odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTY_TYPE, "Edm.Int32", 1);
    // An empty value is sent as null, so Age goes out as an empty element with m:null="true"
    // beside its type.
    odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTY_VALUE, "", 1);
    const std::string created = atomDocument(atomEntry("Customers('N')", "<d:Name>a&lt;b&amp;c</d:Name>"));
    ASSERT_EQ(odata.exchange(atomResponse(created, "201 Created", "\r\nETag: W/\"n1\""), &request,
                             CORVANE_ODATA_METHOD_CREATE_ENTRY),
              success);
    EXPECT_EQ(requestLine(request), "POST /svc/Customers HTTP/1.1");
    const std::string body = requestBody(request);
    EXPECT_THAT(body, HasSubstr("<title type=\"text\">new</title>"));
    // Age comes before Name in the body although Name was set at index 0, so the order does not
    // follow the host's indexes.
    EXPECT_THAT(body, HasSubstr("<d:Age m:type=\"Edm.Int32\" m:null=\"true\" />\r\n   <d:Name>a&lt;b&amp;c</d:Name>"));
    // The answer takes the place of what was sent: the path is now the created entry's edit link
    // instead of the collection, and the version comes from the ETag header.
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_RESOURCE_PATH), "Customers('N')");
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_ENTRY_ETAG), "W/\"n1\"");

    // An entry of the host's own text, with its declarations.
    odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, -1);
    odata.set(
        CORVANE_ODATA_PROP_ENTRY_XML,
        R"x(<a:entry xmlns:a="http://www.w3.org/2005/Atom" xmlns:p="http://schemas.microsoft.com/ado/2007/08/dataservices" xmlns:q="http://schemas.microsoft.com/ado/2007/08/dataservices/metadata"><a:content><q:properties><p:K q:type="Edm.Int32">7</p:K></q:properties></a:content></a:entry>)x");
    // The prefixes a, p and q differ from the usual ones, so the properties can be found just by
    // their namespaces.
    EXPECT_THAT(odata.properties(), ElementsAre("K|7|Edm.Int32|0"));
    EXPECT_THAT(odata.text(CORVANE_ODATA_PROP_ENTRY_XML),
                StartsWith(R"x(<entry xmlns:a="http://www.w3.org/2005/Atom")x"));
    // A text with the wrong top element or an unclosed one is refused with its own code, and the
    // properties of the earlier text remain.
    EXPECT_EQ(odata.trySet(CORVANE_ODATA_PROP_ENTRY_XML, "<feed/>").code, CORVANE_ERR_XML_TOP_MISMATCH);
    EXPECT_EQ(odata.trySet(CORVANE_ODATA_PROP_ENTRY_XML, "<entry>").code, CORVANE_ERR_XML_UNCLOSED_ELEMENTS);
    EXPECT_THAT(odata.properties(), ElementsAre("K|7|Edm.Int32|0"));

    // Another text keeps the entry's declarations of the prefixes that it leaves undeclared. Its properties may stand
    // straight under the entry element, as those of a media entry do.
    odata.set(
        CORVANE_ODATA_PROP_ENTRY_XML,
        R"x(<a:entry xmlns:a="http://www.w3.org/2005/Atom"><q:properties><p:L>8</p:L></q:properties></a:entry>)x");
    EXPECT_THAT(odata.properties(), ElementsAre("L|8||0"));
    // This text declared just a, yet p and q are written out again from the text before it.
    // Without them the kept properties would use undeclared prefixes.
    EXPECT_EQ(
        odata.text(CORVANE_ODATA_PROP_ENTRY_XML),
        R"x(<entry xmlns:a="http://www.w3.org/2005/Atom" xmlns:p="http://schemas.microsoft.com/ado/2007/08/dataservices" )x"
        R"x(xmlns:q="http://schemas.microsoft.com/ado/2007/08/dataservices/metadata">)x"
        R"x(<q:properties><p:L>8</p:L></q:properties></entry>)x");
}

TEST_F(ODataRequests, ARedirectToAnotherServerCarriesNoCredentials) {
    std::string redirected;
    // This peer comes first because its address goes into the other's Location header. It differs
    // from the first by port, which is enough to make it another server.
    const ScriptedPeer target(answerWith(atomResponse(atomFeed("")), &redirected));
    const ScriptedPeer first(
        answerWith(httpResponse("302 Found\r\nLocation: " + urlOf(target, "/svc/Items")), &request));
    odata.set(CORVANE_ODATA_PROP_SERVICE_ROOT_URI, urlOf(first, "/svc"));
    odata.set(CORVANE_ODATA_PROP_RESOURCE_PATH, "Items");
    odata.set(CORVANE_ODATA_PROP_USER, "ann");
    odata.set(CORVANE_ODATA_PROP_PASSWORD, "secret");
    // Every request follows redirects, whatever the setting says.
    odata.config("FollowRedirects=0");
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_QUERY_SERVICE), success);
    EXPECT_THAT(request, HasSubstr("\r\nAuthorization: Basic "));
    EXPECT_EQ(requestLine(redirected), "GET /svc/Items HTTP/1.1");
    EXPECT_THAT(redirected, Not(HasSubstr("Authorization")));
    // The fixture had loaded three entries, so a count of 0 shows that the empty feed behind the
    // redirect was read.
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_ENTRY_COUNT), 0);
}

TEST(ODataCredentials, GoOnlyToTheServerOfTheRoot) {
    // The entry's edit link names another port, where its changes go without any of the credentials.
    std::string sent[3];
    std::string custom;
    // The answers are used in order, so the calls below must keep to it: property update, entry
    // update, custom request, delete. The custom request is captured apart because it is the one
    // that should carry credentials.
    const ScriptedPeer other({
        answerWith(httpResponse("204 No Content"), &sent[0]),
        answerWith(httpResponse("204 No Content"), &sent[1]),
        answerWith(httpResponse("204 No Content"), &custom),
        answerWith(httpResponse("401 Unauthorized\r\nWWW-Authenticate: Digest realm=\"r\", nonce=\"n1\""), &sent[2]),
    });
    ODataHost odata;
    odata.set(CORVANE_ODATA_PROP_USER, "ann");
    odata.set(CORVANE_ODATA_PROP_PASSWORD, "secret");
    odata.set(CORVANE_ODATA_PROP_OTHER_HEADERS, "Authorization: Bearer t\r\nCookie: s=1\r\nX-Kept: 1");
    std::string atRoot;
    ASSERT_EQ(
        odata.query(atomResponse(atomFeed(atomEntry(urlOf(other, "/svc/Items(1)"), "<d:Name>A</d:Name>"))), &atRoot),
        success);
    // At the root's own server both the Basic line made from the user and password and the host's
    // own header lines are sent.
    for (const std::string line : {"Authorization: Basic ", "Authorization: Bearer t\r\n", "Cookie: s=1\r\n"})
        EXPECT_THAT(atRoot, HasSubstr("\r\n" + line));

    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_UPDATE_PROPERTY, "Name", "B"), success);
    EXPECT_EQ(requestLine(sent[0]), "PUT /svc/Items(1)/Name HTTP/1.1");
    odata.set(CORVANE_ODATA_PROP_AUTHORIZATION, "Bearer u");
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_UPDATE_ENTRY), success);
    EXPECT_EQ(requestLine(sent[1]), "PUT /svc/Items(1) HTTP/1.1");
    // The host's own URL is another matter.
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_CUSTOM_REQUEST, "GET", urlOf(other, "/svc/Items(1)"), ""), success);
    EXPECT_THAT(custom, HasSubstr("\r\nAuthorization: Bearer u\r\n"));
    // A challenge from there is not answered.
    odata.set(CORVANE_ODATA_PROP_AUTH_SCHEME, CORVANE_AUTH_DIGEST);
    odata.set(CORVANE_ODATA_PROP_USER, "ann");
    odata.set(CORVANE_ODATA_PROP_PASSWORD, "secret");
    // The status error shows that the 401 ended the call instead of leading to a second,
    // authorized request.
    EXPECT_EQ(odata.call(CORVANE_ODATA_METHOD_DELETE_ENTRY).code, CORVANE_ERR_HTTP_STATUS);
    EXPECT_EQ(requestLine(sent[2]), "DELETE /svc/Items(1) HTTP/1.1");
    // X-Kept still arrives, so the host's headers are filtered by name and not dropped as a whole.
    for (const std::string& request : sent) {
        EXPECT_THAT(request, Not(HasSubstr("Authorization")));
        EXPECT_THAT(request, Not(HasSubstr("Cookie")));
        EXPECT_THAT(request, HasSubstr("\r\nX-Kept: 1\r\n"));
    }
}

TEST_F(ODataRequests, TheExampleQueriesAService) {
    const ScriptedPeer server(answerWith(atomResponse(customers), &request));
    // The null City prints as an empty value. The filter has no effect on the output because the
    // scripted peer returns the full feed whatever is asked; it is checked in the request line,
    // with spaces and quotes escaped.
    EXPECT_EQ(run({buildPath("examples/odata_query"), urlOf(server, "/svc"), "Customers", "Name eq 'C'"}),
              "c1\n  Name = A B\n  Address/City = \n  Address/Zip = 1\nc2\n  Name = C\nc3\n  Name = D\n");
    EXPECT_EQ(requestLine(request), "GET /svc/Customers?$filter=Name%20eq%20%27C%27 HTTP/1.1");
}

} // namespace
} // namespace corvane::test
