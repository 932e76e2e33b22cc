// The input is the metadata document of an OData service, whose schema is read and browsed.
#include "components/services/odata/odata_schema.h"
#include "formats/xml/xml_parser.h"
#include "fuzz/fuzz.h"

using namespace corvane;

CORVANE_FUZZ(input) {
    XmlParser parser(XmlOptions::serviceDocument());
    if (parser.parse(input, XmlMarkup::Required).failed())
        return;
    ODataSchema schema;
    const Status read = schema.read(parser.document().root());
    // A failure without a text passes only when its code is at or above this one.
    fuzz::require(read.ok() || !read.text().empty() || read.code() >= CORVANE_ERR_XML_UNBALANCED_TAG,
                  "a failure says what it is");
    // Runs even after a failed read, over whatever entity sets the schema then has. The order
    // matters: the counts of properties and navigations are asked after an entity is selected, and
    // the count of type fields after a property is. The selection by name comes last, and the next
    // round selects by index again.
    for (int set = 0; set < static_cast<int>(schema.entitySets().size()); ++set) {
        fuzz::require(schema.selectEntity(set).ok(), "every entity set can be selected");
        for (int k = 0; k < schema.propertyCount(); ++k) {
            fuzz::require(schema.selectProperty(k).ok(), "every property can be selected");
            for (int field = 0; field < schema.typeFieldCount(); ++field)
                fuzz::require(schema.selectTypeField(field).ok() && schema.typeField(), "every field can be read");
        }
        for (int k = 0; k < schema.navigationCount(); ++k)
            fuzz::require(schema.selectNavigation(k).ok() && schema.navigation(), "every navigation can be read");
        (void)schema.selectEntityNamed(schema.entitySets()[set].name);
    }
    // Holds for an empty schema too, as -1 is never an index.
    fuzz::require(schema.selectEntity(-1).code() == CORVANE_ERR_INVALID_INDEX, "a bad index is refused");
}
