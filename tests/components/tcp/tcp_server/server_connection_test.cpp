// What holds for a server's connection with TLS and without.
#include "components/tcp/tcp_server/test_server.h"

#include <corvane/corvane.h>
#include <gmock/gmock.h>

#include <future>

namespace corvane::test {
namespace {

using testing::ElementsAre;

// Every test runs twice, once in clear text and once with TLS, as the parameter decides. The tests
// name their first client by the id 1.
class ServerConnection : public testing::TestWithParam<bool> {
protected:
    std::unique_ptr<TestServer> makeServer() const {
        auto made = GetParam() ? std::make_unique<TestServer>(pki.issue()) : std::make_unique<TestServer>();
        // The small send buffer fills long before the 2,000,000 bytes of content are through, so a
        // large send gets stuck as soon as the reader does.
        made->config("OutBufferSize=32768");
        return made;
    }

    std::size_t lastSendCount() const { return server.integer(CORVANE_TCP_SERVER_PROP_LAST_SEND_COUNT, 1); }
    int readyCount() const { return server.count(CORVANE_TCP_SERVER_EVENT_READY_TO_SEND); }

    // Taking the log also empties it, so each call sees only what was raised since the last one.
    // The TLS status lines go, so that one expectation fits both parameters.
    Log eventsButTlsStatus() {
        Log log = server.takeLog();
        std::erase_if(log, [](const std::string& line) { return line.starts_with("SslStatus"); });
        return log;
    }

    // The order of these members matters: makeServer() issues a certificate from pki while owner
    // is being initialized, so pki has to stand before it, and server refers to what owner holds.
    const Pki pki;
    const TempDir folder;
    /// More than the sockets' buffers hold.
    const std::string content = noise(2'000'000);
    const std::unique_ptr<TestServer> owner = makeServer();
    TestServer& server = *owner;
};

INSTANTIATE_TEST_SUITE_P(, ServerConnection, testing::Bool(),
                         [](const auto& tls) { return tls.param ? "Tls" : "Plain"; });

TEST_P(ServerConnection, AStalledReaderHoldsUpNobodyAndLosesNothing) {
    server.echo();
    Wire stalled = server.connect();
    ASSERT_EQ(server.call(CORVANE_TCP_SERVER_METHOD_SEND, 1, content).code, CORVANE_ERR_WOULD_BLOCK);
    // A send that would block has still taken part of the data, and this count says how much. Had
    // it taken 300,000 bytes, the next send would have to start at offset 300,000.
    std::size_t sent = lastSendCount();

    Wire other = server.connect();
    // Connection 1 is still stuck here, yet the echo for connection 2 has to come back.
    server.serveDuring([&] {
        other.send("ping");
        other.expect("ping");
    });

    // Each ReadyToSend offers the rest from the offset reached so far and adds what was taken. The
    // connection is closed only when the sum equals the content's size, so a byte lost or sent
    // twice shows up in what the reader compares.
    server.on(CORVANE_TCP_SERVER_EVENT_READY_TO_SEND, [&](const HostEvent&) {
        server.call(CORVANE_TCP_SERVER_METHOD_SEND, 1, content.substr(sent));
        sent += lastSendCount();
        if (sent == content.size())
            server.call(CORVANE_TCP_SERVER_METHOD_DISCONNECT, 1);
    });
    server.call(CORVANE_TCP_SERVER_METHOD_SEND, 1, content.substr(sent));
    sent += lastSendCount();
    server.serveDuring([&] { EXPECT_TRUE(stalled.readToEnd() == content); });
}

TEST_P(ServerConnection, SendsAFileWithoutWaiting) {
    Wire client = server.connect();
    const std::string file = folder.write("file", content);
    EXPECT_EQ(server.call(CORVANE_TCP_SERVER_METHOD_SEND_FILE, 1, ""),
              (Outcome{3, "You must provide the name of a file to send."}));
    EXPECT_EQ(server.call(CORVANE_TCP_SERVER_METHOD_SEND_FILE, 1, folder / "missing"),
              (Outcome{3, "Cannot open file for reading (" + folder / "missing" + ": No such file or directory)."}));
    EXPECT_EQ(server.call(CORVANE_TCP_SERVER_METHOD_SEND_FILE, 1, folder.write("empty", "")), success);
    // One ReadyToSend came with the connection and one with the empty file, which ends like any
    // other. The two calls that failed raised none.
    EXPECT_EQ(readyCount(), 2);
    // A directory can be opened but not read, so this reaches the read error with code 6 instead
    // of the open error with code 3.
    EXPECT_EQ(server.call(CORVANE_TCP_SERVER_METHOD_SEND_FILE, 1, folder / "."),
              (Outcome{6, "Error reading file (" + folder / "." + ": Is a directory)."}));

    // Success only means that the file is on its way: the client has read nothing yet, and the
    // content is more than the buffers hold. Until the file's ReadyToSend, a second file is
    // refused as busy.
    EXPECT_EQ(server.call(CORVANE_TCP_SERVER_METHOD_SEND_FILE, 1, file), success);
    EXPECT_EQ(server.call(CORVANE_TCP_SERVER_METHOD_SEND_FILE, 1, file), (Outcome{703, "Component is busy."}));
    server.after(CORVANE_TCP_SERVER_EVENT_READY_TO_SEND,
                 [&](const HostEvent&) { server.call(CORVANE_TCP_SERVER_METHOD_DISCONNECT, 1); });
    server.serveDuring([&] { EXPECT_TRUE(client.readToEnd() == content); });
    // The large file adds exactly one event to the two before it, and the refused second file adds
    // none.
    EXPECT_EQ(readyCount(), 3);
}

TEST_P(ServerConnection, ASmallFileLeavesBeforeWhatFollowsItAndEndsOnce) {
    // The file is sent from within Connected, before the connection's own ReadyToSend, and the
    // text follows it at once. A single ReadyToSend then has to do for both the connection and the
    // file.
    server.after(CORVANE_TCP_SERVER_EVENT_CONNECTED, [&](const HostEvent&) {
        server.call(CORVANE_TCP_SERVER_METHOD_SEND_FILE, 1, folder.write("file", "greeting"));
        server.call(CORVANE_TCP_SERVER_METHOD_SEND, 1, ", trailer");
    });
    Wire client = server.connect();
    server.call(CORVANE_TCP_SERVER_METHOD_DO_EVENTS);
    EXPECT_EQ(readyCount(), 1);

    server.call(CORVANE_TCP_SERVER_METHOD_SEND_FILE, 1, folder.write("file", ", farewell"));
    // Disconnecting straight after a send must not cut off what was handed over before it.
    server.call(CORVANE_TCP_SERVER_METHOD_DISCONNECT, 1);
    EXPECT_EQ(client.readToEnd(), "greeting, trailer, farewell");
}

TEST_P(ServerConnection, ReportsAFileThatShrinksOnItsWay) {
    Wire client = server.connect();
    server.call(CORVANE_TCP_SERVER_METHOD_SEND_FILE, 1, folder.write("file", content));
    // The file drops from 2,000,000 to 1,000,000 bytes while the server is still in the middle of
    // it, so the data runs out before the size it started with.
    folder.write("file", content.substr(0, content.size() / 2));
    server.takeLog();

    server.after(CORVANE_TCP_SERVER_EVENT_READY_TO_SEND,
                 [&](const HostEvent&) { server.call(CORVANE_TCP_SERVER_METHOD_DISCONNECT, 1); });
    server.serveDuring([&] { client.readToEnd(); });
    // ReadyToSend follows even a failed file. The handler above relies on that to disconnect, and
    // without it the client would read on with no end.
    EXPECT_THAT(eventsButTlsStatus(),
                ElementsAre("Error 1 10 [1] Error reading/sending file data.", "ReadyToSend 1", "Disconnected 1 0 OK"));
}

TEST_P(ServerConnection, WithATimeoutASendWaitsForTheReader) {
    server.set(CORVANE_TCP_SERVER_PROP_DEFAULT_TIMEOUT, 60);
    Wire client = server.connect();
    // The reader needs a thread of its own, because with a timeout the sends below block this one
    // until the data is taken.
    auto received = std::async(std::launch::async, [&] { return client.read(2 * content.size()); });

    EXPECT_EQ(server.call(CORVANE_TCP_SERVER_METHOD_SEND, 1, content), success);
    EXPECT_EQ(lastSendCount(), content.size());
    EXPECT_EQ(server.call(CORVANE_TCP_SERVER_METHOD_SEND_FILE, 1, folder.write("file", content)), success);
    EXPECT_EQ(lastSendCount(), content.size());
    EXPECT_TRUE(received.get() == content + content);
}

TEST_P(ServerConnection, AWaitingSendEndsWithInterruptOrTheTimeout) {
    const Wire stalled = server.connect();
    server.set(CORVANE_TCP_SERVER_PROP_CONNECTION_TIMEOUT, 1, 1);
    // The idle event is raised while the send is waiting, which makes it the place from which to
    // interrupt a call that has not returned.
    server.on(CORVANE_EVENT_IDLE, [&](const HostEvent&) { server.call(CORVANE_TCP_SERVER_METHOD_INTERRUPT, 1); });
    EXPECT_EQ(server.call(CORVANE_TCP_SERVER_METHOD_SEND, 1, content), interrupted);

    // The empty handler replaces the interrupting one, so now only the timeout of 1 on this
    // connection can end the wait.
    server.on(CORVANE_EVENT_IDLE, [](const HostEvent&) {});
    EXPECT_EQ(server.call(CORVANE_TCP_SERVER_METHOD_SEND, 1, content), timedOut);
}

TEST_P(ServerConnection, HoldsDataBackAndCutsItAgain) {
    server.set(CORVANE_TCP_SERVER_PROP_DEFAULT_SPLIT_CRLF, true);
    server.set(CORVANE_TCP_SERVER_PROP_DEFAULT_EOL, ";");
    server.after(CORVANE_TCP_SERVER_EVENT_DATA_IN, [&](const HostEvent& data) {
        if (data.bytes(1) == "a\nb")
            server.set(CORVANE_TCP_SERVER_PROP_ACCEPT_DATA, false, 1);
    });
    Wire client = server.connect();
    server.takeLog();

    // With ";" as the end of line, the newline in "a\nb" is plain data. The handler stops the
    // intake at that first piece, so "c" must stay back although it has already been sent.
    client.send("a\nb;c;d|e");
    server.serveUntilEvent(CORVANE_TCP_SERVER_EVENT_DATA_IN);
    server.call(CORVANE_TCP_SERVER_METHOD_DO_EVENTS);
    EXPECT_THAT(eventsButTlsStatus(), ElementsAre("DataIn 1 a\nb 1"));

    server.set(CORVANE_TCP_SERVER_PROP_ACCEPT_DATA, true, 1);
    // The events are counted over the whole life of the server, whatever takeLog() removed, so
    // this waits for "c" alone. Only then may the end of line change to "|", which cuts the
    // waiting "d|e" after "d". The unfinished "e" comes with the half-close and is marked 0.
    server.serveUntilEvent(CORVANE_TCP_SERVER_EVENT_DATA_IN, 2);
    server.set(CORVANE_TCP_SERVER_PROP_EOL, "|", 1);
    server.serveUntilEvent(CORVANE_TCP_SERVER_EVENT_DATA_IN, 3);

    client.shutdownWrite();
    server.serveUntilEvent(CORVANE_TCP_SERVER_EVENT_DISCONNECTED);
    EXPECT_THAT(eventsButTlsStatus(),
                ElementsAre("DataIn 1 c 1", "DataIn 1 d 1", "DataIn 1 e 0", "Disconnected 1 0 OK"));
}

TEST_P(ServerConnection, SurvivesWhatTheHostDoesFromEachEvent) {
    const std::function<void(TestServer&)> actions[] = {
        [](TestServer& host) { host.destroy(); },
        [](TestServer& host) { host.call(CORVANE_TCP_SERVER_METHOD_DISCONNECT, 1); },
        [](TestServer& host) { host.call(CORVANE_TCP_SERVER_METHOD_SHUTDOWN); },
        [](TestServer& host) { host.call(CORVANE_TCP_SERVER_METHOD_DO_EVENTS); },
    };
    for (const auto& action : actions) {
        // The number of events is not known beforehand, so each run raises the bound to the most
        // seen so far. If the first run sees 9 events, the action is tried at moments 1 to 9, and
        // further if a later run sees more.
        for (std::size_t moment = 1, raised = 1; moment <= raised; ++moment) {
            SCOPED_TRACE("action " + std::to_string(&action - actions) + " at event " + std::to_string(moment));
            const auto host = makeServer();
            const auto act = [&](const HostEvent& event) {
                if (host->events().size() == moment)
                    action(*host);
                if (event.number == CORVANE_TCP_SERVER_EVENT_DATA_IN)
                    host->call(CORVANE_TCP_SERVER_METHOD_SEND, 1, "pong");
            };
            for (int event = CORVANE_TCP_SERVER_EVENT_CONNECTED; event <= CORVANE_TCP_SERVER_EVENT_SSL_STATUS; ++event)
                host->on(event, act);
            host->on(CORVANE_EVENT_WATCH_SOCKET, act);
            host->on(CORVANE_EVENT_UNWATCH_SOCKET, act);

            // The port is fetched while the lambda is being built, so the client's side never has
            // to touch the host.
            host->serveDuring([port = host->listen()] {
                try {
                    Wire client = Wire::connect(port);
                    if (GetParam())
                        client.connectTls();
                    client.send("ping");
                    client.readSome();
                } catch (const std::runtime_error& failure) {
                    // A host that leaves in the middle of the handshake makes it fail for the
                    // client, which is the one failure accepted here.
                    EXPECT_STREQ(failure.what(), "the TLS handshake failed");
                }
            });
            host->serveUntil([&] { return host->integer(CORVANE_TCP_SERVER_PROP_CONNECTED_COUNT) == 0; });

            raised = std::max(raised, host->events().size());
            if (!host->handle()) {
                // Once destroyed, the host must raise nothing more, so the event that destroyed it
                // is the last one counted.
                EXPECT_EQ(host->events().size(), moment);
                continue;
            }
            EXPECT_EQ(host->config("ConnectionList"), "");
            EXPECT_LE(host->count(CORVANE_TCP_SERVER_EVENT_DISCONNECTED), 1);
            // A connection that was reported as Connected must also be reported as gone, and none
            // may be reported twice. One that ends before Connected may go either way.
            EXPECT_GE(host->count(CORVANE_TCP_SERVER_EVENT_DISCONNECTED),
                      host->count(CORVANE_TCP_SERVER_EVENT_CONNECTED));
        }
    }
}

} // namespace
} // namespace corvane::test
