/*
 * Sends requests from one HttpsHost through a password-protected Tinyproxy to a plain and a TLS
 * nginx, and learns the route from the body that nginx returns. A relayed http request arrives
 * with a Via header, a tunnelled or direct one without it. The tests change proxy and firewall
 * properties between requests on the same object, so a connection it has kept must not outlive the
 * route it was made for.
 */
#include "support/hosts/http.h"
#include "support/peers/nginx.h"
#include "support/peers/proxies.h"
#include "support/pki.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

/// The servers tell whether a proxy has passed the request on, and whether its credentials have leaked.
class HttpsThroughAProxy : public testing::Test {
protected:
    HttpsThroughAProxy() {
        https.config("KeepAlive=1");
        https.config("OpenSSLCAFile=" + pki.rootFile());
        https.set(CORVANE_HTTPS_PROP_PROXY_SERVER, "localhost");
        https.set(CORVANE_HTTPS_PROP_PROXY_PORT, proxy.port());
        https.set(CORVANE_HTTPS_PROP_PROXY_USER, "pat");
        https.set(CORVANE_HTTPS_PROP_PROXY_PASSWORD, "secret");
    }

    // The first return that applies ends the request, so leaked credentials are reported even when
    // Via is there too.
    static constexpr const char* report = R"(
        if ($http_proxy_authorization) { return 200 leaked; }
        if ($http_via) { return 200 forwarded; }
        return 200 unchanged;)";

    const Pki pki;
    const Identity identity = pki.issue();
    const Nginx plain{report};
    const Nginx secure{report, {identity.chainFile, identity.keyFile}};
    const Tinyproxy proxy{{"pat", "secret"}};
    HttpsHost https;
};

TEST_F(HttpsThroughAProxy, OneObjectGoesPlainThenTunnelledThenDirect) {
    EXPECT_EQ(https.fetch(plain.url("/")), "forwarded");
    EXPECT_EQ(https.fetch(secure.url("/")), "unchanged");
    EXPECT_EQ(https.fetch(secure.url("/again")), "unchanged");
    // Two for three fetches: one to the proxy for the plain server, and one tunnel, which /again
    // reuses.
    EXPECT_EQ(https.count(CORVANE_HTTPS_EVENT_CONNECTED), 2);
    EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_FIREWALL_TYPE), 0);
    EXPECT_EQ(https.text(CORVANE_HTTPS_PROP_FIREWALL_USER), "");

    // The kept tunnel leads to the right server but runs through the proxy, so this fetch has to
    // open a third connection.
    https.set(CORVANE_HTTPS_PROP_PROXY_SERVER, "");
    EXPECT_EQ(https.fetch(secure.url("/")), "unchanged");
    EXPECT_EQ(https.count(CORVANE_HTTPS_EVENT_CONNECTED), 3);
}

TEST_F(HttpsThroughAProxy, AWrongPasswordFailsOnEitherRoute) {
    https.set(CORVANE_HTTPS_PROP_PROXY_PASSWORD, "wrong");
    // For a relayed request the proxy's refusal is an ordinary HTTP response; for a tunnel it ends
    // the call before the server is reached.
    EXPECT_EQ(https.get(plain.url("/")).code, CORVANE_ERR_HTTP_STATUS);
    EXPECT_EQ(https.get(secure.url("/")).code, CORVANE_ERR_FIREWALL);
    https.set(CORVANE_HTTPS_PROP_PROXY_SSL, CORVANE_PROXY_SSL_TUNNEL);
    EXPECT_EQ(https.get(plain.url("/")).code, CORVANE_ERR_FIREWALL);
    https.set(CORVANE_HTTPS_PROP_PROXY_PASSWORD, "secret");
    EXPECT_EQ(https.fetch(plain.url("/")), "unchanged");
}

TEST_F(HttpsThroughAProxy, AFirewallSetLaterIsNotBypassedByTheKeptConnection) {
    const Microsocks socks({"sam", "secret"});
    https.set(CORVANE_HTTPS_PROP_PROXY_SERVER, "");
    EXPECT_EQ(https.fetch(secure.url("/")), "unchanged");

    https.set(CORVANE_HTTPS_PROP_FIREWALL_TYPE, CORVANE_FIREWALL_SOCKS5);
    https.set(CORVANE_HTTPS_PROP_FIREWALL_HOST, "127.0.0.1");
    https.set(CORVANE_HTTPS_PROP_FIREWALL_PORT, socks.port());
    // No SOCKS user is set yet, so a failure here proves that the direct connection was not
    // reused.
    EXPECT_EQ(https.get(secure.url("/")).code, CORVANE_ERR_FIREWALL);
    https.set(CORVANE_HTTPS_PROP_FIREWALL_USER, "sam");
    https.set(CORVANE_HTTPS_PROP_FIREWALL_PASSWORD, "secret");
    EXPECT_EQ(https.fetch(secure.url("/")), "unchanged");
}

} // namespace
} // namespace corvane::test
