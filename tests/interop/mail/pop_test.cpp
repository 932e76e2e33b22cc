// POPS against Dovecot: each way to TLS, each login that Dovecot offers, and messages that must arrive byte for byte.
// Then against GNU Mailutils' POP server: a mailbox in the mbox format, read, listed and emptied.
#include "support/hosts/pop.h"
#include "support/peers/dovecot.h"
#include "support/peers/server.h"
#include "support/tree.h"

#include <gmock/gmock.h>

#include <iostream>

namespace corvane::test {
namespace {

using testing::Contains;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

/// Dot lines, a line of 5,000 bytes with a "." where the connection's pieces meet, and a long folded header.
const std::string awkward = "Subject: awkward\r\nX-Folded: " + std::string(3000, 'f') + "\r\n\t" +
                            std::string(3000, 'g') + "\r\n\r\n.\r\n..two\r\n" + std::string(2048, 'a') + "." +
                            std::string(2951, 'b') + "\r\nend\r\n";

class PopInterop : public testing::Test {
protected:
    // Sets the trusted root, the right login and the mechanism, which must all be in place before
    // connecting. Tests that need a wrong password connect by themselves.
    Outcome connect(PopHost& pop, int mechanism = CORVANE_POP_AUTH_USER_PASS) const {
        pop.config("OpenSSLCAFile=" + pki.rootFile());
        pop.logInAs(Dovecot::user, Dovecot::password);
        pop.set(CORVANE_POP_PROP_AUTH_MECHANISM, mechanism);
        return pop.connect();
    }

    // Runs before the members are destroyed, so the server's log can still be read. It is printed
    // only when a check has failed.
    void TearDown() override {
        if (HasFailure())
            std::cerr << dovecot.log();
    }

    // Declared before the server, whose certificate it issues during construction. The name in
    // that certificate is localhost.
    Pki pki;
    Dovecot dovecot{pki.issue({.altNames = "DNS:localhost"})};
};

TEST_F(PopInterop, LogsInOverEachKindOfTlsWithEachMechanism) {
    dovecot.deliver("Subject: one\r\n\r\nHello\r\n");
    // Explicit TLS starts on the plain port and is upgraded there, while implicit and automatic
    // use the port that speaks TLS from the first byte.
    const struct {
        int port;
        int startMode;
    } routes[] = {
        {dovecot.pop3Port(), CORVANE_SSL_NONE},
        {dovecot.pop3Port(), CORVANE_SSL_EXPLICIT},
        {dovecot.pop3sPort(), CORVANE_SSL_AUTOMATIC},
        {dovecot.pop3sPort(), CORVANE_SSL_IMPLICIT},
    };
    for (const auto& [port, startMode] : routes) {
        // Four routes and five mechanisms make twenty logins, each with a new host object. Nothing
        // is deleted, so each session sees the one delivered message.
        for (const int mechanism : {CORVANE_POP_AUTH_USER_PASS, CORVANE_POP_AUTH_APOP, CORVANE_POP_AUTH_PLAIN,
                                    CORVANE_POP_AUTH_CRAM_MD5, CORVANE_POP_AUTH_DIGEST_MD5}) {
            PopHost pop(port, startMode);
            ASSERT_EQ(connect(pop, mechanism), success) << port << " " << startMode << " " << mechanism;
            EXPECT_EQ(pop.integer(CORVANE_POP_PROP_MESSAGE_COUNT), 1);
            EXPECT_EQ(pop.call(CORVANE_POP_METHOD_DISCONNECT), success);
            // USER/PASS and PLAIN send the password itself or a simple encoding of it, so the
            // trace that the host sees must not show it in clear.
            EXPECT_THAT(pop.trace, Not(Contains(HasSubstr(Dovecot::password))));
        }
    }
}

TEST_F(PopInterop, RefusesAWrongPasswordAndStaysConnected) {
    PopHost pop(dovecot.pop3Port(), CORVANE_SSL_EXPLICIT);
    pop.config("OpenSSLCAFile=" + pki.rootFile());
    pop.logInAs(Dovecot::user, "wrong");
    // Dovecot makes each further failure from the same address wait longer, so there is one.
    pop.set(CORVANE_POP_PROP_AUTH_MECHANISM, CORVANE_POP_AUTH_CRAM_MD5);
    // The host is set up by hand, since the fixture's connect would put in the right password.
    const Outcome refused = pop.connect();
    EXPECT_EQ(refused.code, CORVANE_ERR_POP_PROTOCOL);
    EXPECT_THAT(refused.text, HasSubstr("-ERR"));
    // A refused login keeps the connection open. Changing only the password and connecting again
    // is then enough to log in.
    EXPECT_TRUE(pop.connected());
    pop.set(CORVANE_POP_PROP_PASSWORD, Dovecot::password);
    EXPECT_EQ(pop.connect(), success);
}

// Retrieves the awkward message over a plain and a TLS connection. The property and the local file
// must both equal what was delivered, with dot stuffing undone and no byte lost where two reads
// meet.
TEST_F(PopInterop, RetrievesTheSameBytesWithAndWithoutTls) {
    dovecot.deliver(awkward);
    const TempDir folder;
    for (const auto& [port, startMode] :
         {std::pair(dovecot.pop3Port(), CORVANE_SSL_NONE), std::pair(dovecot.pop3sPort(), CORVANE_SSL_IMPLICIT)}) {
        PopHost pop(port, startMode);
        ASSERT_EQ(connect(pop), success);
        // With the headers included, the text and the file hold the complete message and can be
        // compared with the delivered bytes directly.
        pop.set(CORVANE_POP_PROP_INCLUDE_HEADERS, true);
        pop.set(CORVANE_POP_PROP_LOCAL_FILE, folder / "message");
        pop.config("GetMessageSize=1");
        // No percentage is negative, so a transfer without any event would show up in the check
        // for 100.
        int lastPercent = -1;
        pop.on(CORVANE_POP_EVENT_TRANSFER, [&](const HostEvent& event) { lastPercent = event.integer(2); });
        ASSERT_EQ(pop.retrieve(), success);
        EXPECT_EQ(pop.bytes(CORVANE_POP_PROP_MESSAGE), awkward);
        EXPECT_EQ(readFile(folder / "message"), awkward);
        EXPECT_EQ(lastPercent, 100);
        // Headers count from 0, so 1 is X-Folded. Unfolding removes the CRLF but keeps the tab,
        // which gives 3,000 + 1 + 3,000 characters.
        EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_HEADER_VALUE, 1),
                  std::string(3000, 'f') + "\t" + std::string(3000, 'g'));
        EXPECT_EQ(pop.call(CORVANE_POP_METHOD_DISCONNECT), success);
    }
}

// POP3 only marks messages for deletion and removes them at QUIT, and RSET takes the marks away.
// The first message is marked and reset, the second marked and left, so one remains of two.
TEST_F(PopInterop, DeletesAtQuitUnlessReset) {
    dovecot.deliver("Subject: a\r\n\r\nA\r\n");
    dovecot.deliver("Subject: b\r\n\r\nB\r\n");
    {
        // The first session ends with this block, and the mailbox is then opened afresh to see
        // what the server kept.
        PopHost pop(dovecot.pop3Port(), CORVANE_SSL_NONE);
        ASSERT_EQ(connect(pop), success);
        EXPECT_EQ(pop.integer(CORVANE_POP_PROP_MESSAGE_COUNT), 2);
        EXPECT_EQ(pop.call(CORVANE_POP_METHOD_DELETE), success);
        EXPECT_EQ(pop.call(CORVANE_POP_METHOD_RESET), success);
        // Each write to /dev/full fails as if the disk were full. The NOOP after it shows that the
        // session still answers in step after the failed retrieval.
        pop.set(CORVANE_POP_PROP_LOCAL_FILE, "/dev/full");
        EXPECT_EQ(pop.retrieve().code, CORVANE_ERR_FILE_WRITE);
        EXPECT_EQ(pop.trySet(CORVANE_POP_PROP_COMMAND, "NOOP"), success);
        pop.set(CORVANE_POP_PROP_MESSAGE_NUMBER, 2);
        EXPECT_EQ(pop.call(CORVANE_POP_METHOD_DELETE), success);
        EXPECT_EQ(pop.call(CORVANE_POP_METHOD_DISCONNECT), success);
    }
    PopHost pop(dovecot.pop3Port(), CORVANE_SSL_NONE);
    ASSERT_EQ(connect(pop), success);
    EXPECT_EQ(pop.integer(CORVANE_POP_PROP_MESSAGE_COUNT), 1);
    std::vector<std::string> uids;
    pop.on(CORVANE_POP_EVENT_MESSAGE_LIST, [&](const HostEvent& event) { uids.push_back(event.text(1)); });
    EXPECT_EQ(pop.call(CORVANE_POP_METHOD_LIST_MESSAGE_UIDS), success);
    EXPECT_THAT(uids, SizeIs(1));
    // After the listing, the UID property gives the UID of the current message, here the only one.
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_UID), uids.at(0));
    EXPECT_THAT(dovecot.messages(), SizeIs(1));
}

TEST_F(PopInterop, TheExampleRetrievesAMessage) {
    dovecot.deliver("Subject: lunch\r\n\r\nAt noon?\r\n");
    const TempDir folder;
    // The example takes its password from the environment, which the child process inherits. The
    // last argument replaces a value that is already set.
    setenv("POP_PASSWORD", Dovecot::password, 1);
    EXPECT_THAT(run({buildPath("examples/pop_retrieve"), "localhost", std::to_string(dovecot.pop3Port()), Dovecot::user,
                     "1", folder / "mail.eml", "OpenSSLCAFile=" + pki.rootFile()}),
                EndsWith("* Disconnected.\n"));
    EXPECT_EQ(readFile(folder / "mail.eml"), "Subject: lunch\r\n\r\nAt noon?\r\n");
}

/// Mailutils' POP server runs unpacked, on the connection that socat gives it, for a user of a virtual domain whose
/// mailbox is an mbox file in the home folder of the domain's password file.
class MailutilsInterop : public testing::Test {
protected:
    // Members are built in the order of their declaration: folder and port come first, because
    // start() writes into the one and names the other while the server is being constructed.
    MailutilsInterop() : server(start(), port), pop(port.number()) {}

    Command start() const {
        const std::string peers = sourcePath("build/peers");
        // In an mbox file a line that starts with "From " opens each message and a blank line ends
        // it. The lines are stored with bare line feeds, and the first body has dot lines that the
        // server must stuff.
        folder.write("home/INBOX", "From sender@example.org Tue Dec 29 21:00:00 2026\n"
                                   "From: sender@example.org\nSubject: one\n\n.\n..two\nplain\n\n"
                                   "From sender@example.org Tue Dec 29 21:01:00 2026\n"
                                   "From: sender@example.org\nSubject: two\n\nsecond\n\n");
        // Makes a salted SHA-512 crypt hash. The command's output ends in a line feed, which is
        // cut off below so that the password entry stays on one line.
        const std::string hash = run({"openssl", "passwd", "-6", "sesame"});
        folder.write("passwords/example.org",
                     "ann:" + hash.substr(0, hash.find('\n')) + ":0:0:Ann:" + folder / "home" + ":/bin/sh\n");
        folder.write("pop3d.conf", "auth { authentication generic; authorization virtdomain; };\n"
                                   "virtdomain { passwd-dir " +
                                       folder / "passwords" +
                                       "; };\n"
                                       "logging { syslog false; };\n");
        // With fork, socat starts a new pop3d for each connection and joins it to the socket
        // through standard input and output. The test connects twice and needs that.
        return {"env", "LD_LIBRARY_PATH=" + peerLibraries(), "socat",
                "TCP-LISTEN:" + port.text() + ",bind=127.0.0.1,reuseaddr,fork",
                "EXEC:" + peers + "/usr/sbin/pop3d --config-file=" + folder / "pop3d.conf" + " --inetd"};
    }

    TempDir folder;
    ReservedPort port;
    Server server;
    PopHost pop;
};

TEST_F(MailutilsInterop, ReadsListsAndDeletesMessages) {
    pop.logInAs("ann@example.org", "sesame");
    ASSERT_EQ(pop.connect(), success);
    EXPECT_EQ(pop.integer(CORVANE_POP_PROP_MESSAGE_COUNT), 2);
    std::vector<int> sizes;
    // Argument 2 of the event is the size here, one event for each message. The size property
    // afterwards agrees with the first.
    pop.on(CORVANE_POP_EVENT_MESSAGE_LIST, [&](const HostEvent& event) { sizes.push_back(event.integer(2)); });
    EXPECT_EQ(pop.call(CORVANE_POP_METHOD_LIST_MESSAGE_SIZES), success);
    ASSERT_THAT(sizes, SizeIs(2));
    EXPECT_EQ(pop.integer(CORVANE_POP_PROP_MESSAGE_SIZE), sizes[0]);

    pop.set(CORVANE_POP_PROP_LOCAL_FILE, folder / "message");
    ASSERT_EQ(pop.retrieve(), success);
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_SUBJECT), "one");
    // Headers are left out, so the text and the file start with the body. Line feeds arrive as
    // CRLF, and "..two" keeps both its dots.
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_TEXT), ".\r\n..two\r\nplain\r\n");
    EXPECT_EQ(readFile(folder / "message"), ".\r\n..two\r\nplain\r\n");
    EXPECT_EQ(pop.call(CORVANE_POP_METHOD_DELETE), success);
    EXPECT_EQ(pop.call(CORVANE_POP_METHOD_DISCONNECT), success);

    // The same host object connects again after QUIT. The deleted message is gone, so "two" has
    // moved up to be the current message.
    ASSERT_EQ(pop.connect(), success);
    EXPECT_EQ(pop.integer(CORVANE_POP_PROP_MESSAGE_COUNT), 1);
    pop.set(CORVANE_POP_PROP_INCLUDE_HEADERS, true);
    ASSERT_EQ(pop.retrieve(), success);
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_SUBJECT), "two");
    // The server writes headers of its own into the mailbox when it empties the first message.
    EXPECT_THAT(pop.text(CORVANE_POP_PROP_MESSAGE_TEXT), StartsWith("From: sender@example.org\r\n"));
    EXPECT_THAT(pop.text(CORVANE_POP_PROP_MESSAGE_TEXT), EndsWith("\r\n\r\nsecond\r\n"));
    EXPECT_EQ(pop.call(CORVANE_POP_METHOD_DISCONNECT), success);
}

} // namespace
} // namespace corvane::test
