// TelnetS against a scripted server: negotiation answered from the host's handlers, and the exact bytes of what the
// host asks to send.
#include "support/hosts/host.h"
#include "support/peers/scripted_peer.h"
#include "support/process.h"
#include "support/tree.h"

#include <corvane/telnet.h>

#include <gmock/gmock.h>

#include <atomic>
#include <future>

#include <sys/socket.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;

// Lets protocol bytes be written as decimal numbers, the way the Telnet RFCs list them.
std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (const int value : values)
        text += static_cast<char>(value);
    return text;
}

// Gathers the data of all its connections in one string, which is not cleared on a new connection.
// The handler holds a pointer to this object, so the object must stay where it was built.
class TelnetHost : public Host {
public:
    explicit TelnetHost(int port) : Host(CORVANE_EXPORTS(TelnetS)) {
        set(CORVANE_TELNET_PROP_REMOTE_PORT, port);
        set(CORVANE_TELNET_PROP_SSL_START_MODE, CORVANE_SSL_NONE);
        on(CORVANE_TELNET_EVENT_DATA_IN, [this](const HostEvent& event) { data += event.bytes(0); });
    }

    Outcome connect() { return call(CORVANE_TELNET_METHOD_CONNECT, "localhost"); }
    bool serveUntil(const std::function<bool()>& done) { return callUntil(CORVANE_TELNET_METHOD_DO_EVENTS, done); }

    std::string data;
};

TEST(Telnet, StartsWithTheDocumentedDefaults) {
    Host telnet(CORVANE_EXPORTS(TelnetS));
    EXPECT_EQ(telnet.integer(CORVANE_TELNET_PROP_REMOTE_PORT), 992);
    EXPECT_EQ(telnet.integer(CORVANE_TELNET_PROP_TIMEOUT), 0);
    EXPECT_EQ(telnet.integer(CORVANE_TELNET_PROP_SSL_START_MODE), CORVANE_SSL_AUTOMATIC);
    EXPECT_EQ(telnet.integer(CORVANE_TELNET_PROP_TRANSPARENT), 0);
    EXPECT_EQ(telnet.integer(CORVANE_TELNET_PROP_DATA_TO_SEND), 0);
    // BYTES_SENT can be read but not set.
    EXPECT_EQ(telnet.trySet(CORVANE_TELNET_PROP_BYTES_SENT, 1).code, CORVANE_ERR_UNKNOWN);
    // Choosing the type also fills in the usual port of such a proxy.
    telnet.set(CORVANE_TELNET_PROP_FIREWALL_TYPE, CORVANE_FIREWALL_SOCKS4);
    EXPECT_EQ(telnet.integer(CORVANE_TELNET_PROP_FIREWALL_PORT), 1080);
    // Serving without a connection is no error.
    EXPECT_EQ(telnet.call(CORVANE_TELNET_METHOD_DO_EVENTS), success);
}

TEST(Telnet, ReportsNegotiationAndSendsTheHostsAnswersAsTheyAre) {
    // 1 + 1499 = 1500 bytes, more than the 1020 that the reader keeps of an incoming
    // subnegotiation: that limit must not apply to what the host sends.
    const std::string longSubnegotiation = bytes({24}) + std::string(1499, 'v');
    ScriptedPeer server([&](Wire& client) {
        client.send("login: " + bytes({255, 253, 24, 255, 250, 31, 0, 240, 255, 255, 24, 255, 240}) + "ok" +
                    bytes({255, 255}) + "!");
        client.expect(bytes({255, 251, 24}));
        // The host gives only the inside; the component puts 255 250 before it and 255 240 after
        // it.
        client.expect(bytes({255, 250}) + longSubnegotiation + bytes({255, 240}));
        client.expect(bytes({255, 246}));
        // A 255 in the host's data goes out as it is, without being doubled, although an incoming
        // pair is turned into one byte.
        client.expect("a" + bytes({255}) + "b");
        // Sent only after everything above has been read, so the host's third event also shows
        // that the script got this far.
        client.send(bytes({255, 241}));
    });
    TelnetHost telnet(server.port());
    std::vector<std::string> events;
    telnet.on(CORVANE_TELNET_EVENT_DO, [&](const HostEvent& event) {
        events.push_back("do " + std::to_string(event.integer(0)));
        telnet.set(CORVANE_TELNET_PROP_WILL_OPTION, event.integer(0));
    });
    telnet.on(CORVANE_TELNET_EVENT_SUB_OPTION, [&](const HostEvent& event) {
        // The parameters are 31, 0, 240, 255, 255 and 24: six bytes, with the pair of 255 left as
        // it came.
        events.push_back("sb " + std::to_string(event.bytes(0).size()));
        telnet.set(CORVANE_TELNET_PROP_DO_SUB_OPTION, longSubnegotiation);
        telnet.set(CORVANE_TELNET_PROP_COMMAND, 246);
    });
    telnet.on(CORVANE_TELNET_EVENT_COMMAND,
              [&](const HostEvent& event) { events.push_back("command " + std::to_string(event.integer(0))); });
    ASSERT_EQ(telnet.connect(), success);
    ASSERT_TRUE(telnet.serveUntil([&] { return telnet.data.ends_with("!"); }));
    EXPECT_EQ(telnet.data, "login: ok" + bytes({255}) + "!");
    telnet.set(CORVANE_TELNET_PROP_DATA_TO_SEND, "a" + bytes({255}) + "b");
    ASSERT_TRUE(telnet.serveUntil([&] { return events.size() == 3; }));
    EXPECT_THAT(events, ElementsAre("do 24", "sb 6", "command 241"));
    EXPECT_EQ(telnet.call(CORVANE_TELNET_METHOD_DISCONNECT), success);
}

/// Sends with TIMEOUT 0 until the socket takes nothing more, while the server reads nothing; gives how much went out.
std::size_t fillTheSocket(TelnetHost& telnet) {
    // A block of 65536 bytes can go out in part, so the bytes are added up from BYTES_SENT and not
    // from the number of blocks. Only a send that would block and moved nothing ends the loop; the
    // limit of 10000 tries keeps a peer that does read from making it endless.
    const std::string block(1 << 16, 'd');
    std::size_t sent = 0;
    for (int tries = 0; tries < 10000; ++tries) {
        const Outcome outcome = telnet.trySet(CORVANE_TELNET_PROP_DATA_TO_SEND, block);
        sent += static_cast<std::size_t>(telnet.integer(CORVANE_TELNET_PROP_BYTES_SENT));
        if (outcome.code == CORVANE_ERR_WOULD_BLOCK && telnet.integer(CORVANE_TELNET_PROP_BYTES_SENT) == 0)
            break;
    }
    return sent;
}

TEST(Telnet, SendsUrgentDataAfterTheRestOfACommandThatWentOutInPart) {
    // Declared before the peer, whose script refers to them, so they are destroyed after it.
    std::promise<std::size_t> filled;
    std::promise<void> drained;
    std::atomic<bool> done = false;
    ScriptedPeer server([&](Wire& client) {
        // Leaves the urgent byte in the normal stream, where the script can check its place after
        // the command.
        const int on = 1;
        setsockopt(client.descriptor(), SOL_SOCKET, SO_OOBINLINE, &on, sizeof on);
        // The peer reads nothing until the host has filled the socket, and then exactly what went
        // in.
        client.read(filled.get_future().get());
        drained.set_value();
        client.expect(bytes({255, 251, 24}) + "!");
        done = true;
    });
    TelnetHost telnet(server.port());
    ASSERT_EQ(telnet.connect(), success);
    filled.set_value(fillTheSocket(telnet));
    // Succeeds although the socket is full: what does not fit is kept and goes out later.
    EXPECT_EQ(telnet.trySet(CORVANE_TELNET_PROP_WILL_OPTION, 24), success);
    drained.get_future().wait();
    EXPECT_EQ(telnet.trySet(CORVANE_TELNET_PROP_URGENT_DATA, "!"), success);
    // Counts the urgent byte alone, not the rest of the command that went out ahead of it.
    EXPECT_EQ(telnet.integer(CORVANE_TELNET_PROP_BYTES_SENT), 1);
    ASSERT_TRUE(telnet.serveUntil([&] { return done.load(); }));
}

TEST(Telnet, KeepsTheRestOfACommandAheadOfLaterWritesThroughFailedSends) {
    // 24 MiB, meant to be far more than the socket takes at once, so that a rest of the command is
    // still waiting through all the steps below.
    const std::string subnegotiation = bytes({24}) + std::string(24 << 20, 's');
    std::promise<std::size_t> filled;
    // These make the two sides take turns: the host fills the socket, the peer reads half, the
    // host starts the command, the peer reads the other half, a send of the host times out, and
    // then the peer reads all that is left.
    std::promise<void> roomMade, moreRoomWanted, moreRoomMade, restWanted;
    std::atomic<bool> done = false;
    std::string received;
    ScriptedPeer server([&](Wire& client) {
        const std::size_t sent = filled.get_future().get();
        received = client.read(sent / 2);
        roomMade.set_value();
        moreRoomWanted.get_future().wait();
        received += client.read(sent - sent / 2);
        moreRoomMade.set_value();
        restWanted.get_future().wait();
        // Sent before the rest is read, so the request reaches the host while its command is still
        // going out.
        client.send(bytes({255, 253, 1}));
        // "abc" is 3 bytes, the command has 2 before and 2 after its content, the answer to the
        // request is 3 and "x" is 1.
        received += client.read(3 + 2 + subnegotiation.size() + 2 + 3 + 1);
        done = true;
    });
    TelnetHost telnet(server.port());
    // The answer comes while the rest of the command goes out, and follows it.
    telnet.on(CORVANE_TELNET_EVENT_DO,
              [&](const HostEvent& event) { telnet.set(CORVANE_TELNET_PROP_WILL_OPTION, event.integer(0)); });
    ASSERT_EQ(telnet.connect(), success);
    const std::size_t sent = fillTheSocket(telnet);
    filled.set_value(sent);
    roomMade.get_future().wait();
    // The room that the peer made reaches the sender with some delay, so the send is repeated
    // until it goes through.
    ASSERT_TRUE(telnet.serveUntil([&] { return telnet.trySet(CORVANE_TELNET_PROP_DATA_TO_SEND, "abc") == success; }));
    EXPECT_EQ(telnet.integer(CORVANE_TELNET_PROP_BYTES_SENT), 3);
    // The socket takes a part of it, and the rest waits for room.
    EXPECT_EQ(telnet.trySet(CORVANE_TELNET_PROP_DO_SUB_OPTION, subnegotiation), success);
    // Nothing of the data goes out while the rest of the command waits.
    EXPECT_EQ(telnet.trySet(CORVANE_TELNET_PROP_DATA_TO_SEND, "x").code, CORVANE_ERR_WOULD_BLOCK);
    EXPECT_EQ(telnet.integer(CORVANE_TELNET_PROP_BYTES_SENT), 0);
    // Waiting sends get another part of it out before the server stops reading again.
    moreRoomWanted.set_value();
    moreRoomMade.get_future().wait();
    telnet.config("TimeoutInMilliseconds=true");
    // Short enough to run out while the peer has stopped reading; the later 60000 leaves ample
    // time for the whole rest.
    telnet.set(CORVANE_TELNET_PROP_TIMEOUT, 300);
    EXPECT_EQ(telnet.call(CORVANE_TELNET_METHOD_SEND, std::string("x")), timedOut);
    EXPECT_EQ(telnet.integer(CORVANE_TELNET_PROP_BYTES_SENT), 0);
    restWanted.set_value();
    telnet.set(CORVANE_TELNET_PROP_TIMEOUT, 60000);
    // Nothing of "x" went out in the failed send, so sending it again must put it into the stream
    // just once.
    EXPECT_EQ(telnet.call(CORVANE_TELNET_METHOD_SEND, std::string("x")), success);
    EXPECT_EQ(telnet.integer(CORVANE_TELNET_PROP_BYTES_SENT), 1);
    // The script writes received before it sets done, so the comparison below may read it from
    // this thread.
    ASSERT_TRUE(telnet.serveUntil([&] { return done.load(); }));
    // A plain EXPECT_TRUE, as EXPECT_EQ would print strings of many megabytes on a failure.
    EXPECT_TRUE(received == std::string(sent, 'd') + "abc" + bytes({255, 250}) + subnegotiation +
                                bytes({255, 240, 255, 251, 1}) + "x");
}

TEST(Telnet, KeepsThePeerHeldBackWhileSending) {
    ScriptedPeer server([](Wire& client) { client.expect("x"); });
    TelnetHost telnet(server.port());
    telnet.set(CORVANE_TELNET_PROP_TIMEOUT, 5);
    ASSERT_EQ(telnet.connect(), success);
    telnet.set(CORVANE_TELNET_PROP_ACCEPT_DATA, false);
    // The send has a timeout and may wait, but it must not turn the reception of data back on by
    // doing so.
    EXPECT_EQ(telnet.call(CORVANE_TELNET_METHOD_SEND, std::string("x")), success);
    EXPECT_EQ(telnet.integer(CORVANE_TELNET_PROP_ACCEPT_DATA), 0);
}

TEST(Telnet, ReadsEachConnectionFromAFreshStart) {
    std::promise<void> secondReady;
    ScriptedPeer server({[](Wire& client) {
                             // Leaves a subnegotiation open. If that state lived on, the next
                             // connection's "fresh" would be swallowed as its parameters.
                             client.send("x" + bytes({255, 250, 24}));
                             // Keeps the first connection open until the host closes it.
                             client.readToEnd();
                         },
                         [](Wire& client) { client.send("fresh"); }});
    TelnetHost telnet(server.port());
    ASSERT_EQ(telnet.connect(), success);
    ASSERT_TRUE(telnet.serveUntil([&] { return telnet.data == "x"; }));
    telnet.set(CORVANE_TELNET_PROP_CONNECTED, false);
    ASSERT_EQ(telnet.connect(), success);
    ASSERT_TRUE(telnet.serveUntil([&] { return telnet.data.size() >= 6; }));
    // The "x" is from the first connection, as data is kept across both.
    EXPECT_EQ(telnet.data, "xfresh");
}

TEST(Telnet, PassesEverythingOnInTransparentMode) {
    // Outside this mode the three bytes in the middle would be taken out as a request and only
    // "ab" would be data.
    const std::string raw = "a" + bytes({255, 251, 1}) + "b";
    ScriptedPeer server([&](Wire& client) { client.send(raw); });
    TelnetHost telnet(server.port());
    telnet.set(CORVANE_TELNET_PROP_TRANSPARENT, true);
    ASSERT_EQ(telnet.connect(), success);
    ASSERT_TRUE(telnet.serveUntil([&] { return telnet.data.size() >= raw.size(); }));
    EXPECT_EQ(telnet.data, raw);
}

TEST(TelnetExample, RefusesOptionsAndPrintsTheData) {
    ScriptedPeer server([](Wire& client) {
        client.send("hello " + bytes({255, 253, 1, 255, 251, 3}) + "world\n");
        // The refusals: DO 1 (253) is answered with WONT 1 (252), and WILL 3 (251) with DONT 3
        // (254).
        client.expect(bytes({255, 252, 1, 255, 254, 3}));
    });
    EXPECT_EQ(run({buildPath("examples/telnet_session"), "localhost", std::to_string(server.port()),
                   std::to_string(CORVANE_SSL_NONE)}),
              "hello world\n");
}

} // namespace
} // namespace corvane::test
