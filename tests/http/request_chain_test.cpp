#include "http/request/request_chain.h"

#include "foundation/auth/auth_parameters.h"
#include "http/recorded_response.h"
#include "support/process.h"
#include "support/status.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

/// Plays a call without a connection: the test gives the answers and reads the requests.
class RequestChainTest : public testing::Test {
protected:
    void start(std::string_view url, HttpAction action = HttpAction::Get) {
        ASSERT_OK(session.setUrl(url));
        const HttpRequest request = session.makeRequest(action);
        chain.emplace(session, events, request, std::move(*RequestBody::open(request)));
    }

    std::string head() {
        EXPECT_OK(chain->planRoute());
        const Result<RequestHead> head = chain->takeHead();
        return head.ok() ? head->text() : std::string(head.status().text());
    }

    Outcome answer(const std::string& statusAndHeaders) {
        EXPECT_OK(chain->planRoute());
        RecordedResponse(session).feed("HTTP/1.1 " + statusAndHeaders + "\r\nContent-Length: 0\r\n\r\n");
        return outcomeOf(chain->judgeResponse());
    }

    Outcome redirectTo(const std::string& location) { return answer("302 Found\r\nLocation: " + location); }

    void setUser(AuthScheme scheme, std::string_view user, std::string_view password) {
        session.setAuthScheme(scheme);
        ASSERT_OK(session.authenticator.setCredentials(user, password));
    }

    HttpSession session;
    HttpSettings& settings = session.settings;
    EventChannel events;
    std::optional<RequestChain> chain;
};

TEST_F(RequestChainTest, CredentialsStayWithTheServerThatWasAskedFor) {
    const std::pair<const char*, bool> targets[] = {
        {"/other", true},           {"http://SITE:80/x", true},   {"https://site/", true},
        {"http://site:81/", false}, {"https://site:444/", false}, {"http://sub.site/", false},
    };
    settings.followRedirects = RedirectPolicy::Always;
    settings.otherHeaders = "cookie: own\r\n continued\r\nHOST: alias\r\nAuthorization: own\r\nX-Kept: 1";
    setUser(AuthScheme::Basic, "Aladdin", "open sesame");
    for (const auto& [target, trusted] : targets) {
        start("http://site/");
        ASSERT_EQ(redirectTo(target), success);
        for (const char* secret : {"Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==", "own", "continued", "alias"})
            EXPECT_EQ(head().find(secret) != std::string::npos, trusted) << secret << " to " << target;
        EXPECT_EQ(head().find("\r\nHost: ") != std::string::npos, !trusted);
        EXPECT_THAT(head(), HasSubstr("\r\nX-Kept: 1\r\n\r\n"));
    }

    start("https://site/");
    ASSERT_EQ(redirectTo("http://site/"), success);
    EXPECT_THAT(head(), Not(HasSubstr("Authorization")));
}

TEST_F(RequestChainTest, AForeignServerCannotChallengeForTheCredentials) {
    settings.followRedirects = RedirectPolicy::Always;
    setUser(AuthScheme::Digest, "ann", "secret");
    start("http://site/");
    ASSERT_EQ(redirectTo("http://other/"), success);
    EXPECT_EQ(answer("401 Who\r\nWWW-Authenticate: Digest nonce=1"), (Outcome{151, "HTTP protocol error. 401 Who."}));
}

TEST_F(RequestChainTest, UserInformationInALocationServesThatHopOnly) {
    settings.followRedirects = RedirectPolicy::Always;
    setUser(AuthScheme::Basic, "ann", "secret");
    start("http://site/");
    ASSERT_EQ(redirectTo("http://Aladdin:open sesame@other/"), success);
    EXPECT_THAT(head(), HasSubstr("Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n"));
    ASSERT_EQ(redirectTo("/next"), success);
    EXPECT_THAT(head(), Not(HasSubstr("Authorization")));
    EXPECT_EQ(session.authenticator.user(), "ann");
}

TEST_F(RequestChainTest, ARedirectKeepsOrChangesTheVerb) {
    struct Case {
        HttpAction action;
        const char* verb;
        const char* status;
        bool getOn302;
        const char* next;
        bool withBody;
    };
    const Case cases[] = {
        {HttpAction::Post, "", "301", true, "POST", true},
        {HttpAction::Post, "", "302", false, "POST", true},
        {HttpAction::Post, "", "302", true, "GET", false},
        {HttpAction::Post, "", "307", true, "POST", true},
        {HttpAction::Put, "", "302", true, "PUT", true},
        {HttpAction::Put, "", "303", false, "GET", false},
        {HttpAction::Delete, "", "303", false, "GET", false},
        {HttpAction::Head, "", "303", false, "HEAD", false},
        {HttpAction::Post, "PATCH", "303", false, "GET", false},
        {HttpAction::Post, "PATCH", "308", false, "PATCH", true},
    };
    settings.followRedirects = RedirectPolicy::Always;
    session.setPostData("data");
    for (const Case& each : cases) {
        SCOPED_TRACE(&each - cases);
        settings.httpMethod = each.verb;
        settings.getOn302Redirect = each.getOn302;
        start("http://site/", each.action);
        ASSERT_EQ(answer(std::string(each.status) + " Moved\r\nLocation: /new"), success);
        EXPECT_THAT(head(), StartsWith(std::string(each.next) + " /new "));
        EXPECT_EQ(head().find("Content-Length: 4") != std::string::npos, each.withBody);
        EXPECT_EQ(chain->sendsBody(), each.withBody);
    }
}

TEST_F(RequestChainTest, ARedirectDoesNotDropABodyThatWasHeldBack) {
    settings.followRedirects = RedirectPolicy::Always;
    setUser(AuthScheme::Digest, "ann", "secret");
    session.setPostData("data");
    start("http://site/form", HttpAction::Post);
    EXPECT_THAT(head(), HasSubstr("Content-Length: 0\r\n"));
    ASSERT_EQ(answer("303 See Other\r\nLocation: /done"), success);
    EXPECT_THAT(head(), AllOf(StartsWith("POST /form "), HasSubstr("Content-Length: 4\r\n")));
    ASSERT_EQ(answer("303 See Other\r\nLocation: /done"), success);
    EXPECT_THAT(head(), StartsWith("GET /done "));
}

TEST_F(RequestChainTest, RedirectsEndAtTheirLimits) {
    const Outcome found{151, "HTTP protocol error. 302 Found."};
    start("http://site/");
    EXPECT_EQ(redirectTo("/a"), found);

    settings.followRedirects = RedirectPolicy::Always;
    EXPECT_EQ(answer("302 Found."), found);
    EXPECT_EQ(answer("305 Proxy\r\nLocation: /a").code, 151);
    EXPECT_EQ(redirectTo("http://site/"),
              (Outcome{151, "Attempting to redirect to identical URL.  Aborting connection."}));
    settings.allowIdenticalRedirectUrl = true;
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(redirectTo("http://site/"), success);
    EXPECT_EQ(redirectTo("/a"), (Outcome{310, "There were too many redirects."}));

    settings.followRedirects = RedirectPolicy::SameScheme;
    start("http://site/", HttpAction::Put);
    EXPECT_EQ(redirectTo("/a"), found);
    start("http://ann:secret@site/");
    EXPECT_EQ(redirectTo("/a"), success);
    EXPECT_THAT(head(), Not(HasSubstr("Authorization")));
    EXPECT_EQ(redirectTo("https://site/b"), found);
    EXPECT_EQ(session.urlText(), "https://site/b");
}

TEST_F(RequestChainTest, DigestAnswersTheChallengeThatItKnows) {
    setUser(AuthScheme::Digest, "a\"n\\n", "secret");
    session.setPostData("the body");
    settings.cookieHeaderText = "once=1";
    start("http://site/a b", HttpAction::Post);
    EXPECT_THAT(head(), AllOf(HasSubstr("Content-Length: 0\r\n"), Not(HasSubstr("Authorization"))));
    ASSERT_EQ(
        answer(
            "401 Who\r\n"
            "WWW-Authenticate: Digest realm=\"r\", nonce=\"n\", opaque=\"o\", qop=\"auth-int\", algorithm=MD5-sess\r\n"
            "WWW-Authenticate: Digest realm=\"r\", nonce=\"x\", algorithm=SHA-256\r\n"
            "WWW-Authenticate: Basic realm=\"r\""),
        success);

    const std::string cnonce(AuthParameters(session.authenticator.value())["cnonce"]);
    const std::string response = python(R"(
import hashlib, sys
h = lambda text: hashlib.md5(text.encode()).hexdigest()
cnonce = sys.argv[1]
a1 = h(h('a"n\\n:r:secret') + ':n:' + cnonce)
print(h(':'.join([a1, 'n', '00000001', cnonce, 'auth-int', h('POST:/a%20b:' + h('the body'))])), end=''))",
                                        {}, {cnonce});
    EXPECT_THAT(head(), HasSubstr(R"(Authorization: Digest username="a\"n\\n", realm="r", nonce="n", uri="/a%20b", )"
                                  R"(algorithm="MD5-sess", qop="auth-int", nc=00000001, cnonce=")" +
                                  cnonce + R"(", response=")" + response + "\", opaque=\"o\"\r\n"));
    EXPECT_THAT(head(), AllOf(HasSubstr("Cookie: once=1\r\n"), HasSubstr("Content-Length: 8\r\n")));

    start("http://site/");
    EXPECT_THAT(head(), AllOf(Not(HasSubstr("Cookie")), Not(HasSubstr("Authorization"))));
    EXPECT_EQ(answer("401 Who\r\nWWW-Authenticate: Digest nonce=n, qop=other"),
              (Outcome{151, "Digest authentication error: unknown qop value."}));
}

TEST_F(RequestChainTest, ASuppliedValueSurvivesAChallenge) {
    session.authenticator.supplyValue("Bearer token");
    start("http://site/");
    EXPECT_EQ(answer("401 Who\r\nWWW-Authenticate: Bearer").code, 151);
    start("http://site/");
    EXPECT_THAT(head(), HasSubstr("Authorization: Bearer token\r\n"));
}

TEST_F(RequestChainTest, OnlyAPlainProxyGetsTheProxyCredentials) {
    struct Case {
        const char* server;
        ProxySsl ssl;
        const char* url;
        bool plain;
        bool secure;
    };
    const Case cases[] = {
        {"", ProxySsl::Automatic, "http://u@site/", false, false},
        {"proxy", ProxySsl::Automatic, "http://u@site/", true, false},
        {"proxy", ProxySsl::Automatic, "https://u@site/", false, true},
        {"proxy", ProxySsl::Always, "http://u@site/", true, true},
        {"proxy", ProxySsl::Never, "https://u@site/", true, false},
        {"proxy", ProxySsl::Tunnel, "http://u@site/", false, false},
    };
    ASSERT_OK(session.setProxyUser("ann"));
    for (const Case& each : cases) {
        SCOPED_TRACE(&each - cases);
        session.proxy.server = each.server;
        session.proxy.ssl = each.ssl;
        start(each.url);
        EXPECT_THAT(head(), StartsWith("GET " + (each.plain ? chain->url().scheme + "://site/ " : "/ ")));
        EXPECT_EQ(head().find("Proxy-Authorization: Basic YW5uOg==") != std::string::npos, each.plain);
        EXPECT_EQ(chain->route().peerHost(), each.plain ? "proxy" : "site");
        EXPECT_EQ(chain->route().secure, each.secure);
    }
}

TEST_F(RequestChainTest, ADerivedEnginesHeadersAreCheckedToo) {
    settings.otherHeaders = "X-Replaced: 1";
    ASSERT_OK(session.setUrl("http://site/"));
    HttpRequest request{.otherHeaders = "X-Own: 1"};
    request.addHeader("If-Match", "tag");
    chain.emplace(session, events, request, RequestBody());
    EXPECT_THAT(head(), testing::EndsWith("Connection: close\r\nIf-Match: tag\r\nX-Own: 1\r\n\r\n"));

    request.addHeader("Slug", "a\r\nX: b");
    chain.emplace(session, events, request, RequestBody());
    EXPECT_EQ(head(), "Invalid character in request header.");
}

TEST_F(RequestChainTest, ThePlatformClientSendsEachHeaderOnce) {
    settings = {.accept = "a/b",
                .userAgent = "",
                .cookieHeaderText = "once=1",
                .otherHeaders = "X-One: 1\raccept: c/d \r\n\r\nX-Beyond: 1",
                .httpVersion = "1.0",
                .usePlatformHttpClient = true,
                .useChunkedEncoding = true,
                .allowHttpCompression = 1};
    session.proxy.server = "proxy";
    session.setPostData("data");
    start("http://site:81/", HttpAction::Put);
    EXPECT_EQ(head(), "PUT / HTTP/1.1\r\nHost: site:81\r\nConnection: close\r\nX-One: 1\r\naccept: c/d\r\n"
                      "Content-Length: 4\r\n\r\n");
}

} // namespace
} // namespace corvane::test
