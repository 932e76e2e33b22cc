/*
 * Exercises the small web server that receives the browser's redirect and takes the authorization
 * code from it. The fixture starts a flow, plays the browser from the launch event on a second
 * thread, and keeps the response for the test to compare. An empty token URL makes a flow stop
 * with codeArrived as soon as it has its code, so no token server is needed. Other tests start and
 * stop the server directly, or play the browser from inside an event on the flow's own thread.
 */
#include "support/hosts/http.h"
#include "support/hosts/oauth.h"
#include "support/resource_limits.h"
#include "support/wait.h"

#include <gmock/gmock.h>

#include <deque>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// Responses are compared byte for byte, so a change to the page must change Content-Length too.
// The failure page is 96 bytes instead of 102: "red" is two shorter than "green", and "Failed!"
// four shorter than "Successful!".
const std::string successResponse =
    "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 102\r\n\r\n"
    "<html><body><h3 style='color:green;margin:30px'>OAuth Get Authorization Successful!</h3></body></html>";
const std::string failureResponse =
    "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 96\r\n\r\n"
    "<html><body><h3 style='color:red;margin:30px'>OAuth Get Authorization Failed!</h3></body></html>";

/// What a flow gives that has its code: these tests stop short of the exchange.
const Outcome codeArrived{CORVANE_ERR_OAUTH_NO_TOKEN_URL,
                          "The ServerTokenURL property must be set before calling this method."};

std::string get(const std::string& target) {
    return "GET " + target + " HTTP/1.1\r\nHost: localhost\r\n\r\n";
}

/// Not open on a machine without IPv6.
Descriptor listenOnIPv6Loopback(int port) {
    // A failed socket call needs no check of its own, because bind then fails on the bad
    // descriptor and the same branch closes it.
    Descriptor listener(socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in6 address{AF_INET6, htons(static_cast<std::uint16_t>(port)), 0, in6addr_loopback, 0};
    if (bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener.get(), 1) != 0)
        listener.close();
    return listener;
}

class Redirect : public testing::Test {
protected:
    Redirect() { oauth.set(CORVANE_OAUTH_PROP_SERVER_TOKEN_URL, ""); }

    /// Runs the flow with a browser that plays on a thread of its own.
    Outcome authorizeWith(const std::function<void(int port)>& browser) {
        // Joined when this function returns, after authorize has finished. That makes it safe for
        // the caller to read what the browser wrote, such as response. The handler refers to this
        // local, so a test that later calls authorize directly must first install its own launch
        // handler.
        std::jthread thread;
        oauth.on(CORVANE_OAUTH_EVENT_LAUNCH_BROWSER,
                 [&](const HostEvent&) { thread = std::jthread(browser, oauth.listenerPort()); });
        return oauth.authorize();
    }

    Outcome authorizeWith(const std::string& request) {
        return authorizeWith([&](int port) { response = fetch(port, request); });
    }

    // Reads until the server closes the connection, so an empty result means it closed without
    // answering.
    static std::string fetch(int port, const std::string& request) {
        Wire wire = Wire::connect(port);
        wire.send(request);
        return wire.readToEnd();
    }

    std::string code() const { return oauth.text(CORVANE_OAUTH_PROP_AUTHORIZATION_CODE); }

    OAuthHost oauth{CORVANE_OAUTH_PROFILE_NO_LAUNCH};
    std::string response;
};

TEST_F(Redirect, SplitsTheQueryBeforeDecodingIt) {
    const std::string longCode(20000, 'x');
    // The cases in turn: the name matches in any case and "+" decodes to a space; the last of two
    // codes wins, an escaped "&" does not split, and only the first "=" separates name from value;
    // a 20000 character code arrives whole; bare line feeds end a request.
    const std::pair<std::string, std::string> cases[] = {
        {get("/?CODE=a%2Bb+c"), "a+b c"},
        {get("/back?code=first&&code=a%26b%3Dc=&scope"), "a&b=c="},
        {get("/?code=" + longCode), longCode},
        {"GET /?code=bare HTTP/1.0\n\n", "bare"},
    };
    for (const auto& [request, expected] : cases) {
        // A code left from the previous round would let the flow go on without waiting for a
        // redirect.
        oauth.set(CORVANE_OAUTH_PROP_AUTHORIZATION_CODE, "");
        EXPECT_EQ(authorizeWith(request), codeArrived);
        EXPECT_EQ(code(), expected);
        EXPECT_EQ(response, successResponse);
    }
}

TEST_F(Redirect, OnlyTheGenuineRedirectEndsTheWait) {
    // The state in this URL is what a redirect must bring back. It is compared after decoding, so
    // both a%20b and a+b match it.
    oauth.config("AuthorizationURL=https://server.example/?state=a%20b#top");
    std::vector<std::string> seen;
    // Also records the code as it stands during the event. It is empty for each refused request
    // and already "real" for the genuine one.
    oauth.on(CORVANE_OAUTH_EVENT_RETURN_URL,
             [&](const HostEvent& event) { seen.push_back(event.text(0) + " " + event.text(1) + " " + code()); });

    const Outcome outcome = authorizeWith([](int port) {
        std::deque<Wire> idle;
        for (int i = 0; i < 70; ++i)
            idle.push_back(Wire::connect(port));
        // Of the 70 silent connections the oldest has been dropped without an answer. The newest,
        // used further down, is still served.
        EXPECT_EQ(idle.front().readToEnd(), "");
        EXPECT_EQ(fetch(port, "POST /?code=posted&state=a+b HTTP/1.1\r\n\r\n"), "");
        // "GET /?code=" has 11 characters, so with 65526 more the request is 65537 bytes, one over
        // 64 KiB, and its headers never end. Like the POST, it is closed unanswered and raises no
        // event.
        EXPECT_EQ(fetch(port, "GET /?code=" + std::string(65536 - 10, 'x')), "");
        // In turn these have no state and no code, a code without the state, a state in the wrong
        // case, and the right state with an empty code. Each gets the failure page, and the wait
        // goes on.
        for (const char* target : {"/favicon.ico", "/?code=forged", "/?error=no&state=A+B", "/?code=&state=a+b"})
            EXPECT_EQ(fetch(port, get(target)), failureResponse);
        idle.back().trickle(get("/?state=a%20b&code=real"));
        EXPECT_EQ(idle.back().readToEnd(), successResponse);
    });
    EXPECT_EQ(outcome, codeArrived);
    EXPECT_THAT(seen, ElementsAre("/favicon.ico  ", "/ code=forged ", "/ error=no&state=A+B ", "/ code=&state=a+b ",
                                  "/ state=a%20b&code=real real"));
}

TEST_F(Redirect, TheHostShapesTheResponse) {
    // At 8 MiB the page is more than a socket normally takes in one write, so the server has to
    // keep sending until all of it is out.
    const std::string large(8 << 20, 'p');
    const struct {
        const char* headers;
        const char* page;
        std::string expected;
    } cases[] = {
        {"HTTP/1.1 302 Found\r\nLocation: /", "go", "HTTP/1.1 302 Found\r\nLocation: /\r\nContent-Length: 2\r\n\r\ngo"},
        {"Content-Length: 2\r\n", "ok", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"},
        {nullptr, large.c_str(), httpResponse("200 OK", large)},
    };
    for (const auto& given : cases) {
        oauth.set(CORVANE_OAUTH_PROP_AUTHORIZATION_CODE, "");
        oauth.on(CORVANE_OAUTH_EVENT_RETURN_URL, [&](const HostEvent& event) {
            // Parameter 2 takes the headers and 3 the page. The server adds what the host left
            // out: a status line in the second case, a Content-Length in the first, and both when
            // the headers are null.
            event.answer(2, given.headers);
            event.answer(3, given.page);
        });
        EXPECT_EQ(authorizeWith(get("/?code=c")), codeArrived);
        // Not EXPECT_EQ, which would print both 8 MiB strings on a failure.
        EXPECT_TRUE(response == given.expected) << response.substr(0, 100);
    }
}

TEST_F(Redirect, ListensOnLoopbackUntilItIsStopped) {
    const ReservedPort port;
    // Tells whether anything listens at the address: each result except a refused connection
    // counts as yes. The client interrupts itself once connected, since no HTTP answer is wanted.
    const auto connectTo = [&](const std::string& host) {
        HttpsHost client;
        client.on(CORVANE_HTTPS_EVENT_CONNECTED, [&](const HostEvent& event) {
            if (event.integer(0) == CORVANE_OK)
                client.call(CORVANE_HTTPS_METHOD_INTERRUPT);
        });
        return client.get("http://" + host + ":" + port.text()).code != CORVANE_ERR_CONNECTION_REFUSED;
    };
    oauth.config("WebServerPort=" + port.text());
    oauth.set(CORVANE_OAUTH_PROP_RETURN_URL, "http://127.0.0.1:" + port.text());
    // With a return URL of its own the host is expected to supply the code, so authorize fails at
    // once instead of waiting.
    EXPECT_EQ(oauth.authorize(), codeMustBeSet);

    EXPECT_EQ(oauth.call(CORVANE_OAUTH_METHOD_START_WEB_SERVER), success);
    Wire idle = Wire::connect(port.number());
    EXPECT_TRUE(connectTo("127.0.0.1"));
    EXPECT_FALSE(connectTo("127.0.0.2"));
    // The connections so far were completed by the kernel alone. This lets the object accept them,
    // so that stopping also has to close the idle one.
    oauth.call(CORVANE_METHOD_SOCKET_ACTIVITY);
    EXPECT_EQ(oauth.call(CORVANE_OAUTH_METHOD_STOP_WEB_SERVER), success);
    EXPECT_EQ(idle.readToEnd(), "");
    EXPECT_FALSE(connectTo("127.0.0.1"));

    // An empty return URL makes the flow run its own server and fill in the localhost address
    // checked below. With reuse off, that server is gone when the flow ends.
    oauth.set(CORVANE_OAUTH_PROP_RETURN_URL, "");
    oauth.config("ReUseWebServer=false");
    oauth.config("WebServerResponse=Done");
    EXPECT_EQ(authorizeWith(get("/?code=c")), codeArrived);
    EXPECT_THAT(response, testing::EndsWith("Content-Length: 4\r\n\r\nDone"));
    EXPECT_EQ(oauth.text(CORVANE_OAUTH_PROP_RETURN_URL), "http://localhost:" + port.text());
    EXPECT_FALSE(connectTo("127.0.0.1"));
}

TEST_F(Redirect, LeavesNoAddressOfLocalhostToAnotherProgram) {
    const ReservedPort port;
    oauth.config("WebServerPort=" + port.text());
    Descriptor rival = listenOnIPv6Loopback(port.number());
    const bool hasIPv6 = rival.isOpen();
    if (hasIPv6) {
        ASSERT_EQ(oauth.call(CORVANE_OAUTH_METHOD_START_WEB_SERVER).code, CORVANE_ERR_ADDRESS_IN_USE);
        // The failed start must not leave a listener behind on the IPv4 address either.
        EXPECT_THROW(Wire::connect(port.number()), std::runtime_error);
        rival.close();
    }

    const std::string url = (hasIPv6 ? "http://[::1]:" : "http://127.0.0.1:") + port.text() + "/?code=c";
    EXPECT_EQ(authorizeWith([&](int) { response = HttpsHost().fetch(url); }), codeArrived);
    EXPECT_THAT(response, HasSubstr("Successful"));
}

TEST_F(Redirect, AFailedAcceptIsReportedAndTheWaitGoesOn) {
    // The sanitizer needs descriptors of its own when it first meets a type, so it meets them all here.
    ASSERT_EQ(authorizeWith(get("/?code=c")), codeArrived);
    oauth.set(CORVANE_OAUTH_PROP_AUTHORIZATION_CODE, "");

    std::optional<Wire> dropped;
    std::optional<Wire> browser;
    std::optional<DescriptorLimit> limit;
    oauth.on(CORVANE_OAUTH_EVENT_LAUNCH_BROWSER, [&](const HostEvent&) {
        dropped = Wire::connect(oauth.listenerPort());
        // A new descriptor gets the lowest free number, so those below this one are in use. A
        // limit one above it leaves none for the server's accept, which then fails.
        limit.emplace(dropped->descriptor() + 1);
    });
    oauth.on(CORVANE_OAUTH_EVENT_ERROR, [&](const HostEvent& error) {
        // Lifted first, because the new browser connection and the server's next accept both need
        // a descriptor.
        limit.reset();
        EXPECT_EQ(error.integer(0), CORVANE_ERR_ACCEPT);
        EXPECT_EQ(error.text(1), "Failed to accept new socket.");
        browser = Wire::connect(oauth.listenerPort());
        // The request just waits in the socket, as this handler runs on the flow's own thread. The
        // server reads it after the handler returns.
        browser->send(get("/?code=c"));
    });
    ASSERT_EQ(oauth.authorize(), codeArrived);
    EXPECT_EQ(dropped->readToEnd(), "");
    EXPECT_EQ(browser->readToEnd(), successResponse);
}

TEST_F(Redirect, ALauncherThatFailsEndsTheFlow) {
    oauth.set(CORVANE_OAUTH_PROP_TIMEOUT, 0);
    oauth.launchWith("false");
    EXPECT_EQ(oauth.header(), "256 The browser ended with status 1.");
    // A shell would run this. It is a path, since searching a PATH with an unreadable folder gives another error.
    oauth.launchWith("/bin/true; true");
    // 2 is ENOENT: the whole string, "; true" included, was taken as the name of one file.
    EXPECT_THAT(oauth.header(), StartsWith("256 Can't start the browser: [2]"));
}

TEST_F(Redirect, TheHostMayDoAnythingFromAnEvent) {
    // With a token URL set, a flow that did receive a code would go on to the exchange. The
    // requests here carry none, so the action in the event is what ends the wait.
    oauth.set(CORVANE_OAUTH_PROP_SERVER_TOKEN_URL, "https://server.example/token");
    const std::pair<std::function<void()>, Outcome> cases[] = {
        {[&] { oauth.call(CORVANE_OAUTH_METHOD_INTERRUPT); }, noCodeSpecified},
        {[&] { oauth.call(CORVANE_OAUTH_METHOD_STOP_WEB_SERVER); }, noCodeSpecified},
    };
    for (const auto& [action, outcome] : cases) {
        oauth.on(CORVANE_OAUTH_EVENT_RETURN_URL, [&, act = action](const HostEvent&) {
            // Starting another action is refused during the event, but DoEvents, Interrupt and
            // StopWebServer are allowed.
            for (const int method : {CORVANE_OAUTH_METHOD_GET_AUTHORIZATION, CORVANE_OAUTH_METHOD_GET_AUTHORIZATION_URL,
                                     CORVANE_OAUTH_METHOD_RESET})
                EXPECT_EQ(oauth.call(method).code, CORVANE_ERR_BUSY);
            oauth.call(CORVANE_OAUTH_METHOD_DO_EVENTS);
            act();
        });
        EXPECT_EQ(authorizeWith(get("/")), outcome);
        EXPECT_THAT(oauth.text(CORVANE_OAUTH_PROP_RETURN_URL), HasSubstr("localhost"));
    }

    // The earlier flows left their localhost address here and the last one stopped the server.
    // Emptied, so that the next flow starts a server again.
    oauth.set(CORVANE_OAUTH_PROP_RETURN_URL, "");
    oauth.on(CORVANE_OAUTH_EVENT_RETURN_URL, [&](const HostEvent&) { oauth.destroy(); });
    EXPECT_EQ(authorizeWith(get("/")).code, CORVANE_ERR_OAUTH_WAIT);
}

TEST_F(Redirect, AHostWithAnEventLoopCanServeItFromTheLaunchEvent) {
    int watched = 0;
    // Hands out a number for each watched socket, so watched is also the count of sockets
    // announced so far.
    oauth.on(CORVANE_EVENT_WATCH_SOCKET, [&](const HostEvent& event) { event.answer(2, ++watched); });
    oauth.call(CORVANE_METHOD_EXTERNAL_EVENTS_ON);
    oauth.on(CORVANE_OAUTH_EVENT_LAUNCH_BROWSER, [&](const HostEvent&) {
        const int listening = watched;
        EXPECT_GT(listening, 0);
        Wire browser = Wire::connect(oauth.listenerPort());
        browser.send(get("/?code=early"));
        // The flow is blocked in this event, so the host has to drive the server itself until the
        // code is in.
        EXPECT_TRUE(
            eventually([&] { return oauth.call(CORVANE_METHOD_SOCKET_ACTIVITY) == success && !code().empty(); }));
        // Just one socket was added to the listening ones: the browser's connection.
        EXPECT_EQ(watched, listening + 1);
        oauth.call(CORVANE_OAUTH_METHOD_STOP_WEB_SERVER);
    });
    // The code arrived during the launch event, so nothing is left to wait for, even though the
    // server is already stopped.
    EXPECT_EQ(oauth.authorize(), codeArrived);
    EXPECT_EQ(oauth.count(CORVANE_EVENT_UNWATCH_SOCKET), watched);
}

} // namespace
} // namespace corvane::test
