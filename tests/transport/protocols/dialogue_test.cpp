// What protocol engines stand on: commands and replies, raw bytes, TLS in mid-dialogue, and a second connection.
#include "support/peers/nginx.h"
#include "support/peers/scripted_peer.h"
#include "support/pki.h"
#include "support/status.h"
#include "transport/connection/listener_connection.h"
#include "transport/protocols/line_client.h"

#include <gmock/gmock.h>
#include <openssl/ssl.h>

#include <unistd.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

const SocketAddress loopback = *SocketAddress::parse("127.0.0.1");

// A LineClient with its protected calls made public. It records the commands reported to onCommand
// and the latest TLS status, so that tests can drive a dialogue step by step without a real
// protocol engine.
class Dialogue : public LineClient, private EventSink {
public:
    Dialogue() : LineClient({CORVANE_ERR_INVALID_ARGUMENT, CORVANE_ERR_INVALID_ARGUMENT, {}}) {
        events().connect(*this, EventChannel::EventSet().set(static_cast<std::size_t>(Event::SslStatus)));
    }

    using LineClient::readRaw;
    using LineClient::reply;
    using LineClient::sendCommand;
    using LineClient::sendRawCommand;
    using LineClient::waitForReply;

    Status connect(int port, Security security = Security::None) {
        waitLoop().timeout.armDeadline();
        return connectAndReadGreeting({.host = "localhost", .port = port, .security = security});
    }

    std::vector<std::string> trace;
    std::string lastSslStatus;

private:
    // Subscribed to SslStatus alone, whose first argument must be text; std::get throws for
    // another type.
    void deliver(Event /*event*/, std::span<const EventArgument> arguments) override {
        lastSslStatus = std::get<std::string_view>(arguments[0]);
    }
    void onCommand(std::string_view line) override { trace.emplace_back(line); }
};

// Stands for the data connection of a protocol such as FTP: it waits in the control connection's
// loop and offers that connection's TLS session for resumption.
class DataConnection : public ListenerConnection {
public:
    explicit DataConnection(Dialogue& control) {
        useWaitLoop(control.waitLoop());
        shareSessionWith(control);
    }

    bool resumedSession() const { return SSL_session_reused(stream()->tls()->handle()); }

    std::string received;

private:
    void onDataIn(std::string_view data, bool /*endOfLine*/) override { received += data; }
};

TEST(LineClient, ChecksCommandsAndMasksSecrets) {
    const TempDir folder;
    ScriptedPeer server([](Wire& client) {
        client.send("+OK ready\r\n");
        // The first line expected is "USER ann", so the test also proves that the three refused
        // commands before it sent nothing.
        for (const char* line : {"USER ann", "PASS sesame", "sesame", "NOOP", "two\nlines"}) {
            client.expectLine(line);
            client.send("+OK\r\n");
        }
        client.expectLine("QUIT");
    });
    Dialogue pop;
    ASSERT_OK(pop.config("RecordToFile=" + folder / "transcript"));
    ASSERT_OK(pop.connect(server.port()));
    EXPECT_EQ(pop.reply(), "+OK ready");

    // A line break inside an argument would let "DELE 1" pass as a second command, so it is
    // refused before anything goes out.
    EXPECT_EQ(pop.sendCommand("USER", "ann\r\nDELE 1").code(), 22);
    EXPECT_EQ(pop.sendCommand("PASS", Secret{"a\nb"}).code(), 22);
    EXPECT_EQ(pop.sendCommand("NOOP\r").code(), 22);
    EXPECT_OK(pop.sendCommand("USER", "ann"));
    EXPECT_OK(pop.sendCommand("PASS", Secret{"sesame"}));
    // With an empty command the secret is the whole line, as in a login that asks for the password
    // by itself.
    EXPECT_OK(pop.sendCommand("", Secret{"sesame"}));
    EXPECT_OK(pop.sendCommand("NOOP"));
    // Raw commands may hold line feeds. They are not reported to onCommand, so the trace below
    // lacks this one.
    EXPECT_OK(pop.sendRawCommand("two\nlines\r\n"));
    // The script ends after QUIT without a reply, so the client sees the connection close.
    EXPECT_EQ(outcomeOf(pop.sendCommand("QUIT")), (Outcome{301, "Disconnected."}));

    EXPECT_THAT(pop.trace, ElementsAre("USER ann", "PASS ****", "****", "NOOP", "QUIT"));
    EXPECT_THAT(readFile(folder / "transcript"), HasSubstr("\"PASS ****\r\n\""));
    EXPECT_THAT(readFile(folder / "transcript"), Not(HasSubstr("sesame")));
}

TEST(LineClient, NoticesTheCloseAfterAFailedSend) {
    ScriptedPeer server([](Wire& client) {
        client.send("+OK ready\r\n");
        client.expect("go");
        client.reset();
    });
    Dialogue pop;
    ASSERT_OK(pop.connect(server.port()));
    ASSERT_OK(pop.sendData("go"));
    // The reset has to come before the next command, which must then fail.
    server.finish();
    EXPECT_FALSE(pop.sendCommand("NOOP").ok());
    // The failed send need not mark the connection as closed at once; the loop has to notice that.
    EXPECT_OK(pop.waitLoop().waitUntil([&] { return !pop.isConnected(); }));
}

TEST(LineClient, HandsOverRawBytesBetweenLines) {
    // 3 + 300 + 1 = 304 bytes, the number announced. It begins and ends with line end characters,
    // which must count as data and not as the end of a neighbouring line.
    const std::string literal = "\n\r\n" + noise(300) + "\r";
    for (const auto sender : {&Wire::send, &Wire::trickle}) {
        ScriptedPeer server([&](Wire& client) { (client.*sender)("* 1 FETCH {304}\r\n" + literal + ")\r\ncut"); });
        Dialogue imap;
        // Far below the 304 raw bytes, so the limit on lines must not apply to them.
        ASSERT_OK(imap.setMaxLineLength(64));
        ASSERT_OK(imap.connect(server.port()));
        std::string received;
        MemorySink sink(received);
        EXPECT_OK(imap.readRaw(literal.size(), sink));
        EXPECT_TRUE(received == literal);
        EXPECT_OK(imap.waitForReply());
        EXPECT_EQ(imap.reply(), ")");
        // Just "cut" is left, 3 of the 4 bytes asked for, when the server closes.
        EXPECT_EQ(outcomeOf(imap.readRaw(4, sink)), (Outcome{301, "Disconnected."}));
    }
}

/// Takes nothing.
class RefusingSink final : public ByteSink {
public:
    Status write(std::string_view /*bytes*/) override { return fail(CORVANE_ERR_FILE_WRITE, "Full."); }
};

// Of the 10 raw bytes, 5 come before the sink refuses and 5 more ("fg", the line end and "i")
// after NOOP. The client must still skip those, or they would be taken for the reply.
TEST(LineClient, DropsWhatAnUnfinishedRawReadLeftOnceTheNextCommandGoesOut) {
    ScriptedPeer server([](Wire& client) {
        client.send("* 1 FETCH {10}\r\nabcde");
        client.expectLine("NOOP");
        client.send("fg\r\ni)\r\nOK\r\n");
    });
    Dialogue imap;
    ASSERT_OK(imap.connect(server.port()));
    RefusingSink full;
    EXPECT_EQ(outcomeOf(imap.readRaw(10, full)).code, CORVANE_ERR_FILE_WRITE);
    // The reply to NOOP begins with what followed the raw bytes.
    EXPECT_OK(imap.sendCommand("NOOP"));
    EXPECT_EQ(imap.reply(), ")");
    EXPECT_OK(imap.waitForReply());
    EXPECT_EQ(imap.reply(), "OK");
}

TEST(LineClient, StartsAndStopsTlsInMidDialogue) {
    const Pki pki;
    const Identity identity = pki.issue();
    // Without a graceful shutdown the server's script goes straight on in clear text; with one, it
    // first reads to the end of the TLS stream and ends its own side.
    for (const bool gracefully : {false, true}) {
        ScriptedPeer server([&](Wire& client) {
            // The second line arrives in clear text before the handshake. It must be dropped, or
            // it would later pass for a reply given under TLS, where "200 secure" is expected.
            client.send("220 go ahead\r\n250 injected\r\n");
            client.acceptTls(identity.chainFile, identity.keyFile);
            client.expectLine("CCC");
            client.send("200 secure\r\n");
            if (gracefully) {
                client.readToEnd();
                client.endTls();
            }
            // A second Wire on a copy of the same descriptor talks in clear text over the
            // connection that has just carried TLS.
            Wire clear{Descriptor(dup(client.descriptor()))};
            clear.expectLine("NOOP");
            clear.send("200 clear\r\n");
        });
        Dialogue ftp;
        ASSERT_OK(ftp.config("OpenSSLCAFile=" + pki.rootFile()));
        ASSERT_OK(ftp.config("GracefullyShutDownSSL=" + std::to_string(gracefully)));
        ASSERT_OK(ftp.connect(server.port()));
        ASSERT_OK(ftp.startTls());
        EXPECT_OK(ftp.sendCommand("CCC"));
        EXPECT_EQ(ftp.reply(), "200 secure");
        ASSERT_OK(ftp.stopSsl());
        EXPECT_EQ(ftp.lastSslStatus == "SSL connection closed.", gracefully);
        EXPECT_OK(ftp.sendCommand("NOOP"));
        EXPECT_EQ(ftp.reply(), "200 clear");
    }
}

// After a failed startTls the next command must give an error, so that a login does not go out
// unencrypted. The first round has the server hang up during the handshake; the second makes
// startTls fail through the client's own settings. Each round uses up one of the two greet
// scripts.
TEST(LineClient, NeverGoesOnInClearTextAfterTlsHasFailed) {
    const auto greet = [](Wire& client) {
        client.send("220 go ahead\r\n");
        client.readSome();
    };
    ScriptedPeer server({greet, greet});
    Dialogue smtp;
    ASSERT_OK(smtp.connect(server.port()));
    EXPECT_EQ(outcomeOf(smtp.startTls()), (Outcome{276, "Peer disconnected during SSL handshake"}));
    EXPECT_EQ(smtp.sendCommand("AUTH").code(), 57);

    ASSERT_OK(smtp.config("SSLEnabledProtocols=0x0C"));
    ASSERT_OK(smtp.connect(server.port()));
    EXPECT_EQ(smtp.startTls().code(), 282);
    EXPECT_EQ(smtp.sendCommand("AUTH").code(), 57);
}

TEST(ListenerConnection, TakesTheFirstFreePortAndOnlyTheExpectedPeer) {
    Dialogue control;
    DataConnection data(control);
    DataConnection rival(control);
    ASSERT_OK(rival.listen({.address = loopback}));
    const int taken = rival.listeningPort();
    // A range from the occupied port down to 1 offers no other port to move to, so listening
    // fails; the range up to 65535 gets past it.
    EXPECT_EQ(data.listen({loopback, std::to_string(taken) + "-1"}).code(), 48);
    ASSERT_OK(data.listen({loopback, std::to_string(taken) + "-65535", SocketAddress::parse("127.0.0.2")}));
    const int port = data.listeningPort();
    EXPECT_GT(port, taken);

    // The stranger calls and sends first. If it were let in, "forged" would show up in what was
    // received.
    Wire stranger = Wire::connect(port);
    stranger.send("forged");
    Dialogue peer;
    ASSERT_OK(peer.setLocalHost("127.0.0.2"));
    ASSERT_OK(peer.connectAndWait({.port = port, .address = loopback}));
    ASSERT_OK(peer.sendData("genuine"));

    // control is never connected in this test, so the deadline of the loop it shares with data is
    // armed here.
    control.waitLoop().timeout.armDeadline();
    ASSERT_OK(control.waitLoop().waitUntil([&] { return !data.received.empty(); }));
    EXPECT_EQ(data.received, "genuine");
    // The port is given up once the expected peer has been accepted.
    EXPECT_EQ(data.listeningPort(), 0);
}

TEST(ListenerConnection, ResumesTheControlConnectionsSessionOnEveryAcceptedSocket) {
    const Pki pki;
    const Identity identity = pki.issue({.altNames = "DNS:localhost"});
    const Nginx nginx("", {identity.chainFile, identity.keyFile});
    Dialogue control;
    ASSERT_OK(control.config("OpenSSLCAFile=" + pki.rootFile()));
    ASSERT_OK(control.connectAndWait({.host = "localhost", .port = nginx.port(), .security = Security::Tls}));
    // With TLS 1.3 the server sends its session tickets after the handshake, so control has to
    // read a reply before it has a session to share.
    ASSERT_OK(control.sendRawCommand("HEAD / HTTP/1.1\r\nHost: localhost\r\n\r\n"));

    DataConnection data(control);
    // A second transfer shows that the connection can listen again and that the first resumption
    // did not use up the shared session.
    for (int transfer = 0; transfer < 2; ++transfer) {
        ASSERT_OK(data.listen({.address = loopback}));
        // Calls the listener, as a server in active mode does, with nginx behind it.
        const Process caller({"socat", "TCP:127.0.0.1:" + std::to_string(data.listeningPort()),
                              "TCP:127.0.0.1:" + std::to_string(nginx.port())});
        control.waitLoop().timeout.armDeadline();
        ASSERT_OK(control.waitLoop().waitUntil([&] { return data.isConnected(); }));
        ASSERT_OK(data.startTls());
        EXPECT_TRUE(data.resumedSession());
    }
}

} // namespace
} // namespace corvane::test
