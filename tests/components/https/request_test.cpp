#include "support/files.h"
#include "support/hosts/http.h"
#include "support/pki.h"
#include "support/process.h"
#include "support/wait.h"

#include <gmock/gmock.h>

#include <future>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class HttpsRequest : public testing::Test {
protected:
    /// What a server receives from one call.
    std::string sentBy(int method, const std::string& path = "/") {
        std::string request;
        ScriptedPeer server([&](Wire& client) {
            request = readRequest(client);
            if (request.find("Transfer-Encoding") != std::string::npos)
                request += client.readUntil("\r\n0\r\n\r\n");
            client.send(okay);
        });
        authority = "127.0.0.1:" + std::to_string(server.port());
        EXPECT_EQ(https.call(method, "http://" + authority + path), success);
        server.finish();
        return request;
    }

    HttpsHost https;
    std::string authority;
    TempDir folder;
    const ReservedPort closedPort;
};

TEST_F(HttpsRequest, TheHeadHasItsLinesInOrder) {
    const std::string plain = sentBy(CORVANE_HTTPS_METHOD_GET, "/a b\t?c#d");
    EXPECT_EQ(plain, "GET /a%20b%09?c HTTP/1.1\r\nHost: " + authority + "\r\nUser-Agent: " + https.config("UserAgent") +
                         "\r\nConnection: close\r\n\r\n");

    const std::pair<int, const char*> values[] = {
        {CORVANE_HTTPS_PROP_AUTHORIZATION, "1"},
        {CORVANE_HTTPS_PROP_ACCEPT, "2"},
        {CORVANE_HTTPS_PROP_FROM, "3"},
        {CORVANE_HTTPS_PROP_IF_MODIFIED_SINCE, "5"},
        {CORVANE_HTTPS_PROP_REFERER, "6"},
        {CORVANE_HTTPS_PROP_PRAGMA, "7"},
        {CORVANE_HTTPS_PROP_RANGE, "8-"},
        {CORVANE_HTTPS_PROP_OTHER_HEADERS, "X: 9\r\n\r\n"},
        {CORVANE_HTTPS_PROP_CONTENT_TYPE, "a/b"},
        {CORVANE_HTTPS_PROP_POST_DATA, "data"},
        {CORVANE_HTTPS_PROP_HTTP_METHOD, "PATCH"},
    };
    for (const auto& [property, value] : values)
        https.set(property, value);
    https.call(CORVANE_HTTPS_METHOD_ADD_COOKIE, "c", "v");
    for (const char* setting : {"UserAgent=4", "AllowHTTPCompression=1", "AbsoluteURI=1", "HTTPVersion=1.0",
                                "KeepAlive=1", "TransferredRequest=on"})
        https.config(setting);
    const std::string full = sentBy(CORVANE_HTTPS_METHOD_POST);
    EXPECT_EQ(full,
              "PATCH http://" + authority + "/ HTTP/1.0\r\nHost: " + authority +
                  "\r\nAuthorization: 1\r\nAccept: 2\r\nAccept-Encoding: gzip, deflate\r\nFrom: 3\r\nUser-Agent: 4"
                  "\r\nIf-Modified-Since: 5\r\nReferer: 6\r\nPragma: 7\r\nRange: bytes=8-\r\nCookie: c=v\r\nX: 9"
                  "\r\nContent-Type: a/b\r\nContent-Length: 4\r\n\r\ndata");
    EXPECT_EQ(https.config("SentHeaders") + https.config("TransferredRequest"), full);
}

TEST_F(HttpsRequest, TheUserAndPasswordOfTheUrlArePercentDecoded) {
    // RFC 3986 section 3.2.1. A "%" that begins no escape, and a "+", stand for themselves.
    const struct {
        std::string userInformation;
        std::string user;
        std::string password;
        std::string basic;
    } cases[] = {
        {"alice:wonder%20land", "alice", "wonder land", "YWxpY2U6d29uZGVyIGxhbmQ="},
        {"a%40b:p%3Aq", "a@b", "p:q", "YUBiOnA6cQ=="},
        {"%61nn:%zz+1%", "ann", "%zz+1%", "YW5uOiV6eisxJQ=="},
    };
    for (const auto& [userInformation, user, password, basic] : cases) {
        std::string request;
        ScriptedPeer server([&](Wire& client) {
            request = readRequest(client);
            client.send(okay);
        });
        EXPECT_EQ(https.get("http://" + userInformation + "@127.0.0.1:" + std::to_string(server.port()) + "/"),
                  success);
        server.finish();
        EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_USER), user);
        EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_PASSWORD), password);
        EXPECT_THAT(request, HasSubstr("\r\nAuthorization: Basic " + basic + "\r\n")) << userInformation;
    }
}

TEST_F(HttpsRequest, ALineBreakInAnyValueFailsBeforeConnecting) {
    const Outcome invalid{151, "Invalid character in request header."};
    const std::string url = closedPort.url();
    for (const std::string value : {"a\rX: b", "a\nX: b"}) {
        for (const int property :
             {CORVANE_HTTPS_PROP_ACCEPT, CORVANE_HTTPS_PROP_AUTHORIZATION, CORVANE_HTTPS_PROP_FROM,
              CORVANE_HTTPS_PROP_CONTENT_TYPE, CORVANE_HTTPS_PROP_HTTP_METHOD, CORVANE_HTTPS_PROP_IF_MODIFIED_SINCE,
              CORVANE_HTTPS_PROP_PRAGMA, CORVANE_HTTPS_PROP_RANGE, CORVANE_HTTPS_PROP_REFERER}) {
            HttpsHost host;
            host.set(property, value);
            EXPECT_EQ(host.post(url), invalid) << property;
        }
        for (const std::string setting : {"UserAgent=", "HTTPVersion=", "HttpCookies=", "AcceptEncoding="}) {
            HttpsHost host;
            host.config("AllowHTTPCompression=1");
            host.config(setting + value);
            EXPECT_EQ(host.get(url), invalid) << setting;
        }
        HttpsHost host;
        EXPECT_EQ(host.get("http://" + value), invalid);
        host.call(CORVANE_HTTPS_METHOD_ADD_COOKIE, "name", value);
        EXPECT_EQ(host.get(url), invalid);
    }
}

TEST_F(HttpsRequest, AMethodOrACookieThatWouldChangeTheHeadFailsBeforeConnecting) {
    const Outcome invalid{151, "Invalid character in request header."};
    const std::string url = closedPort.url();
    for (const std::string method : {"GET / HTTP/1.0", "GE\tT", "GET\x01", "GET\x7F"}) {
        HttpsHost host;
        host.set(CORVANE_HTTPS_PROP_HTTP_METHOD, method);
        EXPECT_EQ(host.get(url), invalid) << method;
        EXPECT_THAT(host.events(), ElementsAre());
    }
    for (const auto& [name, value] : {std::pair{"a", "1; admin=1"}, std::pair{"a;admin", "1"}}) {
        HttpsHost host;
        host.call(CORVANE_HTTPS_METHOD_ADD_COOKIE, name, value);
        EXPECT_EQ(host.get(url), invalid) << name;
        host.set(CORVANE_HTTPS_PROP_COOKIE_NAME, "a", 0);
        host.set(CORVANE_HTTPS_PROP_COOKIE_VALUE, "1", 0);
        EXPECT_EQ(host.get(url).code, CORVANE_ERR_CONNECTION_REFUSED);
    }
}

TEST_F(HttpsRequest, TheCookieTextLastsUntilItHasBeenSent) {
    https.config("HttpCookies=once=1");
    EXPECT_EQ(https.get(closedPort.url()).code, CORVANE_ERR_CONNECTION_REFUSED);
    EXPECT_THAT(sentBy(CORVANE_HTTPS_METHOD_GET), HasSubstr("\r\nCookie: once=1\r\n"));
    EXPECT_THAT(sentBy(CORVANE_HTTPS_METHOD_GET), Not(HasSubstr("Cookie")));
}

TEST_F(HttpsRequest, ChunksFollowTheSettingForDataAndTheBlockSizeForAFile) {
    https.config("UseChunkedEncoding=1");
    EXPECT_THAT(sentBy(CORVANE_HTTPS_METHOD_POST), EndsWith("\r\nContent-Length: 0\r\n\r\n"));

    https.config("ChunkSize=26");
    https.set(CORVANE_HTTPS_PROP_POST_DATA, std::string(30, 'd'));
    https.set(CORVANE_HTTPS_PROP_ATTACHED_FILE, folder.write("file", std::string(16385, 'f')));
    EXPECT_THAT(sentBy(CORVANE_HTTPS_METHOD_PUT),
                EndsWith("\r\nTransfer-Encoding: chunked\r\n\r\n1a\r\n" + std::string(26, 'd') +
                         "\r\n4\r\ndddd\r\n4000\r\n" + std::string(16384, 'f') + "\r\n1\r\nf\r\n0\r\n\r\n"));
}

TEST_F(HttpsRequest, AnUploadReportsItsProgressAndItsTrace) {
    std::vector<std::string> reports;
    https.on(CORVANE_HTTPS_EVENT_TRANSFER, [&](const HostEvent& event) {
        if (event.integer(0) == CORVANE_TRANSFER_SENDING)
            reports.push_back(std::to_string(event.integer(2)) + "% " + event.text(3).substr(0, 14));
        https.set(CORVANE_HTTPS_PROP_POST_DATA, "changed meanwhile");
    });
    https.config("DebugTrace=1");
    https.set(CORVANE_HTTPS_PROP_CONTENT_TYPE, "a/b");
    https.set(CORVANE_HTTPS_PROP_POST_DATA, std::string(1000, 'd'));
    EXPECT_THAT(sentBy(CORVANE_HTTPS_METHOD_POST), EndsWith("\r\n\r\n" + std::string(1000, 'd')));
    EXPECT_THAT(reports, ElementsAre("-1% POST / HTTP/1.", "100% Content-Type: ", "-1% Content-Length",
                                     "-1% dddddddddddddd", "90% "));
}

TEST_F(HttpsRequest, AFileThatCannotBeReadFailsBeforeConnecting) {
    const std::string url = closedPort.url();
    https.set(CORVANE_HTTPS_PROP_ATTACHED_FILE, folder / "missing");
    EXPECT_EQ(https.put(url),
              (Outcome{302, "Can't open AttachedFile (" + folder / "missing" + ": No such file or directory)."}));
    EXPECT_THAT(https.events(), ElementsAre());
}

TEST_F(HttpsRequest, AnEarlyRefusalWinsOverTheStalledOrBrokenUpload) {
    https.set(CORVANE_HTTPS_PROP_POST_DATA, std::string(32 << 20, 'd'));
    https.config("KeepAlive=1");
    for (const bool resets : {false, true}) {
        std::promise<void> callEnded;
        ScriptedPeer server([&](Wire& client) {
            client.readUntil("\r\n\r\n");
            client.send(httpResponse("413 Too Large", "no"));
            if (resets)
                client.reset();
            callEnded.get_future().wait();
        });
        EXPECT_EQ(https.put(urlOf(server)), (Outcome{151, "HTTP protocol error. 413 Too Large."}));
        callEnded.set_value();
        EXPECT_EQ(https.body(), "no");
        EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_CONNECTED), 0);
    }
}

TEST_F(HttpsRequest, AnEarlyRefusalEndsAStalledUploadOverTls) {
    const Pki pki;
    const Identity identity = pki.issue();
    std::atomic<bool> stalled = false;
    std::promise<void> callEnded;
    ScriptedPeer server([&](Wire& client) {
        client.acceptTls(identity.chainFile, identity.keyFile);
        client.readUntil("\r\n\r\n");
        // Refuses only once the client has had to wait for room.
        EXPECT_TRUE(eventually([&] { return stalled.load(); }));
        client.send(httpResponse("413 Too Large"));
        callEnded.get_future().wait();
    });
    https.config("OpenSSLCAFile=" + pki.rootFile());
    https.set(CORVANE_HTTPS_PROP_POST_DATA, std::string(32 << 20, 'd'));
    https.call(CORVANE_METHOD_EXTERNAL_EVENTS_ON);
    https.on(CORVANE_EVENT_IDLE, [&](auto&) { stalled = https.count(CORVANE_HTTPS_EVENT_TRANSFER) != 0; });
    EXPECT_EQ(https.put("https://localhost:" + std::to_string(server.port())),
              (Outcome{151, "HTTP protocol error. 413 Too Large."}));
    callEnded.set_value();
}

TEST_F(HttpsRequest, AnUploadThatBreaksFailsEvenAfterAnEarlySuccess) {
    https.set(CORVANE_HTTPS_PROP_POST_DATA, std::string(32 << 20, 'd'));
    for (const std::string& answer : {std::string(), okay}) {
        ScriptedPeer server([&](Wire& client) {
            client.readUntil("\r\n\r\n");
            client.send(answer);
            client.reset();
        });
        EXPECT_THAT(https.put(urlOf(server)).code, testing::AnyOf(32, 54, 57));
    }
}

TEST_F(HttpsRequest, ABodyHeldBackForAChallengeThatNeverComesIsStillSent) {
    std::string first;
    std::string second;
    ScriptedPeer server({answerWith(okay, &first), answerWith(httpResponse("201 Created", "made"), &second)});
    https.set(CORVANE_HTTPS_PROP_AUTH_SCHEME, CORVANE_AUTH_DIGEST);
    https.set(CORVANE_HTTPS_PROP_POST_DATA, "data");
    EXPECT_EQ(https.post(urlOf(server)), success);
    server.finish();
    EXPECT_THAT(first, EndsWith("Content-Length: 0\r\n\r\n"));
    EXPECT_THAT(second, EndsWith("Content-Length: 4\r\n\r\ndata"));
    EXPECT_EQ(https.body(), "made");

    https.config("PostDataAfterNegotiate=0");
    EXPECT_THAT(sentBy(CORVANE_HTTPS_METHOD_POST), EndsWith("\r\n\r\ndata"));
}

TEST_F(HttpsRequest, TheAnswerToABodilessFirstRequestSparesTheLocalFile) {
    const ScriptedPeer server({answerWith(httpResponse("200 OK", "early")), answerWith(httpResponse("500 Broken"))});
    const std::string path = folder.write("file", "old");
    https.set(CORVANE_HTTPS_PROP_LOCAL_FILE, path);
    https.set(CORVANE_HTTPS_PROP_AUTH_SCHEME, CORVANE_AUTH_DIGEST);
    https.set(CORVANE_HTTPS_PROP_POST_DATA, "data");
    EXPECT_EQ(https.post(urlOf(server)).code, 151);
    EXPECT_EQ(readFile(path), "old");
}

TEST_F(HttpsRequest, TheBodyGoesOutOnceWhenAnEventChangesTheScheme) {
    https.set(CORVANE_HTTPS_PROP_POST_DATA, "data");
    int nextScheme = CORVANE_AUTH_DIGEST;
    https.on(CORVANE_HTTPS_EVENT_STATUS, [&](auto&) { https.set(CORVANE_HTTPS_PROP_AUTH_SCHEME, nextScheme); });
    EXPECT_THAT(sentBy(CORVANE_HTTPS_METHOD_POST), EndsWith("\r\n\r\ndata"));

    nextScheme = CORVANE_AUTH_BASIC;
    std::string second;
    ScriptedPeer server({answerWith(okay), answerWith(okay, &second)});
    EXPECT_EQ(https.post(urlOf(server)), success);
    server.finish();
    EXPECT_THAT(second, EndsWith("\r\n\r\ndata"));
}

TEST_F(HttpsRequest, AnEmptyFileIsATransferToo) {
    std::vector<int> directions;
    for (const int event : {CORVANE_HTTPS_EVENT_START_TRANSFER, CORVANE_HTTPS_EVENT_END_TRANSFER})
        https.on(event, [&](const HostEvent& raised) { directions.push_back(raised.integer(0)); });
    https.config("UseChunkedEncoding=1");
    https.set(CORVANE_HTTPS_PROP_ATTACHED_FILE, folder.write("file", ""));
    EXPECT_THAT(sentBy(CORVANE_HTTPS_METHOD_PUT), EndsWith("\r\nContent-Length: 0\r\n\r\n"));
    EXPECT_THAT(directions, ElementsAre(0, 0, 1, 1));
}

/// Says, with impacket's help, what kind of NTLM message a header of the request holds and who signs it.
std::string ntlmIn(const std::string& request, const std::string& header) {
    return python(R"(
import base64, re, sys
from impacket import ntlm
token = base64.b64decode(re.search('^' + sys.argv[1] + r' (\S+)', sys.stdin.read(), re.M)[1])
if token[8] == 1:
    print('negotiate', end='')
else:
    message = ntlm.NTLMAuthChallengeResponse()
    message.fromString(token)
    print('login of', message['user_name'].replace(b'\0', b'').decode(), end=''))",
                  request, {header});
}

TEST_F(HttpsRequest, ProxyAndServerEachLogInWithNtlmOnOneConnection) {
    const std::string challenge = " TlRMTVNTUAACAAAAAAAAACgAAAABAggAMTIzNDU2NzgAAAAAAAAAAA==";
    std::vector<std::string> requests;
    ScriptedPeer proxy([&](Wire& client) {
        for (const std::string& answer :
             {httpResponse("407 Who\r\nProxy-Authenticate: NTLM" + challenge, "page"),
              httpResponse("401 Who\r\nWWW-Authenticate: Negotiate" + challenge + "\r\nWWW-Authenticate: Basic"),
              okay}) {
            requests.push_back(readRequest(client));
            client.send(answer);
        }
    });
    https.set(CORVANE_HTTPS_PROP_PROXY_SERVER, "127.0.0.1");
    https.set(CORVANE_HTTPS_PROP_PROXY_PORT, proxy.port());
    https.set(CORVANE_HTTPS_PROP_PROXY_AUTH_SCHEME, CORVANE_AUTH_NTLM);
    https.set(CORVANE_HTTPS_PROP_PROXY_USER, "pat");
    https.set(CORVANE_HTTPS_PROP_AUTH_SCHEME, CORVANE_AUTH_NEGOTIATE);
    https.set(CORVANE_HTTPS_PROP_USER, "DOMAIN\\ann");
    https.set(CORVANE_HTTPS_PROP_POST_DATA, "data");
    ASSERT_EQ(https.post("http://site.example/"), success);
    proxy.finish();

    EXPECT_THAT(requests, ElementsAre(EndsWith("\r\n\r\n"), EndsWith("\r\n\r\n"), EndsWith("data")));
    EXPECT_EQ(ntlmIn(requests[0], "Proxy-Authorization: NTLM"), "negotiate");
    EXPECT_EQ(ntlmIn(requests[1], "Proxy-Authorization: NTLM"), "login of pat");
    EXPECT_EQ(ntlmIn(requests[1], "Authorization: Negotiate"), "negotiate");
    EXPECT_EQ(ntlmIn(requests[2], "Authorization: Negotiate"), "login of ann");
}

TEST_F(HttpsRequest, TheTranscriptHidesCredentials) {
    https.config("RecordToFile=" + folder / "transcript");
    https.set(CORVANE_HTTPS_PROP_AUTHORIZATION, "Bearer secret");
    EXPECT_THAT(sentBy(CORVANE_HTTPS_METHOD_DELETE), StartsWith("DELETE / "));
    EXPECT_THAT(readFile(folder / "transcript"), HasSubstr("Authorization: ****"));
    EXPECT_THAT(readFile(folder / "transcript"), Not(HasSubstr("secret")));
}

} // namespace
} // namespace corvane::test
