/*
 * Checks the HTTPS client against Apache with Digest authentication and with a handler that sends
 * a request's body back. The fixture starts the server, writes the password file and a protected
 * page, and leaves the login to each test. One test counts the attempts, the other compares
 * returned bodies under several ways of sending.
 */
#include "support/peers/apache.h"

#include "support/hosts/http.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

class HttpsWithApache : public testing::Test {
protected:
    HttpsWithApache() {
        // A line is user, realm and the MD5 of "user:realm:password", so the realm must be the
        // AuthName below.
        apache.write("users",
                     python("import hashlib; print('ann:club:' + hashlib.md5(b'ann:club:secret').hexdigest())"));
        apache.write("root/club/a page", "members only");
    }

    void logIn(const char* password) {
        https.set(CORVANE_HTTPS_PROP_AUTH_SCHEME, CORVANE_AUTH_DIGEST);
        https.set(CORVANE_HTTPS_PROP_USER, "ann");
        https.set(CORVANE_HTTPS_PROP_PASSWORD, password);
    }

    const Apache apache{{"auth_digest", "authn_core", "authn_file", "authz_user", "reflector"}, R"(
        <LocationMatch /echo$>
            SetHandler reflector
        </LocationMatch>
        <Location /club>
            AuthType Digest
            AuthName club
            AuthUserFile users
            Require valid-user
        </Location>)"};
    HttpsHost https;
    TempDir folder;
};

TEST_F(HttpsWithApache, DigestIsTriedOnceInEachCall) {
    logIn("wrong");
    EXPECT_EQ(https.fetch(apache.url("/club/a page")), "151 HTTP protocol error. 401 Unauthorized.");
    // One request draws the challenge and one answers it; a second refusal ends the call.
    EXPECT_EQ(https.count(CORVANE_HTTPS_EVENT_STATUS), 2);
    EXPECT_EQ(https.count(CORVANE_HTTPS_EVENT_START_TRANSFER), 2);
    logIn("secret");
    EXPECT_EQ(https.fetch(apache.url("/club/a page?x=1")), "members only");
}

TEST_F(HttpsWithApache, ABodyArrivesWholeHoweverItIsSent) {
    const std::string data = noise(40'000, 1);
    const std::string file = noise(50'000, 2);
    logIn("secret");
    https.set(CORVANE_HTTPS_PROP_POST_DATA, data);
    https.set(CORVANE_HTTPS_PROP_ATTACHED_FILE, folder.write("file", file));
    // The settings add up, since one client runs through the list.
    for (const char* setting : {"KeepAlive=0", "KeepAlive=1", "UseChunkedEncoding=1", "PostDataAfterNegotiate=0",
                                "AbsoluteURI=1", "UsePlatformHTTPClient=1"}) {
        https.config(setting);
        for (const char* path : {"/club/echo", "/unchallenged/echo"}) {
            EXPECT_EQ(https.post(apache.url(path)), success) << setting << path;
            EXPECT_TRUE(https.body() == data + file) << setting << path;
        }
    }
}

} // namespace
} // namespace corvane::test
