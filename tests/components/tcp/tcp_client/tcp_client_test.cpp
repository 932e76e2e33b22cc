// Properties, settings, connecting, waiting and proxies, in clear text.
#include "support/hosts/tcp_client.h"
#include "support/peers/scripted_peer.h"
#include "support/socket_option.h"

#include <atomic>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>

namespace corvane::test {
namespace {

using namespace std::string_literals;
using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Drives a TcpClient against scripted peers and checks its answers, error codes, events and timing
// without TLS. A ScriptedPeer works through its scripts in order, one for each connection that
// reaches it, so attempts that fail earlier use none up. The host object collects what the client
// reports in lists such as connects, disconnects, errors and steps, which the tests compare after
// the calls that fill them. Handlers set with on run while the client works and may call back into
// it. Several tests share greet, which sends one line and then reads on, so the connection stays
// up until the client closes it.
void greet(Wire& client) {
    client.send("hello\r\n");
    client.readToEnd();
}

TEST(TcpClientSettings, AnswerTheirDefaultsAndWhatWasSet) {
    // A row gives the value before the change, the text that is set and the value read back.
    // Numbers may be hexadecimal (0x10 reads back as 16), out-of-range ones are clamped
    // (MaxLineLength 100000 becomes 65536, and 0 becomes 1), and long text is cut (300 characters
    // of FirewallUser become 255). WinsockStatus, UseSystemSSPI and FirewallAutoDetect keep their
    // value whatever is set.
    const struct {
        std::string name, initial, set, answer;
    } settings[] = {
        {"SelectWaitMillis", "20", "0x10", "16"},
        {"AbsoluteTimeout", "False", "yes", "True"},
        {"TimeoutInMilliseconds", "0", "true", "1"},
        {"WinsockStatus", "0", "7", "0"},
        {"UseSystemSSPI", "False", "true", "False"},
        {"SSLEnabledProtocols", "252", "0xC0", "192"},
        {"SSLEnableRenegotiation", "True", "0", "False"},
        {"MaxTransferRate", "0", "5000000000", "5000000000"},
        {"MaxLineLength", "2048", "100000", "65536"},
        {"MaxLineLength", "65536", "0", "1"},
        {"SplitCRLF", "False", "1", "True"},
        {"FirewallType", "0", "3", "3"},
        {"FirewallPort", "1080", "9", "9"},
        {"FirewallHost", "", "localhost", "127.0.0.1"},
        {"FirewallUser", "", std::string(300, 'u'), std::string(255, 'u')},
        {"FirewallAutoDetect", "False", "1", "False"},
        {"InBufferSize", "65536", "4096", "4096"},
        {"KeepAliveInterval", "0", "30", "30"},
        {"TCPKeepAlive", "1", "false", "0"},
        {"Linger", "1", "false", "0"},
        {"UseExtendedDST", "1", "false", "0"},
    };
    // One client serves the whole table, so the rows depend on their order: the second
    // MaxLineLength row starts from the 65536 that the first one left behind.
    TcpClient client;
    for (const auto& setting : settings) {
        EXPECT_EQ(client.config(setting.name), setting.initial) << setting.name;
        client.config(setting.name + "=" + setting.set);
        EXPECT_EQ(client.config(setting.name), setting.answer) << setting.name;
    }
    // The loop has switched TimeoutInMilliseconds on by now, which changes the unit but not the
    // number.
    EXPECT_EQ(client.integer(CORVANE_TCP_CLIENT_PROP_TIMEOUT), 60);
    // Without a connection the handle reads as -1. It can be read but not written: setting it
    // answers as an unknown setting would.
    EXPECT_EQ(client.config("SocketHandle"), "-1");
    EXPECT_EQ(client.tryConfig("SocketHandle=3"), noSuchSetting);
}

TEST(TcpClientSettings, ReachTheSocketButBufferSizesOnlyWhenChosen) {
    ScriptedPeer server(listenSilently);
    TcpClient client;
    client.set(CORVANE_TCP_CLIENT_PROP_KEEP_ALIVE, true);
    client.set(CORVANE_TCP_CLIENT_PROP_LOCAL_HOST, "127.0.0.2");
    ASSERT_EQ(client.connect(server.port()), success);
    // The client lives in this process, so its handle is a descriptor that getsockopt can be asked
    // about directly.
    const int socket = std::stoi(client.config("SocketHandle"));

    EXPECT_EQ(client.text(CORVANE_TCP_CLIENT_PROP_LOCAL_HOST), "127.0.0.2");
    EXPECT_NE(client.integer(CORVANE_TCP_CLIENT_PROP_LOCAL_PORT), 0);
    EXPECT_TRUE(socketOption(socket, SOL_SOCKET, SO_KEEPALIVE));
    // Nothing above asked for this option, so it is on by default.
    EXPECT_TRUE(socketOption(socket, IPPROTO_TCP, TCP_NODELAY));
    // Linux doubles a size that it is given.
    EXPECT_NE(socketOption(socket, SOL_SOCKET, SO_SNDBUF), 2 * 65536);
    // Both settings are changed while connected and must reach the open socket at once. The buffer
    // then reads 131072, twice the 65536 that was asked for; before this line the system's own
    // size was in force.
    client.config("OutBufferSize=65536");
    client.config("TcpNoDelay=false");
    EXPECT_EQ(socketOption(socket, SOL_SOCKET, SO_SNDBUF), 2 * 65536);
    EXPECT_FALSE(socketOption(socket, IPPROTO_TCP, TCP_NODELAY));
}

TEST(TcpClientConnect, NamesWhatIsWrongAndThenWorks) {
    const ReservedPort refusing;
    ScriptedPeer server(greet);
    TcpClient client;

    // The failures from here to the empty label happen before a connection is tried, and they
    // raise no Connected event: the list checked below starts with the refused connection.
    EXPECT_EQ(client.connect(80, ""), (Outcome{102, "The RemoteHost address is invalid (0.0.0.0)."}));
    EXPECT_EQ(client.connect(0),
              (Outcome{116, "RemotePort can't be zero. Please specify a valid service port number."}));
    // DNS has no empty label inside a name, so this one cannot resolve on any network.
    const std::string unknown = "empty..label";
    EXPECT_EQ(client.connect(80, unknown), (Outcome{1, "The specified host is unknown."}));
    // Both host properties resolve a name as it is set, so the error comes from the setter and not
    // from a later connect.
    EXPECT_EQ(client.trySet(CORVANE_TCP_CLIENT_PROP_LOCAL_HOST, unknown).code, 1);
    EXPECT_EQ(client.trySet(CORVANE_TCP_CLIENT_PROP_FIREWALL_HOST, unknown).code, 1);
    EXPECT_EQ(client.send("x"), (Outcome{57, "[57] Transport endpoint is not connected"}));
    // getLine hands back the line itself, or the error text in angle brackets when there is no
    // line.
    EXPECT_EQ(client.getLine(), "<Disconnected.>");
    const Outcome refused{61, "[61] Connection refused"};
    // This attempt gets as far as the network, so its failure is also reported through the
    // Connected event.
    EXPECT_EQ(client.connect(refusing.number()), refused);

    ASSERT_EQ(client.connect(server.port()), success);
    EXPECT_EQ(client.getLine(), "hello");
    // Two entries for all the attempts so far: the refused connection and the one that worked. A
    // failed connect raises no Disconnected event either.
    EXPECT_THAT(client.connects, ElementsAre(refused, fine));
    EXPECT_THAT(client.disconnects, IsEmpty());

    // The host is checked before the port here, so the answer names RemoteHost. The next line
    // makes sure that the rejected value did not replace the old one.
    EXPECT_EQ(client.connect(1, "127.0.0.9"),
              (Outcome{101, "You cannot change the RemoteHost at this time. A connection is in progress."}));
    EXPECT_EQ(client.text(CORVANE_TCP_CLIENT_PROP_REMOTE_HOST), "127.0.0.1");
    // While connected, the port, the local port and the line length are locked too, each with a
    // code of its own.
    EXPECT_EQ(client.trySet(CORVANE_TCP_CLIENT_PROP_REMOTE_PORT, 1).code, 100);
    EXPECT_EQ(client.trySet(CORVANE_TCP_CLIENT_PROP_LOCAL_PORT, 1).code, 106);
    EXPECT_EQ(client.tryConfig("MaxLineLength=9").code, 112);
    // With a Timeout of 0 the client does not wait, so calls that have to wait, such as GetLine,
    // must say so instead of returning nothing.
    client.set(CORVANE_TCP_CLIENT_PROP_TIMEOUT, 0);
    EXPECT_EQ(client.trySet(CORVANE_TCP_CLIENT_PROP_CONNECTED, true).code, 104);
    EXPECT_EQ(client.getLine(), "<GetLine requires a positive Timeout value.>");
    // The path exists and can be opened, so 702 is not a complaint about the file.
    EXPECT_EQ(client.call(CORVANE_TCP_CLIENT_METHOD_SEND_FILE, "/dev/null").code, 702);
}

TEST(TcpClientConnect, WorksOverIPv6AddressesWhenAsked) {
    ScriptedPeer server(greet);
    TcpClient client;
    // An IPv6 address is not usable until UseIPv6 is on. Two codes are accepted for the failure,
    // and the attempt must not use up the peer's single script, which is needed below.
    EXPECT_THAT(client.connect(server.port(), "::1").code, AnyOf(1, 4));
    client.config("UseIPv6=true");
    client.set(CORVANE_TCP_CLIENT_PROP_REMOTE_HOST, "fe80::1%lo");
    // The zone after the percent sign is part of a link-local address and has to survive the round
    // trip.
    EXPECT_EQ(client.text(CORVANE_TCP_CLIENT_PROP_REMOTE_HOST), "fe80::1%lo");
    // An IPv4-mapped address lets an IPv6 socket talk to an IPv4 listener. The local address then
    // reads back in the mapped form as well.
    ASSERT_EQ(client.connect(server.port(), "::ffff:127.0.0.1"), success);
    EXPECT_EQ(client.getLine(), "hello");
    EXPECT_EQ(client.text(CORVANE_TCP_CLIENT_PROP_LOCAL_HOST), "::ffff:127.0.0.1");
}

TEST(TcpClientConnect, NamesUnderLocalhostAreTheLoopbackWithoutTheResolver) {
    // RFC 6761 section 6.3. No hosts file lists these names.
    const std::vector<std::string> names = {"x.localhost", "LocalHost.", "a.b.LOCALHOST."};
    // The loop connects once per name, so the peer needs as many copies of greet as there are
    // names.
    ScriptedPeer server(std::vector<ScriptedPeer::Script>(names.size(), greet));
    TcpClient client;
    for (const std::string& name : names) {
        ASSERT_EQ(client.connect(server.port(), name), success) << name;
        // The property answers with the address that the name became, not with the name. Case, a
        // trailing dot and further labels make no difference.
        EXPECT_EQ(client.text(CORVANE_TCP_CLIENT_PROP_REMOTE_HOST), "127.0.0.1");
        EXPECT_EQ(client.getLine(), "hello");
        EXPECT_EQ(client.disconnect(), success);
    }
    // Setting the property is enough to resolve the name, so this half needs no connection: with
    // IPv6 on, the same name becomes ::1.
    client.config("UseIPv6=true");
    client.set(CORVANE_TCP_CLIENT_PROP_REMOTE_HOST, "x.localhost");
    EXPECT_EQ(client.text(CORVANE_TCP_CLIENT_PROP_REMOTE_HOST), "::1");
}

TEST(TcpClientConnect, CanStartAgainFromAnEvent) {
    // The first script serves the connection that raises the event, the second serves the one
    // opened from inside the handler.
    ScriptedPeer server({greet, [](Wire& client) { client.send("again\r\n"); }});
    TcpClient client;
    client.on(CORVANE_TCP_CLIENT_EVENT_DATA_IN, [&](const HostEvent& event) {
        // Data from the second connection can come through this handler too. Without the check,
        // "again" would make it disconnect and connect once more.
        if (event.bytes(0) != "hello\r\n")
            return;
        EXPECT_EQ(client.disconnect(), success);
        EXPECT_FALSE(client.connected());
        EXPECT_EQ(client.connect(server.port()), success);
        EXPECT_EQ(client.getLine(), "again");
        // The event's bytes must stay intact although their connection is gone and the client has
        // read new data since.
        EXPECT_EQ(event.bytes(0), "hello\r\n");
    });
    ASSERT_EQ(client.connect(server.port()), success);
    client.runUntilDisconnected();
    // The one Disconnected event belongs to the first connection. The second was opened inside the
    // handler and is still up when the run ends.
    EXPECT_THAT(client.disconnects, ElementsAre(fine));
    EXPECT_TRUE(client.connected());
}

TEST(TcpClientWait, EndsByTimeoutOrInterruptAndLeavesTheConnectionUsable) {
    // The peer stays silent until it hears "go", so the first GetLine is bound to time out.
    ScriptedPeer server([](Wire& client) {
        client.expectLine("go");
        client.send("one\r\ntwo\r\n");
        client.readToEnd();
    });
    TcpClient client;
    ASSERT_EQ(client.connect(server.port()), success);
    // One wait step may now last ten minutes. The default Timeout of 60, read as milliseconds on
    // the next line, must still cut it short.
    client.config("SelectWaitMillis=600000");
    client.config("TimeoutInMilliseconds=true");
    EXPECT_EQ(client.call(CORVANE_TCP_CLIENT_METHOD_GET_LINE), timedOut);

    // Back to 60 seconds, so that the next GetLine can end through the interruption and not
    // through the deadline.
    client.config("TimeoutInMilliseconds=false");
    client.on(CORVANE_TCP_CLIENT_EVENT_DATA_IN, [&](const HostEvent& event) {
        // Only the first line triggers the interruption; "two" has to pass through untouched for
        // the last check.
        if (event.bytes(0) != "one")
            return;
        client.call(CORVANE_TCP_CLIENT_METHOD_INTERRUPT);
        client.call(CORVANE_TCP_CLIENT_METHOD_DO_EVENTS); // Must not use the interruption up.
    });
    EXPECT_EQ(client.sendLine("go"), success);
    EXPECT_EQ(client.call(CORVANE_TCP_CLIENT_METHOD_GET_LINE), interrupted);
    // Neither the timeout nor the interruption costs data: the line after the interrupted one is
    // still delivered.
    EXPECT_EQ(client.getLine(), "two");
}

TEST(TcpClientWait, TrafficPushesTheDeadlineOutUnlessItIsAbsolute) {
    for (const bool absolute : {false, true}) {
        // The counter keeps the two sides in step. The peer makes it 1 after "slow", the client's
        // handler makes it 2, and the peer makes it 3 once the line end is sent. So the line end
        // is already on its way when the handler begins its pause.
        std::atomic<int> turn = 0;
        ScriptedPeer server([&](Wire& client) {
            client.send("slow");
            ++turn;
            ASSERT_TRUE(eventually([&] { return turn == 2; }));
            client.send("\r\n");
            ++turn;
        });
        TcpClient client;
        // "slow" fills the limit of 4 exactly, so it is handed over before its line end arrives.
        // The setting is locked once connected and has to come first.
        client.config("MaxLineLength=4");
        ASSERT_EQ(client.connect(server.port()), success);
        client.config("AbsoluteTimeout=" + std::to_string(absolute));
        client.config("TimeoutInMilliseconds=true");
        client.set(CORVANE_TCP_CLIENT_PROP_TIMEOUT, 200);
        client.on(CORVANE_TCP_CLIENT_EVENT_DATA_IN, [&](const HostEvent& event) {
            // Other data must not move the counter, or the peer and the handler would wait for
            // values that never come.
            if (event.bytes(0) != "slow")
                return;
            ++turn;
            EXPECT_TRUE(eventually([&] { return turn == 3; }));
            // Lets the first deadline pass. A longer pause changes nothing.
            std::this_thread::sleep_for(std::chrono::milliseconds(210));
        });
        // Waiting for the first piece before GetLine keeps a slow start of the peer out of the 200
        // ms.
        ASSERT_TRUE(eventually([&] { return turn == 1; }));
        // The handler returns after at least 210 ms. If traffic renews the deadline, the line end
        // is still in time and completes "slow"; an absolute deadline of 200 ms has passed by
        // then.
        EXPECT_EQ(client.getLine(), absolute ? "<Timeout.>" : "slow");
    }
}

TEST(TcpClientWait, GivesUpOnAnEndlessLine) {
    ScriptedPeer server([](Wire& client) {
        // Sends blocks of 1 MiB without a line end until a send fails, which happens once the
        // client has dropped the connection.
        for (const std::string block(1 << 20, 'x'); client.send(block);) {
        }
    });
    TcpClient client;
    client.config("MaxLineLength=65536");
    client.on(CORVANE_TCP_CLIENT_EVENT_DATA_IN, [](const HostEvent&) {});
    ASSERT_EQ(client.connect(server.port()), success);
    // GetLine cannot return part of a line, so it fails once the limit is exceeded, and the
    // connection is closed with it.
    EXPECT_EQ(client.call(CORVANE_TCP_CLIENT_METHOD_GET_LINE).code, CORVANE_ERR_LINE_TOO_LONG);
    EXPECT_FALSE(client.connected());
}

TEST(TcpClientWait, ServesTheHostsOwnEventLoop) {
    ScriptedPeer server([](Wire& client) {
        client.send("one\ntwo\n");
        client.expect("bye");
    });
    TcpClient client;
    // Keyed by the handle that the host gives out, this stands in for the host's own list of
    // watched sockets.
    std::map<int, pollfd> watches;
    std::vector<int> masks;
    client.on(CORVANE_EVENT_WATCH_SOCKET, [&](const HostEvent& event) {
        // The size of masks after the insertion serves as the handle, which makes handles unique
        // and starts them at 1.
        const int mask = masks.emplace_back(event.integer(1));
        const int handle = static_cast<int>(masks.size());
        const int events = (mask & CORVANE_SOCKET_READ ? POLLIN : 0) | (mask & CORVANE_SOCKET_WRITE ? POLLOUT : 0);
        // The client must withdraw its old watch before it asks for another, so there is never
        // more than one.
        EXPECT_THAT(watches, IsEmpty());
        watches[handle] = {event.integer(0), static_cast<short>(events)};
        event.answer(2, handle);
    });
    // erase returns 0 for an unknown handle, so withdrawing a watch twice fails here.
    client.on(CORVANE_EVENT_UNWATCH_SOCKET,
              [&](const HostEvent& event) { EXPECT_TRUE(watches.erase(event.integer(0))); });
    // Plays the host: wait for the watched socket, then tell the client. poll must return 1, since
    // 0 would mean that the client is waiting for something its watch does not cover.
    const auto runHostLoop = [&](const auto& done) {
        while (!done()) {
            ASSERT_EQ(watches.size(), 1U);
            ASSERT_EQ(poll(&watches.begin()->second, 1, std::chrono::milliseconds(patience).count()), 1);
            client.call(CORVANE_METHOD_SOCKET_ACTIVITY);
        }
    };
    // Accepting no more data after a piece holds back the second line, although it has already
    // been read from the socket.
    client.on(CORVANE_TCP_CLIENT_EVENT_DATA_IN, [&](const HostEvent& event) {
        client.pieces.push_back(event.bytes(0));
        client.set(CORVANE_TCP_CLIENT_PROP_ACCEPT_DATA, false);
    });

    client.call(CORVANE_METHOD_EXTERNAL_EVENTS_ON);
    // With a Timeout of 0, connect just starts the attempt, and the host's loop carries it to its
    // end.
    client.set(CORVANE_TCP_CLIENT_PROP_TIMEOUT, 0);
    client.set(CORVANE_TCP_CLIENT_PROP_EOL, "\n");
    ASSERT_EQ(client.connect(server.port()), success);
    runHostLoop([&] { return client.pieces.size() == 1; });
    // The watch narrows as the work goes on: 51 is 32+16+2+1, 33 is 32+1, and 32 alone remains
    // once data is no longer accepted.
    EXPECT_THAT(masks, ElementsAre(51, 33, 32));
    // The second line was read with the first, so the socket has nothing to show for it.
    client.set(CORVANE_TCP_CLIENT_PROP_ACCEPT_DATA, true);
    runHostLoop([&] { return client.pieces.size() == 2; });

    // GetLine refuses a Timeout of 0, so a positive one is needed to reach the wait that the Idle
    // event then ends by answering -7.
    client.set(CORVANE_TCP_CLIENT_PROP_TIMEOUT, 60);
    client.on(CORVANE_EVENT_IDLE, [](const HostEvent& event) { event.answer(0, -7); });
    EXPECT_EQ(client.getLine(), "<Interrupted.>");
    EXPECT_EQ(client.send("bye"), success);
    // The peer's script ends after "bye" and the connection closes with it, which has to reach the
    // client through the watch as well.
    runHostLoop([&] { return !client.disconnects.empty(); });
    EXPECT_THAT(watches, IsEmpty());
}

TEST(TcpClientSend, KeepsToMaxTransferRate) {
    ScriptedPeer server([](Wire& client) { EXPECT_EQ(client.readToEnd().size(), 200'000U); });
    TcpClient client;
    client.config("MaxTransferRate=1000000");
    ASSERT_EQ(client.connect(server.port()), success);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.send(std::string(200'000, 'x')), success);
    // 200,000 bytes at 1,000,000 a second take about 200 ms, and the bound leaves 10 ms for
    // rounding. There is no upper bound, since a busy machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(190));
}

TEST(TcpClientSend, SendsFilesAndNamesTheirFaults) {
    const TempDir folder;
    const std::string content = noise(100'000);
    // Compares the whole stream, so a failed or empty file must not have put a single byte on the
    // wire. EXPECT_TRUE keeps 100,000 bytes of noise out of a failure message.
    ScriptedPeer server([&](Wire& client) { EXPECT_TRUE(client.readToEnd() == content); });
    TcpClient client;
    ASSERT_EQ(client.connect(server.port()), success);
    const auto sendFile = [&](const std::string& path) {
        return client.call(CORVANE_TCP_CLIENT_METHOD_SEND_FILE, path);
    };

    EXPECT_EQ(sendFile(""), (Outcome{3, "You must provide the name of a file to send."}));
    EXPECT_EQ(sendFile(folder / "missing"),
              (Outcome{3, "Cannot open file for reading (" + folder / "missing" + ": No such file or directory)."}));
    EXPECT_EQ(sendFile(folder.write("empty", "")), success);
    // A directory can be opened for reading, and the error comes with the first read. That is why
    // the code is 6 and not the 3 of a file that cannot be opened.
    EXPECT_EQ(sendFile(folder.path()), (Outcome{6, "Error reading file (" + folder.path() + ": Is a directory)."}));
    EXPECT_EQ(sendFile(folder.write("data", content)), success);
    // Counts the last file alone, which is the one that had content.
    EXPECT_EQ(client.integer(CORVANE_TCP_CLIENT_PROP_LAST_SEND_COUNT), 100'000);
}

TEST(TcpClientProxy, HandsOnAGreetingThatCameWithTheProxysAnswer) {
    const struct {
        int type;
        std::string request, answer;
    } proxies[] = {
        {CORVANE_FIREWALL_TUNNEL, "CONNECT 10.0.0.1:21 HTTP/1.0\r\n\r\n", "HTTP/1.0 200 Fine\r\n\r\n"},
        {CORVANE_FIREWALL_SOCKS4, "\4\1\0\x15\x0A\0\0\1\0"s, "\0\x5A\0\0\0\0\0\0"s},
    };
    for (const auto& proxy : proxies) {
        for (const auto sender : {&Wire::send, &Wire::trickle}) {
            ScriptedPeer server([&](Wire& client) {
                // The answer and the greeting go out in one call. Whatever the client reads past
                // the end of the proxy's answer belongs to the remote host and must turn up in
                // GetLine.
                client.expect(proxy.request);
                (client.*sender)(proxy.answer + "220 hello\r\n");
                client.readToEnd();
            });
            TcpClient client;
            client.useProxy(proxy.type, server.port());
            ASSERT_EQ(client.connect(21, "10.0.0.1"), success);
            EXPECT_EQ(client.getLine(), "220 hello");
            // The last two steps in the list come from this call, so it has to precede the check.
            client.disconnect();
            EXPECT_THAT(client.steps, ElementsAre("Firewall connection complete.",
                                                  "Remote host connection complete. Initiating SSL handshake.",
                                                  "Firewall host disconnected.", "Remote host disconnected."));
        }
    }
}

TEST(TcpClientProxy, LogsInWithNtlmOnOneConnection) {
    // Builds the script for one connection. The captures are copies, since the verdict is a
    // temporary that is gone when the script runs.
    const auto proxy = [](const std::string& verdict, bool (Wire::*sender)(std::string_view)) {
        return ScriptedPeer::Script([=](Wire& client) {
            // The login takes two requests on one connection. The 407 between them has a body of 4
            // bytes, "page", which the client must skip, or it would be taken for the start of the
            // next answer.
            EXPECT_THAT(client.readUntil("\r\n\r\n"), HasSubstr("Proxy-Authorization: NTLM TlRMTVNTUAAB"));
            (client.*sender)("HTTP/1.1 407 Who\r\nContent-Length: 4\r\nProxy-Authenticate: NTLM "
                             "TlRMTVNTUAACAAAAAAAAAAAAAAAzggqCASNFZ4mrze8AAAAAAAAAAAAAAAAAAAAA\r\n\r\npage");
            EXPECT_THAT(client.readUntil("\r\n\r\n"), HasSubstr("Proxy-Authorization: NTLM TlRMTVNTUAAD"));
            (client.*sender)("HTTP/1.1 " + verdict + "\r\n\r\n220 hello\r\n");
        });
    };
    ScriptedPeer server(
        {proxy("407 Wrong", &Wire::send), proxy("200 OK", &Wire::send), proxy("200 OK", &Wire::trickle)});
    TcpClient client;
    client.useProxy(CORVANE_FIREWALL_NTLM_TUNNEL, server.port(), "ann", "secret");
    // The first script rejects the second request as well, and the proxy's own status text becomes
    // part of the error.
    EXPECT_EQ(client.connect(21, "far"), (Outcome{118, "Firewall error: 407 Wrong"}));
    // The two rounds use the second and third scripts, which differ in the sender. They also show
    // that the failed login left nothing behind in the client.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(client.connect(21, "far"), success);
        EXPECT_EQ(client.getLine(), "220 hello");
        client.disconnect();
    }
}

TEST(TcpClientProxy, FailsAtOnceWhenTheProxyDoes) {
    ScriptedPeer server({[](Wire& client) { client.readSome(); }, listenSilently});
    TcpClient client;
    client.set(CORVANE_TCP_CLIENT_PROP_FIREWALL_TYPE, CORVANE_FIREWALL_TUNNEL);
    // The missing proxy host is noticed before anything is sent. It raises no event and uses up no
    // script.
    EXPECT_EQ(client.connect(21), (Outcome{102, "The FirewallHost address is invalid (0.0.0.0)."}));

    client.useProxy(CORVANE_FIREWALL_TUNNEL, server.port());
    const Outcome closed{118, "The firewall closed the connection."};
    EXPECT_EQ(client.connect(21), closed);
    // The failure is reported once through each event, with the same code and text that connect
    // returned.
    EXPECT_THAT(client.errors, ElementsAre(closed));
    EXPECT_THAT(client.connects, ElementsAre(closed));
    // The host name goes into the CONNECT line, where a line break would start a header of its
    // own, so the attempt has to fail. No socket may be left open afterwards.
    EXPECT_EQ(client.connect(21, "a\r\nInjected: 1").code, 118);
    EXPECT_EQ(client.config("SocketHandle"), "-1");
}

TEST(TcpClientTranscript, IsAPrivateExpectScriptWithoutCredentials) {
    const TempDir folder;
    // The file exists beforehand with other content, so the checks below also cover replacing the
    // content and narrowing the permissions of an old file.
    const std::string path = folder.write("transcript", "old");
    ScriptedPeer server([](Wire& client) {
        EXPECT_THAT(client.readUntil("\r\n\r\n"), HasSubstr("Basic YW5uOnNlY3JldA=="));
        client.send("HTTP/1.0 200 OK\r\n\r\n");
        client.readToEnd();
    });
    TcpClient client;
    // Set before connecting, so that the exchange with the proxy is recorded too.
    client.config("RecordToFile=" + path);
    client.useProxy(CORVANE_FIREWALL_TUNNEL, server.port(), "ann", "secret");
    ASSERT_EQ(client.connect(21, "far"), success);
    // These bytes are special in the script's language or not printable. Dollar, bracket, quote
    // and backslash get a backslash in front, and the others become octal: 0 is \000, 0xFF is \377
    // and the tab is \011.
    client.send("$[\"\0\xFF\t\\"s);

    // The script takes the server's side: what the client sent appears under expect, and what it
    // received under send. The credentials reached the proxy but are masked here. The file is
    // complete while the connection is still open.
    EXPECT_EQ(readFile(path),
              "\r\nexpect -exact \"CONNECT far:21 HTTP/1.0\r\nProxy-Authorization: Basic ****\r\n\r\n\"\r\n"
              "\r\nsend -nonewline \"HTTP/1.0 200 OK\r\n\r\n\"\r\n"
              "\r\nexpect -exact \""
              R"(\$\[\"\000\377\011\\)"
              "\"\r\n");
    EXPECT_EQ(permissionsOf(path), 0600U);
}

} // namespace
} // namespace corvane::test
