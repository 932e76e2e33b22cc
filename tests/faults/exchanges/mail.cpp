// The exchanges of the components that send mail.
#include "faults/exchange.h"

#include <corvane/corvane.h>

#include <cstdio>

namespace corvane::test {
namespace {

/// An SMTP server that offers STARTTLS and a login, and checks each message for the pieces.
template <typename... Pieces>
Peer::Script receiveMail(const Stage& stage, Pieces... pieces) {
    // Pieces are taken by value, so a literal is kept as a pointer. A caller must pass literals,
    // or text that outlives the script, and the stage must outlive it too.
    return [=, &stage](Wire& client, Peer& peer) {
        client.send("220 ready\r\n");
        for (std::string line; (line = client.readLine()) != "QUIT";) {
            if (line.starts_with("EHLO")) {
                // A hyphen after the code means that more lines follow, and a space marks the
                // last. The answer is the same before and after STARTTLS, since the client asks
                // again once TLS is up.
                client.send("250-hello\r\n250-STARTTLS\r\n250 AUTH CRAM-MD5\r\n");
            } else if (line == "STARTTLS") {
                client.send("220 go on\r\n");
                client.startTls(stage.tlsServer);
            } else if (line == "AUTH CRAM-MD5") {
                client.send("334 PDFAbG9jYWxob3N0Pg==\r\n");
                // The answer to the challenge is read but not compared, so this server takes any
                // user and password.
                client.readLine();
                client.send("235 welcome\r\n");
            } else if (line == "DATA") {
                client.send("354 go on\r\n");
                // A line with a single dot ends the message. The pieces are sought in the message
                // as it travels, so text that is encoded on the way must be given in its encoded
                // form.
                expectPieces(client.readUntil("\r\n.\r\n"), {"To: bob@example.net", pieces...});
                client.send("250 taken\r");
                peer.markComplete(client); // A CR alone ends a reply's line.
                client.send("\n");
            } else {
                // The envelope commands, MAIL and RCPT, land here, and so does whatever else isn't
                // matched above.
                client.send("250 ok\r\n");
            }
        }
        // The exchange was marked complete at the answer to DATA, so a fault in the farewell comes
        // after the message has been taken.
        client.send("221 bye\r\n");
    };
}

Exchange smtpWithStartTls(const Stage& stage) {
    const Call send{CORVANE_SMTP_METHOD_SEND};
    return {
        .exports = CORVANE_EXPORTS(SMTPS),
        .serve = receiveMail(stage, "Subject: Lunch at the usual place", "Shall we meet at noon?"),
        .run =
            [=, &stage](Subject& smtp, Peer&) {
                // The server's certificate was issued from this root, so the client needs it to
                // accept the handshake.
                smtp.call({CORVANE_SMTP_METHOD_CONFIG, {"OpenSSLCAFile=" + stage.pki.rootFile()}});
                smtp.set(CORVANE_SMTP_PROP_MAIL_SERVER, "127.0.0.1");
                smtp.set(CORVANE_SMTP_PROP_MAIL_PORT, stage.port.number());
                smtp.set(CORVANE_SMTP_PROP_SSL_START_MODE, CORVANE_SSL_EXPLICIT);
                smtp.set(CORVANE_SMTP_PROP_AUTH_MECHANISM, CORVANE_MAIL_AUTH_CRAM_MD5);
                smtp.set(CORVANE_SMTP_PROP_USER, "ann");
                smtp.set(CORVANE_SMTP_PROP_PASSWORD, "secret");
                smtp.set(CORVANE_SMTP_PROP_FROM, "Ann <ann@example.org>");
                smtp.set(CORVANE_SMTP_PROP_SEND_TO, "bob@example.net");
                smtp.set(CORVANE_SMTP_PROP_SUBJECT, "Lunch at the usual place");
                smtp.set(CORVANE_SMTP_PROP_MESSAGE_TEXT, "Shall we meet at noon?");
                // No expected text is given below, so it stays empty, and Send is to return
                // nothing.
                return smtp.call(send);
            },
        .intrusions = {{CORVANE_SMTP_METHOD_INTERRUPT}, send, {CORVANE_SMTP_METHOD_DO_EVENTS}},
    };
}

/// A message that could not be sent stays in its folder under this name, and is no leftover.
void removeFailedMessages(const TempDir& queue) {
    // Anything else that is left in the folder stays there on purpose: the scratch folder must be
    // empty in the end, and a forgotten file has to show.
    for (const std::string& name : queue.list())
        if (name.ends_with(".failed"))
            std::remove((queue / name).c_str());
}

Exchange fileMailerWithQueue(const Stage& stage) {
    // The scratch folder serves as the queue as well as for temporary files, so a message that is
    // neither sent nor marked as failed counts as a leftover.
    const Call process{CORVANE_FILE_MAILER_METHOD_PROCESS_QUEUE, {stage.scratch.path()}};
    // The file is written once, when the exchange is described, and each repetition attaches it
    // again. The peer looks for its bytes in Base64, so new content here needs a new piece in the
    // call of receiveMail.
    const std::string file = stage.files.write("report.bin", "the report");
    return {
        .exports = CORVANE_EXPORTS(FileMailerS),
        .serve = receiveMail(stage, "The report is attached.", "dGhlIHJlcG9ydA=="),
        .run =
            [=, &stage](Subject& mailer, Peer&) {
                // This comes first because a failed repetition may have left such a message, and
                // no later step here would take it away.
                removeFailedMessages(stage.scratch);
                mailer.call({CORVANE_FILE_MAILER_METHOD_CONFIG, {"TempFilePath=" + stage.scratch.path()}});
                mailer.set(CORVANE_FILE_MAILER_PROP_MAIL_SERVER, "127.0.0.1");
                mailer.set(CORVANE_FILE_MAILER_PROP_MAIL_PORT, stage.port.number());
                // Without TLS the server's offer of STARTTLS is passed over, and no root
                // certificate is needed.
                mailer.set(CORVANE_FILE_MAILER_PROP_SSL_START_MODE, CORVANE_SSL_NONE);
                mailer.set(CORVANE_FILE_MAILER_PROP_FROM, "ann@example.org");
                mailer.set(CORVANE_FILE_MAILER_PROP_SEND_TO, "bob@example.net");
                mailer.set(CORVANE_FILE_MAILER_PROP_MESSAGE_TEXT, "The report is attached.");
                // The object keeps its attachments from one repetition to the next. Without the
                // zero, the second run would send the report twice, the third three times.
                mailer.set(CORVANE_FILE_MAILER_PROP_ATTACHMENT_COUNT, 0);
                mailer.call({CORVANE_FILE_MAILER_METHOD_ADD_ATTACHMENT, {file}});
                // Queue only puts the message into the folder; the connection to the server
                // belongs to ProcessQueue, which is therefore the call that is repeated as an
                // intrusion.
                mailer.call({CORVANE_FILE_MAILER_METHOD_QUEUE, {stage.scratch.path()}});
                return mailer.call(process);
            },
        .intrusions = {{CORVANE_FILE_MAILER_METHOD_INTERRUPT}, process, {CORVANE_FILE_MAILER_METHOD_RESET}},
    };
}

Exchange htmlMailer(const Stage& stage) {
    const Call send{CORVANE_HTML_MAILER_METHOD_SEND};
    // The image is named by a local path, which means nothing to the receiver. The peer therefore
    // looks for a cid: reference and for the image's bytes in Base64. It also wants "Our new
    // logo", which the tags split in this HTML, so it must come from a plain text made from it.
    const std::string html = "<p>Our <b>new</b> logo: <img src='" + stage.files.write("logo.png", "the logo") + "'>";
    return {
        .exports = CORVANE_EXPORTS(HTMLMailerS),
        .serve = receiveMail(stage, "Our new logo", "<b>new</b>", "cid:", "dGhlIGxvZ28="),
        .run =
            [=, &stage](Subject& mailer, Peer&) {
                // Temporary files go to the scratch folder, where one left behind by a failure is
                // noticed.
                mailer.call({CORVANE_HTML_MAILER_METHOD_CONFIG, {"TempFilePath=" + stage.scratch.path()}});
                mailer.set(CORVANE_HTML_MAILER_PROP_MAIL_SERVER, "127.0.0.1");
                mailer.set(CORVANE_HTML_MAILER_PROP_MAIL_PORT, stage.port.number());
                mailer.set(CORVANE_HTML_MAILER_PROP_SSL_START_MODE, CORVANE_SSL_NONE);
                mailer.set(CORVANE_HTML_MAILER_PROP_FROM, "ann@example.org");
                mailer.set(CORVANE_HTML_MAILER_PROP_SEND_TO, "bob@example.net");
                mailer.set(CORVANE_HTML_MAILER_PROP_MESSAGE_HTML, html);
                return mailer.call(send);
            },
        .intrusions = {{CORVANE_HTML_MAILER_METHOD_INTERRUPT}, send, {CORVANE_HTML_MAILER_METHOD_RESET}},
    };
}

/// A POP server with STLS and CRAM-MD5 that holds one message with a stuffed dot, and takes its deletion at QUIT.
Peer::Script serveMailbox(const Stage& stage) {
    // The stage is held by reference and must outlive the script.
    return [&stage](Wire& client, Peer& peer) {
        client.send("+OK ready\r\n");
        for (std::string line; (line = client.readLine()) != "QUIT";) {
            if (line == "STLS") {
                client.send("+OK go on\r\n");
                client.startTls(stage.tlsServer);
            } else if (line == "AUTH CRAM-MD5") {
                client.send("+ PDFAbG9jYWxob3N0Pg==\r\n");
                // As in receiveMail, the login's answer is read only to keep the dialogue in step,
                // and any password is taken.
                client.readLine();
                client.send("+OK welcome\r\n");
            } else if (line == "RETR 1") {
                // A line that starts with a dot is sent with a second one, and a single dot ends
                // the message. The line ".." must thus reach the host as ".", while the last "."
                // must not reach it at all, as the expected text shows.
                client.send("+OK 52 octets\r\nSubject: Lunch\r\n\r\nShall we meet at noon?\r\n..\r\n.\r\n");
            } else {
                // DELE lands here too. It only marks the message; a POP server removes it once
                // QUIT has come.
                client.send("+OK\r\n");
            }
        }
        client.send("+OK bye\r");
        peer.markComplete(client); // A CR alone ends no POP line, but QUIT's work is done.
        client.send("\n");
    };
}

Exchange popWithStls(const Stage& stage) {
    const Call retrieve{CORVANE_POP_METHOD_RETRIEVE};
    return {
        .exports = CORVANE_EXPORTS(POPS),
        .serve = serveMailbox(stage),
        .run =
            [=, &stage](Subject& pop, Peer&) {
                // A refused command leaves the connection open, and Connect then logs in again on it.
                if (pop.integer(CORVANE_POP_PROP_CONNECTED) == 0) {
                    // The root certificate, the host and the port are set only on a closed
                    // connection. The properties further down are set on every run.
                    pop.call({CORVANE_POP_METHOD_CONFIG, {"OpenSSLCAFile=" + stage.pki.rootFile()}});
                    pop.set(CORVANE_POP_PROP_REMOTE_HOST, "127.0.0.1");
                    pop.set(CORVANE_POP_PROP_REMOTE_PORT, stage.port.number());
                }
                pop.set(CORVANE_POP_PROP_SSL_START_MODE, CORVANE_SSL_EXPLICIT);
                pop.set(CORVANE_POP_PROP_AUTH_MECHANISM, CORVANE_POP_AUTH_CRAM_MD5);
                pop.set(CORVANE_POP_PROP_USER, "ann");
                pop.set(CORVANE_POP_PROP_PASSWORD, "secret");
                pop.call({CORVANE_POP_METHOD_CONNECT});
                pop.call(retrieve);
                // Both texts are copied out before the message is deleted and the session closed,
                // so the result doesn't depend on what the object keeps after that.
                const std::string subject = pop.text(CORVANE_POP_PROP_MESSAGE_SUBJECT);
                const std::string text = pop.text(CORVANE_POP_PROP_MESSAGE_TEXT);
                pop.call({CORVANE_POP_METHOD_DELETE});
                // Disconnect does more than close: it sends the QUIT at which the deletion takes
                // effect, and which ends the peer's loop.
                pop.call({CORVANE_POP_METHOD_DISCONNECT});
                return subject + " " + text;
            },
        .expected = "Lunch Shall we meet at noon?\r\n.\r\n",
        .intrusions = {{CORVANE_POP_METHOD_INTERRUPT}, retrieve, {CORVANE_POP_METHOD_DO_EVENTS}},
    };
}

/// An IMAP server with STARTTLS that holds one message, whose text comes as a literal after its new flags.
Peer::Script serveImapMailbox(const Stage& stage) {
    return [&stage](Wire& client, Peer& peer) {
        client.send("* OK ready\r\n");
        // LOGOUT is the ordinary way out, by the return below. An empty line ends the script as
        // well, but without marking the exchange complete.
        for (std::string line; !(line = client.readLine()).empty();) {
            const std::string tag = line.substr(0, line.find(' '));
            // For "A1 LOGOUT" the tag is "A1" and the command starts at 3. A line without a space
            // is all tag: for "A1" the minimum of 2 and 3 gives 2, and so an empty command, where
            // substr(3) would throw.
            const std::string command = line.substr(std::min(line.size(), tag.size() + 1));
            if (command == "STARTTLS") {
                // Each command is answered under its own tag, by which the client matches the two.
                // This answer still goes in the clear, and TLS starts after it.
                client.send(tag + " OK go on\r\n");
                client.startTls(stage.tlsServer);
            } else if (command.starts_with("SELECT")) {
                // The untagged lines come first, because the tagged one ends the answer to SELECT.
                client.send("* 1 EXISTS\r\n* OK [UIDVALIDITY 7] ok\r\n" + tag + " OK [READ-WRITE] done\r\n");
            } else if (command == "FETCH 1 RFC822.TEXT") {
                // The literal's length covers the 22 characters of the text and its CR LF, 24 in
                // all; the bracket after it closes the list. A change to the text must change the
                // number, or the client would read too little or too much.
                client.send("* 1 FETCH (FLAGS (\\Seen) RFC822.TEXT {24}\r\nShall we meet at noon?\r\n)\r\n" + tag +
                            " OK\r\n");
            } else if (command == "LOGOUT") {
                // IMAP wants the untagged BYE before the tagged answer to LOGOUT. The mark follows
                // both, so the exchange is complete only when the whole farewell has been sent.
                client.send("* BYE bye\r\n" + tag + " OK\r\n");
                peer.markComplete(client);
                return;
            } else {
                client.send(tag + " OK\r\n");
            }
        }
    };
}

Exchange imapWithStartTls(const Stage& stage) {
    const Call fetch{CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT};
    return {
        .exports = CORVANE_EXPORTS(IMAPS),
        .serve = serveImapMailbox(stage),
        .run =
            [=, &stage](Subject& imap, Peer&) {
                if (imap.integer(CORVANE_IMAP_PROP_CONNECTED) == 0) {
                    imap.call({CORVANE_IMAP_METHOD_CONFIG, {"OpenSSLCAFile=" + stage.pki.rootFile()}});
                    imap.set(CORVANE_IMAP_PROP_REMOTE_HOST, "127.0.0.1");
                    imap.set(CORVANE_IMAP_PROP_REMOTE_PORT, stage.port.number());
                }
                imap.set(CORVANE_IMAP_PROP_SSL_START_MODE, CORVANE_SSL_EXPLICIT);
                imap.set(CORVANE_IMAP_PROP_USER, "ann");
                imap.set(CORVANE_IMAP_PROP_PASSWORD, "secret");
                // Both the fetch and the deletion mark use this set. The server knows the fetch
                // only as "FETCH 1 RFC822.TEXT", so with another number it would answer a bare OK
                // without any text.
                imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
                imap.call({CORVANE_IMAP_METHOD_SELECT_MAILBOX});
                imap.call(fetch);
                // The text is taken before the next commands, whose answers could change what the
                // object holds.
                const std::string text = imap.text(CORVANE_IMAP_PROP_MESSAGE_TEXT);
                imap.call({CORVANE_IMAP_METHOD_MARK_MESSAGES_DELETED});
                // This sends the LOGOUT that the script waits for, and leaves the connection
                // closed for the next repetition.
                imap.call({CORVANE_IMAP_METHOD_DISCONNECT});
                return text;
            },
        .expected = "Shall we meet at noon?\r\n",
        .intrusions = {{CORVANE_IMAP_METHOD_INTERRUPT}, fetch, {CORVANE_IMAP_METHOD_DO_EVENTS}},
    };
}

} // namespace

// The exchanges with TLS are cut into four or six slices and the plain ones into two, so that a
// single test doesn't have to go through all the faults of a long dialogue.
std::vector<ExchangeRow> mailExchanges() {
    return {
        {"SmtpWithStartTls", smtpWithStartTls, 6},
        {"FileMailerWithQueue", fileMailerWithQueue, 2},
        {"HtmlMailer", htmlMailer, 2},
        {"PopWithStls", popWithStls, 4},
        {"ImapWithStartTls", imapWithStartTls, 4},
    };
}

} // namespace corvane::test
