#include "support/hosts/http.h"
#include "support/pki.h"
#include "support/wait.h"

#include <gmock/gmock.h>

#include <future>

namespace corvane::test {
namespace {

const std::string cut = "151 Server disconnected before sending a complete response.";

class HttpsConnection : public testing::Test {
protected:
    HttpsConnection() { https.config("KeepAlive=1"); }

    HttpsHost https;
};

TEST_F(HttpsConnection, ABrokenAnswerFailsAndTheNextRequestWorks) {
    const std::string start = "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\npart";
    ScriptedPeer server({
        answerWith(""),
        answerWith(start),
        [&](Wire& client) {
            readRequest(client);
            client.reset();
        },
        [&](Wire& client) {
            readRequest(client);
            client.send("HTTP/1.1 200 OK\r\nContent-Length: x\r\n");
            client.readToEnd();
        },
        [&](Wire& client) {
            readRequest(client);
            client.trickle(okay);
        },
    });
    EXPECT_EQ(https.fetch(urlOf(server)), cut);
    EXPECT_EQ(https.fetch(urlOf(server)), cut);
    EXPECT_EQ(https.body(), "part");
    EXPECT_EQ(https.get(urlOf(server)).code, CORVANE_ERR_CONNECTION_RESET);
    EXPECT_EQ(https.fetch(urlOf(server)), "151 Invalid Content-Length in response.");
    EXPECT_EQ(https.fetch(urlOf(server)), "okay");
}

TEST_F(HttpsConnection, AConnectionThatClosedOrSpokeWhileIdleIsNotUsedAgain) {
    for (const bool speaks : {false, true}) {
        std::promise<void> idle;
        std::promise<void> spoiled;
        ScriptedPeer server({[&](Wire& client) {
                                 answerWith(okay)(client);
                                 idle.get_future().wait();
                                 if (speaks)
                                     client.send(httpResponse("408 Timeout"));
                                 else
                                     client.shutdownWrite();
                                 spoiled.set_value();
                                 EXPECT_EQ(client.readToEnd(), "");
                             },
                             answerWith(httpResponse("200 OK", "second"))});
        EXPECT_EQ(https.fetch(urlOf(server)), "okay");
        idle.set_value();
        spoiled.get_future().wait();
        EXPECT_EQ(https.fetch(urlOf(server)), "second");
    }
}

TEST_F(HttpsConnection, ALateAnswerNeverServesTheNextRequest) {
    https.config("TimeoutInMilliseconds=1");
    ScriptedPeer server({listenSilently, answerWith(okay)});
    https.set(CORVANE_HTTPS_PROP_TIMEOUT, 200);
    EXPECT_EQ(https.fetch(urlOf(server)), "301 Timeout.");
    EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_CONNECTED), 0);
    https.set(CORVANE_HTTPS_PROP_TIMEOUT, 0);
    EXPECT_EQ(https.fetch(urlOf(server)), "okay");
}

TEST_F(HttpsConnection, ARedirectThatFailsClosesIt) {
    ScriptedPeer server([](Wire& client) {
        answerWith(httpResponse("302 Found\r\nLocation: /next"))(client);
        client.readToEnd();
    });
    https.set(CORVANE_HTTPS_PROP_FOLLOW_REDIRECTS, CORVANE_REDIRECT_ALWAYS);
    https.config("MaxRedirectAttempts=0");
    EXPECT_EQ(https.fetch(urlOf(server)), "310 There were too many redirects.");
    EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_CONNECTED), 0);
}

TEST_F(HttpsConnection, TurningToAnotherServerCancelsARequestThatWaitsForItsConnection) {
    ScriptedPeer server([](Wire& client) { EXPECT_EQ(client.readToEnd(), ""); });
    const ReservedPort closedPort;
    https.set(CORVANE_HTTPS_PROP_TIMEOUT, -1);
    ASSERT_EQ(https.get(closedPort.url()), success);
    https.set(CORVANE_HTTPS_PROP_URL, urlOf(server));
    https.set(CORVANE_HTTPS_PROP_CONNECTED, 1);
    EXPECT_TRUE(https.callUntil(CORVANE_HTTPS_METHOD_DO_EVENTS,
                                [&] { return https.count(CORVANE_HTTPS_EVENT_CONNECTED) != 0; }));
    EXPECT_EQ(https.integer(CORVANE_HTTPS_PROP_CONNECTED), 1);
    https.set(CORVANE_HTTPS_PROP_CONNECTED, 0);
}

TEST_F(HttpsConnection, ACloseWithoutCloseNotifyEndsOnlyABodyOfUnknownLength) {
    const Pki pki;
    const Identity identity = pki.issue();
    https.config("OpenSSLCAFile=" + pki.rootFile());
    const std::pair<std::string, std::string> cases[] = {{"Server: old", "part"}, {"Content-Length: 9", cut}};
    for (const auto& each : cases) {
        ScriptedPeer server([&](Wire& client) {
            client.acceptTls(identity.chainFile, identity.keyFile);
            answerWith("HTTP/1.1 200 OK\r\n" + each.first + "\r\n\r\npart")(client);
            client.close();
        });
        EXPECT_EQ(https.fetch("https://localhost:" + std::to_string(server.port())), each.second);
    }
}

TEST_F(HttpsConnection, ClosingFromAnEventDoesNotPassForTheEndOfTheBody) {
    ScriptedPeer server([](Wire& client) {
        answerWith("HTTP/1.1 200 OK\r\n\r\npart")(client);
        client.readToEnd();
    });
    https.on(CORVANE_HTTPS_EVENT_TRANSFER, [&](auto&) { https.set(CORVANE_HTTPS_PROP_CONNECTED, 0); });
    EXPECT_EQ(https.fetch(urlOf(server)), cut);
}

TEST_F(HttpsConnection, ThePlatformClientsTimeoutBoundsTheWholeRequestUnlessItIsZero) {
    ScriptedPeer server({[](Wire& client) {
                             answerWith("HTTP/1.1 200 OK\r\n\r\n")(client);
                             EXPECT_TRUE(eventually([&] { return !client.send("more"); }));
                         },
                         [](Wire& client) {
                             readRequest(client);
                             client.trickle(okay);
                         }});
    https.config("UsePlatformHTTPClient=1");
    https.config("TimeoutInMilliseconds=1");
    https.set(CORVANE_HTTPS_PROP_TIMEOUT, 300);
    EXPECT_EQ(https.fetch(urlOf(server)), "301 Timeout.");
    https.set(CORVANE_HTTPS_PROP_TIMEOUT, 0);
    EXPECT_EQ(https.fetch(urlOf(server)), "okay");
}

} // namespace
} // namespace corvane::test
