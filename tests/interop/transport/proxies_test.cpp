// The TCP client through real proxies to a real nginx.
#include "support/hosts/tcp_client.h"
#include "support/peers/nginx.h"
#include "support/peers/proxies.h"
#include "support/pki.h"

namespace corvane::test {
namespace {

using testing::StartsWith;

// Fetches a page from nginx through an HTTP tunnel and a SOCKS5 proxy, in clear text and over TLS.
// Both proxies get this one login, and the client first tries it with a wrong password. Each route
// keeps one client throughout, so the proxy settings carry over from one connection to the next.
const ProxyLogin login{"ann", "secret"};

std::string askNginx(TcpClient& client) {
    client.set(CORVANE_TCP_CLIENT_PROP_LINE_MODE, true);
    // The path does not exist, so a 404 in the status line shows that the request got as far as
    // nginx.
    client.sendLine("GET /missing HTTP/1.0\r\n");
    std::string statusLine = client.getLine();
    client.disconnect();
    return statusLine;
}

TEST(RealProxies, CarryPlainAndTlsConnectionsForTheRightPasswordOnly) {
    const Pki pki;
    const Identity identity = pki.issue();
    const Nginx plain;
    const Nginx secure("", {identity.chainFile, identity.keyFile});
    const Tinyproxy tunnel(login);
    const Microsocks socks(login);
    const struct {
        int type, port;
        std::string host, refusal;
    } routes[] = {
        {CORVANE_FIREWALL_TUNNEL, tunnel.port(), "localhost", "Firewall error. HTTP/1."},
        {CORVANE_FIREWALL_SOCKS5, socks.port(), "localhost", "firewall authentication failed: "},
        {CORVANE_FIREWALL_SOCKS5, socks.port(), "*127.0.0.1", "firewall authentication failed: "},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(&route - routes);
        TcpClient client;
        client.useProxy(route.type, route.port, login.user, "wrong");
        const Outcome refused = client.connect(plain.port(), route.host);
        EXPECT_EQ(refused.code, 118);
        EXPECT_THAT(refused.text, StartsWith(route.refusal));

        client.set(CORVANE_TCP_CLIENT_PROP_FIREWALL_PASSWORD, login.password);
        // The login is right now but the target port has no server, and the code is 118 as for a
        // refused login. The temporary lives until the connect has returned.
        EXPECT_EQ(client.connect(ReservedPort().number(), route.host).code, 118);
        ASSERT_EQ(client.connect(plain.port(), route.host), success);
        EXPECT_EQ(askNginx(client), "HTTP/1.1 404 Not Found");
        client.useTls(pki.rootFile());
        ASSERT_EQ(client.connect(secure.port(), route.host), success);
        EXPECT_EQ(askNginx(client), "HTTP/1.1 404 Not Found");
    }
}

} // namespace
} // namespace corvane::test
