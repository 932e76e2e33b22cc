/*
 * Checks the requests sent to the token and device endpoints and what the object makes of the
 * replies. A ScriptedPeer plays the server with one script per connection, in order, and can copy
 * a request into a string for the test to inspect. Reading the authorization header drives the
 * flow: depending on what the object holds, it exchanges a code, uses a refresh token, polls for a
 * device or returns a token it already has. Tests that inspect a captured request call finish on
 * the peer first.
 */
#include "support/files.h"
#include "support/hosts/http.h"
#include "support/hosts/oauth.h"
#include "support/pki.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// The client's part of a form body, as it must appear on the wire. The secret contains a space,
// "&", "=" and "+", which would split or alter the body if they were not escaped.
const std::string identity = "&client_id=app&client_secret=s3cret%20%26%3D%2B";

// The string behind request belongs to the caller and has to outlive the script that fills it.
ScriptedPeer::Script reply(const std::string& body, std::string* request = nullptr) {
    return answerWith(httpResponse("200 OK", body), request);
}

ScriptedPeer::Script refuse(const std::string& error) {
    return answerWith(httpResponse("400 Bad Request", R"({"error":")" + error + R"("})"));
}

TEST(TokenRequest, PostsTheCodeAndThenTheRefreshTokenAndRecordsNeither) {
    std::string exchange;
    std::string refresh;
    ScriptedPeer server({reply(R"({"access_token":"tok1","refresh_token":"tok/r","scope":"all"})", &exchange),
                         reply(R"({"access_token":"tok2","scope":"all"})", &refresh)});
    const TempDir folder;
    OAuthHost oauth(CORVANE_OAUTH_PROFILE_WEB_SERVER, urlOf(server, ""));
    oauth.config("RecordToFile=" + folder / "transcript");
    oauth.set(CORVANE_OAUTH_PROP_TIMEOUT, -1);
    oauth.set(CORVANE_OAUTH_PROP_AUTHORIZATION_CODE, "c+d");
    EXPECT_EQ(oauth.header(), "Bearer tok1");
    // The second call sends the refresh token from the first reply instead of returning tok1
    // again.
    EXPECT_EQ(oauth.header(), "Bearer tok2");
    server.finish();

    EXPECT_THAT(exchange, HasSubstr("\r\nContent-Type: application/x-www-form-urlencoded\r\n"));
    // No return URL was set, yet redirect_uri is still sent, with an empty value.
    EXPECT_THAT(exchange, EndsWith("\r\n\r\ncode=c%2Bd&redirect_uri=" + identity + "&grant_type=authorization_code"));
    EXPECT_THAT(refresh, EndsWith("\r\n\r\nrefresh_token=tok%2Fr" + identity + "&grant_type=refresh_token"));
    const std::string transcript = readFile(folder / "transcript");
    EXPECT_THAT(transcript, HasSubstr("POST /token"));
    // The refresh token is looked for in its escaped form, the one it has in the request body.
    for (const char* secret : {"s3cret", "tok1", "tok2", "tok%2Fr"})
        EXPECT_THAT(transcript, Not(HasSubstr(secret)));

    // A member of the reply neither goes into the URL nor swallows a parameter of its name.
    oauth.addParam("scope", "mail");
    EXPECT_THAT(oauth.url(), EndsWith("/authorize?scope=mail&client_id=app&response_type=code"));
}

TEST(TokenRequest, OverTlsTheSecretGoesOnlyToATrustedServer) {
    const Pki pki;
    const Identity certificate = pki.issue();
    const auto untrusted = [&](Wire& client) {
        // The handshake or the read may be what throws. Either way, no request with the secret
        // reaches a server whose issuer the client does not know.
        EXPECT_ANY_THROW({
            client.acceptTls(certificate.chainFile, certificate.keyFile);
            readRequest(client);
        });
    };
    const auto trusted = [&](Wire& client) {
        client.acceptTls(certificate.chainFile, certificate.keyFile);
        EXPECT_THAT(readRequest(client), HasSubstr(identity));
        client.send(httpResponse("200 OK", R"({"access_token":"a"})"));
    };
    const ScriptedPeer server(std::vector<ScriptedPeer::Script>{untrusted, trusted});
    OAuthHost oauth(CORVANE_OAUTH_PROFILE_WEB_SERVER, "https://localhost:" + std::to_string(server.port()));
    oauth.set(CORVANE_OAUTH_PROP_AUTHORIZATION_CODE, "c");
    EXPECT_NE(oauth.authorize(), success);
    // The event was raised once for the refused certificate, and as no handler accepted it the
    // connection failed.
    EXPECT_EQ(oauth.count(CORVANE_OAUTH_EVENT_SSL_SERVER_AUTHENTICATION), 1);

    // The same certificate now passes because its root is configured. The code is still set after
    // the failed attempt, so the exchange can be repeated.
    oauth.config("OpenSSLCAFile=" + pki.rootFile());
    EXPECT_EQ(oauth.header(), "Bearer a");
    EXPECT_EQ(oauth.text(CORVANE_OAUTH_PROP_SSL_CERT_SUBJECT), "");
}

TEST(TokenRequest, ReadsOddReplies) {
    const struct {
        std::string response;
        std::string outcome;
        std::string tokens;
        std::string parameters;
    } cases[] = {
        {httpResponse("200 OK", "\xEF\xBB\xBF\r\n"
                                R"({"ACCESS_TOKEN":"a\/\u0062","more":{"access_token":"x"}})"),
         "Bearer a/b", "a/b R", "ACCESS_TOKEN=a/b;more=;"},
        {httpResponse("200 OK", R"({"access_token":"a","refresh_token":null,"error":null})"), "Bearer a", "a R",
         "access_token=a;refresh_token=null;error=null;"},
        {httpResponse("200 OK", R"({"access_token":"a","token_type":"mac"})"),
         "806 Unsupported token type. Only the Bearer token type is allowed.", "a R", "access_token=a;token_type=mac;"},
        {httpResponse("200 OK", R"({"refresh_token":"r"})"), "801 The server did not return an access token.", "A R",
         "refresh_token=r;"},
        {httpResponse("200 OK", R"({"error":"invalid_grant"})"), "811 Error: invalid_grant", "A R",
         "error=invalid_grant;"},
        {httpResponse("200 OK", R"({"access_token":"a","refresh_token":"r)"), "811 Unexpected response: ", "A R", ""},
        {httpResponse("200 OK", "access_token=a&scope=all"), "811 Unexpected response: ", "A R", ""},
        {httpResponse("200 OK", "[1]"), "811 Unexpected response: [1]", "A R", ""},
        {httpResponse("200 OK"), "811 Unexpected response: ", "A R", ""},
        {httpResponse("502 Bad Gateway", " <p>Down</p>"), "811 Unexpected response:  <p>Down</p>", "A R", ""},
        {httpResponse("503 Busy"), "151 HTTP protocol error. 503 Busy.", "A R", "state=s;"},
    };
    for (const auto& [response, outcome, tokens, parameters] : cases) {
        SCOPED_TRACE(response);
        const ScriptedPeer server({answerWith(response), reply(R"({"access_token":"next","token_type":"bearer"})")});
        OAuthHost oauth(CORVANE_OAUTH_PROFILE_APPLICATION, urlOf(server, ""));
        oauth.set(CORVANE_OAUTH_PROP_ACCESS_TOKEN, "A");
        oauth.set(CORVANE_OAUTH_PROP_REFRESH_TOKEN, "R");
        oauth.addParam("state", "s");

        // A refresh token is set, so a request is made although the object already has an access
        // token.
        EXPECT_EQ(oauth.header(), outcome);
        EXPECT_EQ(oauth.text(CORVANE_OAUTH_PROP_ACCESS_TOKEN) + " " + oauth.text(CORVANE_OAUTH_PROP_REFRESH_TOKEN),
                  tokens);
        EXPECT_EQ(oauth.parameters(), parameters);
        // R survived each of the replies, so the next call can refresh and succeed, whatever went
        // wrong before.
        EXPECT_EQ(oauth.header(), "Bearer next");
    }
}

TEST(TokenRequest, InterruptEndsItAndStoresNothing) {
    const ScriptedPeer server(reply(R"({"access_token":"a"})"));
    OAuthHost oauth(CORVANE_OAUTH_PROFILE_WEB_SERVER, urlOf(server, ""));
    oauth.set(CORVANE_OAUTH_PROP_AUTHORIZATION_CODE, "c");
    // Fires when the status line has arrived, before the token in the body has been stored.
    oauth.on(CORVANE_OAUTH_EVENT_STATUS, [&](const HostEvent&) { oauth.call(CORVANE_OAUTH_METHOD_INTERRUPT); });
    EXPECT_EQ(oauth.header(), "301 Interrupted.");
    EXPECT_EQ(oauth.text(CORVANE_OAUTH_PROP_ACCESS_TOKEN), "");
}

TEST(DeviceFlow, SpeaksTheDraftToItsServersAndPollsOnceMoreAfterInterrupt) {
    std::string request;
    std::string poll;
    // The interval comes as a string with a sign and still reads as 900. A real pause of that
    // length would stall the test, which is why the idle handler below interrupts it.
    ScriptedPeer server({reply(R"({"device_code":"d/1","verification_url":"u","interval":"+900"})", &request),
                         reply(R"({"error":"authorization_pending"})", &poll)});
    OAuthHost oauth(CORVANE_OAUTH_PROFILE_DEVICE, urlOf(server, ""));
    oauth.set(CORVANE_OAUTH_PROP_AUTHORIZATION_SCOPE, "a b");
    EXPECT_EQ(oauth.url(), "u");
    EXPECT_EQ(oauth.config("PollingInterval"), "900");

    oauth.call(CORVANE_METHOD_EXTERNAL_EVENTS_ON);
    oauth.on(CORVANE_EVENT_IDLE, [&](const HostEvent&) {
        // Interrupts the first pause only. The flow then polls one last time and reports that
        // reply, not the interruption.
        if (oauth.count(CORVANE_EVENT_IDLE) == 1)
            oauth.call(CORVANE_OAUTH_METHOD_INTERRUPT);
    });
    EXPECT_EQ(oauth.header(), "811 Error: authorization_pending");
    server.finish();
    EXPECT_THAT(request, EndsWith("\r\n\r\nclient_id=app&scope=a%20b"));
    EXPECT_THAT(poll, EndsWith("\r\n\r\ncode=d%2F1" + identity + "&grant_type=http://oauth.net/grant_type/device/1.0"));
}

TEST(DeviceFlow, PausesWithoutAnIntervalAndEndsWithTheLifetime) {
    // An interval of 0 still leads to a pause between polls, so a lifetime of 1 leaves room for a
    // single one.
    const ScriptedPeer server(
        {reply(R"({"device_code":"d","expires_in":1,"interval":0})"), refuse("authorization_pending")});
    OAuthHost oauth(CORVANE_OAUTH_PROFILE_DEVICE, urlOf(server, ""));
    EXPECT_EQ(oauth.authorize(), userCodeMustBeSet);
    EXPECT_EQ(oauth.header(), "811 Error: authorization_pending");
    EXPECT_EQ(oauth.header(), "811 Error: authorization_pending");
    // One status for the device request and one for the poll. The second header call repeated the
    // last error without contacting the server.
    EXPECT_EQ(oauth.count(CORVANE_OAUTH_EVENT_STATUS), 2);
}

TEST(DeviceFlow, StopsPollingOnceThereIsAToken) {
    std::string poll;
    // The reply has both an error and a token. The first call reports the error but keeps the
    // token, so the second returns it without a request, for which the peer would have no script.
    ScriptedPeer server(reply(R"({"error":"authorization_pending","access_token":"a"})", &poll));
    OAuthHost oauth(CORVANE_OAUTH_PROFILE_DEVICE, urlOf(server, ""));
    oauth.set(CORVANE_OAUTH_PROP_AUTHORIZATION_CODE, "d");
    oauth.config("PollingInterval=1");
    EXPECT_EQ(oauth.header(), "811 Error: authorization_pending");
    EXPECT_EQ(oauth.header(), "Bearer a");
    server.finish();
    // A device code set by the host is sent as device_code with the URN grant type, unlike the
    // draft form used for a code the object fetched itself.
    EXPECT_THAT(poll, EndsWith("\r\n\r\ndevice_code=d" + identity +
                               "&grant_type=urn%3Aietf%3Aparams%3Aoauth%3Agrant-type%3Adevice_code"));
}

TEST(DeviceFlow, TimeoutDoesNotBoundAPause) {
    const ScriptedPeer server(refuse("expired_token"));
    OAuthHost oauth(CORVANE_OAUTH_PROFILE_DEVICE, urlOf(server, ""));
    oauth.set(CORVANE_OAUTH_PROP_AUTHORIZATION_CODE, "d");
    oauth.config("PollingInterval=2");
    // Shorter than the pause of 2. If it bounded the pause, the flow would end before it polled
    // and never see expired_token.
    oauth.set(CORVANE_OAUTH_PROP_TIMEOUT, 1);
    oauth.on(CORVANE_OAUTH_EVENT_CONNECTED, [&](const HostEvent&) { oauth.set(CORVANE_OAUTH_PROP_TIMEOUT, 0); });
    EXPECT_EQ(oauth.header(), "811 Error: expired_token");
}

} // namespace
} // namespace corvane::test
