// The exchanges of the news component.
#include "faults/exchange.h"

#include <corvane/nntp.h>

namespace corvane::test {
namespace {

/// A news server with STARTTLS and AUTHINFO, whose group holds one article with a stuffed dot.
Peer::Script serveNews(const Stage& stage) {
    // The script holds the stage by reference and uses its TLS identity at STARTTLS, so the stage
    // has to outlive the script.
    return [&stage](Wire& client, Peer& peer) {
        client.send("200 ready\r\n");
        // QUIT alone ends the loop. A command that no branch knows gets a 500 and the loop goes
        // on, so a client that sends something unexpected gets an error reply instead of silence.
        for (std::string line; (line = client.readLine()) != "QUIT";) {
            if (line == "STARTTLS") {
                client.send("382 go on\r\n");
                client.startTls(stage.tlsServer);
            } else if (line == "AUTHINFO USER ann") {
                client.send("381 password\r\n");
            } else if (line.starts_with("AUTHINFO PASS")) {
                client.send("281 welcome\r\n");
            } else if (line == "GROUP misc.test") {
                client.send("211 1 7 7 misc.test\r\n");
            } else if (line == "XOVER -") {
                // The fields of an overview line are separated by tabs: number 7, then the subject
                // "Lunch", which the run reads back as its first word.
                client.send("224 overview\r\n7\tLunch\tann@example.org\t\t<7@example.org>\t\t60\t2\r\n.\r\n");
            } else if (line == "ARTICLE 7" || line == "BODY 7") {
                client.send(line == "BODY 7" ? "222 7 <7@example.org>\r\n"
                                             : "220 7 <7@example.org>\r\nSubject: Lunch\r\n\r\n");
                // The body's second line is a single dot. It travels as "..", and the lone "."
                // after it ends the text, so the client must take one dot away and stop at the
                // other.
                client.send("Shall we meet at noon?\r\n..\r\n.\r\n");
            } else {
                client.send("500 what\r\n");
            }
        }
        // The last reply goes out in two parts, with the exchange marked complete between CR and
        // LF. At that point the reply lacks nothing but its line feed.
        client.send("205 bye\r");
        peer.markComplete(client);
        client.send("\n");
    };
}

// The result joins the subject from the overview, the subject from the article's header and the
// unstuffed body, so the expected text begins with "Lunch Lunch".
Exchange nntpWithStartTls(const Stage& stage) {
    const Call overview{CORVANE_NNTP_METHOD_FETCH_OVERVIEW};
    return {
        .exports = CORVANE_EXPORTS(NNTPS),
        .serve = serveNews(stage),
        .run =
            [=, &stage](Subject& nntp, Peer&) {
                // Host and port are set on a closed connection. A repetition that finds the
                // connection still open skips this block and goes on with the session it has.
                if (nntp.integer(CORVANE_NNTP_PROP_CONNECTED) == 0) {
                    nntp.call({CORVANE_NNTP_METHOD_CONFIG, {"OpenSSLCAFile=" + stage.pki.rootFile()}});
                    nntp.set(CORVANE_NNTP_PROP_REMOTE_HOST, "127.0.0.1");
                    nntp.set(CORVANE_NNTP_PROP_REMOTE_PORT, stage.port.number());
                }
                // Explicit mode begins in plain text and changes to TLS through STARTTLS, which is
                // why the server greets before its own startTls.
                nntp.set(CORVANE_NNTP_PROP_SSL_START_MODE, CORVANE_SSL_EXPLICIT);
                nntp.set(CORVANE_NNTP_PROP_USER, "ann");
                nntp.set(CORVANE_NNTP_PROP_PASSWORD, "secret");
                nntp.set(CORVANE_NNTP_PROP_CURRENT_GROUP, "misc.test");
                nntp.call(overview);
                const std::string listed = nntp.text(CORVANE_NNTP_PROP_GROUP_OVERVIEW_SUBJECT, 0);
                nntp.set(CORVANE_NNTP_PROP_CURRENT_ARTICLE, "7");
                nntp.call({CORVANE_NNTP_METHOD_RETRIEVE_ARTICLE});
                const std::string subject = nntp.text(CORVANE_NNTP_PROP_SUBJECT);
                const std::string body = nntp.text(CORVANE_NNTP_PROP_ARTICLE_TEXT);
                nntp.call({CORVANE_NNTP_METHOD_DISCONNECT});
                return listed + " " + subject + " " + body;
            },
        .expected = "Lunch Lunch Shall we meet at noon?\r\n.\r\n",
        .intrusions = {{CORVANE_NNTP_METHOD_INTERRUPT}, overview, {CORVANE_NNTP_METHOD_DO_EVENTS}},
    };
}

} // namespace

std::vector<ExchangeRow> newsExchanges() {
    return {
        {"NntpWithStartTls", nntpWithStartTls, 4},
    };
}

} // namespace corvane::test
