/*
 * Drives the WebDAV component against a real rclone server that shares a temporary folder. The
 * fixture starts one rclone process per test on a reserved loopback port, and the tests send
 * requests through the host object and read the results back from its properties. Files can also
 * be written straight into the folder, which lets a test prepare what the server will list.
 */
#include "support/files.h"
#include "support/hosts/webdav.h"
#include "support/peers/server.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::IsSupersetOf;
using testing::Not;
using testing::StartsWith;

/// rclone's WebDAV server on a folder, which trusts a listing of it for a second only.
class WebDavWithRclone : public testing::Test {
protected:
    // The path is appended as it stands, so it comes without a leading slash and with any escaping
    // already done.
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + port.text() + "/" + path; }

    TempDir folder;
    ReservedPort port;
    // Members are built in declaration order and destroyed in reverse, so the folder and port
    // exist before rclone starts and outlive it.
    const Server rclone{{"rclone", "serve", "webdav", folder.path(), "--addr", "127.0.0.1:" + port.text(), "--config",
                         "/dev/null", "--dir-cache-time", "1s"},
                        port};
    WebDavHost dav;
};

TEST_F(WebDavWithRclone, ALockOnAnUnmappedUrlIsCreated) {
    dav.set(CORVANE_WEBDAV_PROP_LOCK_TIMEOUT, 30);
    ASSERT_EQ(dav.call(CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, url("new.txt")), success);
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_STATUS_LINE), "HTTP/1.1 201 Created");
    const std::string token = dav.text(CORVANE_WEBDAV_PROP_LOCK_TOKEN);
    EXPECT_THAT(token, Not(StartsWith("opaquelocktoken:")));
    EXPECT_NE(token, "");
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_LOCK_SCOPE), "DAV:exclusive");
    EXPECT_EQ(dav.integer(CORVANE_WEBDAV_PROP_LOCK_TIMEOUT), 30);

    // The host still holds the token of the first lock, so locking the same URL again must keep
    // that token and not fail on the existing lock. Unlocking then empties the property.
    ASSERT_EQ(dav.call(CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, url("new.txt")), success);
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_LOCK_TOKEN), token);
    ASSERT_EQ(dav.call(CORVANE_WEBDAV_METHOD_UNLOCK_RESOURCE, url("new.txt")), success);
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_LOCK_TOKEN), "");
}

TEST_F(WebDavWithRclone, AListingNamesEveryMember) {
    folder.write("box/a&b.txt", "12345");
    folder.write("box/with blank.txt", "");
    dav.set(CORVANE_WEBDAV_PROP_DEPTH, CORVANE_WEBDAV_DEPTH_1);
    ASSERT_EQ(dav.call(CORVANE_WEBDAV_METHOD_LIST_DIRECTORY, url("box/")), success);
    // Depth 1 covers the folder itself and its two members, hence 3. The superset match leaves the
    // folder's own entry open.
    EXPECT_EQ(dav.integer(CORVANE_WEBDAV_PROP_RESOURCE_COUNT), 3);
    EXPECT_THAT(dav.resources(), IsSupersetOf({"/box/a&b.txt|a&b.txt|5", "/box/with%20blank.txt|with blank.txt|0"}));
}

} // namespace
} // namespace corvane::test
