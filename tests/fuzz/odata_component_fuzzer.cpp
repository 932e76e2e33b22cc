// The input is a byte each for the login and the HTTP settings, and the script of an OData service, which is asked for
// its schema and a feed, and to update, change a property of, delete and create an entry.
#include "fuzz/fuzz.h"
#include "fuzz/player.h"
#include "support/hosts/odata.h"

using namespace corvane;
using fuzz::require;
using fuzz::succeeded;

namespace {

void readSchema(test::ODataHost& odata) {
    if (!succeeded(odata, odata.call(CORVANE_ODATA_METHOD_GET_SCHEMA)))
        return;
    for (int entity = 0; entity < odata.integer(CORVANE_ODATA_PROP_SCHEMA_ENTITY_COUNT); ++entity)
        odata.trySet(CORVANE_ODATA_PROP_SCHEMA_ENTITY_INDEX, entity);
    odata.call(CORVANE_ODATA_METHOD_SELECT_SCHEMA_ENTITY, "Customers");
    for (int property = 0; property < odata.integer(CORVANE_ODATA_PROP_SCHEMA_PROPERTY_COUNT); ++property)
        odata.trySet(CORVANE_ODATA_PROP_SCHEMA_PROPERTY_INDEX, property);
}

void change(test::ODataHost& odata) {
    odata.set(CORVANE_ODATA_PROP_RESOURCE_PATH, "Customers");
    odata.set(CORVANE_ODATA_PROP_QUERY_TOP, "2");
    if (!succeeded(odata, odata.call(CORVANE_ODATA_METHOD_QUERY_SERVICE)))
        return;
    odata.properties();
    odata.call(CORVANE_ODATA_METHOD_GET_ENTRY_PROPERTY, "Name");
    odata.call(CORVANE_ODATA_METHOD_SET_ENTRY_PROPERTY, "Name", "Ann & Bob");
    succeeded(odata, odata.call(CORVANE_ODATA_METHOD_UPDATE_ENTRY));
    succeeded(odata, odata.call(CORVANE_ODATA_METHOD_UPDATE_PROPERTY, "Address/City", "Leeds"));
    succeeded(odata, odata.call(CORVANE_ODATA_METHOD_DELETE_ENTRY));
    odata.trySet(CORVANE_ODATA_PROP_ENTRY_INDEX, -1);
    odata.call(CORVANE_ODATA_METHOD_SET_ENTRY_PROPERTY, "Name", "Cy");
    odata.set(CORVANE_ODATA_PROP_RESOURCE_PATH, "Customers");
    succeeded(odata, odata.call(CORVANE_ODATA_METHOD_CREATE_ENTRY));
}

} // namespace

CORVANE_FUZZ(input) {
    const fuzz::HttpLogin login(input);

    fuzz::Player server(input);
    test::ODataHost odata;
    odata.set(CORVANE_ODATA_PROP_SERVICE_ROOT_URI, "http://data.example/svc");
    login.apply(odata, {CORVANE_ODATA_PROP_AUTH_SCHEME, CORVANE_ODATA_PROP_USER, CORVANE_ODATA_PROP_PASSWORD});
    readSchema(odata);
    change(odata);
    require(odata.integer(CORVANE_ODATA_PROP_IDLE) != 0, "the component is idle again");
}
