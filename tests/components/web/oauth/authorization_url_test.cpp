/*
 * Checks how the authorization URL is put together and what the authorization header call answers
 * when something is missing, unsupported or reset. Each test drives one OAuthHost through
 * properties, config strings and calls, and compares the complete text or error. The object keeps
 * state between calls, so the order inside a test matters: later expectations build on parameters,
 * errors and URLs that earlier lines left behind. Nothing here talks to a server, and the flows
 * end in an error before a token is requested.
 */
#include "support/hosts/oauth.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

const std::string endpoint = "https://server.example/authorize";

TEST(AuthorizationUrl, HasTheHostsParametersAndThenTheCurrentStandardOnes) {
    OAuthHost oauth(CORVANE_OAUTH_PROFILE_WEB_SERVER);
    oauth.addParam("state", "first");
    // Parameter names match without regard to case: this replaces the value "first" but keeps the
    // first spelling, "state". Escaping covers the tilde too, so "a b~" becomes a%20b%7E.
    oauth.addParam("STATE", "a b~");
    oauth.set(CORVANE_OAUTH_PROP_AUTHORIZATION_SCOPE, "mail");
    EXPECT_EQ(oauth.url(), endpoint + "?state=a%20b%7E&client_id=app&response_type=code&scope=mail");

    // A server URL that already has a query is continued with "&" instead of a second "?". The
    // emptied scope drops out, and the new client id replaces the one used in the previous URL.
    oauth.set(CORVANE_OAUTH_PROP_SERVER_AUTH_URL, endpoint + "?tenant=1");
    oauth.set(CORVANE_OAUTH_PROP_CLIENT_ID, "other");
    oauth.set(CORVANE_OAUTH_PROP_CLIENT_PROFILE, CORVANE_OAUTH_PROFILE_BROWSER);
    oauth.set(CORVANE_OAUTH_PROP_AUTHORIZATION_SCOPE, "");
    oauth.set(CORVANE_OAUTH_PROP_RETURN_URL, "app:/back");
    EXPECT_EQ(oauth.url(),
              endpoint + "?tenant=1&state=a%20b%7E&client_id=other&response_type=token&redirect_uri=app%3A%2Fback");

    oauth.addParam("client_id", "added");
    // Building a URL leaves the standard parameters in the list, here state, client_id,
    // response_type and redirect_uri. Index 2 is therefore response_type, and the host's edit wins
    // over the value the profile would give.
    oauth.set(CORVANE_OAUTH_PROP_PARAM_VALUE, "edited", 2);
    // Growing the count from 4 to 5 appends an empty parameter at index 4. Once named, it shows up
    // as "prompt=" without a value.
    oauth.set(CORVANE_OAUTH_PROP_PARAM_COUNT, 5);
    oauth.set(CORVANE_OAUTH_PROP_PARAM_NAME, "prompt", 4);
    EXPECT_EQ(oauth.url(), endpoint + "?tenant=1&state=a%20b%7E&client_id=added&response_type=edited"
                                      "&redirect_uri=app%3A%2Fback&prompt=");
    // With five parameters the last valid index is 4, so 5 is the first one refused.
    EXPECT_EQ(oauth.trySet(CORVANE_OAUTH_PROP_PARAM_VALUE, "x", 5),
              (Outcome{CORVANE_ERR_INVALID_INDEX, "Invalid param index (out of range)."}));
}

TEST(OAuthIndexes, OnlyThatOfAParameterClearsTheLastErrorCode) {
    OAuthHost oauth(CORVANE_OAUTH_PROFILE_WEB_SERVER);
    EXPECT_EQ(oauth.authorize(), codeMustBeSet);
    EXPECT_EQ(oauth.trySet(CORVANE_OAUTH_PROP_COOKIE_NAME, "x", 0).code, CORVANE_ERR_INVALID_INDEX);
    // The code is still that of the failed authorize, while the text is already that of the cookie
    // index. A bad parameter index, below, resets the code to OK although the call itself returns
    // an error.
    EXPECT_EQ(oauth.lastError(), (Outcome{CORVANE_ERR_OAUTH_NO_CODE, "Invalid cookie index (out of range)."}));
    EXPECT_EQ(oauth.trySet(CORVANE_OAUTH_PROP_PARAM_NAME, "x", -1).code, CORVANE_ERR_INVALID_INDEX);
    EXPECT_EQ(oauth.lastError().code, CORVANE_OK);
}

TEST(AuthorizationUrl, OneThatTheHostSetsServesOneFlow) {
    OAuthHost oauth(CORVANE_OAUTH_PROFILE_WEB_SERVER);
    oauth.config("AuthorizationURL=https://given.example/?a=b");
    // Without an authorization code this flow fails, yet it uses up the configured URL. The value
    // can still be read afterwards, and the next flow replaces it with one built from the
    // properties.
    EXPECT_EQ(oauth.authorize(), codeMustBeSet);
    EXPECT_EQ(oauth.config("AuthorizationURL"), "https://given.example/?a=b");
    EXPECT_EQ(oauth.authorize(), codeMustBeSet);
    EXPECT_EQ(oauth.config("AuthorizationURL"), endpoint + "?client_id=app&response_type=code");
}

TEST(Authorization, TheBrowserProfileLeavesTheTokenToTheHost) {
    OAuthHost oauth(CORVANE_OAUTH_PROFILE_BROWSER);
    EXPECT_EQ(oauth.header(), "809 GetAuthorization is not supported when ClientProfile is set to cfBrowser.");
    EXPECT_EQ(oauth.config("AuthorizationURL"), endpoint + "?client_id=app&response_type=token");

    oauth.set(CORVANE_OAUTH_PROP_ACCESS_TOKEN, "a+/=~% \r\n\xFF");
    // Space, CR, LF and the byte FF are escaped, so a token cannot break the header line. A
    // percent sign already in the token stays as it is, which is why "% " becomes "%%20".
    EXPECT_EQ(oauth.header(), "Bearer a+/=~%%20%0D%0A%FF");
    oauth.config("AuthorizationTokenType=mac");
    // An unknown type is ignored, so the earlier "mac" stays in force and reads back in capitals.
    oauth.config("AuthorizationTokenType=other");
    EXPECT_EQ(oauth.config("AuthorizationTokenType"), "MAC");
    EXPECT_EQ(oauth.header(), "806 Unsupported token type. Only the Bearer token type is allowed.");
}

TEST(Authorization, NamesThePropertyThatIsMissing) {
    const struct {
        corvane_oauth_profile profile;
        const char* code;
        int emptied;
        std::string failure;
    } cases[] = {
        {CORVANE_OAUTH_PROFILE_WEB_SERVER, "", CORVANE_OAUTH_PROP_SERVER_AUTH_URL, "802 The ServerAuthURL"},
        {CORVANE_OAUTH_PROFILE_WEB_SERVER, "", CORVANE_OAUTH_PROP_CLIENT_ID, "803 The ClientId"},
        {CORVANE_OAUTH_PROFILE_WEB_SERVER, "code", CORVANE_OAUTH_PROP_CLIENT_ID, "803 The ClientId"},
        {CORVANE_OAUTH_PROFILE_APPLICATION, "code", CORVANE_OAUTH_PROP_CLIENT_SECRET, "804 The ClientSecret"},
        {CORVANE_OAUTH_PROFILE_DEVICE, "", CORVANE_OAUTH_PROP_SERVER_AUTH_URL, "802 The ServerAuthURL"},
        {CORVANE_OAUTH_PROFILE_DEVICE, "", CORVANE_OAUTH_PROP_CLIENT_ID, "803 The ClientId"},
        {CORVANE_OAUTH_PROFILE_DEVICE, "code", CORVANE_OAUTH_PROP_SERVER_TOKEN_URL, "810 The ServerTokenURL"},
    };
    for (const auto& [profile, code, emptied, failure] : cases) {
        OAuthHost oauth(profile);
        oauth.set(CORVANE_OAUTH_PROP_AUTHORIZATION_CODE, code);
        // Emptied last, so that just this property is missing. An empty code exercises the step
        // that obtains one, and a set code exercises the token request, which needs other
        // properties.
        oauth.set(emptied, "");
        EXPECT_EQ(oauth.header(), failure + " property must be set before calling this method.");
    }
}

TEST(Authorization, ResetForgetsTheGrantAndKeepsTheClient) {
    OAuthHost oauth(CORVANE_OAUTH_PROFILE_WEB_SERVER);
    for (const int property :
         {CORVANE_OAUTH_PROP_ACCESS_TOKEN, CORVANE_OAUTH_PROP_REFRESH_TOKEN, CORVANE_OAUTH_PROP_AUTHORIZATION_CODE,
          CORVANE_OAUTH_PROP_AUTHORIZATION_SCOPE, CORVANE_OAUTH_PROP_RETURN_URL})
        oauth.set(property, "old");
    oauth.addParam("state", "old");
    oauth.config("AuthorizationURL=old");

    EXPECT_EQ(oauth.call(CORVANE_OAUTH_METHOD_RESET), success);
    EXPECT_EQ(oauth.authorize(), codeMustBeSet);
    // The endpoint and client id survive the reset, while the old scope, return URL, state
    // parameter and configured URL have left no trace in the new one.
    EXPECT_EQ(oauth.config("AuthorizationURL"), endpoint + "?client_id=app&response_type=code");

    oauth.set(CORVANE_OAUTH_PROP_CLIENT_PROFILE, 7);
    EXPECT_EQ(oauth.header(), "801 The server did not return an access token.");
}

} // namespace
} // namespace corvane::test
