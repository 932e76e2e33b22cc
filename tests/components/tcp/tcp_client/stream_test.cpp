// What must be the same with and without TLS: lines, closes, flow control and re-entry.
#include "support/hosts/tcp_client.h"
#include "support/peers/scripted_peer.h"
#include "support/pki.h"

#include <atomic>
#include <optional>
#include <thread>

namespace corvane::test {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::IsEmpty;

class TcpClientStream : public testing::TestWithParam<bool> {
protected:
    bool secure() const { return GetParam(); }

    void startServer(const ScriptedPeer::Script& script) {
        server.emplace([this, script](Wire& wire) {
            if (secure())
                wire.acceptTls(identity.chainFile, identity.keyFile);
            script(wire);
        });
    }

    void connectTo(const ScriptedPeer::Script& script) {
        startServer(script);
        if (secure())
            client.useTls(pki.rootFile());
        if (client.connect(server->port()) != success)
            throw std::runtime_error(client.lastError().text);
    }

    /// Holds a short conversation, with the deed done from the event of that index. False when there were fewer.
    bool converse(int eventIndex, const std::function<void(TcpClient&)>& deed) {
        SCOPED_TRACE(eventIndex);
        ScriptedPeer peer([&](Wire& wire) {
            try {
                if (secure())
                    wire.acceptTls(identity.chainFile, identity.keyFile);
            } catch (const std::runtime_error&) {
                return;
            }
            wire.send("one\r\nrest");
            wire.shutdownWrite();
            wire.readToEnd();
        });
        TcpClient host;
        if (secure())
            host.useTls(pki.rootFile());
        host.set(CORVANE_TCP_CLIENT_PROP_LINE_MODE, true);
        host.call(CORVANE_METHOD_EXTERNAL_EVENTS_ON);
        int seen = 0;
        const auto act = [&](const HostEvent& raised) {
            if (raised.number == CORVANE_EVENT_WATCH_SOCKET)
                raised.answer(2, 1);
            if (seen++ == eventIndex)
                deed(host);
        };
        for (int event = CORVANE_TCP_CLIENT_EVENT_CONNECTED; event <= CORVANE_TCP_CLIENT_EVENT_SSL_STATUS; ++event)
            host.on(event, act);
        host.on(CORVANE_EVENT_WATCH_SOCKET, act);
        host.on(CORVANE_EVENT_UNWATCH_SOCKET, act);

        host.connect(peer.port());
        for (const int method : {CORVANE_TCP_CLIENT_METHOD_GET_LINE, CORVANE_TCP_CLIENT_METHOD_GET_LINE,
                                 CORVANE_TCP_CLIENT_METHOD_DISCONNECT})
            EXPECT_NE(host.call(method).text, "Timeout.");
        EXPECT_FALSE(host.connected());
        EXPECT_LE(host.count(CORVANE_TCP_CLIENT_EVENT_DISCONNECTED), 1);
        Wire::connect(peer.port()); // The script needs a connection, and the host may have made none.
        return seen > eventIndex;
    }

    const Pki pki;
    const Identity identity = pki.issue();
    std::optional<ScriptedPeer> server;
    TcpClient client;
};

INSTANTIATE_TEST_SUITE_P(, TcpClientStream, testing::Bool(),
                         [](const auto& run) { return run.param ? "Tls" : "Plain"; });

TEST_P(TcpClientStream, CutsLinesWhereverTheBytesWereCut) {
    client.config("MaxLineLength=8");
    client.set(CORVANE_TCP_CLIENT_PROP_EOL, "\r\n");
    for (const auto sender : {&Wire::send, &Wire::trickle}) {
        client.pieces.clear();
        client.disconnects.clear();
        connectTo([=](Wire& wire) { (wire.*sender)("ab\r\n\r\nlone\nLF\r\n1234567\r\n0123456789\r\nrest"); });
        client.runUntilDisconnected();
        EXPECT_THAT(client.pieces,
                    ElementsAre("ab", "", "lone\nLF...", "", "1234567...", "", "01234567...", "89", "rest..."));
        EXPECT_THAT(client.disconnects, ElementsAre(fine));
        EXPECT_THAT(client.errors, IsEmpty());
        EXPECT_EQ(client.send("late").code, 57);
    }
}

TEST_P(TcpClientStream, GetLineTakesAnyEndingAndAnyLength) {
    const std::string longLine(100'000, 'x');
    connectTo([&](Wire& wire) { wire.send("one\r\ntwo\n" + longLine + "\rlast\r\nunfinished"); });
    EXPECT_EQ(client.getLine(), "one");
    EXPECT_THAT(client.pieces, ElementsAre("one"));
    EXPECT_EQ(client.getLine(), "two");
    EXPECT_TRUE(client.getLine() == longLine);
    EXPECT_EQ(client.getLine(), "last");
    EXPECT_THAT(client.disconnects, IsEmpty());
    EXPECT_EQ(client.getLine(), "<Disconnected.>");
    EXPECT_EQ(client.pieces.back(), "unfinished...");
}

TEST_P(TcpClientStream, KeepsHeldLinesAfterDisconnect) {
    connectTo([](Wire& wire) {
        wire.send("one\r\ntwo\r\nhalf");
        wire.readToEnd();
    });
    EXPECT_EQ(client.getLine(), "one");
    EXPECT_EQ(client.disconnect(), success);
    EXPECT_EQ(client.getLine(), "two");
    EXPECT_EQ(client.getLine(), "<Disconnected.>");
}

TEST_P(TcpClientStream, NeverGivesTheTailOfAHeldLineAsALine) {
    connectTo([](Wire& wire) {
        wire.send("one\r\n" + std::string(3000, 'x') + "\r\n");
        wire.readToEnd();
    });
    EXPECT_EQ(client.getLine(), "one");
    EXPECT_EQ(client.disconnect(), success);
    EXPECT_EQ(client.getLine(), "<Disconnected.>");
    EXPECT_EQ(client.getLine(), "<Disconnected.>");
}

TEST_P(TcpClientStream, ReportsAResetAfterTheLastBytes) {
    client.set(CORVANE_TCP_CLIENT_PROP_EOL, "\n");
    connectTo([](Wire& wire) {
        wire.send("line\nrest");
        wire.expect("seen");
        wire.reset();
    });
    client.runUntil([&] { return !client.pieces.empty(); });
    client.send("seen");
    client.runUntilDisconnected();
    EXPECT_THAT(client.pieces, ElementsAre("line", "rest..."));
    EXPECT_THAT(client.disconnects, ElementsAre(Outcome{54, "[54] Connection reset by peer"}));
}

TEST_P(TcpClientStream, AFailedSendLeavesThePeersLastWordsAndItsResetToBeRead) {
    connectTo([](Wire& wire) {
        wire.expect("go");
        wire.send("too large\r\n");
        wire.reset();
    });
    client.set(CORVANE_TCP_CLIENT_PROP_LINE_MODE, true);
    client.send("go");
    server->finish();
    EXPECT_EQ(client.send("more").code, secure() ? 57 : 54);
    EXPECT_EQ(client.getLine(), "too large");
    EXPECT_EQ(client.getLine(), "<Disconnected.>");
    EXPECT_THAT(client.disconnects, ElementsAre(Outcome{54, "[54] Connection reset by peer"}));
}

TEST_P(TcpClientStream, SleepsWhileAcceptDataIsOff) {
    connectTo([](Wire& wire) { wire.send("held"); });
    client.set(CORVANE_TCP_CLIENT_PROP_ACCEPT_DATA, false);
    server->finish();
    client.config("SelectWaitMillis=50");
    const auto start = std::chrono::steady_clock::now();
    client.call(CORVANE_TCP_CLIENT_METHOD_DO_EVENTS);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    EXPECT_TRUE(client.connected());

    // A wait that slept although it has work would now outlast the test.
    client.config("SelectWaitMillis=600000");
    client.set(CORVANE_TCP_CLIENT_PROP_ACCEPT_DATA, true);
    client.runUntilDisconnected();
    EXPECT_THAT(client.pieces, ElementsAre("held"));
}

TEST_P(TcpClientStream, ALongAnswerInSmallWritesArrivesWholeToTheLastByte) {
    const std::string answer = noise(60'000);
    std::atomic<bool> wantsMore = false;
    connectTo([&](Wire& wire) {
        // Slower than the client reads, so that it gathers.
        constexpr std::size_t piece = 300;
        for (std::size_t at = 0; at < answer.size(); at += piece) {
            wire.send(std::string_view(answer).substr(at, piece));
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        // Far less than a gathering wait holds off for, and nothing comes behind it for now.
        wire.send("tail");
        ASSERT_TRUE(eventually([&] { return wantsMore.load(); }));
        // By then the client has stopped gathering and sleeps as it always does.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        wire.send("end");
        wire.readToEnd();
    });
    // A wait that misses bytes would now outlast the test.
    client.config("SelectWaitMillis=600000");
    client.runUntil([&] { return client.received.size() == answer.size() + 4; });
    EXPECT_TRUE(client.received == answer + "tail");
    wantsMore = true;
    client.runUntil([&] { return client.received.ends_with("end"); });
    client.disconnect();
    server->finish();
}

TEST_P(TcpClientStream, SendsWithoutBlockingToAStalledReader) {
    const std::string data = noise(300'000);
    std::atomic<bool> stalled = true;
    client.config("OutBufferSize=4096");
    connectTo([&](Wire& wire) {
        ASSERT_TRUE(eventually([&] { return !stalled; }));
        EXPECT_TRUE(wire.readToEnd() == data);
    });
    client.set(CORVANE_TCP_CLIENT_PROP_TIMEOUT, 0);
    std::string_view rest = data;
    const auto sendMore = [&] {
        const int code = client.send(rest).code;
        rest.remove_prefix(client.integer(CORVANE_TCP_CLIENT_PROP_LAST_SEND_COUNT));
        EXPECT_EQ(code, rest.empty() ? 0 : 35);
    };
    sendMore();
    EXPECT_FALSE(rest.empty());
    client.on(CORVANE_TCP_CLIENT_EVENT_READY_TO_SEND, [&](const HostEvent&) { sendMore(); });
    stalled = false;
    client.runUntil([&] { return rest.empty(); });
    client.set(CORVANE_TCP_CLIENT_PROP_TIMEOUT, 60);
    client.disconnect();
    server->finish();
}

TEST_P(TcpClientStream, WhatWasCountedAsSentSurvivesADisconnectThatDoesNotWait) {
    const std::string data = noise(300'000);
    std::atomic<std::size_t> counted = 0;
    std::atomic<bool> done = false;
    client.config("OutBufferSize=4096");
    connectTo([&](Wire& wire) {
        wire.send("!");
        ASSERT_TRUE(eventually([&] { return counted != 0; }));
        EXPECT_TRUE(wire.readToEnd() == data.substr(0, counted));
        done = true;
    });
    client.runUntil([&] { return client.received == "!"; });
    client.set(CORVANE_TCP_CLIENT_PROP_TIMEOUT, 0);
    EXPECT_EQ(client.send(data).code, 35);
    client.disconnect();
    EXPECT_THAT(client.disconnects, ElementsAre(fine));
    counted = client.integer(CORVANE_TCP_CLIENT_PROP_LAST_SEND_COUNT);
    client.runUntil([&] { return done.load(); });
}

TEST_P(TcpClientStream, ABlockedSendTimesOutAndRaisesNoReadyToSend) {
    std::atomic<bool> stalled = true;
    client.config("OutBufferSize=4096");
    connectTo([&](Wire&) { ASSERT_TRUE(eventually([&] { return !stalled; })); });
    client.config("TimeoutInMilliseconds=true");
    EXPECT_EQ(client.send(std::string(2'000'000, 'x')), timedOut);
    EXPECT_EQ(client.count(CORVANE_TCP_CLIENT_EVENT_READY_TO_SEND), 1);
    stalled = false;
    server->finish();
}

TEST_P(TcpClientStream, SurvivesAnythingFromEveryEvent) {
    const std::function<void(TcpClient&)> deeds[] = {
        [](TcpClient& host) { host.destroy(); },
        [](TcpClient& host) { EXPECT_EQ(host.disconnect(), success); },
        [](TcpClient& host) { host.call(CORVANE_TCP_CLIENT_METHOD_INTERRUPT); },
        [](TcpClient& host) { host.call(CORVANE_METHOD_SOCKET_ACTIVITY); },
        [](TcpClient& host) { EXPECT_THAT(host.send("nested").code, AnyOf(0, 32, 54, 57)); },
    };
    for (const auto& deed : deeds)
        for (int event = 0; converse(event, deed);)
            ++event;
}

} // namespace
} // namespace corvane::test
