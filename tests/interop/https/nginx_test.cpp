/*
 * Runs the HTTPS client against nginx, first in clear text and then over TLS with certificates
 * from a test authority. Small server configurations provoke the cases: compression, ranges, kept
 * connections, refused uploads, timeouts and redirects. The client does not know the test root
 * until a test calls trustTestRoot(), so tests of refusal can run without it. Several tests reuse
 * one client on purpose, because they check what a request leaves behind for the next, and their
 * event counts run over the client's whole life.
 */
#include "support/peers/nginx.h"

#include "support/hosts/http.h"
#include "support/pki.h"
#include "support/tree.h"
#include "support/wait.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace corvane::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

constexpr const char* hello = "location = /hello { return 200 'hello'; }";

TEST(HttpsWithNginx, TheExamplePrintsTheBodyOrTheError) {
    const Nginx nginx(hello);
    EXPECT_EQ(run({buildPath("examples/https_get"), nginx.url("/hello")}), "hello");
    // This run has to fail, so its exit code and error output are read from the process itself.
    Process failing({buildPath("examples/https_get"), nginx.url("/missing")});
    EXPECT_EQ(failing.wait(), 1);
    EXPECT_EQ(failing.errors(), "fetching " + nginx.url("/missing") +
                                    " (timeout 60 s)\nError 151: HTTP protocol error. 404 Not Found.\n");
}

TEST(HttpsWithNginx, OneKeptConnectionCarriesEveryKindOfResponse) {
    const Nginx nginx("gzip on; gzip_types *;");
    std::string page;
    // The page begins "0\r\n1\r\n2", so bytes 3 to 6 are "1\r\n2", which the range below asks for.
    for (int i = 0; i < 50'000; ++i)
        page += std::to_string(i) + "\r\n";
    nginx.write("page", page);
    HttpsHost https;
    https.config("KeepAlive=1");
    https.set(CORVANE_HTTPS_PROP_ALLOW_HTTP_COMPRESSION, 1);

    EXPECT_TRUE(https.fetch(nginx.url("/page")) == page);
    EXPECT_THAT(https.text(CORVANE_HTTPS_PROP_TRANSFERRED_HEADERS), HasSubstr("Transfer-Encoding: chunked"));
    // Counts the bytes as they were transferred, compressed, while the body compared above is the
    // unpacked page.
    EXPECT_LT(std::stoul(https.config("BytesTransferred")), page.size() / 2);
    EXPECT_EQ(https.call(CORVANE_HTTPS_METHOD_HEAD, nginx.url("/page")), success);
    EXPECT_EQ(https.body(), "");
    // The star matches any existing page, which gives a 304. HTTP allows one Host line whatever
    // its case, so "host" has to take the place of the client's own.
    https.set(CORVANE_HTTPS_PROP_OTHER_HEADERS, "If-None-Match: *\r\nhost: alias");
    EXPECT_EQ(https.fetch(nginx.url("/page")), "151 HTTP protocol error. 304 Not Modified.");
    // Of the three responses so far only the first had a body; those to HEAD and with 304 end at
    // their headers. A client that waited for a body there would hang on the kept connection.
    EXPECT_EQ(https.count(CORVANE_HTTPS_EVENT_END_TRANSFER), 1);

    https.set(CORVANE_HTTPS_PROP_OTHER_HEADERS, "");
    // Off, so that the range counts bytes of the plain page.
    https.set(CORVANE_HTTPS_PROP_ALLOW_HTTP_COMPRESSION, 0);
    https.set(CORVANE_HTTPS_PROP_RANGE, "3-6");
    EXPECT_EQ(https.fetch(nginx.url("/page")), "1\r\n2");
    EXPECT_EQ(https.count(CORVANE_HTTPS_EVENT_CONNECTED), 1);

    // Another server makes the kept connection useless, so it is closed as soon as the URL is set,
    // before any request.
    https.set(CORVANE_HTTPS_PROP_URL, "http://localhost:1/");
    EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_CONNECTED), 0);
}

TEST(HttpsWithNginx, PutAndDeleteBehindBasicAuthentication) {
    const TempDir folder;
    // The folder is declared before the server, so the password file outlives the server that
    // reads it.
    const Nginx nginx("dav_methods PUT DELETE; auth_basic club; auth_basic_user_file " +
                      folder.write("users", "ann:{PLAIN}secret\n") + "; location /small { client_max_body_size 1k; }");
    HttpsHost https;
    EXPECT_EQ(https.put(nginx.url("/file")), (Outcome{151, "HTTP protocol error. 401 Unauthorized."}));
    https.set(CORVANE_HTTPS_PROP_USER, "ann");
    https.set(CORVANE_HTTPS_PROP_PASSWORD, "secret");

    const std::string file = noise(1'000'000);
    for (const char* setting : {"UseChunkedEncoding=0", "UseChunkedEncoding=1"}) {
        https.config(setting);
        // Emptied again because the second round would otherwise still have the data of the first.
        // An empty PUT must create an empty file.
        https.set(CORVANE_HTTPS_PROP_POST_DATA, "");
        https.set(CORVANE_HTTPS_PROP_ATTACHED_FILE, "");
        EXPECT_EQ(https.put(nginx.url("/file")), success);
        EXPECT_EQ(readFile(nginx.path("file")), "");

        // The length is given because the constructor would otherwise stop at the zero byte. The
        // data goes out ahead of the attached file.
        https.set(CORVANE_HTTPS_PROP_POST_DATA, std::string("a\0b", 3));
        https.set(CORVANE_HTTPS_PROP_ATTACHED_FILE, folder.write("file", file));
        EXPECT_EQ(https.put(nginx.url("/file")), success);
        EXPECT_TRUE(readFile(nginx.path("file")) == std::string("a\0b", 3) + file);

        // Sparse, and far more than could be sent in the time of a test.
        std::filesystem::resize_file(folder / "file", std::int64_t{1} << 40);
        // The file now has 1 TiB, so the client must notice the answer while it is still sending.
        EXPECT_EQ(https.put(nginx.url("/small")), (Outcome{151, "HTTP protocol error. 413 Request Entity Too Large."}));
    }
    EXPECT_EQ(https.call(CORVANE_HTTPS_METHOD_DELETE, nginx.url("/file")), success);
    EXPECT_FALSE(std::filesystem::exists(nginx.path("file")));
}

TEST(HttpsWithNginx, AnIPv6AddressNeedsNoSetting) {
    const Nginx nginx("return 200 $http_host;");
    HttpsHost https;
    const std::string authority = "[::ffff:127.0.0.1]:" + std::to_string(nginx.port());
    EXPECT_EQ(https.fetch("http://" + authority), authority);
    EXPECT_EQ(https.config("UseIPv6"), "True");
    EXPECT_THAT(https.fetch(nginx.url("/")), StartsWith("localhost:"));
    // The setting follows the host of the latest URL, so it goes back by itself.
    EXPECT_EQ(https.config("UseIPv6"), "False");
}

class HttpsOverTls : public testing::Test {
protected:
    Nginx serve(const std::string& directives, const CertificateRequest& request = {}) const {
        const Identity server = pki.issue(request);
        return Nginx(directives, {server.chainFile, server.keyFile});
    }

    void trustTestRoot() { https.config("OpenSSLCAFile=" + pki.rootFile()); }

    const Pki pki;
    HttpsHost https;
    TempDir folder;
};

TEST_F(HttpsOverTls, LargeFilesStreamBothWaysInLittleMemory) {
    // 50,331,648 bytes. The peak may grow by less than half of that over both transfers, so
    // neither can hold the file in memory.
    constexpr std::int64_t size = 48 << 20;
    const Nginx nginx = serve("dav_methods PUT;");
    folder.writeSparse("sent", size, noise(100'000));
    trustTestRoot();
    https.set(CORVANE_HTTPS_PROP_ATTACHED_FILE, folder / "sent");
    https.set(CORVANE_HTTPS_PROP_LOCAL_FILE, folder / "received");
    // Fails with 404, but makes the first TLS connection, so that what this allocates once is not
    // counted below.
    ASSERT_EQ(https.get(nginx.url("/file")).code, 151);

    const std::int64_t before = resetPeakMemory();
    ASSERT_EQ(https.put(nginx.url("/file")), success);
    ASSERT_EQ(https.get(nginx.url("/file")), success);
    EXPECT_LT(peakMemory() - before, size / 2);
    EXPECT_NO_THROW(run({"cmp", folder / "sent", folder / "received"}));
}

TEST_F(HttpsOverTls, AKeptConnectionIsReplacedAfterAnIdleCloseOrATimeout) {
    const Nginx nginx = serve(std::string(hello) + R"(
        location = /brief { keepalive_timeout 1ms; return 200 'brief'; }
        location = /slow { limit_rate 1; return 200 'slow'; }
        location = /status { stub_status; })");
    trustTestRoot();
    https.config("KeepAlive=1");
    ASSERT_EQ(https.fetch(nginx.url("/brief")), "brief");
    HttpsHost observer;
    observer.config("OpenSSLCAFile=" + pki.rootFile());
    // The observer's own connection is the one counted, so a 1 means that the server has closed
    // the idle one.
    ASSERT_TRUE(eventually([&] { return observer.fetch(nginx.url("/status")).starts_with("Active connections: 1 "); }));
    EXPECT_EQ(https.fetch(nginx.url("/hello")), "hello");

    https.config("TimeoutInMilliseconds=1");
    // In milliseconds because of the setting above. At one byte a second, "slow" cannot arrive in
    // that time.
    https.set(CORVANE_HTTPS_PROP_TIMEOUT, 100);
    EXPECT_EQ(https.fetch(nginx.url("/slow")), "301 Timeout.");
    https.set(CORVANE_HTTPS_PROP_TIMEOUT, 0);
    EXPECT_EQ(https.fetch(nginx.url("/hello")), "hello");
    // One for /brief, one for /hello after the idle close, which /slow then used too, and one
    // after the timeout, since the rest of "slow" could still arrive on the old one.
    EXPECT_EQ(https.count(CORVANE_HTTPS_EVENT_CONNECTED), 3);
}

TEST_F(HttpsOverTls, AnUntrustedChainOrAWrongNameIsRefused) {
    const Nginx right = serve(hello);
    const Nginx wrong = serve(hello, {.subject = "/CN=other", .altNames = "DNS:other"});
    // The name is right but the root is not yet trusted; for the other server below it is the
    // reverse.
    EXPECT_EQ(https.get(right.url("/hello")).code, 276);
    trustTestRoot();
    EXPECT_EQ(https.get(wrong.url("/hello")).code, 276);
    EXPECT_EQ(https.fetch(right.url("/hello")), "hello");
}

TEST_F(HttpsOverTls, TheClientCertificateIsPresented) {
    const Nginx nginx =
        serve("ssl_client_certificate " + pki.rootFile() +
              "; ssl_verify_client on; ssl_verify_depth 2; location / { return 200 $ssl_client_s_dn; }");
    trustTestRoot();
    // nginx completes the handshake without a certificate and refuses the request afterwards, so
    // this is an HTTP error and not a TLS one.
    EXPECT_EQ(https.fetch(nginx.url("/")), "151 HTTP protocol error. 400 Bad Request.");
    https.set(CORVANE_HTTPS_PROP_SSL_CERT_STORE_TYPE, CORVANE_CERT_STORE_PEM_FILE);
    https.set(CORVANE_HTTPS_PROP_SSL_CERT_STORE, pki.issue({.subject = "/CN=ann", .altNames = ""}).pemFile);
    https.set(CORVANE_HTTPS_PROP_SSL_CERT_SUBJECT, "*");
    EXPECT_EQ(https.fetch(nginx.url("/")), "CN=ann");
}

TEST_F(HttpsOverTls, ANegativeTimeoutLeavesTheRequestToTheHostsLoop) {
    const Nginx nginx = serve("dav_methods PUT;");
    trustTestRoot();
    https.set(CORVANE_HTTPS_PROP_TIMEOUT, -1);
    https.set(CORVANE_HTTPS_PROP_ATTACHED_FILE, folder.write("file", "content"));
    Outcome raised;
    https.on(CORVANE_HTTPS_EVENT_ERROR, [&](const HostEvent& event) { raised = event.outcome(); });
    // The status line is empty at first because the call returned before the answer. Calling the
    // method repeatedly then drives the request until the line appears.
    const auto finishWith = [&](int method) {
        EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_STATUS_LINE), "");
        EXPECT_TRUE(eventually(
            [&] { return https.call(method) == success && !https.text(CORVANE_HTTPS_PROP_STATUS_LINE).empty(); }));
    };

    ASSERT_EQ(https.put(nginx.url("/file")), success);
    finishWith(CORVANE_HTTPS_METHOD_DO_EVENTS);
    EXPECT_EQ(readFile(nginx.path("file")), "content");
    EXPECT_EQ(raised, success);

    // Success means only that the request has begun; its 404 arrives later through the error
    // event.
    ASSERT_EQ(https.get(nginx.url("/missing")), success);
    finishWith(CORVANE_METHOD_SOCKET_ACTIVITY);
    EXPECT_EQ(raised, (Outcome{151, "HTTP protocol error. 404 Not Found."}));
    EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_TIMEOUT), -1);
}

TEST_F(HttpsOverTls, ThePlatformClientTrustsOnlyTheDefaultRoots) {
    const Nginx nginx = serve(hello);
    trustTestRoot();
    https.config("UsePlatformHTTPClient=1");
    // The root set by trustTestRoot() does not count for this client, and the failure comes as a
    // lost connection without any TLS event.
    EXPECT_EQ(https.fetch(nginx.url("/hello")), "151 Server disconnected before sending a complete response.");
    EXPECT_EQ(https.count(CORVANE_HTTPS_EVENT_SSL_SERVER_AUTHENTICATION) + https.count(CORVANE_HTTPS_EVENT_SSL_STATUS),
              0);
}

/// The default roots are read once in a process, so it takes a new one to give it others.
TEST(HttpsDeathTest, ThePlatformClientFollowsARedirectOnATrustedServer) {
    // This style starts the program anew for the child, so the default roots have not been read
    // there yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto fetchesHello = [] {
        HttpsHost https;
        const Pki roots;
        // Has to come before the first request, which reads the roots.
        setenv("SSL_CERT_FILE", roots.rootFile().c_str(), 1);
        const Identity server = roots.issue();
        const Nginx nginx(std::string(hello) + "location /old { absolute_redirect off; return 302 /hello; }",
                          {server.chainFile, server.keyFile});
        https.config("UsePlatformHTTPClient=1");
        https.set(CORVANE_HTTPS_PROP_FOLLOW_REDIRECTS, CORVANE_REDIRECT_ALWAYS);
        https.set(CORVANE_HTTPS_PROP_PROXY_SERVER, "unused.invalid");
        return https.fetch(nginx.url("/old")) == "hello";
    };
    // std::exit does not destroy local objects, so the work is done in a lambda that returns
    // first, which stops nginx and removes its files.
    EXPECT_EXIT(std::exit(fetchesHello() ? 0 : 1), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace corvane::test
