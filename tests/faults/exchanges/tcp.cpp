// The exchanges of the TCP client, the TCP server and the certificate manager.
#include "faults/exchange.h"

#include <corvane/cert_manager.h>
#include <corvane/tcp_client.h>
#include <corvane/tcp_server.h>

namespace corvane::test {
namespace {

using namespace std::string_literals;

/// RFC 1928, with the login of RFC 1929 and an IPv4 address.
void playSocksProxy(Wire& client) {
    // Four bytes for version, command, reserved byte and address type, four for the IPv4 address
    // and two for the port make ten. A host name in place of the address would have another
    // length.
    constexpr std::size_t requestSize = 10;
    // The inner read runs first and takes the version and the number of methods; its second byte
    // then tells the outer read how many method bytes follow. With 5 and 2 at the front, two more
    // bytes are read.
    client.read(static_cast<std::size_t>(client.read(2)[1]));
    // Method 2 is the login with user name and password, so the client has to send its credentials
    // next.
    client.send("\5\2");
    // A length byte stands before each name: 3 for "ann" and 6 for "secret".
    client.expect("\1\3ann\6secret");
    // The suffix makes a string of two bytes. Without it the text would end at the zero, and the
    // status byte that reports success would be lost.
    client.send("\1\0"s);
    client.read(requestSize);
    // Ten bytes again: version 5, status 0 for success, a reserved byte, address type 1 for IPv4,
    // then a zero address and a zero port.
    client.send("\5\0\0\1\0\0\0\0\0\0"s);
}

Exchange tcpClientThroughSocks(const Stage& stage) {
    // The proxy reads this target but connects to nothing. The peer goes on to play the target
    // itself on the same connection, so nothing has to listen on port 7.
    const Call connect{CORVANE_TCP_CLIENT_METHOD_CONNECT, {"127.0.0.1", 7}};
    // The file is written when the exchange is described, and each run sends it again. Its CRLF
    // belongs to the content and ends the line that the peer expects.
    const std::string file = stage.files.write("request", "a line that comes from a file\r\n");
    return {
        .exports = CORVANE_EXPORTS(DUVariZ),
        .serve =
            [](Wire& client, Peer& peer) {
                playSocksProxy(client);
                client.expectLine("a line that is sent as such");
                client.expectLine("a line that comes from a file");
                // One line ends with CRLF and the other with a bare LF. Neither ending may show up
                // in the lines that the client returns.
                client.send("the first line of the answer\r\nthe second line of the answer\n");
                peer.markComplete(client);
                client.readToEnd();
            },
        .run =
            [=, &stage](Subject& client, Peer&) {
                client.call({CORVANE_METHOD_EXTERNAL_EVENTS_ON});
                client.on(CORVANE_EVENT_WATCH_SOCKET, [](const HostEvent& event) { event.answer(2, 1); });
                // A run may follow one that stopped halfway, so it begins by closing whatever
                // connection is left.
                client.call({CORVANE_TCP_CLIENT_METHOD_DISCONNECT});
                client.set(CORVANE_TCP_CLIENT_PROP_START_MODE, CORVANE_SSL_NONE);
                client.set(CORVANE_TCP_CLIENT_PROP_FIREWALL_TYPE, CORVANE_FIREWALL_SOCKS5);
                client.set(CORVANE_TCP_CLIENT_PROP_FIREWALL_HOST, "127.0.0.1");
                client.set(CORVANE_TCP_CLIENT_PROP_FIREWALL_PORT, stage.port.number());
                client.set(CORVANE_TCP_CLIENT_PROP_FIREWALL_USER, "ann");
                client.set(CORVANE_TCP_CLIENT_PROP_FIREWALL_PASSWORD, "secret");
                client.call(connect);
                client.set(CORVANE_TCP_CLIENT_PROP_LINE_MODE, true);
                client.call({CORVANE_TCP_CLIENT_METHOD_SEND_LINE, {"a line that is sent as such"}});
                client.call({CORVANE_TCP_CLIENT_METHOD_SEND_FILE, {file}});
                // The two lines are fetched by separate calls and joined with a comma, so the
                // result also shows where the client divided the answer.
                std::string lines = client.call({CORVANE_TCP_CLIENT_METHOD_GET_LINE});
                lines += ", " + client.call({CORVANE_TCP_CLIENT_METHOD_GET_LINE});
                client.call({CORVANE_TCP_CLIENT_METHOD_DISCONNECT});
                return lines;
            },
        .expected = "the first line of the answer, the second line of the answer",
        .intrusions = {{CORVANE_TCP_CLIENT_METHOD_INTERRUPT}, connect, {CORVANE_TCP_CLIENT_METHOD_DISCONNECT}},
    };
}

/// Answers each line until all clients have left, and gives the lines.
std::string serveClients(Subject& server, const Peer& peer) {
    std::string lines;
    server.on(CORVANE_TCP_SERVER_EVENT_DATA_IN, [&](const HostEvent& event) {
        // An event whose third value is zero is passed over: its bytes are neither kept nor
        // answered.
        if (!event.integer(2))
            return;
        // The semicolon marks the end of each recorded piece, so a line that arrived in two
        // recorded parts would give a different result.
        lines += event.bytes(1) + ";";
        server.tryCall({CORVANE_TCP_SERVER_METHOD_SEND_LINE, {event.integer(0), "thank you for that line"}});
    });
    // The loop ends when the server has failed, or when the peer was idle before the events were
    // handled and no connection is left after them. An idle peer with a count of 1 still means
    // another turn.
    for (bool goesOn = true; goesOn && server.ok();) {
        // Asked first, because a client that has left may still wait to be accepted.
        const bool hasClient = peer.isBusy();
        server.call({CORVANE_TCP_SERVER_METHOD_DO_EVENTS});
        goesOn = hasClient || server.integer(CORVANE_TCP_SERVER_PROP_CONNECTED_COUNT) > 0;
    }
    // The first handler refers to the local string, which is gone after the return. An empty
    // handler takes its place, so that a later event can't write there.
    server.on(CORVANE_TCP_SERVER_EVENT_DATA_IN, [](const HostEvent&) {});
    return lines;
}

// Listening is switched on last, when the TLS and line settings are in place. No port is set here;
// the run reads the local port back to learn where the client has to go.
void startListening(Subject& server, corvane_ssl_start_mode mode, const Identity& identity) {
    server.call({CORVANE_TCP_SERVER_METHOD_CONFIG, {"SelectWaitMillis=1"}});
    server.set(CORVANE_TCP_SERVER_PROP_TLS_START_MODE, mode);
    if (mode != CORVANE_SSL_NONE) {
        server.set(CORVANE_TCP_SERVER_PROP_CERT_STORE_TYPE, CORVANE_CERT_STORE_PEM_FILE);
        server.set(CORVANE_TCP_SERVER_PROP_CERT_STORE, identity.pemFile);
        server.set(CORVANE_TCP_SERVER_PROP_CERT_SUBJECT, "*");
    }
    server.set(CORVANE_TCP_SERVER_PROP_DEFAULT_EOL, "\r\n");
    server.set(CORVANE_TCP_SERVER_PROP_LOCAL_HOST, "127.0.0.1");
    server.set(CORVANE_TCP_SERVER_PROP_LISTENING, true);
}

// The roles are turned round: the subject listens and the peer visits it as a client. The serve
// script is therefore empty, and the client's part is in the lambda below.
Exchange tcpServer(const Stage& stage, corvane_ssl_start_mode mode) {
    const auto client = [=, &stage](Wire& server, Peer& peer) {
        if (mode != CORVANE_SSL_NONE)
            server.startTls(stage.tlsClient);
        server.send("the first line of the client\r\nthe last line of the client\r\n");
        peer.markComplete(server);
        // Closing just the writing side tells the server that no more lines will come, while the
        // answers to the two lines can still be read until the server closes.
        server.shutdownWrite();
        server.readToEnd();
    };
    return {
        .exports = CORVANE_EXPORTS(RERiveziZ),
        .serve = [](Wire&, Peer&) {},
        .run =
            [=, &stage](Subject& server, Peer& peer) {
                // A server that already listens is kept. Its remaining clients are served until
                // they have left, and their lines are dropped so that they don't mix with those of
                // this run.
                if (server.integer(CORVANE_TCP_SERVER_PROP_LISTENING))
                    serveClients(server, peer); // One may be left from a run that failed.
                else
                    startListening(server, mode, stage.identity);
                server.on(CORVANE_TCP_SERVER_EVENT_ERROR, [&](const HostEvent& event) {
                    server.fail({event.integer(1), event.text(2)});
                });
                // The port is asked for once the server listens, and the visit takes place only if
                // all has gone well up to here; otherwise there would be no valid port to go to.
                if (const int port = server.integer(CORVANE_TCP_SERVER_PROP_LOCAL_PORT); server.ok())
                    peer.visit(port, client);
                const std::string lines = serveClients(server, peer);
                // A client that was cut off after "the first line of the client;" counts as a lost
                // connection and not as a run that succeeded with a wrong result.
                if (lines.find("the last line") == std::string::npos)
                    server.fail({CORVANE_ERR_NOT_CONNECTED, "The client has left early."});
                return lines;
            },
        .expected = "the first line of the client;the last line of the client;",
        .intrusions = {{CORVANE_TCP_SERVER_METHOD_INTERRUPT, {1}},
                       {CORVANE_TCP_SERVER_METHOD_DO_EVENTS},
                       {CORVANE_TCP_SERVER_METHOD_DISCONNECT, {1}},
                       {CORVANE_TCP_SERVER_METHOD_SHUTDOWN}},
    };
}

// The texts follow the order of the list, and each gets a semicolon even when it is empty, so a
// missing value can't shift the others unnoticed.
std::string textsOf(Subject& subject, std::initializer_list<int> properties) {
    std::string texts;
    for (const int property : properties)
        texts += subject.text(property) + ";";
    return texts;
}

std::string namesAndSerial(Subject& manager) {
    return textsOf(manager, {CORVANE_CERT_MANAGER_PROP_CERT_SUBJECT, CORVANE_CERT_MANAGER_PROP_CERT_ISSUER,
                             CORVANE_CERT_MANAGER_PROP_CERT_SERIAL_NUMBER});
}

/// Those that differ from one certificate to the next.
std::string derivedFields(Subject& manager) {
    return textsOf(manager,
                   {CORVANE_CERT_MANAGER_PROP_CERT_SHA1_FINGERPRINT, CORVANE_CERT_MANAGER_PROP_CERT_SSH_FINGERPRINT,
                    CORVANE_CERT_MANAGER_PROP_CERT_PUBLIC_KEY, CORVANE_CERT_MANAGER_PROP_CERT_EXPIRATION_DATE});
}

Exchange certManager(const Stage& stage) {
    // The password protects the file that is made here and has to be the same as the one in the
    // call that opens the store.
    const std::string store = stage.pki.intermediate().pkcs12File("secret");
    const std::string issued = stage.files / "issued.pem";
    const Call list{CORVANE_CERT_MANAGER_METHOD_LIST_STORE_CERTIFICATES};
    return {
        .exports = CORVANE_EXPORTS(CertMgr),
        .run =
            [=](Subject& manager, Peer&) {
                manager.call({CORVANE_CERT_MANAGER_METHOD_CONFIG, {"CertKeyLength=512"}});
                manager.call({CORVANE_CERT_MANAGER_METHOD_OPEN_PFX_STORE, {store, "secret"}});
                const std::string listed = manager.call(list);
                // The selection has to precede the signing: the selected certificate signs, and
                // its name returns as the issuer "CN=Test Intermediate" in the expected text.
                manager.set(CORVANE_CERT_MANAGER_PROP_CERT_SUBJECT, "*");
                manager.call({CORVANE_CERT_MANAGER_METHOD_SIGN_CERTIFICATE, {"O=Example,CN=example.org", 7}});
                // These fields are taken while the new certificate is the current one. They can't
                // stand in the expected text, so they are compared with those read back from the
                // exported file.
                const std::string issuedFields = derivedFields(manager);
                manager.call({CORVANE_CERT_MANAGER_METHOD_EXPORT_CERTIFICATE_WITH_KEY, {issued, "secret"}});
                manager.call({CORVANE_CERT_MANAGER_METHOD_READ_CERTIFICATE_FILE, {issued}});
                const bool isSame = derivedFields(manager) == issuedFields;
                // A difference adds words to the result, which then no longer equals the expected
                // text. The name given as "O=Example,CN=example.org" comes back with its parts in
                // reverse order, and the serial number is the 7 from the signing call.
                return listed + namesAndSerial(manager) + (isSame ? "" : "other fields than were issued");
            },
        .expected = " CN=Test Intermediate\t CN=Test Root\t02\t1\r\n CN=example.org,O=Example; CN=Test Intermediate;7;",
        .intrusions = {list, {CORVANE_CERT_MANAGER_METHOD_RESET}},
    };
}

} // namespace

// The certificate manager works on files alone and its exchange has no serve script, hence the row
// without a peer. One function describes both server rows, and the mode decides whether TLS is
// used.
std::vector<ExchangeRow> tcpExchanges() {
    return {
        {"TcpClientThroughSocks", tcpClientThroughSocks},
        {"TcpServer", [](const Stage& stage) { return tcpServer(stage, CORVANE_SSL_NONE); }},
        {"TlsServer", [](const Stage& stage) { return tcpServer(stage, CORVANE_SSL_IMPLICIT); }, 6},
        {.name = "CertManager", .describe = certManager, .slices = 4, .hasPeer = false},
    };
}

} // namespace corvane::test
