/*
 * Checks how an OData client reads a service's metadata document and what it keeps from it. A
 * canned HTTP reply is built from XML fragments, handed to the schema request, and then examined
 * through indexed properties and through events collected in a vector. Those properties work on a
 * current entity, property and type, so a check depends on the selections made before it. The last
 * test writes an entry after a schema was read, because both bring XML namespaces that must not
 * mix.
 */
#include "support/hosts/odata.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string metadata(const std::string& schemas) {
    return R"(<?xml version="1.0"?><edmx:Edmx Version="1.0" xmlns:edmx="http://schemas.microsoft.com/ado/2007/06/edmx">)"
           R"(<edmx:DataServices>)" +
           schemas + "</edmx:DataServices></edmx:Edmx>";
}

// Order has a key of two parts, and Ship has a complex type but no Nullable attribute. The
// navigation property names a relationship that is not defined here, so this schema cannot be read
// without container.
const std::string shop =
    R"(<Schema Namespace="ShopModel" xmlns="http://schemas.microsoft.com/ado/2008/09/edm">)"
    R"(<EntityType Name="Order"><Key><PropertyRef Name="Id"/><PropertyRef Name="Year"/></Key>)"
    R"(<Property Name="Id" Type="Edm.Int32" Nullable="false"/><Property Name="Ship" Type="ShopModel.Address"/>)"
    R"(<NavigationProperty Name="Lines" Relationship="Shop.Order_Lines" FromRole="Order" ToRole="Lines"/>)"
    R"(</EntityType><EntityType Name="Line"><Key><PropertyRef Name="No"/></Key><Property Name="No" Type="Edm.Int32"/></EntityType>)"
    R"(<ComplexType Name="Address"><Property Name="City" Type="Edm.String"/><Property Name="Zip" Type="Edm.String" Nullable="true"/></ComplexType>)"
    R"(</Schema>)";

// The set names Orders and Lines differ from the type names Order and Line, which shows which of
// the two is reported. The association ends carry the prefixes ShopModel. and Shop., and just the
// second is this schema's own namespace.
const std::string container =
    R"(<Schema Namespace="Shop" xmlns="http://schemas.microsoft.com/ado/2008/09/edm">)"
    R"(<EntityContainer Name="C"><EntitySet Name="Orders" EntityType="ShopModel.Order"/>)"
    R"(<EntitySet Name="Lines" EntityType="ShopModel.Line"/></EntityContainer>)"
    R"(<Association Name="Order_Lines"><Documentation><Summary>lines</Summary></Documentation>)"
    R"(<End Role="Order" Type="ShopModel.Order" Multiplicity="1"><OnDelete Action="cascade"/></End>)"
    R"(<End Role="Lines" Type="Shop.Line" Multiplicity="*"/></Association></Schema>)";

class ODataSchemaTest : public testing::Test {
protected:
    // Serves the document as the reply to a schema request and stores what the client sent in
    // request, so a test can look at the request line afterwards.
    Outcome read(const std::string& document) {
        return odata.exchange(httpResponse("200 OK\r\nContent-Type: application/xml", document), &request,
                              CORVANE_ODATA_METHOD_GET_SCHEMA);
    }

    ODataHost odata;
    std::string request;
};

TEST_F(ODataSchemaTest, ReadsTheSchemasOfAService) {
    std::vector<std::string> told;
    odata.on(CORVANE_ODATA_EVENT_ENTITY, [&](const HostEvent& event) { told.push_back("entity " + event.text(0)); });
    odata.on(CORVANE_ODATA_EVENT_PROPERTY, [&](const HostEvent& event) {
        told.push_back(event.text(0) + " " + event.text(1) + " " + std::to_string(event.integer(2)));
    });
    ASSERT_EQ(read(metadata(shop + container)), success);
    EXPECT_EQ(requestLine(request), "GET /svc/$metadata HTTP/1.1");
    // Both entity sets are told, but properties are told just for the first, which becomes the
    // current entity. The navigation property of Order is not among them. Ship has no Nullable
    // attribute and is told as 1, the default of the metadata format.
    EXPECT_THAT(told, ElementsAre("entity Orders", "entity Lines", "Id Edm.Int32 0", "Ship ShopModel.Address 1"));

    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_SCHEMA_ENTITY_COUNT), 2);
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_SCHEMA_ENTITY_NAME), "Orders");
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_SCHEMA_KEY_COUNT), 2);
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_SCHEMA_KEYS, 1), "Year");
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_SCHEMA_PROPERTY_ATTRIBUTES),
              R"(Name="Id" Type="Edm.Int32" Nullable="false")");

    // Index 1 makes Ship the current property, and the type fields then come from its complex type
    // Address without a separate selection. City has no Nullable attribute and so counts as
    // nullable.
    odata.set(CORVANE_ODATA_PROP_SCHEMA_PROPERTY_INDEX, 1);
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_SCHEMA_PROPERTY_IS_COMPLEX_TYPE), 1);
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_SCHEMA_TYPE_FIELD_COUNT), 2);
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_SCHEMA_TYPE_FIELD_NAME), "City");
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_SCHEMA_TYPE_FIELD_NULLABLE), 1);

    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_COUNT), 1);
    // A namespace is taken off a name only with its dot: ShopModel is not Shop.
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_RELATIONSHIP), "Shop.Order_Lines");
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_FROM_ROLE_ENTITY), "ShopModel.Order");
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_SUMMARY), "lines");
    // This end is Shop.Line in the source. Shop. is the namespace of the schema that holds the
    // association, so it is taken off, while ShopModel.Order above keeps its full name.
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_TO_ROLE_ENTITY), "Line");
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_FROM_ROLE_MULTIPLICITY), CORVANE_ODATA_ONE);
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_TO_ROLE_MULTIPLICITY), CORVANE_ODATA_MANY);
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_SCHEMA_ASSOCIATION_ON_DELETE), 1);

    // Clearing first leaves just what the selection raises: lines finds Lines despite the case and
    // tells its one property, with no new entity event.
    told.clear();
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_SELECT_SCHEMA_ENTITY, "lines"), success);
    EXPECT_THAT(told, ElementsAre("No Edm.Int32 1"));
    // A failed selection must leave the current entity alone, so the name is still Lines
    // afterwards. With two entities the valid indexes are 0 and 1, and 2 is refused.
    EXPECT_EQ(odata.call(CORVANE_ODATA_METHOD_SELECT_SCHEMA_ENTITY, "Nope"),
              (Outcome{CORVANE_ERR_INVALID_INDEX, "Could not find schema entity: Nope."}));
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_SCHEMA_ENTITY_NAME), "Lines");
    EXPECT_EQ(odata.trySet(CORVANE_ODATA_PROP_SCHEMA_ENTITY_INDEX, 2),
              (Outcome{CORVANE_ERR_INVALID_INDEX, "Invalid index (out of bounds)."}));
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_SELECT_SCHEMA_TYPE, "address"), success);
    EXPECT_EQ(odata.text(CORVANE_ODATA_PROP_SCHEMA_TYPE_FIELD_TYPE), "Edm.String");
}

TEST_F(ODataSchemaTest, AnIncompleteSchemaFails) {
    std::string missingRole = shop;
    // The replaced text is 14 characters long with its quotes. The association has the roles Order
    // and Lines, so Gone matches neither end.
    missingRole.replace(missingRole.find("ToRole=\"Lines\""), 14, "ToRole=\"Gone\"");
    EXPECT_EQ(read(metadata(missingRole + container)), (Outcome{CORVANE_ERR_ODATA_SCHEMA, "Cannot find role: Gone."}));
    EXPECT_EQ(read(metadata(shop)), (Outcome{CORVANE_ERR_ODATA_SCHEMA, "Cannot find relationship: Shop.Order_Lines."}));
    // A schema without entities has no first one to select, which gives the same outcome as an
    // entity index out of range.
    EXPECT_EQ(read(metadata(R"(<Schema Namespace="X"/>)")),
              (Outcome{CORVANE_ERR_INVALID_INDEX, "Invalid index (out of bounds)."}));
    EXPECT_EQ(read("<edmx><DataServices/></edmx>").code, CORVANE_ERR_XML_TOP_MISMATCH);
}

TEST_F(ODataSchemaTest, AnEntryWrittenAfterTheSchemaHasItsOwnPrefixes) {
    // The metadata make their own namespace the default; the entry keeps the Atom one.
    ASSERT_EQ(read(metadata(shop + container)), success);
    odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, -1);
    odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTIES_COUNT, 2);
    odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTY_NAME, "Name", 0);
    odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTY_TYPE, "Edm.String", 0);
    odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTY_VALUE, "Ann", 0);
    odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTY_NAME, "Age", 1);
    odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTY_TYPE, "Edm.Int32", 1);
    odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTY_IS_NULL, 1, 1);
    // The type is set again after the null flag, and the expected XML still marks Age as null:
    // setting a type does not undo it.
    odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTY_TYPE, "Edm.Int32", 1);
    // Properties come out in name order, not in the order they were set: Age has index 1 but
    // stands before Name. The title, summary and author name are written as empty elements
    // although the test sets none of them.
    const std::string expected = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\r\n"
                                 "<entry xmlns=\"http://www.w3.org/2005/Atom\" "
                                 "xmlns:d=\"http://schemas.microsoft.com/ado/2007/08/dataservices\" "
                                 "xmlns:m=\"http://schemas.microsoft.com/ado/2007/08/dataservices/metadata\">\r\n"
                                 " <title type=\"text\" />\r\n"
                                 " <summary type=\"text\" />\r\n"
                                 " <author>\r\n"
                                 "  <name />\r\n"
                                 " </author>\r\n"
                                 " <content type=\"application/xml\">\r\n"
                                 "  <m:properties>\r\n"
                                 "   <d:Age m:type=\"Edm.Int32\" m:null=\"true\" />\r\n"
                                 "   <d:Name m:type=\"Edm.String\">Ann</d:Name>\r\n"
                                 "  </m:properties>\r\n"
                                 " </content>\r\n"
                                 "</entry>";
    EXPECT_EQ(odata.config("GenerateEntryXML"), expected);

    // Each property has an element of its own, and names differ by their case.
    odata.set(CORVANE_ODATA_PROP_ENTRY_INDEX, -1);
    odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTIES_COUNT, 4);
    // A slash in a name makes a nested element, so Addr/City becomes City inside Addr. Upper case
    // sorts before lower case, which gives Addr, addr, n, n, and the two equal names keep their
    // order, 1 before 2.
    const std::pair<std::string, std::string> more[] = {{"n", "1"}, {"n", "2"}, {"Addr/City", "c"}, {"addr/Zip", "z"}};
    for (int k = 0; k < 4; ++k) {
        odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTY_NAME, more[k].first, k);
        odata.set(CORVANE_ODATA_PROP_ENTRY_PROPERTY_VALUE, more[k].second, k);
    }
    const std::string written = odata.config("GenerateEntryXML");
    EXPECT_THAT(written, HasSubstr("<d:Addr>\r\n    <d:City>c</d:City>\r\n   </d:Addr>\r\n   <d:addr>\r\n"
                                   "    <d:Zip>z</d:Zip>\r\n   </d:addr>\r\n   <d:n>1</d:n>\r\n   <d:n>2</d:n>"));
}

} // namespace
} // namespace corvane::test
