/*
 * Drives a TLS server with curl, the openssl tool, a Python script and hand-made bytes, and checks
 * what the clients get and which events the server raises. The fixture gives the server a
 * certificate from its own Pki, and the tests serve it while the clients run elsewhere. Results
 * are read in two ways: takeLog gives the logged lines and empties the log, while count goes on
 * adding up until events().clear(). A test that waits for the same event again therefore has to
 * clear the counts first.
 */
#include "components/tcp/tcp_server/test_server.h"

#include <corvane/corvane.h>
#include <gmock/gmock.h>

#include <sys/socket.h>

namespace corvane::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::StartsWith;

/// Connects twice, the second time with the first one's session, and prints what each connection gave.
const std::string resumingClient = R"(
import socket, ssl, sys
port, version, root, identity = sys.argv[1:]
context = ssl.create_default_context(cafile=root)
context.maximum_version = ssl.TLSVersion[version]
if identity:
    context.load_cert_chain(identity)
session = None
for attempt in range(2):
    try:
        with context.wrap_socket(socket.create_connection(('127.0.0.1', port)), server_hostname='localhost',
                                 session=session) as client:
            client.send(b'echo')
            answer = client.recv(9).decode()
            session = client.session
            print(answer + ' resumed' * client.session_reused if answer else 'refused')
    except OSError:
        print('refused')
)";

class TlsServer : public testing::Test {
protected:
    // Starts the server listening as a side effect, so a command line built with it finds an open
    // port.
    std::string port() { return std::to_string(server.listen()); }

    // Runs the script for one TLS version; an empty identityFile makes it offer no certificate.
    // The script takes its session after reading the answer, because TLS 1.3 sends session tickets
    // only after the handshake.
    std::string connectTwice(const std::string& version, const std::string& identityFile) {
        // Without this, disconnects of an earlier run would satisfy the wait for two below.
        server.events().clear();
        server.takeLog();
        std::string output =
            server.serveProgram({"python3", "-c", resumingClient, port(), version, pki.rootFile(), identityFile});
        // The program can exit before the server has dealt with both closed connections, so their
        // last events are awaited here.
        server.serveUntilEvent(CORVANE_TCP_SERVER_EVENT_DISCONNECTED, 2);
        return output;
    }

    // Stands before server because members are initialized in this order and the server's
    // initializer calls pki.issue().
    const Pki pki;
    TestServer server{pki.issue()};
};

TEST_F(TlsServer, TellsEachStepOfAConnection) {
    Wire client = server.connect();
    // From here on DataIn is answered instead of logged, which is why the list below has no DataIn
    // line.
    server.echo();
    server.serveDuring([&] {
        client.send("hello");
        client.expect("hello");
        client.endTls();
    });
    server.serveUntilEvent(CORVANE_TCP_SERVER_EVENT_DISCONNECTED);

    EXPECT_THAT(server.takeLog(),
                ElementsAre("ConnectionRequest 127.0.0.1 1", "SslStatus 1 Socket connection established.",
                            "SslStatus 1 Waiting for SSL handshake.", "Connected 1 0 OK", "ReadyToSend 1",
                            "SslStatus 1 Read 5 bytes over the SSL connection.",
                            "SslStatus 1 Wrote 5 bytes over the SSL connection.",
                            "SslStatus 1 Received close notify alert from client.",
                            "SslStatus 1 Closing SSL connection.", "Disconnected 1 0 OK"));
}

TEST_F(TlsServer, AnswersCurlAndOpenSslThroughAnIntermediate) {
    // With the blank line after a request head as the end of line, the handler gets the head in
    // one piece and answers once.
    server.set(CORVANE_TCP_SERVER_PROP_DEFAULT_EOL, "\r\n\r\n");
    server.after(CORVANE_TCP_SERVER_EVENT_DATA_IN, [&](const HostEvent& request) {
        server.call(CORVANE_TCP_SERVER_METHOD_SEND, request.integer(0), "HTTP/1.0 200 OK\r\n\r\nto the close");
        server.call(CORVANE_TCP_SERVER_METHOD_DISCONNECT, request.integer(0));
    });

    // Both options together pin curl to one version. The answer has no length, so its body ends
    // with the close, and since serveProgram adds the error output, a complaint from curl about
    // that close would fail the comparison.
    for (const std::string version : {"1.2", "1.3"})
        EXPECT_EQ(server.serveProgram({"curl", "-sS", "--noproxy", "*", "--tlsv" + version, "--tls-max", version,
                                       "--cacert", pki.rootFile(), "https://127.0.0.1:" + port()}),
                  "to the close");
    // -quiet also keeps s_client reading after its input has ended, until the server closes.
    // -verify_return_error turns a failed verification into a failed run instead of a mere
    // message.
    Process openssl({"openssl", "s_client", "-quiet", "-verify_return_error", "-verify_hostname", "localhost",
                     "-CAfile", pki.rootFile(), "-connect", "127.0.0.1:" + port()},
                    "GET / HTTP/1.0\r\n\r\n");
    server.serveUntil([&] { return !openssl.running(); });
    EXPECT_EQ(openssl.wait(), 0) << openssl.errors();
    EXPECT_EQ(openssl.output(), "HTTP/1.0 200 OK\r\n\r\nto the close");
    // Two runs of curl and one of openssl.
    EXPECT_EQ(server.count(CORVANE_TCP_SERVER_EVENT_DISCONNECTED), 3);
    EXPECT_EQ(server.count(CORVANE_TCP_SERVER_EVENT_ERROR), 0);
}

TEST_F(TlsServer, JudgesClientCertificatesAlsoInResumedSessions) {
    const std::string trusted = pki.issue({.subject = "/CN=alice"}).pemFile;
    const std::string selfSigned = pki.selfSigned({.subject = "/CN=mallory"}).pemFile;
    server.config("OpenSSLCAFile=" + pki.rootFile());
    server.echo();
    server.listen();
    // Set while the server already listens, so it has to take effect for the connections that
    // follow.
    server.set(CORVANE_TCP_SERVER_PROP_REQUIRE_CLIENT_CERTIFICATE, true);
    // Compares only the end of a line, since the connection number near its start differs from one
    // client to the next. The last digit is parameter 5, the server's verdict: 1 accepts and 0
    // refuses.
    const auto verdict = [](const std::string& text) { return testing::EndsWith(text); };
    const auto untrusted = verdict("/CN=mallory /CN=mallory OpenSSL could not verify client certificate (18). 0");

    for (const std::string version : {"TLSv1_2", "TLSv1_3"}) {
        SCOPED_TRACE(version);
        // Parameter 1 is left out of the log, so the encoded certificate is checked in the
        // handler.
        server.after(CORVANE_TCP_SERVER_EVENT_SSL_CLIENT_AUTHENTICATION,
                     [](const HostEvent& shown) { EXPECT_THAT(shown.bytes(1), StartsWith("MII")); });
        EXPECT_EQ(connectTwice(version, trusted), "echo\necho resumed\n");
        // Two matches, because the resumed connection has to be judged as well as the first.
        EXPECT_THAT(server.takeLog(), Contains(verdict("/CN=alice /CN=Test Intermediate OK 1")).Times(2));

        // Under TLS 1.3 the client can finish its handshake before the server has judged the
        // certificate, so the refusal may show only when it reads. The script prints "refused" for
        // an exception and for an empty answer alike.
        EXPECT_EQ(connectTwice(version, selfSigned), "refused\nrefused\n");
        EXPECT_THAT(
            server.takeLog(),
            IsSupersetOf({untrusted, verdict("Client certificate verification failed. Aborting connection...")}));
        EXPECT_EQ(server.count(CORVANE_TCP_SERVER_EVENT_CONNECTED) + server.count(CORVANE_TCP_SERVER_EVENT_DATA_IN), 0);

        EXPECT_EQ(connectTwice(version, ""), "refused\nrefused\n");
        EXPECT_THAT(server.takeLog(),
                    Contains(StartsWith("Error 1 276 SSL handshake did not complete for connection #1.")));
        EXPECT_EQ(server.count(CORVANE_TCP_SERVER_EVENT_CONNECTED), 0);

        // Overrules the server by setting parameter 5 to 1. The event is logged before this
        // handler runs, so the line still ends in 0 although the client gets in.
        server.after(CORVANE_TCP_SERVER_EVENT_SSL_CLIENT_AUTHENTICATION,
                     [](const HostEvent& shown) { shown.answer(5, 1); });
        EXPECT_EQ(connectTwice(version, selfSigned), "echo\necho resumed\n");
        EXPECT_THAT(server.takeLog(), Contains(untrusted).Times(2));
    }
}

TEST_F(TlsServer, StartsTlsFromDataInAndDropsInjectedClearText) {
    server.set(CORVANE_TCP_SERVER_PROP_TLS_START_MODE, CORVANE_SSL_EXPLICIT);
    server.set(CORVANE_TCP_SERVER_PROP_DEFAULT_SPLIT_CRLF, true);
    std::vector<std::string> lines;
    // The client sends STARTTLS and "injected" in one piece, before any TLS. What arrived in clear
    // text behind the command must not come up as a line once TLS is on, or someone on the network
    // could slip in commands.
    server.on(CORVANE_TCP_SERVER_EVENT_DATA_IN, [&](const HostEvent& line) {
        lines.push_back(line.bytes(1));
        server.call(CORVANE_TCP_SERVER_METHOD_SEND_LINE, 1, "ok");
        if (lines.back() != "STARTTLS")
            return;
        // The "ok" above had to go out first, as the client reads it in clear text before it
        // begins its handshake.
        EXPECT_EQ(server.call(CORVANE_TCP_SERVER_METHOD_START_SSL, 1), success);
        EXPECT_EQ(server.call(CORVANE_TCP_SERVER_METHOD_START_SSL, 1),
                  (Outcome{284, "SSL already started on this connection."}));
        EXPECT_EQ(server.call(CORVANE_TCP_SERVER_METHOD_SEND, 1, "early").code, CORVANE_ERR_NOT_CONNECTED);
        // Changing a setting of the connection during the handshake must not open it for sending,
        // so the same send is tried again.
        server.set(CORVANE_TCP_SERVER_PROP_CONNECTION_TIMEOUT, 60, 1);
        EXPECT_EQ(server.call(CORVANE_TCP_SERVER_METHOD_SEND, 1, "early").code, CORVANE_ERR_NOT_CONNECTED);
    });

    Wire client = server.connect();
    server.serveDuring([&] {
        client.send("STARTTLS\r\ninjected\r\n");
        client.expectLine("ok");
        client.connectTls();
        client.send("secret\r\n");
        client.expectLine("ok");
    });

    EXPECT_THAT(lines, ElementsAre("STARTTLS", "secret"));
    // Connected comes once for the clear connection and once more after the handshake, but it is
    // still one connection.
    EXPECT_EQ(server.count(CORVANE_TCP_SERVER_EVENT_CONNECTED), 2);
    EXPECT_EQ(server.integer(CORVANE_TCP_SERVER_PROP_CONNECTED_COUNT), 1);
}

TEST_F(TlsServer, ClosesOnceOnBytesThatAreNotTls) {
    Wire established = server.connect();
    // A record header that announces 0x20 = 32 bytes, followed by that many bytes of noise. The
    // explicit length 5 is needed because the header contains a zero byte. The raw send goes past
    // the client's own TLS, so the server gets a record it cannot decrypt.
    const std::string forged = std::string("\x17\x03\x03\x00\x20", 5) + noise(32);
    ::send(established.descriptor(), forged.data(), forged.size(), 0);
    server.serveUntilEvent(CORVANE_TCP_SERVER_EVENT_DISCONNECTED);
    EXPECT_THAT(server.takeLog(), Contains(StartsWith("Error 1 284 Error decrypting data from connection #1.")));

    // Clear text, a record cut after two bytes, and nothing at all.
    for (const char* start : {"GET / HTTP/1.1\r\n\r\n", "\x16\x03", ""}) {
        server.events().clear();
        // The client is a temporary that is gone after this statement, before the server is
        // served.
        Wire::connect(server.listen()).send(start);
        server.serveUntilEvent(CORVANE_TCP_SERVER_EVENT_DISCONNECTED);
        EXPECT_THAT(server.takeLog(), Contains(StartsWith("Error 1 276 SSL handshake did not complete")).Times(1));
        EXPECT_EQ(server.count(CORVANE_TCP_SERVER_EVENT_CONNECTED), 0);
    }
}

TEST_F(TlsServer, DoesNotListenWithoutWhatTlsNeeds) {
    const auto expectRefusal = [](TestServer& refusing, int code, const std::string& text) {
        const Outcome outcome = refusing.trySet(CORVANE_TCP_SERVER_PROP_LISTENING, true);
        EXPECT_EQ(outcome.code, code);
        EXPECT_THAT(outcome.text, StartsWith(text));
        EXPECT_FALSE(refusing.integer(CORVANE_TCP_SERVER_PROP_LISTENING));
    };
    server.config("OpenSSLCipherList=nonsense");
    expectRefusal(server, 282, "SSL unable to load the cipher list.");
    // The bad cipher list is still set, so this also shows that the file is looked at first.
    server.config("OpenSSLCAFile=/nonexistent");
    expectRefusal(server, 282, "SSL unable to load verify file location.");

    // OpenSSL turns down an RSA key as short as 768 bits.
    TestServer weak(pki.issue({.keyType = KeyType::Rsa, .rsaBits = 768}));
    expectRefusal(weak, 273, "Could not assign certificate to OpenSSL context.");

    TestServer plain;
    const Wire client = plain.connect();
    EXPECT_EQ(plain.call(CORVANE_TCP_SERVER_METHOD_START_SSL, 1).code, 281);
    // Nor may a client that was promised TLS get clear text.
    plain.set(CORVANE_TCP_SERVER_PROP_TLS_START_MODE, CORVANE_SSL_IMPLICIT);
    // The port is worked out in the capture, so listen runs on the test's thread and not on the
    // client's.
    plain.serveDuring([port = plain.listen()] { EXPECT_EQ(Wire::connect(port).readToEnd(), ""); });
    // Still the one from the first client; the second was closed without a Connected.
    EXPECT_EQ(plain.count(CORVANE_TCP_SERVER_EVENT_CONNECTED), 1);

    // connect left the server listening, and the refusals below are about starting to listen.
    plain.set(CORVANE_TCP_SERVER_PROP_LISTENING, false);
    for (const int mode : {0, 1, 2, 7}) {
        plain.set(CORVANE_TCP_SERVER_PROP_TLS_START_MODE, mode);
        expectRefusal(plain, 281, "A valid certificate is required before the server can be activated.");
    }
}

} // namespace
} // namespace corvane::test
