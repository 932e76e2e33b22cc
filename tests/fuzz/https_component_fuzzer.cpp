// The input is a byte each for the method, the login, the route and the switches, and the script of a web server that
// gets two requests.
#include "foundation/text/ascii.h"
#include "fuzz/fuzz.h"
#include "fuzz/player.h"
#include "support/files.h"
#include "support/hosts/http.h"

#include <array>

using namespace corvane;
using fuzz::require;

namespace {

const std::string origin = "origin.example";
const std::string bearer = "Bearer for-the-origin-only";
const test::TempDir folder;
const std::string download = folder / "download";

enum class Route { Direct, Proxy, NtlmProxy, Tunnel, Platform };

constexpr std::array methods = {CORVANE_HTTPS_METHOD_GET, CORVANE_HTTPS_METHOD_POST, CORVANE_HTTPS_METHOD_PUT,
                                CORVANE_HTTPS_METHOD_HEAD, CORVANE_HTTPS_METHOD_DELETE};
constexpr std::array schemes = {CORVANE_AUTH_BASIC, CORVANE_AUTH_DIGEST, CORVANE_AUTH_SUPPLIED, CORVANE_AUTH_NTLM,
                                CORVANE_AUTH_NEGOTIATE};
constexpr std::array routes = {Route::Direct, Route::Proxy, Route::NtlmProxy, Route::Tunnel, Route::Platform};

void logIn(test::Host& https, corvane_auth_scheme scheme) {
    https.set(CORVANE_HTTPS_PROP_AUTH_SCHEME, scheme);
    https.set(CORVANE_HTTPS_PROP_USER, "ann");
    https.set(CORVANE_HTTPS_PROP_PASSWORD, "secret");
    if (scheme == CORVANE_AUTH_SUPPLIED)
        https.set(CORVANE_HTTPS_PROP_AUTHORIZATION, bearer);
}

void takeRoute(test::Host& https, Route route) {
    if (route == Route::Platform)
        https.config("UsePlatformHTTPClient=true");
    if (route == Route::Direct || route == Route::Platform)
        return;
    https.set(CORVANE_HTTPS_PROP_PROXY_SERVER, "proxy.example");
    https.set(CORVANE_HTTPS_PROP_PROXY_AUTH_SCHEME, route == Route::NtlmProxy ? CORVANE_AUTH_NTLM : CORVANE_AUTH_BASIC);
    https.set(CORVANE_HTTPS_PROP_PROXY_USER, "bob");
    https.set(CORVANE_HTTPS_PROP_PROXY_PASSWORD, "open");
    if (route == Route::Tunnel)
        https.set(CORVANE_HTTPS_PROP_PROXY_SSL, CORVANE_PROXY_SSL_TUNNEL);
}

void setSwitches(test::Host& https, unsigned switches) {
    const std::array<std::string, 8> settings = {
        "KeepAlive=true",        "AllowHTTPCompression=true", "FollowRedirects=2",        "UseChunkedEncoding=true",
        "LocalFile=" + download, "TransferredDataLimit=10",   "EncodeRedirectLocation=1", "DebugTrace=true"};
    for (std::size_t bit = 0; bit < settings.size(); ++bit)
        if ((switches >> bit & 1U) != 0)
            https.config(settings[bit]);
}

void request(test::Host& https, int method) {
    int status = 0;
    https.on(CORVANE_HTTPS_EVENT_STATUS, [&status](const test::HostEvent& event) { status = event.integer(1); });
    if (fuzz::succeeded(https, https.call(method, "http://" + origin + "/club/page?x=1")))
        require(status / 100 == 2 || status == 101, "a success has a good status");
    require(https.integer(CORVANE_HTTPS_PROP_IDLE) != 0, "the component is idle again");
}

} // namespace

CORVANE_FUZZ(input) {
    const int method = fuzz::takeChoice(input, methods);
    const corvane_auth_scheme scheme = fuzz::takeChoice(input, schemes);
    const Route route = fuzz::takeChoice(input, routes);
    const unsigned switches = fuzz::takeByte(input);

    fuzz::Player server(input);
    test::HttpsHost https;
    https.set(CORVANE_HTTPS_PROP_FOLLOW_REDIRECTS, CORVANE_REDIRECT_ALWAYS);
    https.set(CORVANE_HTTPS_PROP_POST_DATA, "a=1&b=2");
    logIn(https, scheme);
    takeRoute(https, route);
    setSwitches(https, switches);
    request(https, method);
    request(https, CORVANE_HTTPS_METHOD_GET);

    if (route == Route::Direct || route == Route::Platform)
        for (const fuzz::Player::Connection& connection : server.connections())
            require(equalsNoCase(connection.host, origin) || !contains(connection.heard, "\nAuthorization: " + bearer),
                    "no other server gets the credentials");
    std::remove(download.c_str());
    require(folder.list().empty(), "no other file is left behind");
}
