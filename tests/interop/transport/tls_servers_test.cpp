// The TCP client against nginx, openssl and socat, mostly over TLS.
#include "support/hosts/tcp_client.h"
#include "support/peers/nginx.h"
#include "support/pki.h"
#include "support/resource_limits.h"
#include "support/tree.h"

#include <fcntl.h>

namespace corvane::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Runs the TCP client against servers in processes of their own and checks versions, ciphers,
// certificate stores and large transfers. The fixture issues one server identity and makes the
// client trust its root. The helpers start nginx, socat or openssl with that identity, the last
// two on the reserved port, and fetch makes one HTTP request and returns the answer or the
// connection error. Since the client is reused within a test, a setting stays in force for later
// fetches.
class RealTlsServers : public testing::Test {
protected:
    RealTlsServers() { client.useTls(pki.rootFile()); }

    Nginx startNginx(const std::string& directives) const {
        return Nginx(directives, {identity.chainFile, identity.keyFile});
    }

    /// Serves one connection, which it joins to the other address.
    Server startSocat(const std::string& other, const std::string& direction = "-d") const {
        // The default -d only adds diagnostics and leaves socat copying both ways, while -u in its
        // place copies from the TLS side to the other address alone. With verify=0 the client
        // needs no certificate.
        return Server({"socat", direction, "-b4096",
                       "OPENSSL-LISTEN:" + port.text() + ",bind=127.0.0.1,reuseaddr,verify=0,cert=" + identity.pemFile,
                       other},
                      port);
    }

    Command opensslServer(const Command& options) const {
        Command command{"openssl", "s_server", "-accept", "127.0.0.1:" + port.text(), "-cert", identity.pemFile};
        // The intermediate has to be sent along, since the client is given just the root. With
        // -www the server answers a GET with a page about the connection, which the tests search.
        command.insert(command.end(), {"-cert_chain", pki.intermediate().certificateFile, "-www"});
        command.insert(command.end(), options.begin(), options.end());
        return command;
    }

    /// The whole answer to a GET, or what went wrong.
    std::string fetch(int serverPort, const std::string& host = "localhost", const std::string& path = "/") {
        if (const Outcome connected = client.connect(serverPort, host); connected != success)
            return connected.text;
        // Clears what an earlier fetch left behind, or its answer would be returned with this one
        // and its disconnect could end the wait too soon.
        client.received.clear();
        client.disconnects.clear();
        client.sendLine("GET " + path + " HTTP/1.0\r\n");
        client.runUntilDisconnected();
        return client.received;
    }

    // Members are built in this order, and the identity is issued from pki, so pki has to stay
    // ahead of it.
    const Pki pki;
    const Identity identity = pki.issue();
    const ReservedPort port;
    TcpClient client;
};

TEST_F(RealTlsServers, NginxSeesBothVersionsTheCipherListAndTheName) {
    for (const std::string version : {"TLSv1.2", "TLSv1.3"}) {
        const Nginx nginx = startNginx("ssl_protocols " + version +
                                       "; location / { return 200 '$ssl_protocol <$ssl_server_name> $ssl_cipher'; }");
        client.config("OpenSSLCipherList=ECDHE-ECDSA-CHACHA20-POLY1305");
        // OpenSSL's cipher list does not govern TLS 1.3 suites, so for that version just the
        // common start of their names is expected.
        const std::string cipher = version == "TLSv1.2" ? "ECDHE-ECDSA-CHACHA20-POLY1305" : "TLS_";
        EXPECT_THAT(fetch(nginx.port()), HasSubstr(version + " <localhost> " + cipher));
        // TLS server names cannot be IP addresses, so none is sent and nginx shows empty brackets.
        EXPECT_THAT(fetch(nginx.port(), "127.0.0.1"), HasSubstr(version + " <> "));
    }
}

TEST_F(RealTlsServers, TheExampleReadsNginxLineByLine) {
    const Nginx nginx = startNginx("location / { return 200 'hello'; }");
    EXPECT_THAT(run({buildPath("examples/tcp_client"), "localhost", std::to_string(nginx.port()), pki.rootFile()}),
                StartsWith("Certificate of /CN=localhost: OK\nHTTP/1.1 200 OK\nServer: nginx"));
}

TEST_F(RealTlsServers, GetLineReadsNginxWithAndWithoutTls) {
    const std::string directives = "location / { return 200 'hello'; }";
    const Nginx secure = startNginx(directives);
    const Nginx plain(directives);
    for (const Nginx* nginx : {&plain, &secure}) {
        client.set(CORVANE_TCP_CLIENT_PROP_START_MODE, nginx == &plain ? CORVANE_SSL_NONE : CORVANE_SSL_IMPLICIT);
        ASSERT_EQ(client.connect(nginx->port()), success);
        client.sendLine("HEAD / HTTP/1.0\r\n");
        std::vector<std::string> lines{client.getLine()};
        // An empty line ends the headers. A line such as "<Disconnected.>" also stops the loop, so
        // a lost connection fails the test instead of hanging it.
        while (!lines.back().empty() && !lines.back().starts_with('<'))
            lines.push_back(client.getLine());
        EXPECT_EQ(lines.front(), "HTTP/1.1 200 OK");
        EXPECT_THAT(lines, testing::Contains(StartsWith("Server: nginx")));
        EXPECT_EQ(lines.back(), "");
        client.disconnect();
    }
}

TEST_F(RealTlsServers, RootsCanComeFromAFolder) {
    const TempDir roots;
    roots.write("root.pem", readFile(pki.rootFile()));
    // OpenSSL finds a root in a folder by a hash of its subject, and rehash makes the links with
    // those names.
    run({"openssl", "rehash", roots.path()});
    const Server server(opensslServer({}), port);
    client.config("OpenSSLCAFile=");
    // This failure shows that the root file is out of use, so the success below comes from the
    // folder.
    EXPECT_THAT(fetch(port.number()), StartsWith("Server certificate verification failed."));
    client.config("OpenSSLCADir=" + roots.path());
    EXPECT_THAT(fetch(port.number()), StartsWith("HTTP/1.0 200 ok"));
}

TEST_F(RealTlsServers, Tls10NeedsToBeAskedFor) {
    // OpenSSL 3 does not speak TLS 1.0 above security level 0.
    const Server server(opensslServer({"-tls1", "-cipher", "DEFAULT@SECLEVEL=0"}), port);
    EXPECT_THAT(fetch(port.number()), StartsWith("Error in making an SSL Connection"));
    client.config("SSLEnabledProtocols=0xC0");
    // The line end matters: without it, TLSv1.2 would match as well.
    EXPECT_THAT(fetch(port.number()), HasSubstr("Protocol  : TLSv1\n"));
}

TEST_F(RealTlsServers, OpenSslGetsTheClientsChainFromEveryKindOfStore) {
    const Identity alice = pki.issue({.subject = "/CN=alice", .altNames = ""});
    // The capital -Verify demands a client certificate, and -verify_return_error ends the
    // connection if it does not check out.
    const Server server(opensslServer({"-Verify", "2", "-verify_return_error", "-CAfile", pki.rootFile()}), port);

    // Under TLS 1.3 the server's refusal comes after the handshake.
    EXPECT_EQ(fetch(port.number()), "");
    // The connect had succeeded by then, so the reason is among the error events and not in what
    // fetch returned.
    EXPECT_THAT(client.errors.back().text, HasSubstr("certificate required"));

    const std::pair<int, std::string> stores[] = {{CORVANE_CERT_STORE_PEM_FILE, alice.pemFile},
                                                  {CORVANE_CERT_STORE_PKCS12_FILE, alice.pkcs12File("word")},
                                                  {CORVANE_CERT_STORE_PKCS12_FILE, alice.legacyPkcs12File("word")}};
    const auto select = [&](int type, const std::string& store) {
        client.set(CORVANE_TCP_CLIENT_PROP_CERT_STORE_TYPE, type);
        client.set(CORVANE_TCP_CLIENT_PROP_CERT_STORE, store);
        client.set(CORVANE_TCP_CLIENT_PROP_CERT_STORE_PASSWORD, "word");
        client.set(CORVANE_TCP_CLIENT_PROP_CERT_SUBJECT, "*");
    };
    for (const auto& [type, store] : stores) {
        select(type, store);
        // The server's page describes the certificate it was given, so alice's name there proves
        // that it arrived.
        EXPECT_THAT(fetch(port.number()), HasSubstr("Subject: CN=alice")) << store;
    }

    // A public key alone cannot sign the handshake, so here the connect itself fails.
    select(CORVANE_CERT_STORE_PUBLIC_KEY, run({"openssl", "pkey", "-in", alice.keyFile, "-pubout"}));
    EXPECT_EQ(client.connect(port.number()).code, 282);
}

TEST_F(RealTlsServers, MegabytesComeBackFromAnEchoOnAHighDescriptor) {
    const Server echo = startSocat("PIPE");
    const DescriptorLimit limit(2048);
    std::vector<Descriptor> filler;
    // New files take the lowest free descriptor, so 1100 open ones push the client's socket past
    // 1024, the limit of select.
    while (filler.size() < 1100)
        filler.emplace_back(open("/dev/null", O_RDONLY | O_CLOEXEC));

    ASSERT_EQ(client.connect(port.number()), success);
    EXPECT_GT(std::stoi(client.config("SocketHandle")), 1024);
    const std::string data = noise(16 << 20);
    // The echo comes back while the 16 MiB are still going out; a client that did not read
    // meanwhile would stall once the buffers both ways were full.
    EXPECT_EQ(client.send(data), success);
    client.runUntil([&] { return client.received.size() >= data.size(); });
    EXPECT_TRUE(client.received == data);
}

TEST_F(RealTlsServers, AnUploadSurvivesAnImmediateDisconnect) {
    const TempDir folder;
    const std::string data = noise(4 << 20);
    Server sink = startSocat("CREATE:" + folder / "upload", "-u");
    ASSERT_EQ(client.connect(port.number()), success);
    // In line mode nothing is read, so the session tickets are still waiting at the close.
    client.set(CORVANE_TCP_CLIENT_PROP_LINE_MODE, true);
    EXPECT_EQ(client.call(CORVANE_TCP_CLIENT_METHOD_SEND_FILE, folder.write("data", data)), success);
    // On Linux, closing a socket with unread bytes sends a reset, which can destroy data still on
    // its way.
    EXPECT_EQ(client.disconnect(), success);
    // The file is complete only once socat has ended.
    EXPECT_EQ(sink.wait(), 0);
    EXPECT_TRUE(readFile(folder / "upload") == data);
}

/// Reads nothing at first, speaks once the client has closed, and then prints what it has received.
constexpr const char* latePeer = R"(
import socket, ssl, sys, time
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[2])
listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
listener.bind(("127.0.0.1", int(sys.argv[1])))
listener.listen()
connection = context.wrap_socket(listener.accept()[0], server_side=True)
time.sleep(0.2)
connection.sendall(b"late")
received = b""
while chunk := connection.recv(65536):
    received += chunk
sys.stdout.buffer.write(received)
)";

TEST_F(RealTlsServers, AnUploadSurvivesADisconnectThatDoesNotWait) {
    Server peer({"python3", "-c", latePeer, port.text(), identity.pemFile}, port);
    client.set(CORVANE_TCP_CLIENT_PROP_TIMEOUT, 0);
    ASSERT_EQ(client.connect(port.number()), success);
    // With a timeout of 0 the connect returns before the connection is up, so the test waits for
    // its event.
    client.runUntil([&] { return !client.connects.empty(); });
    // More than the peer's small receive buffer is meant to take while it sleeps, so data can
    // still be waiting in the client at the disconnect.
    const std::string data = noise(16000);
    EXPECT_EQ(client.send(data), success);
    EXPECT_EQ(client.disconnect(), success);
    // Keeps serving the client after the disconnect, so that what is left can go out before the
    // peer's output is compared.
    client.runUntil([&] { return !peer.running(); });
    EXPECT_EQ(peer.wait(), 0) << peer.errors();
    EXPECT_TRUE(peer.output() == data);
}

} // namespace
} // namespace corvane::test
