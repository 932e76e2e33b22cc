/*
 * Drives the WebDAV client against an Apache server, in plain HTTP without a login and over TLS
 * with Basic and Digest, and compares the client's view with the files on the server's disk. A
 * fixture gives its test a server of its own and prepares folders and password files before the
 * first request. The client host keeps its properties from call to call, so the order of calls
 * matters: a request may be built from the property lists or the lock that an earlier answer left.
 */
#include "support/files.h"
#include "support/hosts/webdav.h"
#include "support/peers/apache.h"
#include "support/pki.h"
#include "support/process.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::StartsWith;

const std::vector<std::string> davModules = {"dav",        "dav_fs",     "auth_basic", "auth_digest",
                                             "authn_core", "authn_file", "authz_user"};

// The relative paths are resolved against the server's root, where prepareDav() puts the files.
// The two protected locations lie inside /dav and so have Dav on as well.
constexpr std::string_view davDirectives = R"(
    DavLockDB locks/db
    <Location /dav>
        Dav On
    </Location>
    <Location /dav/basic>
        AuthType Basic
        AuthName club
        AuthUserFile basic
        Require valid-user
    </Location>
    <Location /dav/digest>
        AuthType Digest
        AuthName club
        AuthUserFile digest
        Require valid-user
    </Location>
)";

/// Makes the DAV folders and the lock database writable for the server, which runs as nobody, and the users' files.
void prepareDav(const Apache& apache) {
    // Parents come before their children. The permissions are set in a separate step because those
    // given at creation are narrowed by the process's umask.
    for (const char* folder : {"root/dav", "root/dav/basic", "root/dav/digest", "locks"}) {
        std::filesystem::create_directories(apache.path(folder));
        std::filesystem::permissions(apache.path(folder), std::filesystem::perms::all);
    }
    apache.write("basic",
                 python("import crypt; print('ann:' + crypt.crypt('secret', crypt.mksalt(crypt.METHOD_SHA512)))"));
    // A digest entry hashes user, realm and password together, so "club" here has to equal the
    // AuthName of the location. With another realm the right password would be refused.
    apache.write("digest", python("import hashlib; print('ann:club:' + hashlib.md5(b'ann:club:secret').hexdigest())"));
}

class WebDavWithApache : public testing::Test {
protected:
    WebDavWithApache() { prepareDav(apache); }

    // Paths in the tests are relative to /dav/, both here and in stored().
    std::string url(const std::string& path) const { return apache.url("/dav/" + path); }
    Outcome call(int method, const std::string& path) { return dav.call(method, url(path)); }
    Outcome call(int method, const std::string& from, const std::string& to) {
        return dav.call(method, url(from), url(to));
    }
    // Reads the server's file directly, so that a check doesn't rely on the client's own download.
    std::string stored(const std::string& path) const { return readFile(apache.path("root/dav/" + path)); }

    // Declared before dav, and so destroyed after it: the server outlives its client.
    const Apache apache{davModules, davDirectives};
    WebDavHost dav;
    TempDir folder;
};

TEST_F(WebDavWithApache, ResourcesAreMadeCopiedMovedAndDeleted) {
    const std::string content = noise(5'000'000, 3);
    ASSERT_EQ(call(CORVANE_WEBDAV_METHOD_MAKE_DIRECTORY, "box/"), success);
    // The same property names the source of a put and, further down, the target of a get.
    dav.set(CORVANE_WEBDAV_PROP_LOCAL_FILE, folder.write("up.bin", content));
    ASSERT_EQ(call(CORVANE_WEBDAV_METHOD_PUT_RESOURCE, "box/a.bin"), success);
    // Comparing inside EXPECT_TRUE keeps a failure from printing five million bytes, as EXPECT_EQ
    // would.
    EXPECT_TRUE(stored("box/a.bin") == content);

    const std::string downloaded = folder / "down.bin";
    dav.set(CORVANE_WEBDAV_PROP_LOCAL_FILE, downloaded);
    ASSERT_EQ(call(CORVANE_WEBDAV_METHOD_GET_RESOURCE, "box/a.bin"), success);
    EXPECT_TRUE(readFile(downloaded) == content);

    ASSERT_EQ(call(CORVANE_WEBDAV_METHOD_COPY_RESOURCE, "box/a.bin", "box/b.bin"), success);
    // The move takes the copy out of box/, which still holds a.bin when it is deleted. The
    // deletion therefore has to take a folder that isn't empty.
    ASSERT_EQ(call(CORVANE_WEBDAV_METHOD_MOVE_RESOURCE, "box/b.bin", "c.bin"), success);
    EXPECT_TRUE(stored("c.bin") == content);
    ASSERT_EQ(call(CORVANE_WEBDAV_METHOD_DELETE_RESOURCE, "box/"), success);
    EXPECT_FALSE(std::filesystem::exists(apache.path("root/dav/box")));

    // A missing resource leaves the downloaded file as it was.
    EXPECT_EQ(call(CORVANE_WEBDAV_METHOD_GET_RESOURCE, "box/a.bin").code, CORVANE_ERR_HTTP_STATUS);
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_STATUS_LINE), "HTTP/1.1 404 Not Found");
    EXPECT_TRUE(readFile(downloaded) == content);
    EXPECT_EQ(call(CORVANE_WEBDAV_METHOD_COPY_RESOURCE, "box/a.bin", "d.bin").code, CORVANE_ERR_HTTP_STATUS);
}

TEST_F(WebDavWithApache, AListingNamesEveryMember) {
    // An ampersand needs escaping in XML, a blank needs it in a URL, and the last name has a
    // letter of two bytes in UTF-8.
    const std::string names[] = {"a&b.txt", "with blank.txt", "caf\xC3\xA9.txt"};
    for (const std::string& name : names)
        apache.write("root/dav/list/" + name, "12345");
    for (int i = 0; i < 3000; ++i)
        apache.write("root/dav/many/" + std::to_string(i), "");
    // Without a Depth a listing means infinity, which Apache refuses.
    EXPECT_EQ(call(CORVANE_WEBDAV_METHOD_LIST_DIRECTORY, "list/").code, CORVANE_ERR_HTTP_STATUS);

    dav.set(CORVANE_WEBDAV_PROP_DEPTH, CORVANE_WEBDAV_DEPTH_1);
    ASSERT_EQ(call(CORVANE_WEBDAV_METHOD_LIST_DIRECTORY, "list/"), success);
    EXPECT_THAT(dav.resources(),
                IsSupersetOf({"/dav/list/a&b.txt||5", "/dav/list/with%20blank.txt||5", "/dav/list/caf%c3%a9.txt||5"}));
    // The three files and the folder itself, which a listing of depth 1 includes.
    EXPECT_EQ(dav.integer(CORVANE_WEBDAV_PROP_RESOURCE_COUNT), 4);

    int entries = 0;
    dav.on(CORVANE_WEBDAV_EVENT_RESOURCE_ENTRY, [&](const HostEvent&) { ++entries; });
    ASSERT_EQ(call(CORVANE_WEBDAV_METHOD_LIST_DIRECTORY, "many/"), success);
    // The 3000 files and their folder. A count of 3005 would mean that the four entries of the
    // previous listing had been kept.
    EXPECT_EQ(dav.integer(CORVANE_WEBDAV_PROP_RESOURCE_COUNT), 3001);
    EXPECT_EQ(entries, 3001);
}

TEST_F(WebDavWithApache, PropertiesInForeignNamespacesAreSetFoundAndRemoved) {
    apache.write("root/dav/one.txt", "1");
    apache.write("root/dav/two.txt", "2");
    // The prefix Z is given for urn:z alone; the second namespace, urn:y&:, is used below without
    // one.
    dav.call(CORVANE_WEBDAV_METHOD_ADD_NAMESPACE, "Z", "urn:z");
    for (const char* path : {"one.txt", "two.txt"}) {
        // The lists are filled anew for the second file, because by then they hold the answer to
        // the first patch, with empty values and a status.
        dav.set(CORVANE_WEBDAV_PROP_PROPERTY_COUNT, 2);
        dav.set(CORVANE_WEBDAV_PROP_PROPERTY_NAME, "color", 0);
        dav.set(CORVANE_WEBDAV_PROP_PROPERTY_NAMESPACE_URI, "urn:z", 0);
        // The value is sent as markup and not as plain text, so its ampersand has to be written as
        // an entity here.
        dav.set(CORVANE_WEBDAV_PROP_PROPERTY_VALUE, "red &amp; <b>blue</b>", 0);
        dav.set(CORVANE_WEBDAV_PROP_PROPERTY_OPERATION, CORVANE_WEBDAV_OPERATION_SET, 0);
        dav.set(CORVANE_WEBDAV_PROP_PROPERTY_NAME, "size", 1);
        // Apache declares this namespace with "&amp;" in its answers.
        dav.set(CORVANE_WEBDAV_PROP_PROPERTY_NAMESPACE_URI, "urn:y&:", 1);
        dav.set(CORVANE_WEBDAV_PROP_PROPERTY_VALUE, "2", 1);
        dav.set(CORVANE_WEBDAV_PROP_PROPERTY_OPERATION, CORVANE_WEBDAV_OPERATION_SET, 1);
        ASSERT_EQ(call(CORVANE_WEBDAV_METHOD_PATCH_PROPERTIES, path), success);
        EXPECT_THAT(dav.properties(), ElementsAre("color|urn:z||OK", "size|urn:y&:||OK")) << path;
    }

    // Both resources, with the properties asked for by their namespaces.
    std::vector<std::string> hrefs;
    // The handler notes the resource of a reported property, since the answer covers several
    // resources.
    dav.on(CORVANE_WEBDAV_EVENT_RESOURCE_PROPERTY, [&](const HostEvent& event) { hrefs.push_back(event.text(0)); });
    dav.set(CORVANE_WEBDAV_PROP_DEPTH, CORVANE_WEBDAV_DEPTH_1);
    ASSERT_EQ(call(CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, ""), success);
    EXPECT_THAT(hrefs, IsSupersetOf({"/dav/one.txt", "/dav/two.txt"}));

    // Another request, built from the lists that the answer left: Apache binds its own prefixes.
    dav.set(CORVANE_WEBDAV_PROP_DEPTH, CORVANE_WEBDAV_DEPTH_0);
    ASSERT_EQ(call(CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, "one.txt"), success);
    // The value is the markup as Apache wrote it, whose elements are in the body's default namespace, DAV:.
    EXPECT_THAT(
        dav.properties(),
        ElementsAre(testing::MatchesRegex("color\\|urn:z\\|red &amp; <ns0:b>blue</ns0:b>\\|OK"), "size|urn:y&:|2|OK"));
    EXPECT_THAT(dav.namespaces(), testing::Contains("ns1=urn:z"));
    // Index 0 is color, as the order checked above shows. Its value is emptied below because a
    // removal needs none.
    dav.set(CORVANE_WEBDAV_PROP_PROPERTY_OPERATION, CORVANE_WEBDAV_OPERATION_REMOVE, 0);
    dav.set(CORVANE_WEBDAV_PROP_PROPERTY_VALUE, "", 0);
    ASSERT_EQ(call(CORVANE_WEBDAV_METHOD_PATCH_PROPERTIES, "one.txt"), success);
    ASSERT_EQ(call(CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, "one.txt"), success);
    // The lists held the answer's one property, and so the request asks for that.
    EXPECT_THAT(dav.properties(), ElementsAre(StartsWith("color|urn:z||Not Found")));

    // The names of the properties, of the DAV namespace and the others.
    ASSERT_EQ(call(CORVANE_WEBDAV_METHOD_FIND_PROPERTY_NAMES, "two.txt"), success);
    EXPECT_THAT(dav.properties(), IsSupersetOf({"color|urn:z||OK", "getetag|DAV:||OK"}));
}

TEST_F(WebDavWithApache, ALockIsTakenRefreshedAndReleased) {
    apache.write("root/dav/doc.txt", "text");
    // Characters that XML reserves must be escaped on the way out and restored from the answer,
    // which the check of the owner below shows.
    dav.set(CORVANE_WEBDAV_PROP_LOCK_OWNER, "<&ann>");
    dav.set(CORVANE_WEBDAV_PROP_LOCK_TIMEOUT, 600);
    ASSERT_EQ(call(CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, "doc.txt"), success);
    const std::string token = dav.text(CORVANE_WEBDAV_PROP_LOCK_TOKEN);
    EXPECT_THAT(token, StartsWith("opaquelocktoken:"));
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_LOCK_OWNER), "<&ann>");
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_LOCK_SCOPE), "DAV:exclusive");
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_LOCK_TYPE), "DAV:write");
    // Apache answers with the time left, which the turn of a second may have made 599.
    EXPECT_THAT(dav.integer(CORVANE_WEBDAV_PROP_LOCK_TIMEOUT), testing::AllOf(testing::Ge(599), testing::Le(600)));

    // Another client cannot change the resource while the lock is held.
    WebDavHost other;
    other.set(CORVANE_WEBDAV_PROP_LOCAL_FILE, folder.write("other", "theirs"));
    // This host doesn't know the token, so the server has to turn it away with 423.
    EXPECT_EQ(other.call(CORVANE_WEBDAV_METHOD_PUT_RESOURCE, url("doc.txt")).code, CORVANE_ERR_HTTP_STATUS);
    EXPECT_EQ(other.text(CORVANE_WEBDAV_PROP_STATUS_LINE), "HTTP/1.1 423 Locked");

    // The host still holds the token, which makes this a refresh: the token must stay the same,
    // where a new lock would bring another.
    ASSERT_EQ(call(CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, "doc.txt"), success);
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_LOCK_TOKEN), token);
    ASSERT_EQ(call(CORVANE_WEBDAV_METHOD_UNLOCK_RESOURCE, "doc.txt"), success);
    // The token has to be gone after the unlock, or the next lock request would try to refresh a
    // lock that no longer exists.
    EXPECT_EQ(dav.text(CORVANE_WEBDAV_PROP_LOCK_TOKEN), "");

    // The scope and type that the answer left make a lockinfo that Apache takes.
    ASSERT_EQ(call(CORVANE_WEBDAV_METHOD_LOCK_RESOURCE, "doc.txt"), success);
    EXPECT_NE(dav.text(CORVANE_WEBDAV_PROP_LOCK_TOKEN), token);
    ASSERT_EQ(call(CORVANE_WEBDAV_METHOD_UNLOCK_RESOURCE, "doc.txt"), success);
    ASSERT_EQ(call(CORVANE_WEBDAV_METHOD_COPY_RESOURCE, "doc.txt", "copy.txt"), success);
    EXPECT_EQ(stored("copy.txt"), "text");
    // The put that got 423 above goes through now, which shows that the server released the lock
    // as well.
    EXPECT_EQ(other.call(CORVANE_WEBDAV_METHOD_PUT_RESOURCE, url("doc.txt")), success);
}

class WebDavOverTls : public testing::Test {
protected:
    WebDavOverTls() {
        prepareDav(apache);
        // The server's certificate is issued by the test's own authority, so the client must be
        // told to accept that root.
        dav.config("OpenSSLCAFile=" + pki.rootFile());
        dav.set(CORVANE_WEBDAV_PROP_USER, "ann");
        dav.set(CORVANE_WEBDAV_PROP_PASSWORD, "secret");
    }

    std::string url(const std::string& path) const {
        // Swaps the scheme by cutting the four letters of "http" and keeping the rest, from "://"
        // on. It relies on apache.url() giving an http URL.
        return "https" + apache.url("/dav/" + path).substr(std::string_view("http").size());
    }

    // The order of these members is the order of their construction: pki issues server, whose
    // files are named in the directives for apache.
    const Pki pki;
    const Identity server = pki.issue();
    // Works on a copy of davModules, which is const and shared with the other fixture, to add the
    // TLS module.
    const Apache apache{[] {
                            std::vector<std::string> modules = davModules;
                            modules.push_back("ssl");
                            return modules;
                        }(),
                        std::string(davDirectives) + "SSLEngine on\nSSLCertificateFile " + server.chainFile +
                            "\nSSLCertificateKeyFile " + server.keyFile + "\n"};
    WebDavHost dav;
    TempDir folder;
};

TEST_F(WebDavOverTls, BasicAndDigestServePropfindAndPut) {
    dav.set(CORVANE_WEBDAV_PROP_LOCAL_FILE, folder.write("up.txt", "uploaded"));
    dav.set(CORVANE_WEBDAV_PROP_DEPTH, CORVANE_WEBDAV_DEPTH_0);
    for (const auto& [scheme, path] :
         {std::pair{CORVANE_AUTH_BASIC, "basic/"}, std::pair{CORVANE_AUTH_DIGEST, "digest/"}}) {
        dav.set(CORVANE_WEBDAV_PROP_AUTH_SCHEME, scheme);
        // The credentials are set in each round because the one before ended with a wrong
        // password.
        dav.set(CORVANE_WEBDAV_PROP_USER, "ann");
        dav.set(CORVANE_WEBDAV_PROP_PASSWORD, "secret");
        ASSERT_EQ(dav.call(CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, url(path)), success) << path;
        EXPECT_THAT(dav.properties(), testing::Contains(StartsWith("resourcetype|DAV:|"))) << path;
        ASSERT_EQ(dav.call(CORVANE_WEBDAV_METHOD_PUT_RESOURCE, url(std::string(path) + "up.txt")), success) << path;
        EXPECT_EQ(readFile(apache.path("root/dav/" + std::string(path) + "up.txt")), "uploaded");
        // The right password has just worked on this host. The refusal shows that the changed one
        // is really sent, and that no earlier login is used in its place.
        dav.set(CORVANE_WEBDAV_PROP_PASSWORD, "wrong");
        EXPECT_EQ(dav.call(CORVANE_WEBDAV_METHOD_FIND_PROPERTIES, url(path)).code, CORVANE_ERR_HTTP_STATUS) << path;
    }
}

} // namespace
} // namespace corvane::test
