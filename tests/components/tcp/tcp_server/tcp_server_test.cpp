/*
 * Drives a TCP server through its properties, methods and events and checks what the host and real
 * clients see of it, from a single exchange to ten thousand connections. A test sets up the server
 * and its handlers first, since connections take their defaults when they arrive, then brings in
 * clients and serves events until a condition holds. It judges by the log, the event counts, the
 * last error and the bytes that reached the client. The later tests add a foreign event loop, a
 * shortage of descriptors, a limit on memory and the example program.
 */
#include "components/tcp/tcp_server/test_server.h"
#include "support/peers/burst_clients.h"
#include "support/resource_limits.h"
#include "support/socket_option.h"
#include "support/tree.h"
#include "support/wait.h"

#include <corvane/corvane.h>
#include <gmock/gmock.h>

#include <optional>
#include <poll.h>
#include <sys/socket.h>

namespace corvane::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(TcpServer, ServesAClientFromItsRequestToItsHalfClose) {
    TestServer server;
    server.set(CORVANE_TCP_SERVER_PROP_DEFAULT_SPLIT_CRLF, true);
    // A line longer than this is delivered in pieces: "0123456789" arrives as "01234567" marked 0,
    // as no end of line followed it, and then as "89" marked 1.
    server.set(CORVANE_TCP_SERVER_PROP_DEFAULT_MAX_LINE_LENGTH, 8);
    int announcedPort = 0;
    server.after(CORVANE_TCP_SERVER_EVENT_CONNECTION_REQUEST,
                 [&](const HostEvent& request) { announcedPort = request.integer(1); });
    Wire client = server.connect();

    EXPECT_EQ(server.integer(CORVANE_TCP_SERVER_PROP_CONNECTED_COUNT), 1);
    EXPECT_TRUE(server.integer(CORVANE_TCP_SERVER_PROP_IS_CONNECTED, 1));
    EXPECT_EQ(server.text(CORVANE_TCP_SERVER_PROP_CONNECTION_ID, 1), "1");
    EXPECT_EQ(server.text(CORVANE_TCP_SERVER_PROP_LOCAL_ADDRESS, 1), "127.0.0.1");
    EXPECT_EQ(server.bytes(CORVANE_TCP_SERVER_PROP_EOL, 1), "\r\n");
    EXPECT_NE(announcedPort, 0);
    EXPECT_EQ(server.integer(CORVANE_TCP_SERVER_PROP_REMOTE_PORT, 1), announcedPort);

    EXPECT_EQ(server.call(CORVANE_TCP_SERVER_METHOD_SEND_LINE, 1, "hello"), success);
    // The length is given because the text holds a zero byte, which must neither end the data nor
    // be left out of the count.
    server.set(CORVANE_TCP_SERVER_PROP_OUTGOING_DATA, std::string("a\0b", 3), 1);
    EXPECT_EQ(server.integer(CORVANE_TCP_SERVER_PROP_LAST_SEND_COUNT, 1), 3);

    // This closes only the listener. The client that is already connected is served to its end.
    server.set(CORVANE_TCP_SERVER_PROP_LISTENING, false);
    // Inside Disconnected the id still answers for the peer's address, but it no longer counts as
    // connected and takes no data. After the event the id is forgotten, as the empty ConnectionId
    // at the end shows.
    server.after(CORVANE_TCP_SERVER_EVENT_DISCONNECTED, [&](const HostEvent&) {
        EXPECT_EQ(server.text(CORVANE_TCP_SERVER_PROP_REMOTE_HOST, 1), "127.0.0.1");
        EXPECT_EQ(server.integer(CORVANE_TCP_SERVER_PROP_CONNECTED_COUNT), 0);
        EXPECT_EQ(server.call(CORVANE_TCP_SERVER_METHOD_SEND, 1, "late").code, CORVANE_ERR_NOT_CONNECTED);
    });
    // Both "\r\n" and a lone "\n" end a line here. The half-close delivers "rest", which has no
    // end of line, before Disconnected.
    client.send("one\r\ntwo\n0123456789\r\nrest");
    client.shutdownWrite();
    server.serveUntilEvent(CORVANE_TCP_SERVER_EVENT_DISCONNECTED);

    // The 10 bytes are "hello" with its line end, 7 in all, and the 3 of "a\0b". The client can
    // still read them after shutting down its own side.
    EXPECT_EQ(client.readToEnd(), std::string("hello\r\na\0b", 10));
    EXPECT_THAT(server.takeLog(), ElementsAre("ConnectionRequest 127.0.0.1 1", "Connected 1 0 OK", "ReadyToSend 1",
                                              "DataIn 1 one 1", "DataIn 1 two 1", "DataIn 1 01234567 0",
                                              "DataIn 1 89 1", "DataIn 1 rest 0", "Disconnected 1 0 OK"));
    EXPECT_EQ(server.text(CORVANE_TCP_SERVER_PROP_CONNECTION_ID, 1), "");
}

TEST(TcpServer, ReusesTheLowestFreeIdAndTurnsAwayWhatDoesNotFit) {
    TestServer server;
    server.config("MaxConnections=3");
    std::vector<Wire> clients;
    for (int i = 0; i < 3; ++i)
        clients.push_back(server.connect());
    server.takeLog();

    // Ids 1 to 3 are taken, so a fourth client is closed without a byte and reported under id 0.
    server.serveDuring([port = server.listen()] { EXPECT_EQ(Wire::connect(port).readToEnd(), ""); });
    // The second client has id 2. Its reset frees that slot, and closing connection 1 from the
    // host's side then leaves only 3.
    clients[1].reset();
    server.serveUntilEvent(CORVANE_TCP_SERVER_EVENT_DISCONNECTED);
    EXPECT_EQ(server.config("ConnectionList"), "1 3");
    server.set(CORVANE_TCP_SERVER_PROP_IS_CONNECTED, false, 1);
    const Log log = server.takeLog();
    EXPECT_EQ(log.front(), "Error 0 200 Out of connection slots.");
    EXPECT_THAT(log, Contains("Disconnected 2 54 [54] Connection reset by peer"));
    EXPECT_EQ(log.back(), "Disconnected 1 0 OK");

    // Ids 1 and 2 are both free now, and the lower one is given out. The UID follows the order of
    // arrival instead: the newcomer's is one above that of connection 3, so a reused id can be
    // told from its earlier holder, and the client turned away used up none.
    const Wire next = server.connect();
    EXPECT_EQ(server.config("ConnectionList"), "1 3");
    EXPECT_EQ(server.config("ConnectionUID[3]"), "16777218");
    EXPECT_EQ(server.config("ConnectionUID[1]"), "16777219");
    server.takeLog();

    // Answering 0 refuses the client. It sees its connection closed, and neither Connected nor
    // Disconnected is raised for it.
    server.after(CORVANE_TCP_SERVER_EVENT_CONNECTION_REQUEST, [](const HostEvent& request) { request.answer(2, 0); });
    server.serveDuring([port = server.listen()] { EXPECT_EQ(Wire::connect(port).readToEnd(), ""); });
    EXPECT_EQ(server.call(CORVANE_TCP_SERVER_METHOD_SHUTDOWN), success);
    EXPECT_THAT(server.takeLog(),
                ElementsAre("ConnectionRequest 127.0.0.1 1", "Disconnected 1 0 OK", "Disconnected 3 0 OK"));
    EXPECT_FALSE(server.integer(CORVANE_TCP_SERVER_PROP_LISTENING));
    EXPECT_EQ(server.config("ConnectionList"), "");
}

TEST(TcpServer, AnswersAnUnknownIdInThreeWays) {
    TestServer server;
    const Wire client = server.connect();

    // The only client has id 1, so these are a negative id, zero and the first id past the end.
    for (const int id : {-1, 0, 2}) {
        EXPECT_EQ(server.trySet(CORVANE_TCP_SERVER_PROP_OUTGOING_DATA, "x", id).code, 432);
        EXPECT_EQ(server.lastError(), (Outcome{432, "Invalid ConnectionId."}));
        EXPECT_EQ(server.text(CORVANE_TCP_SERVER_PROP_REMOTE_HOST, id), "");
        EXPECT_EQ(server.lastError(), (Outcome{432, "Invalid ConnectionId."}));
        // Unlike the text property above, a number reads as 0 with code 0, so only the message
        // tells the host that the id was unknown.
        EXPECT_EQ(server.integer(CORVANE_TCP_SERVER_PROP_ACCEPT_DATA, id), 0);
        EXPECT_EQ(server.lastError(), (Outcome{0, "Invalid ConnectionId"}));
        EXPECT_EQ(server.checkIndex(CORVANE_TCP_SERVER_PROP_IS_CONNECTED, id), 280);
        EXPECT_EQ(server.lastError().text, "Invalid ConnectionId.");
        EXPECT_EQ(server.call(CORVANE_TCP_SERVER_METHOD_SEND, id, "x"), (Outcome{126, "Invalid ConnectionId"}));
        EXPECT_EQ(server.call(CORVANE_TCP_SERVER_METHOD_DISCONNECT, id).code, 126);
        EXPECT_EQ(server.config("ClientSocketHandle[" + std::to_string(id) + "]"), "0");
    }
    // This leaves an error behind on purpose, to show that a successful index check clears it.
    EXPECT_EQ(server.trySet(CORVANE_TCP_SERVER_PROP_OUTGOING_DATA, "x", 2).code, 432);
    EXPECT_EQ(server.checkIndex(CORVANE_TCP_SERVER_PROP_IS_CONNECTED, 1), 0);
    EXPECT_EQ(server.lastError(), (Outcome{0, ""}));
    // In this mode disconnecting an unknown id counts as success, whereas the loop above got 126
    // for the same call.
    server.set(CORVANE_TCP_SERVER_PROP_TLS_START_MODE, CORVANE_SSL_AUTOMATIC);
    EXPECT_EQ(server.call(CORVANE_TCP_SERVER_METHOD_DISCONNECT, 2), success);
}

TEST(TcpServer, RefusesChangesThatComeTooLate) {
    TestServer server;
    // Both values lie just outside the permitted range, one on either side.
    for (const char* text : {"MaxConnections=0", "MaxConnections=100001"})
        EXPECT_EQ(server.tryConfig(text), (Outcome{108, "MaxConnections must be between 1 and 100,000."}));
    EXPECT_EQ(server.tryConfig("ConnectionUID[1]=5").code, CORVANE_ERR_UNKNOWN);

    const int port = server.listen();
    // Listening again is no error and keeps the port that was chosen first.
    EXPECT_EQ(server.listen(), port);
    EXPECT_EQ(server.trySet(CORVANE_TCP_SERVER_PROP_LOCAL_PORT, 1),
              (Outcome{106, "Cannot change LocalPort when RERiveziZ is Listening."}));
    EXPECT_EQ(server.trySet(CORVANE_TCP_SERVER_PROP_LOCAL_HOST, ""),
              (Outcome{107, "Cannot change LocalHost when RERiveziZ is Listening."}));

    TestServer rival;
    rival.set(CORVANE_TCP_SERVER_PROP_LOCAL_PORT, port);
    EXPECT_EQ(rival.trySet(CORVANE_TCP_SERVER_PROP_LISTENING, true).code, CORVANE_ERR_ADDRESS_IN_USE);
    // The attempt to listen failed, yet it already fixes the number of connections.
    // BindExclusively can still be changed below.
    EXPECT_EQ(rival.tryConfig("MaxConnections=10"),
              (Outcome{108, "Can't change MaxConnections after setting Listening to True."}));

    // The closed connection still holds the port, which only an exclusive bind minds.
    const Wire client = server.connect();
    // Shutdown ends the listener as well, so what stands in the rival's way from here on is only
    // the connection that client still holds open at its end.
    server.call(CORVANE_TCP_SERVER_METHOD_SHUTDOWN);
    rival.config("BindExclusively=true");
    EXPECT_EQ(rival.trySet(CORVANE_TCP_SERVER_PROP_LISTENING, true).code, CORVANE_ERR_ADDRESS_IN_USE);
    rival.config("BindExclusively=false");
    EXPECT_EQ(rival.listen(), port);
}

TEST(TcpServer, GivesNewConnectionsItsSocketOptions) {
    TestServer server;
    server.config("KeepAliveTime=30");
    server.config("OutBufferSize=8192");
    server.config("Linger=0");
    server.config("BindExclusively=true");
    // Setting KeepAliveTime is enough to turn KeepAlive on, which nothing here does by itself.
    EXPECT_EQ(server.config("KeepAlive"), "1");
    Wire client = server.connect();

    const int socket = std::stoi(server.config("ClientSocketHandle[1]"));
    EXPECT_EQ(socketOption(socket, SOL_SOCKET, SO_KEEPALIVE), 1);
    EXPECT_EQ(socketOption(socket, SOL_SOCKET, SO_OOBINLINE), 1);
    EXPECT_EQ(socketOption(socket, SOL_SOCKET, SO_SNDBUF), 2 * 8192) << "Linux doubles it";

    // With Linger=0 closing the socket sends a reset instead of an orderly end. errno has to be
    // looked at straight after the read, before another call can change it.
    server.call(CORVANE_TCP_SERVER_METHOD_DISCONNECT, 1);
    EXPECT_EQ(client.readToEnd(), "");
    EXPECT_EQ(errno, ECONNRESET);
}

TEST(TcpServer, FollowsAHostsOwnEventLoop) {
    TestServer server;
    // Maps each watched descriptor to the events wanted for it. The checks in both handlers demand
    // that a descriptor is never watched twice at once and never released without having been
    // watched.
    std::map<int, int> watches;
    server.on(CORVANE_EVENT_WATCH_SOCKET, [&](const HostEvent& watch) {
        EXPECT_TRUE(watches.emplace(watch.integer(0), watch.integer(1)).second);
        // The answer is the host's own handle for the watch, which comes back as the first
        // parameter of the unwatch event. Using the descriptor itself lets that handler erase by
        // key.
        watch.answer(2, watch.integer(0));
    });
    server.on(CORVANE_EVENT_UNWATCH_SOCKET, [&](const HostEvent& end) { EXPECT_TRUE(watches.erase(end.integer(0))); });
    server.call(CORVANE_METHOD_EXTERNAL_EVENTS_ON);

    const TempDir folder;
    const std::string content = noise(4'000'000);
    server.after(CORVANE_TCP_SERVER_EVENT_DATA_IN, [&](const HostEvent&) {
        server.call(CORVANE_TCP_SERVER_METHOD_SEND_FILE, 1, folder.write("file", content));
    });
    // With 4,000,000 bytes to send through so small a buffer, the server has to ask for
    // writability and wait for it many times over.
    server.config("OutBufferSize=32768");
    const std::jthread client([&content, port = server.listen()] {
        Wire wire = Wire::connect(port);
        wire.send("?");
        EXPECT_TRUE(wire.read(content.size()) == content);
    });

    while (server.count(CORVANE_TCP_SERVER_EVENT_DISCONNECTED) == 0) {
        // The list is built anew each round because reporting activity can add or remove watches.
        // Walking this copy also keeps the loop below valid while the handlers change the map.
        std::vector<pollfd> sockets;
        for (const auto& [descriptor, events] : watches)
            sockets.push_back({descriptor, static_cast<short>(POLLIN | (events & CORVANE_SOCKET_WRITE ? POLLOUT : 0))});
        // A result of 0 means that time ran out, so a watch that was forgotten fails the test
        // instead of hanging it.
        ASSERT_GT(poll(sockets.data(), sockets.size(), std::chrono::milliseconds(patience).count()), 0);
        for (const pollfd& socket : sockets)
            if (socket.revents != 0)
                server.call(CORVANE_TCP_SERVER_METHOD_SOCKET_ACTIVITY, socket.fd);
    }
    server.call(CORVANE_TCP_SERVER_METHOD_SHUTDOWN);
    // The listener's watch is the last to go, so an empty map shows that nothing stays registered
    // with the host.
    EXPECT_THAT(watches, IsEmpty());
}

TEST(TcpServer, TurnsClientsAwayWhileDescriptorsAreExhausted) {
    TestServer server;
    // The sanitizer needs descriptors of its own when it first meets a type, so it meets them all here.
    const Wire earlier = server.connect();
    server.takeLog();

    // The system completes both connections into the listen queue before the server accepts them,
    // so they can be opened ahead of the shortage.
    Wire first = Wire::connect(server.listen());
    Wire second = Wire::connect(server.listen());
    {
        // New descriptors take the lowest free number, so a limit just above the newest one leaves
        // none for an accept.
        const DescriptorLimit limit(second.descriptor() + 1);
        server.serveUntilEvent(CORVANE_TCP_SERVER_EVENT_ERROR, 2);
        // Two waiting clients give two errors and no more. Were they left in the queue, this extra
        // round would report them again.
        server.call(CORVANE_TCP_SERVER_METHOD_DO_EVENTS);
    }
    EXPECT_EQ(server.takeLog(), Log(2, "Error 0 24 ACCEPT: [24] Too many open files"));
    EXPECT_EQ(first.readToEnd() + second.readToEnd(), "");
    // The limit ended with the block above, and the listener must have come through the shortage
    // able to accept.
    server.connect();
}

TEST(TcpServer, HoldsTenThousandConnections) {
    constexpr int connections = 10'000;
    // The clients are in a process of their own, so that neither side needs a descriptor for both ends.
    const DescriptorLimit limit(connections + 100);
    TestServer server;
    server.config("MaxConnections=" + std::to_string(connections));
    // The clients arrive in one burst, faster than they may be accepted, so the queue has room for
    // them all.
    server.set(CORVANE_TCP_SERVER_PROP_LISTEN_BACKLOG, connections);
    int most = 0;
    // The script connects every client before the first one sends, so the count seen from here
    // should reach the full number.
    server.on(CORVANE_TCP_SERVER_EVENT_DATA_IN, [&](const HostEvent& data) {
        most = std::max(most, server.integer(CORVANE_TCP_SERVER_PROP_CONNECTED_COUNT));
        server.call(CORVANE_TCP_SERVER_METHOD_SEND, data.integer(0), data.bytes(1));
    });

    const std::string script = R"(
import socket, struct, sys
clients = []
for number in range(int(sys.argv[2])):
    client = socket.socket()
    client.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))  # leaves no port in TIME_WAIT
    client.connect(('127.0.0.1', int(sys.argv[1])))
    clients.append(client)
for number, client in enumerate(clients):
    client.send(b'%d' % number)
print(sum(client.recv(9) == b'%d' % number for number, client in enumerate(clients)))
)";
    const std::string port = std::to_string(server.listen());
    // Each client sends its own number and compares the echo, so an answer given to the wrong
    // connection lowers the printed sum. The longest number, 9999, fits well into the 9 bytes
    // read.
    EXPECT_EQ(server.serveProgram({"python3", "-c", script, port, std::to_string(connections)}), "10000\n");
    EXPECT_EQ(most, connections);

    server.serveUntil([&] { return server.integer(CORVANE_TCP_SERVER_PROP_CONNECTED_COUNT) == 0; });
    EXPECT_EQ(server.count(CORVANE_TCP_SERVER_EVENT_DISCONNECTED), connections);
}

TEST(TcpServer, GivesBackWhatClientsThatHaveGoneHeld) {
    const Pki pki;
    // Handshakes are slow under the sanitizers, so fewer clients come over TLS.
    const struct {
        bool tls;
        int clients;
        // The growth in bytes allowed for all clients together: 8 << 20 over 5000 clients is about
        // 1,677 each, and 1 << 20 over 100 is about 10,485 each.
        std::int64_t most;
    } cases[] = {{false, 5000, 8 << 20}, {true, 100, 1 << 20}};
    for (const auto& [tls, clients, most] : cases) {
        SCOPED_TRACE(tls ? "TLS" : "clear text");
        const DescriptorLimit limit(clients + 100);
        // The two kinds of server are built by different constructors, so the object is made in
        // place once the case is known.
        std::optional<TestServer> tested;
        if (tls)
            tested.emplace(pki.issue());
        else
            tested.emplace();
        TestServer& server = *tested;
        server.config("MaxConnections=" + std::to_string(clients));
        server.set(CORVANE_TCP_SERVER_PROP_LISTEN_BACKLOG, clients);
        server.set(CORVANE_TCP_SERVER_PROP_DEFAULT_MAX_LINE_LENGTH, burstSize);
        server.echo();
        // The log and the events belong to the test and grow with each connection. They are
        // emptied before each measurement so that only the server's own memory is compared.
        const auto heapOfServer = [&] {
            server.takeLog();
            server.events() = {};
            return heapInUse();
        };
        // What only the first connection allocates is there before.
        server.connect().reset();
        server.serveUntilEvent(CORVANE_TCP_SERVER_EVENT_DISCONNECTED);
        const std::int64_t before = heapOfServer();

        EXPECT_EQ(server.serveProgram(burstClients(server.listen(), clients, tls ? pki.rootFile() : "")),
                  std::to_string(clients) + "\n");
        // No client comes after them, whose arrival would sweep their slots.
        server.serveUntil([&] { return server.integer(CORVANE_TCP_SERVER_PROP_CONNECTED_COUNT) == 0; });
        EXPECT_LT(heapOfServer() - before, most);
    }
}

TEST(TcpServer, SleepsOnlyUntilAnySocketIsReady) {
    TestServer server;
    server.echo();
    Wire client = server.connect();
    // That is an hour, so a wait that overlooks a ready socket stalls the test visibly. Each of
    // the 100 echoes and the final close has to wake the server by itself.
    server.config("SelectWaitMillis=3600000");

    const std::jthread talker([&] {
        for (int i = 0; i < 100; ++i) {
            client.send("x");
            client.expect("x");
        }
        client.close();
    });
    server.serveUntilEvent(CORVANE_TCP_SERVER_EVENT_DISCONNECTED);
}

TEST(TcpServer, ServesNobodyInPlaceOfAConnectionThatAHandlerClosed) {
    TestServer server;
    std::array clients{server.connect(), server.connect()};
    std::optional<Wire> successor;
    server.after(CORVANE_TCP_SERVER_EVENT_DATA_IN, [&](const HostEvent& data) {
        // The ids are 1 and 2, so 3 minus one gives the other: 3 - 1 = 2 and 3 - 2 = 1.
        const int other = 3 - data.integer(0);
        server.set(CORVANE_TCP_SERVER_PROP_ACCEPT_DATA, false, other);
        server.call(CORVANE_TCP_SERVER_METHOD_DISCONNECT, other);
        // The successor gets the id just freed, while data from its former holder may already have
        // been found ready in the same round.
        successor = server.connect();
    });
    for (Wire& client : clients)
        client.send("x");

    server.serveUntil([&] { return successor.has_value(); });
    EXPECT_EQ(server.config("ConnectionList"), "1 2");
    // Only the first handler's own data may be delivered. A second DataIn would mean that the
    // successor was served for the connection that was closed.
    EXPECT_EQ(server.count(CORVANE_TCP_SERVER_EVENT_DATA_IN), 1);
    EXPECT_EQ(server.count(CORVANE_TCP_SERVER_EVENT_DISCONNECTED), 1);
}

TEST(TcpServer, TheExampleEchoesLinesToGnutls) {
    const Pki pki;
    const ReservedPort port;
    Server example({buildPath("examples/tcp_server"), port.text(), pki.issue().pemFile}, port);

    // The client checks the certificate against the test's root, so the echo also shows that the
    // example presents the one it was given. The second line makes the example end, which the exit
    // code and the full output below confirm.
    EXPECT_THAT(run({"gnutls-cli", "--x509cafile", pki.rootFile(), "-p", port.text(), "127.0.0.1"}, "ping\nshutdown\n"),
                HasSubstr("ping\r\n"));
    EXPECT_EQ(example.wait(), 0);
    EXPECT_EQ(example.output(), "client 1 is here\nclient 1 has left\n");
}

} // namespace
} // namespace corvane::test
