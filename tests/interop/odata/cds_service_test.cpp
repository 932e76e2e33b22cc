/*
 * Drives the OData host against a Node service in its own process and checks a listing, an update
 * with a version, a hand-written PATCH and a delete. Each test has a fixture of its own, so it
 * gets a fresh service folder, port and process, and changes made by one test do not reach the
 * other. query() sets the resource path and reads it, which loads the entry, its ETag and its
 * properties. The calls that follow work on that loaded entry, so a query has to come before them.
 */
#include "support/files.h"
#include "support/hosts/odata.h"
#include "support/peers/server.h"
#include "support/tree.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace corvane::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

/// An OData V2 service over Atom, made by an adapter in front of a V4 one, with an in-memory database.
class CdsService {
public:
    CdsService() {
        // Checked first, so that a missing install fails with its remedy and not as a server that
        // never comes up.
        const std::filesystem::path modules = sourcePath("build/peers/cds/node_modules");
        if (!std::filesystem::exists(modules / ".bin/cds-serve"))
            throw std::runtime_error("the OData peer is not installed; scripts/test installs it");
        // The link to node_modules is made inside this copy, so the source folder stays as it is.
        std::filesystem::copy(sourcePath("tests/interop/odata/cds"), folder_.path(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directory_symlink(modules, folder_ / "node_modules");
        // The adapter reaches the service at localhost, which may name ::1 first, where nothing listens.
        server_.emplace(Command{"/bin/sh", "-c",
                                "cd '" + folder_.path() + "' && PORT=" + port_.text() +
                                    " exec node --dns-result-order=ipv4first --require ./bind_loopback.js "
                                    "node_modules/.bin/cds-serve all"},
                        port_);
    }

    std::string root() const { return port_.url("/odata/v2/shop"); }

private:
    // The folder and the port come before the server, because members are destroyed in reverse:
    // the process goes while its folder still exists. The server is optional because it can start
    // only after the constructor body has filled the folder.
    TempDir folder_;
    ReservedPort port_;
    std::optional<Server> server_;
};

class CdsPeer : public testing::Test {
protected:
    CdsPeer() { odata.set(CORVANE_ODATA_PROP_SERVICE_ROOT_URI, service.root()); }

    Outcome query(const std::string& path) {
        odata.set(CORVANE_ODATA_PROP_RESOURCE_PATH, path);
        return odata.call(CORVANE_ODATA_METHOD_QUERY_SERVICE);
    }

    // A failed read returns its description in place of the value, so the comparison in a test
    // prints the reason.
    std::string value(const std::string& path) {
        const Outcome got = odata.call(CORVANE_ODATA_METHOD_GET_ENTRY_PROPERTY, path);
        return got == success ? odata.answer() : got.description();
    }

    CdsService service;
    ODataHost odata;
};

TEST_F(CdsPeer, UpdatesAnEntryWithItsVersionAndLeavesTheRest) {
    ASSERT_EQ(query("Customers"), success);
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_ENTRY_COUNT), 3);
    // The service names itself localhost in its links, and they are taken whole.
    EXPECT_THAT(odata.text(CORVANE_ODATA_PROP_RESOURCE_PATH), HasSubstr("/odata/v2/shop/Customers('A%20B')"));

    ASSERT_EQ(query("Customers('A B')"), success);
    EXPECT_THAT(odata.text(CORVANE_ODATA_PROP_ENTRY_ETAG), StartsWith("W/\""));
    // Writes the entry's own XML back, so that the update starts from markup that the host has
    // set.
    odata.set(CORVANE_ODATA_PROP_ENTRY_XML, odata.text(CORVANE_ODATA_PROP_ENTRY_XML));
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_SET_ENTRY_PROPERTY, "Name", "Anna & Co"), success);
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_UPDATE_ENTRY), success);

    ASSERT_EQ(query("Customers('A B')"), success);
    EXPECT_EQ(value("Name"), "Anna & Co");
    EXPECT_EQ(value("Pad"), "two");
    // The position of Note is left to the service, so it is found by name.
    for (int k = 0; k < odata.integer(CORVANE_ODATA_PROP_ENTRY_PROPERTIES_COUNT); ++k) {
        if (odata.text(CORVANE_ODATA_PROP_ENTRY_PROPERTY_NAME, k) == "Note") {
            EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_ENTRY_PROPERTY_IS_NULL, k), 1);
        }
    }

    // Without a version the service refuses a change.
    odata.set(CORVANE_ODATA_PROP_ENTRY_ETAG, "");
    EXPECT_EQ(odata.call(CORVANE_ODATA_METHOD_UPDATE_ENTRY).code, CORVANE_ERR_ODATA_SERVICE);
}

TEST_F(CdsPeer, PatchesAndDeletesEntries) {
    ASSERT_EQ(query("Customers('C')"), success);
    odata.set(CORVANE_ODATA_PROP_OTHER_HEADERS, "If-Match: " + odata.text(CORVANE_ODATA_PROP_ENTRY_ETAG));
    const std::string patch = "<entry " + atomDeclarations +
                              "><content type=\"application/xml\"><m:properties><d:Note>patched</d:Note>"
                              "</m:properties></content></entry>";
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_CUSTOM_REQUEST, "PATCH", service.root() + "/Customers('C')", patch),
              success);
    // Left set, this header would still carry the version from before the patch when the delete
    // runs.
    odata.set(CORVANE_ODATA_PROP_OTHER_HEADERS, "");
    ASSERT_EQ(query("Customers('C')"), success);
    EXPECT_EQ(value("Note"), "patched");
    // Deletes the entry of the last query, which also fetched its version after the patch.
    ASSERT_EQ(odata.call(CORVANE_ODATA_METHOD_DELETE_ENTRY), success);
    ASSERT_EQ(query("Customers"), success);
    EXPECT_EQ(odata.integer(CORVANE_ODATA_PROP_ENTRY_COUNT), 2);
}

} // namespace
} // namespace corvane::test
