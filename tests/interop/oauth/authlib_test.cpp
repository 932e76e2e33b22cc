/*
 * Runs the OAuth host against a Python authorization server, which also guards a resource. A test
 * sets up a profile, lets the host fetch a token, and hands the resulting Authorization header to
 * a separate HTTPS host, so a token counts as good when the resource accepts it. Failed attempts
 * come first on the same object, which must then still succeed. The last test does the same
 * through the example program.
 */
#include "support/hosts/http.h"
#include "support/hosts/oauth.h"
#include "support/tree.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

// The port is declared first because the origin and the server are both initialized from it.
class Authlib : public testing::Test {
protected:
    /// What the protected resource says to this Authorization header.
    std::string resourceWith(const std::string& authorization) const {
        // A new host for each request, so that the answer depends on nothing but the header passed
        // in.
        HttpsHost https;
        https.set(CORVANE_HTTPS_PROP_AUTHORIZATION, authorization);
        return https.fetch(origin + "/resource");
    }

    const ReservedPort port;
    const std::string origin = port.url("");
    const std::string browserFolder = sourcePath("tests/interop/oauth/browser");
    const Server server{{"python3", sourcePath("tests/interop/oauth/authorization_server.py"), port.text()}, port};
};

TEST_F(Authlib, ExchangesACodeAndRefreshesTheToken) {
    OAuthHost oauth(CORVANE_OAUTH_PROFILE_WEB_SERVER, origin);
    oauth.set(CORVANE_OAUTH_PROP_RETURN_URL, "https://app.example/back");
    // This profile opens no browser: it stops for want of a code and leaves the address to visit
    // in the AuthorizationURL setting.
    EXPECT_EQ(oauth.authorize(), codeMustBeSet);
    // Without being told to follow redirects, curl just prints where the answer leads, so nothing
    // has to exist at the return address.
    const std::string location =
        run({"curl", "--silent", "--noproxy", "*", "--write-out", "%{redirect_url}", oauth.config("AuthorizationURL")});
    // Everything after "code=" is taken, so the code must be the last parameter. It is unescaped
    // here because the host is given the plain value.
    const std::string code =
        python("import sys, urllib.parse as u; print(u.unquote(input().split('code=')[1]), end='')", location);

    oauth.set(CORVANE_OAUTH_PROP_AUTHORIZATION_CODE, "wrong");
    EXPECT_EQ(oauth.authorize().code, CORVANE_ERR_HTTP_STATUS);
    EXPECT_THAT(oauth.parameters(), HasSubstr("error=invalid_grant;"));

    oauth.set(CORVANE_OAUTH_PROP_AUTHORIZATION_CODE, code);
    const std::string first = oauth.header();
    // The token must arrive unchanged: decoding it like a form value would turn the "+" into a
    // space.
    EXPECT_THAT(first, EndsWith("+/~="));
    EXPECT_EQ(resourceWith(first), "the resource");

    // Each refresh uses up its token, so the second works only with the one that the first brought.
    EXPECT_EQ(oauth.authorize(), success);
    EXPECT_EQ(resourceWith(oauth.header()), "the resource");
    // The refreshes have made the first token invalid, so the successes above cannot be due to it.
    EXPECT_THAT(resourceWith(first), HasSubstr("401"));
}

TEST_F(Authlib, ATimeoutARefusalAndASuccessOnOneObject) {
    OAuthHost oauth(CORVANE_OAUTH_PROFILE_APPLICATION, origin);
    // The space and the "&" must be escaped, or the value would break up the query.
    oauth.addParam("state", "a b&c");
    // Makes the 50 below mean milliseconds rather than seconds.
    oauth.config("TimeoutInMilliseconds=true");
    oauth.set(CORVANE_OAUTH_PROP_TIMEOUT, 50);
    // The command "true" succeeds without opening anything, so nobody comes back and the wait has
    // to time out.
    oauth.launchWith("true");
    EXPECT_EQ(oauth.header(), "1 Timeout.");

    oauth.set(CORVANE_OAUTH_PROP_TIMEOUT, 60000);
    oauth.launchWith(browserFolder + "/xdg-open");
    // The scope steers the other side: with this one the browser returns without a code.
    oauth.set(CORVANE_OAUTH_PROP_AUTHORIZATION_SCOPE, "refuse");
    EXPECT_EQ(oauth.authorize(), noCodeSpecified);

    oauth.set(CORVANE_OAUTH_PROP_AUTHORIZATION_SCOPE, "mail");
    EXPECT_EQ(resourceWith(oauth.header()), "the resource");
    EXPECT_THAT(oauth.parameters(), HasSubstr("scope=mail;"));
}

TEST_F(Authlib, TheDeviceFlowPollsUntilTheUserHasDecided) {
    OAuthHost oauth(CORVANE_OAUTH_PROFILE_DEVICE, origin);
    oauth.set(CORVANE_OAUTH_PROP_AUTHORIZATION_SCOPE, "deny");
    // The first call just obtains the user code and returns. The polling starts with the next one,
    // in header().
    EXPECT_EQ(oauth.authorize(), userCodeMustBeSet);
    EXPECT_EQ(oauth.config("AuthorizationURL"), "https://server.example/activate");
    EXPECT_EQ(oauth.config("DeviceUserCode"), "WDJB-MJHT");
    EXPECT_EQ(oauth.header(), "811 Error: access_denied");

    // The words are the server's answers in turn: wait, slow down, then a token.
    oauth.set(CORVANE_OAUTH_PROP_AUTHORIZATION_SCOPE, "pending slow grant");
    EXPECT_EQ(oauth.url(), "https://server.example/activate");

    // The pause after slow_down is cut short, once it has been seen to grow.
    oauth.call(CORVANE_METHOD_EXTERNAL_EVENTS_ON);
    bool cutShort = false;
    oauth.on(CORVANE_EVENT_IDLE, [&](const HostEvent&) {
        // The interval reaches 6 after slow_down. The exchange lets one interrupt through, which
        // must end the pause and not the login, as a token is still expected.
        if (oauth.config("PollingInterval") == "6" && !std::exchange(cutShort, true))
            oauth.call(CORVANE_OAUTH_METHOD_INTERRUPT);
    });
    EXPECT_EQ(resourceWith(oauth.header()), "the resource");
    EXPECT_EQ(oauth.config("PollingInterval"), "6");
}

TEST_F(Authlib, TheExampleLogsInWithTheDefaultBrowser) {
    // The folder comes first in the PATH, so its xdg-open is found before an installed one. The
    // secret holds characters that need escaping in a form.
    Process login({"env", "PATH=" + browserFolder + ":/usr/bin:/bin", "CLIENT_SECRET=s3cret &=+",
                   buildPath("examples/oauth_login"), origin + "/authorize", origin + "/token", "app"});
    ASSERT_EQ(login.wait(), 0) << login.errors();
    // Where the user logs in, in case no browser comes up.
    EXPECT_THAT(login.errors(), testing::AllOf(StartsWith("log in at " + origin + "/authorize?"),
                                               EndsWith("\nwaiting for the browser to come back (timeout 60 s)\n")));
    const std::string output = login.output();
    const std::string_view name = "Authorization: ";
    ASSERT_TRUE(output.starts_with(name)) << output;
    // The value runs from after the name to the line end: in "Authorization: Bearer t" the name
    // takes 15 characters and the line ends at 23, which leaves 8.
    EXPECT_EQ(resourceWith(output.substr(name.size(), output.find('\n') - name.size())), "the resource");
}

} // namespace
} // namespace corvane::test
