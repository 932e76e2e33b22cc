/*
 * Drives the WebDAV component through its property, configuration and method calls with no server
 * in play, so what is checked is state the component keeps in memory. Each test gets a fresh host
 * from the fixture, which is why the defaults can be read directly and no test has to undo its
 * changes. The array tests set a count first, since the count decides which indexes exist, and
 * then read, write or probe single fields. Failures are compared as an Outcome, a code together
 * with its text.
 */
#include "support/hosts/webdav.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;

class WebDavProperties : public testing::Test {
protected:
    WebDavHost dav;
};

TEST_F(WebDavProperties, AFreshComponentHasItsDefaults) {
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_LOCK_TYPE), "write");
    EXPECT_EQ(dav.integer(CORVANE_WEBDAV_PROP_TIMEOUT), 60);
    EXPECT_EQ(dav.integer(CORVANE_WEBDAV_PROP_PROXY_PORT), 80);
    EXPECT_EQ(dav.bytes(CORVANE_WEBDAV_PROP_SSL_CERT_STORE), "MY");
    EXPECT_EQ(dav.integer(CORVANE_WEBDAV_PROP_IDLE), 1);
    EXPECT_EQ(dav.integer(CORVANE_WEBDAV_PROP_DEPTH), 0);
    // Idle can be read but not written: the attempt answers with the code for an unknown property.
    EXPECT_EQ(dav.trySet(CORVANE_WEBDAV_PROP_IDLE, 0).code, CORVANE_ERR_UNKNOWN);
    EXPECT_EQ(dav.tryConfig("UseWinInet=true"), noSuchSetting);
    // The encoding name is normalised when stored, so it reads back in capitals.
    dav.config("UseEncoding=utf-16le");
    EXPECT_EQ(dav.config("UseEncoding"), "UTF-16LE");
}

// A count of 1 makes one blank record, which "color" fills. "urn:x:size" finds no free record and
// is appended, split after its last colon into "urn:x:" and "size". The second "color" matches the
// first record and replaces red with blue, so two records remain.
TEST_F(WebDavProperties, SetPropertyFillsAFreeRecordOrAppendsAWholeOne) {
    dav.set(CORVANE_WEBDAV_PROP_PROPERTY_COUNT, 1);
    EXPECT_EQ(dav.integer(CORVANE_WEBDAV_PROP_PROPERTY_OPERATION, 0), CORVANE_WEBDAV_OPERATION_NONE);
    ASSERT_EQ(dav.call(CORVANE_WEBDAV_METHOD_SET_PROPERTY, "color", "red"), success);
    ASSERT_EQ(dav.call(CORVANE_WEBDAV_METHOD_SET_PROPERTY, "urn:x:size", "2"), success);
    ASSERT_EQ(dav.call(CORVANE_WEBDAV_METHOD_SET_PROPERTY, "color", "blue"), success);
    EXPECT_THAT(dav.properties(), ElementsAre("color||blue|", "size|urn:x:|2|"));
    // Every field of the appended record can be set.
    dav.set(CORVANE_WEBDAV_PROP_PROPERTY_OPERATION, CORVANE_WEBDAV_OPERATION_REMOVE, 1);
    dav.set(CORVANE_WEBDAV_PROP_PROPERTY_NAMESPACE_URI, "urn:y", 1);
    EXPECT_EQ(dav.integer(CORVANE_WEBDAV_PROP_PROPERTY_OPERATION, 1), CORVANE_WEBDAV_OPERATION_REMOVE);
    // The lookup key is namespace and name run together, with no separator added: "urn:y" and
    // "size" give "urn:ysize".
    EXPECT_EQ(dav.call(CORVANE_WEBDAV_METHOD_GET_PROPERTY, "urn:ysize"), success);
    EXPECT_EQ(dav.answer(), "2");
    // A record with an empty namespace is found under the DAV: prefix.
    EXPECT_EQ(dav.call(CORVANE_WEBDAV_METHOD_GET_PROPERTY, "DAV:color"), success);
    EXPECT_EQ(dav.answer(), "blue");
    // Names are compared with their case, so "Color" does not match "color".
    EXPECT_EQ(dav.call(CORVANE_WEBDAV_METHOD_GET_PROPERTY, "Color").code, CORVANE_ERR_DAV_NO_SUCH_PROPERTY);
}

TEST_F(WebDavProperties, ArraysCheckTheirCountsAndValues) {
    const Outcome negative{CORVANE_ERR_DAV_NEGATIVE_COUNT, "Array size cannot be negative."};
    EXPECT_EQ(dav.trySet(CORVANE_WEBDAV_PROP_PROPERTY_COUNT, -1), negative);
    EXPECT_EQ(dav.trySet(CORVANE_WEBDAV_PROP_NAMESPACE_COUNT, -1), negative);
    // With a count of 2 the valid indexes are 0 and 1, so index 2 below is the first one out of
    // range.
    dav.set(CORVANE_WEBDAV_PROP_PROPERTY_COUNT, 2);
    EXPECT_EQ(dav.trySet(CORVANE_WEBDAV_PROP_PROPERTY_OPERATION, 3, 1),
              (Outcome{CORVANE_ERR_DAV_INVALID_OPERATION, "Invalid property operation: operation not supported."}));
    EXPECT_EQ(dav.trySet(CORVANE_WEBDAV_PROP_PROPERTY_NAME, "x", 2),
              (Outcome{CORVANE_ERR_INVALID_INDEX, "Invalid property index."}));
    // A bad index reads as -1, with the text but without the code.
    EXPECT_EQ(dav.integer(CORVANE_WEBDAV_PROP_PROPERTY_OPERATION, 2), -1);
    EXPECT_EQ(dav.lastError(), (Outcome{CORVANE_OK, "Invalid property index."}));
    EXPECT_EQ(dav.checkIndex(CORVANE_WEBDAV_PROP_PROPERTY_VALUE, 2), CORVANE_ERR_INDEX_OUT_OF_RANGE);
    // The namespace and resource arrays are still empty, so even index 0 is out of range.
    EXPECT_EQ(dav.checkIndex(CORVANE_WEBDAV_PROP_NAMESPACE_URI, 0), CORVANE_ERR_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(dav.checkIndex(CORVANE_WEBDAV_PROP_RESOURCE_URI, 0), CORVANE_ERR_INDEX_OUT_OF_RANGE);
    dav.set(CORVANE_WEBDAV_PROP_NAMESPACE_COUNT, 3);
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_NAMESPACE_PREFIX, 2), "");
}

TEST_F(WebDavProperties, ResetEmptiesTheDavState) {
    dav.set(CORVANE_WEBDAV_PROP_DEPTH, 2);
    dav.set(CORVANE_WEBDAV_PROP_OTHER_HEADERS, "X-A: 1");
    dav.set(CORVANE_WEBDAV_PROP_LOCK_TOKEN, "t1");
    dav.set(CORVANE_WEBDAV_PROP_LOCK_TIMEOUT, 30);
    dav.set(CORVANE_WEBDAV_PROP_LOCAL_FILE, "/tmp/x");
    dav.call(CORVANE_WEBDAV_METHOD_ADD_NAMESPACE, "Z", "urn:z");
    dav.call(CORVANE_WEBDAV_METHOD_SET_PROPERTY, "color", "red");
    ASSERT_EQ(dav.call(CORVANE_WEBDAV_METHOD_RESET), success);
    // Reset empties the fields and does not bring back the defaults: LockType starts as "write"
    // but is empty here.
    for (const int property : {CORVANE_WEBDAV_PROP_OTHER_HEADERS, CORVANE_WEBDAV_PROP_LOCK_TOKEN,
                               CORVANE_WEBDAV_PROP_LOCK_TYPE, CORVANE_WEBDAV_PROP_LOCAL_FILE})
        EXPECT_EQ(dav.text(property), "") << property;
    for (const int property : {CORVANE_WEBDAV_PROP_DEPTH, CORVANE_WEBDAV_PROP_LOCK_TIMEOUT,
                               CORVANE_WEBDAV_PROP_NAMESPACE_COUNT, CORVANE_WEBDAV_PROP_PROPERTY_COUNT})
        EXPECT_EQ(dav.integer(property), 0) << property;
}

} // namespace
} // namespace corvane::test
