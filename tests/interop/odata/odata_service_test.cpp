/*
 * Checks the OData host against a small Python service: paging, updates under changing versions,
 * creates, deletes, reading a schema, and what remains after a failure. The fixture starts a
 * service for each test and points the host at it, and query() loads a feed or an entry into the
 * host. Later calls act on the current entry and on the ETag held with it, so most steps depend on
 * the ones before them. Handlers set with on() run while a call is still in progress.
 */
#include "support/hosts/odata.h"
#include "support/peers/server.h"
#include "support/tree.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Checks the versions that it is sent, and refuses a PUT that leaves a property out.
class FlaskService {
public:
    std::string url(const std::string& path) const { return port_.url(path); }

private:
    ReservedPort port_;
    // Takes the port as an argument and again to wait on or reach it, so port_ has to be declared
    // above.
    Server server_{{"/usr/bin/python3", sourcePath("tests/interop/odata/odata_service.py"), port_.text()}, port_};
};

class ODataService : public testing::Test {
protected:
    ODataService() { odata.set(CORVANE_ODATA_PROP_SERVICE_ROOT_URI, service.url("/svc")); }

    Outcome query(const std::string& path) {
        odata.set(CORVANE_ODATA_PROP_RESOURCE_PATH, path);
        return odata.call(CORVANE_ODATA_METHOD_QUERY_SERVICE);
    }

    FlaskService service;
    ODataHost odata;
};

TEST_F(ODataService, PagesAFilteredQueryToItsEnd) {
    odata.set(CORVANE_ODATA_PROP_QUERY_FILTER, "Name ne 'Z'");
    std::vector<std::string> names;
    // Reading a property is allowed inside the event, while the query still runs. The handler
    // stays set for both queries, so names collects the entries of both pages.
    odata.on(CORVANE_ODATA_EVENT_ENTRY, [&](const HostEvent&) {
        (void)odata.call(CORVANE_ODATA_METHOD_GET_ENTRY_PROPERTY, "Name");
        names.push_back(odata.answer());
    });
    ASSERT_EQ(query("Customers"), success);
    // The token is kept percent-encoded, as it stands in a link, so it can be put into the query
    // options as it is. Encoding it again would turn %27 into %2527.
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_QUERY_SKIP_TOKEN), "%27p%2C2%27");
    odata.set(CORVANE_ODATA_PROP_OTHER_QUERY_OPTIONS, "$skiptoken=" + odata.text(CORVANE_ODATA_PROP_QUERY_SKIP_TOKEN));
    ASSERT_EQ(query("Customers"), success);
    // An empty token marks the last page.
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_QUERY_SKIP_TOKEN), "");
    EXPECT_THAT(names, ElementsAre("A B", "C", "D"));
}

TEST_F(ODataService, UpdatesAnEntryWithoutChangingWhatTheHostLeft) {
    ASSERT_EQ(query("Customers('A B')"), success);
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_ENTRY_ETAG), "W/\"1\"");
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_RESOURCE_PATH), "Customers('A%20B')");
    // Sets Name to the value it already has. The service refuses a PUT with a property missing, so
    // success shows that the whole entry was sent.
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_SET_ENTRY_PROPERTY, "Name", "A B"), success);
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_UPDATE_ENTRY), success);
    // The update took over the new version, so the next one succeeds without a query in between:
    // 1, then 2, then 3.
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_ENTRY_ETAG), "W/\"2\"");
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_UPDATE_ENTRY), success);
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_ENTRY_ETAG), "W/\"3\"");

    ASSERT_EQ(query("Customers('A B')"), success);
    // The last field tells null from empty: Code is null, Note is empty but not null. Pad keeps
    // the blanks around its value.
    EXPECT_THAT(odata.properties(), ElementsAre("Code|||1", "Name|A B||0", "Note|||0", "Pad|  two  ||0"));
    // Goes back to the version of the first read. The entry is at 3 by now, so the service answers
    // with an error, whose body is kept in the outcome text.
    odata.set(CORVANE_ODATA_PROP_ENTRY_ETAG, "W/\"1\"");
    const Outcome stale = odata.call(CORVANE_ODATA_METHOD_UPDATE_ENTRY);
    EXPECT_EQ(stale.code, CORVANE_ERR_ODATA_SERVICE);
    EXPECT_THAT(stale.text, HasSubstr("<m:code>Stale</m:code>"));
}

TEST_F(ODataService, CreatesEntriesRightAfterTheSchema) {
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_GET_SCHEMA), success);
    // Moves off the entries of any earlier answer before the new entry is built.
    odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, -1);
    odata.set(CORVANE_ODATA_PROP_RESOURCE_PATH, "Customers");
    // The count makes room for the indexes 0 and 1, so it is set before the names and values.
    odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTIES_COUNT, 2);
    odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTY_NAME, "Name", 0);
    odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTY_VALUE, "E", 0);
    odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTY_NAME, "Code", 1);
    // Both < and & have to be escaped in the Atom entry that is sent.
    odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTY_VALUE, "a<b&c", 1);
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_CREATE_ENTRY), success);
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_RESOURCE_PATH), "Customers('E')");

    // The path now names the entry just created, so it has to be set back to the collection for
    // the next create.
    odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, -1);
    odata.set(CORVANE_ODATA_PROP_RESOURCE_PATH, "Customers");
    // The second way to build an entry: from XML in which Code is null. Setting a value afterwards
    // must also remove the null mark, which the 0 in the last field shows below.
    odata.set(CORVANE_ODATA_PROP_ENTRY_XML,
              "<entry " + atomDeclarations +
                  "><content type=\"application/xml\"><m:properties><d:Name>F</d:Name><d:Code m:null=\"true\"/>"
                  "</m:properties></content></entry>");
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_SET_ENTRY_PROPERTY, "Code", "a<b&c"), success);
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_CREATE_ENTRY), success);
    ASSERT_EQ(query("Customers('F')"), success);
    EXPECT_THAT(odata.properties(), ElementsAre("Code|a<b&c||0", "Name|F||0"));
}

TEST_F(ODataService, DeletesAndUpdatesOtherEntries) {
    ASSERT_EQ(query("Customers"), success);
    // The index counts from 0, so this is the second entry of the page, C.
    odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, 1);
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_DELETE_ENTRY), success);
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_ENTRY_COUNT), 1);
    // With C gone, the current entry is A B, and the property update that follows applies to it.
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_RESOURCE_PATH), "Customers('A%20B')");
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_UPDATE_PROPERTY, "Pad", "  three  "), success);

    ASSERT_EQ(query("Customers('D')"), success);
    // A custom request sends only the headers that the host gives it.
    odata.set(CORVANE_ODATA_PROP_OTHER_HEADERS, "If-Match: " + odata.text(CORVANE_ODATA_PROP_ENTRY_ETAG));
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_CUSTOM_REQUEST, "PATCH", service.url("/svc/Customers('D')"),
                         "<entry " + atomDeclarations +
                             "><content type=\"application/xml\"><m:properties><d:Note>patched</d:Note>"
                             "</m:properties></content></entry>"),
              success);
    odata.set(CORVANE_ODATA_PROP_OTHER_HEADERS, "");
    ASSERT_EQ(query("Customers"), success);
    // The page holds two entries again, because D has moved up into the place of C.
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_ENTRY_COUNT), 2);
    // Positions in such a path count from 1, unlike the entry index: entry[1] is A B and entry[2]
    // is D.
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_GET_ENTRY_PROPERTY, "entry[1]/content/properties/Pad"), success);
    EXPECT_EQ(odata.answer(), "  three  ");
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_GET_ENTRY_PROPERTY, "entry[2]/content/properties/Note"), success);
    EXPECT_EQ(odata.answer(), "patched");
}

TEST_F(ODataService, ReadsTheSchemaOfTwoSchemas) {
    std::vector<std::string> properties;
    odata.on(CORVANE_ODATA_EVENT_PROPERTY, [&](const HostEvent& event) {
        properties.push_back(event.text(0) + ":" + std::to_string(event.integer(2)));
    });
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_GET_SCHEMA), success);
    EXPECT_THAT(properties, ElementsAre("Name:0", "Address:1"));
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_TO_ROLE_ENTITY), "Order");
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_ON_DELETE), 1);
    // Address came second in the events above, so its index is 1. City is a field of its type.
    odata.set(CORVANE_ODATA_PROP_SCHEMA_PROPERTY_INDEX, 1);
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_SCHEMA_TYPE_FIELD_NAME), "City");

    // This service answers with a schema that refers to a role it does not define, so the error is
    // the host's own and not one from the service.
    odata.set(CORVANE_ODATA_PROP_SERVICE_ROOT_URI, service.url("/bad"));
    EXPECT_EQ(odata.call(CORVANE_ODATA_METHOD_GET_SCHEMA),
              (Outcome{CORVANE_ERR_ODATA_SCHEMA, "Cannot find role: Gone."}));
}

TEST_F(ODataService, AFailureKeepsTheLastGoodAnswer) {
    ASSERT_EQ(query("Customers"), success);
    // The service's error document is taken apart into its code and message.
    EXPECT_EQ(query("Broken"), (Outcome{CORVANE_ERR_ODATA_SERVICE, "Code: E42, Message: The service is broken."}));
    // This answer ends before its elements are closed, and the XML parser's error is passed on.
    EXPECT_EQ(query("Cut").code, CORVANE_ERR_XML_UNCLOSED_ELEMENTS);
    const Outcome missing = query("Nothing");
    EXPECT_EQ(missing.code, CORVANE_ERR_ODATA_SERVICE);
    EXPECT_THAT(missing.text, HasSubstr("No resource Nothing"));
    // None of the three failures has replaced the two entries of the first query.
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_ENTRY_COUNT), 2);

    std::vector<Outcome> fromEvent;
    // Unlike reading a property, starting a query from inside an event is refused. There is one
    // refusal for each of the two entries, and the outer query still succeeds.
    odata.on(CORVANE_ODATA_EVENT_ENTRY,
             [&](const HostEvent&) { fromEvent.push_back(odata.call(CORVANE_ODATA_METHOD_QUERY_SERVICE)); });
    ASSERT_EQ(query("Customers"), success);
    EXPECT_THAT(fromEvent, ElementsAre(busy, busy));
}

} // namespace
} // namespace corvane::test
