// The exchanges of the file transfer components.
#include "support/files.h"
#include "faults/exchange.h"
#include "support/hosts/ftp.h"

#include <optional>
#include <stdexcept>

namespace corvane::test {
namespace {

/// An FTP server that demands TLS on the control and the data connection, and hands out one file.
Peer::Script serveFtp(const Stage& stage, const std::string& content) {
    // The content is copied into the script, but the stage is only referred to and must outlive
    // it.
    return [&stage, content](Wire& client, Peer& peer) {
        // A new port for each PASV, as real servers do, so that no connection of an interrupted transfer is left.
        std::optional<CallbackPort> data;
        // A server whose control connection is cut stops there.
        const auto say = [&client](std::string_view reply) {
            if (!client.send(reply))
                throw std::runtime_error("the control connection is cut");
        };
        say("220 ready\r\n");
        for (std::string line; (line = client.readLine()) != "QUIT";) {
            if (line == "AUTH TLS") {
                client.send("234 go on\r\n");
                // The 234 reply is the last thing sent in the clear; the handshake follows it on
                // the same connection.
                client.startTls(stage.tlsServer);
            } else if (line == "USER ann") {
                client.send("331 password\r\n");
            } else if (line == "PASS secret") {
                client.send("230 in\r\n");
            } else if (line == "SIZE report.txt") {
                client.send("213 " + std::to_string(content.size()) + "\r\n");
            } else if (line == "PASV") {
                // A second PASV destroys the former port before a new one is opened, so a late
                // connection to the old one can't be taken for the new transfer.
                data.emplace();
                client.send(pasvReply(data->port()));
            } else if (line == "RETR report.txt") {
                say("150 here it comes\r\n");
                // As a real server, it keeps the control connection when the data connection fails.
                try {
                    // A RETR without a PASV before it has no port: value() then throws, and the
                    // client gets the 426 below.
                    Wire channel = data.value().accept();
                    channel.startTls(stage.tlsServer);
                    channel.send(content);
                    // In a stream transfer the close marks the end of the file. TLS is ended
                    // first, so that the client can tell a whole file from one that was cut.
                    channel.endTls();
                    channel.close();
                    say("226 done\r\n");
                    peer.markComplete(client);
                } catch (const std::exception&) {
                    client.send("426 data connection failed\r\n");
                }
            } else {
                client.send("200 ok\r\n");
            }
        }
        client.send("221 bye\r\n");
    };
}

Exchange ftpOverTls(const Stage& stage) {
    const Call download{CORVANE_FTP_METHOD_DOWNLOAD};
    // The file has 12 + 100,000 = 100,012 bytes, which is also the answer to SIZE. A TLS record
    // holds at most 16,384, so the transfer takes at least seven of them, and a fault can fall
    // between two.
    const std::string content = "the report\r\n" + std::string(100'000, 'r');
    const std::string local = stage.files / "report.txt";
    return {
        .exports = CORVANE_EXPORTS(FTPS),
        .serve = serveFtp(stage, content),
        .run =
            [=, &stage](Subject& ftp, Peer&) {
                if (ftp.integer(CORVANE_FTP_PROP_CONNECTED) == 0) {
                    ftp.call({CORVANE_FTP_METHOD_CONFIG, {"OpenSSLCAFile=" + stage.pki.rootFile()}});
                    ftp.set(CORVANE_FTP_PROP_REMOTE_HOST, "127.0.0.1");
                    ftp.set(CORVANE_FTP_PROP_REMOTE_PORT, stage.port.number());
                }
                ftp.set(CORVANE_FTP_PROP_SSL_START_MODE, CORVANE_SSL_EXPLICIT);
                ftp.set(CORVANE_FTP_PROP_USER, "ann");
                ftp.set(CORVANE_FTP_PROP_PASSWORD, "secret");
                // An earlier repetition may have left the local file behind, whole or in part, and
                // it must not stop this one.
                ftp.set(CORVANE_FTP_PROP_OVERWRITE, 1);
                // The result is compared byte for byte with the content, so the CR LF in it must
                // arrive unchanged.
                ftp.set(CORVANE_FTP_PROP_TRANSFER_MODE, CORVANE_FTP_MODE_BINARY);
                ftp.set(CORVANE_FTP_PROP_REMOTE_FILE, "report.txt");
                ftp.set(CORVANE_FTP_PROP_LOCAL_FILE, local);
                ftp.call({CORVANE_FTP_METHOD_LOGON});
                ftp.call(download);
                ftp.call({CORVANE_FTP_METHOD_LOGOFF});
                // The file is read only if the calls succeeded. Otherwise the copy from an earlier
                // repetition could pass for the result of this one.
                return ftp.ok() ? readFile(local) : std::string();
            },
        .expected = content,
        .intrusions = {{CORVANE_FTP_METHOD_INTERRUPT}, download, {CORVANE_FTP_METHOD_ABORT}},
    };
}

} // namespace

std::vector<ExchangeRow> filesExchanges() {
    return {
        {"FtpOverTls", ftpOverTls, 4},
    };
}

} // namespace corvane::test
