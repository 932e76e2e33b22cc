// The input is the script of a browser that calls the redirect listener, and then of the token endpoint, which is
// asked once more to refresh the token.
#include "foundation/escapes/percent_encoding.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "fuzz/fuzz.h"
#include "fuzz/player.h"
#include "support/hosts/oauth.h"

using namespace corvane;
using fuzz::require;

namespace {

void authorize(test::OAuthHost& oauth) {
    if (fuzz::succeeded(oauth, oauth.authorize())) {
        require(!oauth.text(CORVANE_OAUTH_PROP_ACCESS_TOKEN).empty(), "a success has a token");
        require(oauth.answer().find_first_of(crlf) == std::string::npos, "the token cannot add a header");
    }
    require(oauth.integer(CORVANE_OAUTH_PROP_IDLE) != 0, "the component is idle again");
}

} // namespace

CORVANE_FUZZ(input) {
    fuzz::Player peers(input);
    test::OAuthHost oauth(CORVANE_OAUTH_PROFILE_NO_LAUNCH, "http://server.example");
    oauth.config("AuthorizationURL=http://server.example/authorize?state=xyz");
    oauth.on(CORVANE_OAUTH_EVENT_LAUNCH_BROWSER, [&](const test::HostEvent&) {
        peers.dial(oauth.listenerPort(), [&] { oauth.call(CORVANE_OAUTH_METHOD_INTERRUPT); });
    });
    // The event's text ends at a NUL, which may hide the state.
    bool stateCameBack = input.find('\0') != std::string_view::npos;
    oauth.on(CORVANE_OAUTH_EVENT_RETURN_URL, [&](const test::HostEvent& event) {
        stateCameBack = stateCameBack || contains(urlDecode(event.text(1)), "=xyz");
    });

    authorize(oauth);
    require(stateCameBack || !peers.hasHeard("POST /token"), "a code without the state is not exchanged");
    if (!oauth.text(CORVANE_OAUTH_PROP_REFRESH_TOKEN).empty())
        authorize(oauth);
}
