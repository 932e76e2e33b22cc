// The HTTP rows that both feed components share with the HTTP client, under their own numbers, and how each keeps the
// body of a feed that it fetched.
#include "support/hosts/feeds.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>

namespace corvane::test {
namespace {

using testing::HasSubstr;

// Property numbers of one component, all of type int and filled by position from the lists in
// components. The order here must therefore match the order there: two swapped entries still
// compile, and the tests would then check the wrong property. A new row needs its entry at the
// same place in both lists.
struct Rows {
    int accept, authorization, authScheme, cookieCount, cookieName, cookieSecure, firewallAutoDetect, firewallType,
        firewallPort, firewallPassword, followRedirects, idle, ifModifiedSince, localFile, headerCount, headerName,
        password, proxyAutoDetect, proxyPort, proxyServer, proxySslMode, proxyUser, proxyPassword, referer, store,
        serverCert, timeout, transferredData, transferredDataLimit, transferredHeaders, user;
};

// What the two table-driven tests below need to run the same checks on either component. The
// factory gives each pass of a loop a host of its own, so settings made for one component can't
// leak into the next.
struct FeedComponent {
    const char* name;
    std::function<std::unique_ptr<Host>()> make;
    int getMethod;
    Rows rows;
    /// The TCP keep-alive that the component starts with, and whether it knows the two settings of WinInet.
    const char* tcpKeepAlive;
    bool knowsWinInet;
};

// The constants follow the member order of Rows, not the order of their values. The two entries
// differ in their factory, method, numbers and the last two expectations; the checks themselves
// are shared.
const FeedComponent components[] = {
    {"ZuzaV",
     [] { return std::make_unique<AtomHost>(); },
     CORVANE_ATOM_METHOD_GET_RESOURCE,
     {CORVANE_ATOM_PROP_ACCEPT,
      CORVANE_ATOM_PROP_AUTHORIZATION,
      CORVANE_ATOM_PROP_AUTH_SCHEME,
      CORVANE_ATOM_PROP_COOKIE_COUNT,
      CORVANE_ATOM_PROP_COOKIE_NAME,
      CORVANE_ATOM_PROP_COOKIE_SECURE,
      CORVANE_ATOM_PROP_FIREWALL_AUTO_DETECT,
      CORVANE_ATOM_PROP_FIREWALL_TYPE,
      CORVANE_ATOM_PROP_FIREWALL_PORT,
      CORVANE_ATOM_PROP_FIREWALL_PASSWORD,
      CORVANE_ATOM_PROP_FOLLOW_REDIRECTS,
      CORVANE_ATOM_PROP_IDLE,
      CORVANE_ATOM_PROP_IF_MODIFIED_SINCE,
      CORVANE_ATOM_PROP_LOCAL_FILE,
      CORVANE_ATOM_PROP_RESPONSE_HEADER_COUNT,
      CORVANE_ATOM_PROP_RESPONSE_HEADER_NAME,
      CORVANE_ATOM_PROP_PASSWORD,
      CORVANE_ATOM_PROP_PROXY_AUTO_DETECT,
      CORVANE_ATOM_PROP_PROXY_PORT,
      CORVANE_ATOM_PROP_PROXY_SERVER,
      CORVANE_ATOM_PROP_PROXY_SSL_MODE,
      CORVANE_ATOM_PROP_PROXY_USER,
      CORVANE_ATOM_PROP_PROXY_PASSWORD,
      CORVANE_ATOM_PROP_REFERER,
      CORVANE_ATOM_PROP_SSL_CLIENT_CERT_STORE,
      CORVANE_ATOM_PROP_SSL_SERVER_CERT,
      CORVANE_ATOM_PROP_TIMEOUT,
      CORVANE_ATOM_PROP_TRANSFERRED_DATA,
      CORVANE_ATOM_PROP_TRANSFERRED_DATA_LIMIT,
      CORVANE_ATOM_PROP_TRANSFERRED_HEADERS,
      CORVANE_ATOM_PROP_USER},
     "0",
     false},
    {"RORA",
     [] { return std::make_unique<RssHost>(); },
     CORVANE_RSS_METHOD_GET_URL,
     {CORVANE_RSS_PROP_ACCEPT,
      CORVANE_RSS_PROP_AUTHORIZATION,
      CORVANE_RSS_PROP_AUTH_SCHEME,
      CORVANE_RSS_PROP_COOKIE_COUNT,
      CORVANE_RSS_PROP_COOKIE_NAME,
      CORVANE_RSS_PROP_COOKIE_SECURE,
      CORVANE_RSS_PROP_FIREWALL_AUTO_DETECT,
      CORVANE_RSS_PROP_FIREWALL_TYPE,
      CORVANE_RSS_PROP_FIREWALL_PORT,
      CORVANE_RSS_PROP_FIREWALL_PASSWORD,
      CORVANE_RSS_PROP_FOLLOW_REDIRECTS,
      CORVANE_RSS_PROP_IDLE,
      CORVANE_RSS_PROP_IF_MODIFIED_SINCE,
      CORVANE_RSS_PROP_LOCAL_FILE,
      CORVANE_RSS_PROP_RESPONSE_HEADER_COUNT,
      CORVANE_RSS_PROP_RESPONSE_HEADER_NAME,
      CORVANE_RSS_PROP_PASSWORD,
      CORVANE_RSS_PROP_PROXY_AUTO_DETECT,
      CORVANE_RSS_PROP_PROXY_PORT,
      CORVANE_RSS_PROP_PROXY_SERVER,
      CORVANE_RSS_PROP_PROXY_SSL_MODE,
      CORVANE_RSS_PROP_PROXY_USER,
      CORVANE_RSS_PROP_PROXY_PASSWORD,
      CORVANE_RSS_PROP_REFERER,
      CORVANE_RSS_PROP_SSL_CLIENT_CERT_STORE,
      CORVANE_RSS_PROP_SSL_SERVER_CERT,
      CORVANE_RSS_PROP_TIMEOUT,
      CORVANE_RSS_PROP_TRANSFERRED_DATA,
      CORVANE_RSS_PROP_TRANSFERRED_DATA_LIMIT,
      CORVANE_RSS_PROP_TRANSFERRED_HEADERS,
      CORVANE_RSS_PROP_USER},
     "1",
     true},
};

/// How a component reads a feed from a server and keeps another text, and the rows that show what it holds.
struct FeedReading {
    // Shown by SCOPED_TRACE, so a failure inside the loop says which component it belongs to.
    const char* name;
    std::function<std::unique_ptr<Host>()> make;
    // getFeed fetches and parses, while getText fetches and keeps the text without reading it as a
    // feed. The test plays one against the other on the same host.
    int getFeed, getText, reset;
    // data is the feed's text, built again after a change, and transferredData is the body of the
    // last response. The test depends on these two being able to differ.
    int data, transferredData, title, recordXml;
    /// How the data row is read: bytes, or a C string.
    std::string (Host::*dataOf)(int, int) const;
    /// A record whose markup is kept as written, and a feed that holds it.
    std::string record, document;
};

// The records carry a space before the closing bracket of the start tag and a comment inside.
// Markup written afresh from the fields would not be expected to have these, so finding them shows
// that the record was copied as read.
const FeedReading readings[] = {
    {"ZuzaV", [] { return std::make_unique<AtomHost>(); }, CORVANE_ATOM_METHOD_GET_FEED,
     CORVANE_ATOM_METHOD_GET_RESOURCE, CORVANE_ATOM_METHOD_RESET, CORVANE_ATOM_PROP_ATOM_DATA,
     CORVANE_ATOM_PROP_TRANSFERRED_DATA, CORVANE_ATOM_PROP_CHANNEL_TITLE, CORVANE_ATOM_PROP_ENTRY_DATA, &Host::bytes,
     "<entry ><id>urn:1</id><title>One</title><!-- as read --></entry>",
     R"(<feed xmlns="http://www.w3.org/2005/Atom"><title>T</title>)"
     "<entry ><id>urn:1</id><title>One</title><!-- as read --></entry></feed>"},
    {"RORA", [] { return std::make_unique<RssHost>(); }, CORVANE_RSS_METHOD_GET_FEED, CORVANE_RSS_METHOD_GET_URL,
     CORVANE_RSS_METHOD_RESET, CORVANE_RSS_PROP_RSS_DATA, CORVANE_RSS_PROP_TRANSFERRED_DATA,
     CORVANE_RSS_PROP_CHANNEL_TITLE, CORVANE_RSS_PROP_ITEM_XML, &Host::text,
     "<item ><title>A</title><!-- as read --></item>",
     "<rss version=\"2.0\"><channel><title>T</title><item ><title>A</title><!-- as read --></item></channel></rss>"},
};

// Takes one host through fetch, change, plain fetch, failed parse, direct assignment and reset, in
// that order. After each step it compares the transferred body with the last response, whatever
// the feed itself holds by then.
TEST(FeedHttp, TransferredDataKeepsTheBodyWhateverTheFeedDoesUntilTheNextRequest) {
    const auto served = [](const std::string& body) { return httpResponse("200 OK\r\nContent-Type: text/xml", body); };
    for (const FeedReading& component : readings) {
        SCOPED_TRACE(component.name);
        const std::unique_ptr<Host> host = component.make();
        // Starts a new peer for each call and keeps it alive until the call returns. The address
        // comes from that peer, so no two steps share a server.
        const auto exchange = [&](int method, const std::string& body) {
            const ScriptedPeer server(answerWith(served(body)));
            return host->call(method, urlOf(server, "/feed"));
        };
        // Calls through the member pointer because one component's data is read with Host::bytes
        // and the other's with Host::text.
        const auto data = [&] { return (*host.*component.dataOf)(component.data, 0); };
        const std::string& document = component.document;
        ASSERT_EQ(exchange(component.getFeed, document), success);
        EXPECT_EQ(data(), document);
        // A changed field makes the data row a newly built text with the title U, while the
        // transferred body must still be the document as served.
        host->set(component.title, "U");
        EXPECT_THAT(data(), HasSubstr(">U</title>"));
        EXPECT_EQ(host->bytes(component.transferredData), document);

        // The records changed point into the body, which the feed keeps once the response lets it go.
        ASSERT_EQ(exchange(component.getText, "<p>other</p>"), success);
        // After a plain fetch both rows show the new body, although the host still holds the feed
        // read before it.
        EXPECT_EQ(host->bytes(component.transferredData), "<p>other</p>");
        EXPECT_EQ(data(), "<p>other</p>");
        // Setting a title brings the earlier feed back into the data row. Its record must still
        // have its exact markup, so the feed can't depend on a buffer that the second response has
        // replaced.
        host->set(component.title, "V");
        EXPECT_THAT(data(), HasSubstr(component.record));
        EXPECT_EQ(host->text(component.recordXml, 0), component.record);

        // rfind finds the last end tag, that of the root, and the cut drops it. For the Atom
        // document this removes "</feed>" and leaves the root open, which gives the
        // unclosed-elements error. The body that failed to parse is kept as transferred all the
        // same.
        const std::string broken = document.substr(0, document.rfind("</"));
        ASSERT_EQ(exchange(component.getFeed, broken).code, CORVANE_ERR_XML_UNCLOSED_ELEMENTS);
        EXPECT_EQ(host->bytes(component.transferredData), broken);
        ASSERT_EQ(exchange(component.getFeed, document), success);
        // Assigning the data row parses a text that came from no request, so the transferred body
        // must stay that of the fetch just before. Reset is held to the same rule below.
        ASSERT_EQ(host->trySet(component.data, std::string(document)), success);
        EXPECT_EQ(host->bytes(component.transferredData), document);
        ASSERT_EQ(host->call(component.reset), success);
        EXPECT_EQ(host->bytes(component.transferredData), document);
    }
}

// The order of the steps matters, since later checks start from values that earlier ones left
// behind, such as the firewall type and the cookie count.
TEST(FeedHttp, TheSharedRowsHaveTheirDefaultsAndTheirSetterRules) {
    for (const FeedComponent& component : components) {
        SCOPED_TRACE(component.name);
        const std::unique_ptr<Host> host = component.make();
        const Rows& row = component.rows;
        EXPECT_EQ(host->integer(row.proxyPort), 80);
        EXPECT_EQ(host->integer(row.timeout), 60);
        EXPECT_EQ(host->integer(20000 + row.timeout), 60);
        EXPECT_EQ(host->integer(row.idle), 1);
        EXPECT_EQ(host->bytes(row.store), "MY");
        EXPECT_EQ(host->text(10000 + row.localFile), "(null)");
        // Comes straight after the reads above to show that none of them left an error.
        EXPECT_EQ(host->lastError(), success);
        EXPECT_EQ(host->config("TCPKeepAlive"), component.tcpKeepAlive);
        // A component that doesn't know the setting answers with the code -1 instead of ignoring
        // the name.
        EXPECT_EQ(host->tryConfig("UseWinInet").code, component.knowsWinInet ? CORVANE_OK : -1);

        for (const int readOnly : {row.idle, row.headerCount, row.headerName, row.cookieSecure, row.serverCert,
                                   row.transferredData, row.transferredHeaders, 10000 + row.accept})
            EXPECT_EQ(host->trySet(readOnly, 1).code, -1) << readOnly;

        // Pairs of the type that is set and the port that must follow from it. The type is cut to
        // its low byte: 258 is 0x102, so it reads back as 2 and gets port 1080, as 2 does. Type 7
        // gives port 0.
        const int firewallPorts[][2] = {{1, 80}, {2, 1080}, {3, 1080}, {4, 80}, {5, 80}, {7, 0}, {258, 1080}};
        for (const auto& [type, port] : firewallPorts) {
            host->set(row.firewallType, type);
            EXPECT_EQ(host->integer(row.firewallType), type & 0xFF) << type;
            EXPECT_EQ(host->integer(row.firewallPort), port) << type;
        }
        // The loop ended with type 2 and port 1080, so the 1 and 80 read here come from setting
        // the proxy's SSL mode to 3.
        host->set(row.proxySslMode, 3);
        EXPECT_EQ(host->integer(row.firewallType), 1);
        EXPECT_EQ(host->integer(row.firewallPort), 80);
        host->set(row.firewallAutoDetect, 1);
        EXPECT_EQ(host->integer(row.firewallAutoDetect), 0);
        // The password is cut to 255 characters: 300 go in and the first 255 come back.
        host->set(row.firewallPassword, std::string(300, 'p'));
        EXPECT_EQ(host->text(row.firewallPassword), std::string(255, 'p'));
        // Cut to the low byte as the firewall type is: 258 & 0xFF is 2.
        host->set(row.followRedirects, 258);
        EXPECT_EQ(host->integer(row.followRedirects), 2);
        // 2 to the power of 40 doesn't fit in 32 bits, so a limit narrowed on its way in or out
        // would fail here.
        host->set(row.transferredDataLimit, std::int64_t{1} << 40);
        EXPECT_EQ(host->integer64(row.transferredDataLimit), std::int64_t{1} << 40);

        // The authorization row is derived from both values: Basic followed by the Base64 form of
        // "a:b", which is YTpi. A value set directly then takes its place and turns the scheme to
        // supplied.
        host->set(row.user, "a");
        host->set(row.password, "b");
        EXPECT_EQ(host->text(row.authorization), "Basic YTpi");
        host->set(row.authorization, "Own x");
        EXPECT_EQ(host->integer(row.authScheme), CORVANE_AUTH_SUPPLIED);
        // The server is set first so that turning on detection has something to clear. The 5 reads
        // back as 1, since the row holds a flag.
        host->set(row.proxyServer, "proxy");
        host->set(row.proxyAutoDetect, 5);
        EXPECT_EQ(host->integer(row.proxyAutoDetect), 1);
        EXPECT_EQ(host->text(row.proxyServer), "");

        const Outcome badCookie{CORVANE_ERR_INVALID_INDEX, "Invalid cookie index (out of range)."};
        // A negative count is ignored, so the count stays 2 and the valid indexes are 0 and 1.
        // Index 2 is the first one out of range in the checks that follow.
        host->set(row.cookieCount, 2);
        host->set(row.cookieCount, -1);
        EXPECT_EQ(host->integer(row.cookieCount), 2);
        // Reading past the end gives 0 and leaves no error, unlike the set after it, which fails
        // and is recorded as the last error. checkIndex reports the same index with a code of its
        // own.
        EXPECT_EQ(host->integer(row.cookieSecure, 2), 0);
        EXPECT_EQ(host->lastError().code, CORVANE_OK);
        EXPECT_EQ(host->trySet(row.cookieName, "n", 2), badCookie);
        EXPECT_EQ(host->lastError(), badCookie);
        EXPECT_EQ(host->checkIndex(row.cookieName, 2), CORVANE_ERR_INDEX_OUT_OF_RANGE);
    }
}

TEST(FeedHttp, RequestsCarryTheHeadersAndTheProxyCredentials) {
    for (const FeedComponent& component : components) {
        SCOPED_TRACE(component.name);
        const std::unique_ptr<Host> host = component.make();
        const Rows& row = component.rows;
        // Declared before the peer, which is given its address, so that it outlives the peer.
        std::string request;
        const ScriptedPeer proxy(answerWith(httpResponse("200 OK\r\nX-A: 1", "<feed/>"), &request));
        host->set(row.proxyServer, "127.0.0.1");
        host->set(row.proxyPort, proxy.port());
        host->set(row.proxyUser, "pu");
        host->set(row.proxyPassword, "pp");
        host->set(row.accept, "text/x");
        host->set(row.ifModifiedSince, "Sat, 01 Jan 2000 00:00:00 GMT");
        host->set(row.referer, "http://r/");
        host->set(row.user, "a");
        host->set(row.password, "b");
        // The served body "<feed/>" has 7 bytes, and a limit of 3 leaves "<fe". The fetch still
        // succeeds, because this method doesn't parse what it gets.
        host->set(row.transferredDataLimit, std::int64_t{3});
        ASSERT_EQ(host->call(component.getMethod, "http://feeds.example/x"), success);
        // The request line holds the whole address because the request goes through a proxy. The
        // leading line breaks tie each header to the start of its line, so "Authorization:" can't
        // match inside "Proxy-Authorization:". The credentials are the Base64 forms of "pu:pp" and
        // "a:b".
        for (const char* line :
             {"GET http://feeds.example/x HTTP/1.1\r\n", "\r\nProxy-Authorization: Basic cHU6cHA=\r\n",
              "\r\nAuthorization: Basic YTpi\r\n", "\r\nAccept: text/x\r\n",
              "\r\nIf-Modified-Since: Sat, 01 Jan 2000 00:00:00 GMT\r\n", "\r\nReferer: http://r/\r\n"})
            EXPECT_THAT(request, HasSubstr(line));
        EXPECT_EQ(host->bytes(row.transferredData), "<fe");
        EXPECT_EQ(host->integer(row.headerCount), 2);
        EXPECT_EQ(host->text(row.headerName, 0), "X-A");
        EXPECT_THAT(host->text(row.transferredHeaders), HasSubstr("X-A: 1\r\n"));
    }
}

} // namespace
} // namespace corvane::test
