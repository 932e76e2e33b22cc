// The handshake, the verdict on the server's certificate, and what must never leave in clear text.
#include "support/hosts/tcp_client.h"
#include "support/peers/scripted_peer.h"
#include "support/pki.h"
#include "support/wait.h"

#include <atomic>
#include <cstdlib>
#include <sys/socket.h>

namespace corvane::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// Checks how the client starts TLS, judges the server's certificate and behaves when the handshake
// or the connection fails. A test makes certificates with Pki, runs a peer that presents them and
// compares the connect outcome with the verdict that the client recorded. What the peer heard is
// read after server.finish(), once its script has ended. The recurring rule is that nothing the
// client sends may arrive before a favourable verdict, and that text received in clear must not
// pass for secured data.
const Outcome refused{276, "Server certificate verification failed. Connection aborted."};

/// A refusal by the check rather than by the host carries the check's verdict.
Outcome refusedBecause(const std::string& verdict) {
    // For an expired certificate the text ends in "Connection aborted. Reason: certificate has
    // expired."
    return {refused.code, refused.text + " Reason: " + verdict + "."};
}

/// Keeps what the client sends over TLS.
ScriptedPeer::Script listenAs(const Identity& identity, std::string& heard) {
    // Both arguments are captured by reference, so the identity and the string must outlive the
    // peer that runs this.
    return [&](Wire& client) {
        client.acceptTls(identity.chainFile, identity.keyFile);
        heard = client.readToEnd();
    };
}

TEST(TcpClientTls, JudgesTheChainAndTheName) {
    const Pki pki;
    const std::string wrongName = "Server name does not match server certificate";
    const Identity selfSigned = pki.selfSigned();
    // Self-signed like the other, but made out to a name that is not localhost, so that it fails
    // on both counts.
    const Identity stranger = pki.selfSigned({.altNames = "DNS:other"});
    // The rows cover three rules. The common name counts only when there are no alternative names,
    // and a wildcard in it matches neither an address nor a bare name. The security flag excuses a
    // wrong name but not an untrusted issuer. A pinned certificate replaces the trust in an
    // issuer, but the name must still match.
    const struct {
        Identity server;
        std::string verdict;
        std::string host = "localhost";
        // Applied after useTls, so the row with "OpenSSLCAFile=" takes the root file away again.
        std::string setting;
        // The text of a certificate that the client is to accept although no root vouches for it.
        std::string pinned;
    } cases[] = {
        {pki.issue(), "OK"},
        {pki.issue(), "OK", "127.0.0.1"},
        {pki.issue({.altNames = ""}), "OK", "LOCALHOST"},
        {pki.issue({.subject = "/CN=127.0.0.1", .altNames = ""}), "OK", "127.0.0.1"},
        {pki.issue({.subject = "/CN=127.0.0.1", .altNames = "IP:10.0.0.1"}), wrongName, "127.0.0.1"},
        {pki.issue({.subject = "/CN=*.0.0.1", .altNames = ""}), wrongName, "127.0.0.1"},
        {pki.issue({.altNames = "DNS:other"}), wrongName},
        {pki.issue({.subject = "/CN=*", .altNames = ""}), wrongName},
        {pki.issue({.subject = R"(/O=x\/CN=localhost)", .altNames = ""}), wrongName},
        {pki.issue({.altNames = "DNS:other"}), "OK", "localhost", "SSLSecurityFlags=0x80000000"},
        {pki.issue({.days = -1}), "certificate has expired"},
        {pki.issue(), "unable to get local issuer certificate", "localhost", "OpenSSLCAFile="},
        {selfSigned, "self-signed certificate", "localhost", "SSLSecurityFlags=0x80000000"},
        {selfSigned, "OK", "localhost", "", readFile(selfSigned.certificateFile)},
        {selfSigned, "self-signed certificate", "localhost", "", readFile(stranger.certificateFile)},
        {stranger, wrongName, "localhost", "", readFile(stranger.certificateFile)},
    };
    for (const auto& test : cases) {
        // The difference of the two pointers is the row's index, which names the row in a failure
        // message.
        SCOPED_TRACE(&test - cases);
        std::string heard;
        ScriptedPeer server(listenAs(test.server, heard));
        TcpClient client;
        client.useTls(pki.rootFile());
        client.set(CORVANE_TCP_CLIENT_PROP_ACCEPTED_SERVER_CERT, test.pinned);
        if (!test.setting.empty())
            client.config(test.setting);

        const bool trusted = test.verdict == "OK";
        EXPECT_EQ(client.connect(server.port(), test.host), trusted ? success : refusedBecause(test.verdict));
        EXPECT_EQ(client.verdict, test.verdict);
        // Sent whether or not the connection came about. After a refusal it must not reach the
        // peer in any form.
        client.send("secret");
        client.disconnect();
        // Waits for the script to end, since it writes heard as its last step.
        server.finish();
        EXPECT_EQ(heard, trusted ? "secret" : "");
    }
}

TEST(TcpClientTls, LetsTheHostOverruleAndPinWhatItWasShown) {
    const Pki pki;
    const Identity identity = pki.issue();
    std::string heard;
    // The test connects three times, and each connection takes one copy of the script.
    ScriptedPeer server(std::vector(3, listenAs(identity, heard)));
    TcpClient client;
    client.set(CORVANE_TCP_CLIENT_PROP_START_MODE, CORVANE_SSL_AUTOMATIC);
    // Makes the server certificate property hold the whole chain and not just the server's own
    // certificate.
    client.config("SSLIncludeCertChain=true");
    client.on(CORVANE_TCP_CLIENT_EVENT_SSL_SERVER_AUTHENTICATION, [&](const HostEvent& event) {
        EXPECT_EQ(event.text(1), "/CN=localhost");
        EXPECT_EQ(event.text(2), "/CN=Test Intermediate");
        // The event comes before the verdict is final, so the connection does not count as open
        // yet.
        EXPECT_EQ(client.send("too early").code, 57);
        // Turns the client's own verdict around. No root file is set, so the first connection is
        // judged untrusted and let through here; with the certificate pinned, the second is judged
        // good and refused here.
        event.answer(4, !event.integer(4));
    });
    ASSERT_EQ(client.connect(server.port()), success);
    const std::string shown = client.bytes(CORVANE_TCP_CLIENT_PROP_SERVER_CERT);
    // The certificates in the chain are separated by an empty line, and the result can be pinned
    // as it stands.
    EXPECT_THAT(shown, HasSubstr("\n-----END CERTIFICATE-----\r\n\r\n-----BEGIN CERTIFICATE-----\n"));
    client.disconnect();

    client.set(CORVANE_TCP_CLIENT_PROP_ACCEPTED_SERVER_CERT, shown);
    // The host refused and not the check, so the text carries no reason.
    EXPECT_EQ(client.connect(server.port()), refused);
    // A handler that leaves the verdict alone shows that the pinned chain is accepted on its own
    // merit.
    client.on(CORVANE_TCP_CLIENT_EVENT_SSL_SERVER_AUTHENTICATION, [](const HostEvent&) {});
    EXPECT_EQ(client.connect(server.port()), success);
    client.disconnect();
}

// The system's roots are read once in a process, so this runs in a new one.
TEST(TcpClientTlsDeathTest, TrustsTheSystemsRootsBesideItsOwn) {
    // In this style the child runs the test program afresh instead of going on from a fork, so it
    // has no roots read by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto connect = [] {
        const Pki pki;
        // Has to be set before the client first uses TLS, because OpenSSL takes the location of
        // the default roots from this variable.
        setenv("SSL_CERT_FILE", pki.rootFile().c_str(), 1);
        const Identity identity = pki.issue();
        // The server leaves the intermediate out, and only the client's own file has it.
        ScriptedPeer server([&](Wire& client) { client.acceptTls(identity.certificateFile, identity.keyFile); });
        TcpClient client;
        // The chain has two missing parts: the intermediate comes from this file and the root from
        // the system's. The verdict is OK only if the client combines both.
        client.useTls(pki.intermediate().certificateFile);
        client.connect(server.port());
        return client.verdict == "OK";
    };
    // The lambda runs in the child alone, and the exit code is how its result gets back to this
    // process.
    EXPECT_EXIT(std::exit(connect() ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST(TcpClientTls, TellsEveryStep) {
    const Pki pki;
    const Identity identity = pki.issue();
    ScriptedPeer server([&](Wire& client) {
        client.acceptTls(identity.chainFile, identity.keyFile);
        client.read(20'000);
        client.send(std::string(5000, 'x'));
        client.endTls();
        // Follows the end of the TLS session on the same socket. The client must not hand it over
        // as data, which the check on received confirms.
        client.send("in clear");
        EXPECT_THAT(client.readToEnd(), testing::Not(HasSubstr("late")));
    });
    TcpClient client;
    client.useTls(pki.rootFile());
    ASSERT_EQ(client.connect(server.port()), success);
    client.set(CORVANE_TCP_CLIENT_PROP_START_MODE, CORVANE_SSL_NONE); // For the next connection only.
    // The connection is already secured, so starting TLS a second time is an error.
    EXPECT_EQ(client.call(CORVANE_TCP_CLIENT_METHOD_START_SSL).code, 104);
    // A TLS record holds at most 16384 bytes, so this goes out as 16384 and 3616.
    client.send(std::string(20'000, 'x'));
    client.runUntilDisconnected();

    EXPECT_EQ(client.send("late").code, 57);
    // Exactly the 5000 bytes sent over TLS, which arrive in reads of 4096 and 904.
    EXPECT_EQ(client.received, std::string(5000, 'x'));
    EXPECT_THAT(client.disconnects, ElementsAre(fine));
    EXPECT_THAT(client.steps,
                ElementsAre("Attempting to connect to server.",
                            "Remote host connection complete. Initiating SSL handshake.",
                            "Socket connection established.", "Starting to establish secure channel.",
                            "Secure channel established.", "SSL connection established.",
                            "Wrote 16384 bytes over the SSL connection.", "Wrote 3616 bytes over the SSL connection.",
                            "Read 4096 bytes over the SSL connection.", "Read 904 bytes over the SSL connection.",
                            "Closing SSL connection.", "SSL connection closed.", "Remote host disconnected."));
}

TEST(TcpClientTls, FailsPromptlyWithABadPeerAndThenWorks) {
    const Pki pki;
    const Identity identity = pki.issue();
    // The scripts are used in this order by the connects below that reach the server. The first of
    // the two silent ones serves the attempt that cannot enable SSL, the second the one that times
    // out.
    ScriptedPeer server({
        [](Wire& client) {
            client.send("220 this is no TLS server\r\n");
            client.readToEnd();
        },
        [](Wire& client) { client.readSome(); },
        [](Wire& client) {
            client.readSome();
            client.reset();
        },
        listenSilently,
        listenSilently,
        [&](Wire& client) {
            client.acceptTls(identity.chainFile, identity.keyFile);
            // A record header for application data with a length of 0x20, followed by 32 bytes
            // that were never encrypted. The explicit length of 5 keeps the zero byte in the
            // header. It is sent on the bare socket, past the TLS layer, so the client's integrity
            // check must fail.
            const std::string forged = std::string("\x17\3\3\0\x20", 5) + std::string(0x20, 'x');
            ::send(client.descriptor(), forged.data(), forged.size(), 0);
            client.readToEnd();
        },
    });
    TcpClient client;
    client.useTls(pki.rootFile());

    // The temporary lives until the end of the statement, so the port stays reserved during the
    // attempt. No script is used up.
    EXPECT_EQ(client.connect(ReservedPort().number()), (Outcome{61, "[61] Connection refused"}));
    const Outcome notTls = client.connect(server.port());
    // The peer's text is quoted in the error, which tells a user that the port does not speak TLS.
    EXPECT_EQ(notTls, (Outcome{276, "The server answered in clear text where a TLS handshake was due: "
                                    "\"220 this is no TLS server\"."}));
    const Outcome cutOff{276, "Peer disconnected during SSL handshake"};
    EXPECT_EQ(client.connect(server.port()), cutOff);
    // A reset gives the same outcome as an orderly close. The difference shows in the Error event,
    // where the system's own code appears.
    EXPECT_EQ(client.connect(server.port()), cutOff);
    EXPECT_EQ(client.errors.back(), (Outcome{54, "[54] Connection reset by peer"}));
    client.config("SSLEnabledProtocols=0x30");
    EXPECT_EQ(client.connect(server.port()), (Outcome{282, "Cannot enable SSL"}));
    client.config("SSLEnabledProtocols=252");
    // The default Timeout of 60 now means 60 ms, which is enough to show that a silent peer cannot
    // hold up the handshake.
    client.config("TimeoutInMilliseconds=true");
    EXPECT_EQ(client.connect(server.port()), timedOut);
    client.config("TimeoutInMilliseconds=false");

    ASSERT_EQ(client.connect(server.port()), success);
    // GetLine reports the broken record as a lost connection, and the reason is found in the Error
    // and Disconnected events.
    EXPECT_EQ(client.getLine(), "<Disconnected.>");
    EXPECT_THAT(client.errors.back().text, StartsWith("Error in reading from SSL Connection"));
    EXPECT_EQ(client.disconnects.back().code, 282);
}

TEST(TcpClientTls, TimesOutUnderAFloodOfEmptyMessages) {
    ScriptedPeer server([](Wire& client) {
        // Every four zeros are a HelloRequest, which a client ignores during a handshake (RFC 5246, 7.4.1.1).
        const std::string record = std::string("\x16\3\3\x40\0", 5) + std::string(0x4000, '\0');
        std::string flood;
        // A record is 16389 bytes with its header, so the loop stops after 245 of them, at
        // 4,015,305 bytes.
        while (flood.size() < 4'000'000)
            flood += record;
        // Keeps sending until a send fails, which shows that the client closed the connection.
        EXPECT_TRUE(eventually([&] { return !client.send(flood); }));
    });
    TcpClient client;
    client.set(CORVANE_TCP_CLIENT_PROP_START_MODE, CORVANE_SSL_IMPLICIT);
    client.config("TimeoutInMilliseconds=true");
    client.set(CORVANE_TCP_CLIENT_PROP_TIMEOUT, 200);
    // The messages are valid and keep coming, but they do not advance the handshake, so they must
    // not extend the 200 ms.
    EXPECT_EQ(client.connect(server.port()), timedOut);
}

TEST(TcpClientTls, RefusesBadSettingsAtOnce) {
    TcpClient client;
    // Both faults are reported when the setting is made, without waiting for a connection.
    EXPECT_THAT(client.tryConfig("OpenSSLCAFile=/missing").text, StartsWith("SSL could not load verification file."));
    const Outcome badList = client.tryConfig("OpenSSLCipherList=nonsense");
    EXPECT_EQ(badList.code, 282);
    EXPECT_THAT(badList.text, StartsWith("SSL could not load cipher list."));
}

TEST(TcpClientTls, TrustsWhatTheRootFileHoldsWhenItIsSet) {
    const Pki first;
    const Pki second;
    const TempDir folder;
    // All rows use this one path with changing contents, so roots remembered by file name would
    // give a wrong verdict in the second row.
    const std::string roots = folder / "roots.pem";
    const struct {
        std::string contents;
        // The authority that issues the server's certificate, which may or may not be among the
        // roots in the file.
        const Pki& issuer;
        std::string verdict;
    } cases[] = {
        {readFile(first.rootFile()), first, "OK"},
        {readFile(second.rootFile()), first, "unable to get local issuer certificate"},
        {readFile(second.rootFile()), second, "OK"},
        {readFile(first.rootFile()) + readFile(second.rootFile()), second, "OK"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(&test - cases);
        folder.write("roots.pem", test.contents);
        const Identity identity = test.issuer.issue();
        std::string heard;
        ScriptedPeer server(listenAs(identity, heard));
        TcpClient client;
        // The file is read when the setting is made, so it has to be written before this line.
        client.useTls(roots);
        EXPECT_EQ(client.connect(server.port()), test.verdict == "OK" ? success : refusedBecause(test.verdict));
        EXPECT_EQ(client.verdict, test.verdict);
        client.disconnect();
        server.finish();
    }

    folder.write("roots.pem", "no certificate");
    // A readable file without a certificate is an error as well, and not an empty set of roots.
    EXPECT_THAT(TcpClient().tryConfig("OpenSSLCAFile=" + roots).text,
                AllOf(StartsWith("SSL could not load verification file."), HasSubstr("no certificate or crl found")));
}

TEST(TcpClientTls, StartsLaterWithoutInjectedTextAndSendsOnlyAfterTheVerdict) {
    const Pki pki;
    for (const bool trusted : {true, false}) {
        // The second round uses a certificate that no root vouches for, so the same steps must end
        // in a refusal.
        const Identity identity = trusted ? pki.issue() : pki.selfSigned();
        std::string heard;
        std::atomic<bool> started = false;
        ScriptedPeer server([&](Wire& client) {
            // The two pieces after the first line arrive in clear before TLS starts. The client
            // must drop both, or "injected" would pass for a secured line and "half" would become
            // the start of "genuine".
            client.send("go ahead\r\ninjected\r\nhalf");
            // A quick answer could end the handshake within StartSSL.
            EXPECT_TRUE(eventually([&] { return started.load(); }));
            client.acceptTls(identity.chainFile, identity.keyFile);
            client.send("genuine\r\n");
            heard = client.readToEnd();
        });
        TcpClient client;
        client.useTls(pki.rootFile(), CORVANE_SSL_EXPLICIT);
        client.set(CORVANE_TCP_CLIENT_PROP_EOL, "\r\n");
        client.on(CORVANE_TCP_CLIENT_EVENT_DATA_IN, [&](const HostEvent& event) {
            // The new piece is recorded first and then compared, so TLS is started for the first
            // line alone.
            if (client.pieces.emplace_back(event.bytes(0)) != "go ahead")
                return;
            EXPECT_EQ(client.call(CORVANE_TCP_CLIENT_METHOD_START_SSL), success);
            started = true;
            // With a Timeout of 0, send cannot wait for the verdict and fails. Its text must not
            // be kept for later either, so "hasty " must be missing from what the peer hears.
            client.set(CORVANE_TCP_CLIENT_PROP_TIMEOUT, 0);
            EXPECT_EQ(client.send("hasty ").code, 57);
            client.set(CORVANE_TCP_CLIENT_PROP_TIMEOUT, 60);
            // With time to spare, the same call waits for the handshake to finish and then sends,
            // or returns the refusal.
            EXPECT_EQ(client.send("patient").code, trusted ? 0 : 276);
        });
        ASSERT_EQ(client.connect(server.port()), success);
        // A trusted round ends with the second line, a refused one with the Disconnected event.
        client.runUntil([&] { return client.pieces.size() == 2 || !client.disconnects.empty(); });
        client.disconnect();
        server.finish();

        // Connected is raised twice, first for the connection in clear and then for the result of
        // the handshake.
        EXPECT_THAT(client.connects, ElementsAre(fine, trusted ? fine : refusedBecause("self-signed certificate")));
        EXPECT_EQ(client.pieces.back(), trusted ? "genuine" : "go ahead");
        EXPECT_EQ(heard, trusted ? "patient" : "");
    }
}

} // namespace
} // namespace corvane::test
