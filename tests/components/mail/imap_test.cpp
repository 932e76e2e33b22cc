// IMAPS against a scripted server: the exact lines of the dialogue, literals in every awkward place, and the responses
// that a real server gives only when something is wrong.
#include "support/files.h"
#include "support/hosts/imap.h"
#include "support/peers/scripted_peer.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

void logIn(Wire& client) {
    client.send("* OK ready\r\n");
    client.expectLine("x0000 LOGIN \"ann\" \"ses\\\"ame\"");
    client.send("x0000 OK in\r\n");
}

void select(Wire& client, const std::string& tag) {
    client.expectLine(tag + " SELECT \"INBOX\"");
    client.send("* 3 EXISTS\r\n* 1 RECENT\r\n* FLAGS (\\Seen \\Deleted)\r\n* OK [UIDVALIDITY 77] ok\r\n" + tag +
                " OK [READ-WRITE] done\r\n");
}

/// A server that logs Ann in, opens INBOX as x0001 and then plays the script.
struct Mailbox {
    explicit Mailbox(const ScriptedPeer::Script& script)
        : server([script](Wire& client) {
              logIn(client);
              select(client, "x0001");
              script(client);
          }),
          imap(server.port()) {
        imap.logInAs("ann", "ses\"ame");
        imap.set(CORVANE_IMAP_PROP_MAILBOX, "INBOX");
        EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_SELECT_MAILBOX), success);
    }

    ScriptedPeer server;
    ImapHost imap;
};

TEST(ImapDialogue, LogsInSelectsAndLogsOutWithThePasswordMasked) {
    const TempDir folder;
    ScriptedPeer server([](Wire& client) {
        logIn(client);
        select(client, "x0001");
        client.expectLine("x0002 LOGOUT");
        client.send("* BYE bye\r\nx0002 ok\r\n");
    });
    ImapHost imap(server.port());
    imap.config("RecordToFile=" + folder / "session");
    imap.logInAs("ann", "ses\"ame");
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "INBOX");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SELECT_MAILBOX), success);
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_COUNT), 3);
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_RECENT_COUNT), 1);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MAILBOX_FLAGS), "(\\Seen \\Deleted)");
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_UID_VALIDITY), "77");
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_DISCONNECT), success);
    EXPECT_FALSE(imap.connected());
    EXPECT_EQ(imap.trace[0], "* Connecting to IMAP server.");
    EXPECT_THAT(imap.trace, Contains("> x0000 LOGIN \"ann\" ****"));
    EXPECT_THAT(imap.trace, Not(Contains(HasSubstr("ame"))));
    imap.destroy();
    EXPECT_THAT(readFile(folder / "session"), Not(HasSubstr("ses")));
}

TEST(ImapDialogue, ClosesAfterAFailureBeforeTheLoginButNotAfterARefusedLogin) {
    ScriptedPeer server({[](Wire& client) {
                             client.send("* OK ready\r\n");
                             client.expectLine("x0000 LOGIN \"ann\" \"wrong\"");
                             client.send("x0000 NO [AUTHENTICATIONFAILED] no\r\n");
                             client.expectLine("x0001 NOOP");
                             client.send("x0001 OK\r\n");
                             EXPECT_EQ(client.readToEnd(), "");
                         },
                         [](Wire& client) {
                             client.send("* OK ready\r\n");
                             client.expectLine("x0000 STARTTLS");
                             client.send("x0000 BAD not here\r\n");
                             EXPECT_EQ(client.readToEnd(), "");
                         },
                         [](Wire& client) {
                             client.send("* BYE too busy\r\n");
                             EXPECT_EQ(client.readToEnd(), "");
                         },
                         [](Wire& client) {
                             client.send("* PREAUTH hello\r\n");
                             EXPECT_EQ(client.readToEnd(), "");
                         }});
    ImapHost imap(server.port());
    imap.logInAs("ann", "wrong");
    EXPECT_EQ(imap.connect(), imapRefusal("x0000 NO [AUTHENTICATIONFAILED] no"));
    EXPECT_TRUE(imap.connected());
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP), success);
    imap.set(CORVANE_IMAP_PROP_CONNECTED, false);

    // A refused STARTTLS must not be followed by the password in clear text, now or at the next Connect.
    imap.set(CORVANE_IMAP_PROP_SSL_START_MODE, CORVANE_SSL_EXPLICIT);
    EXPECT_EQ(imap.connect(), imapRefusal("x0000 BAD not here"));
    EXPECT_FALSE(imap.connected());

    imap.set(CORVANE_IMAP_PROP_SSL_START_MODE, CORVANE_SSL_NONE);
    EXPECT_EQ(imap.connect(), imapRefusal("* BYE too busy"));
    EXPECT_FALSE(imap.connected());

    // PREAUTH where STARTTLS was to follow: a peer that could be keeping TLS off.
    imap.set(CORVANE_IMAP_PROP_SSL_START_MODE, CORVANE_SSL_EXPLICIT);
    EXPECT_EQ(imap.connect(), imapRefusal("* PREAUTH hello"));
    EXPECT_FALSE(imap.connected());
}

TEST(ImapDialogue, SkipsTheLoginAfterPreauth) {
    ScriptedPeer server([](Wire& client) {
        client.send("* PREAUTH hello\r\n");
        client.expectLine("x0000 NOOP");
        client.send("x0000 OK\r\n");
    });
    ImapHost imap(server.port());
    imap.logInAs("ann", "x");
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP), success);
}

TEST(ImapDialogue, SendsNoTextWithALineBreak) {
    ScriptedPeer server([](Wire& client) {
        client.send("* OK ready\r\n");
        client.expectLine("x0000 NOOP");
        client.send("x0000 OK\r\n");
    });
    ImapHost imap(server.port());
    const Outcome lineBreak{CORVANE_ERR_IMAP_PROTOCOL, "Command contains a line break."};
    imap.logInAs("ann\r\nx LOGOUT", "x");
    EXPECT_EQ(imap.connect(), lineBreak);
    imap.set(CORVANE_IMAP_PROP_AUTH_MECHANISM, CORVANE_IMAP_AUTH_NONE);
    EXPECT_EQ(imap.connect(), success);
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "a\nb");
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_CREATE_MAILBOX), lineBreak);
    EXPECT_EQ(imap.trySet(CORVANE_IMAP_PROP_COMMAND, "NOOP"), success);
}

TEST(ImapDialogue, TagsFromX0000AndWrapsAfterX9989) {
    ScriptedPeer server([](Wire& client) {
        client.send("* OK ready\r\n");
        for (int tag = 0; tag <= 9989; ++tag) {
            char expected[16];
            std::snprintf(expected, sizeof expected, "x%04d", tag);
            client.expectLine(std::string(expected) + " NOOP");
            client.send(std::string(expected) + (tag == 5 ? " okay\r\n" : " ok\r\n"));
        }
        client.expectLine("x0001 NOOP");
        client.send("x0001 OK\r\n");
    });
    ImapHost imap(server.port());
    imap.set(CORVANE_IMAP_PROP_AUTH_MECHANISM, CORVANE_IMAP_AUTH_NONE);
    ASSERT_EQ(imap.connect(), success);
    imap.on(CORVANE_IMAP_EVENT_PROTOCOL_TRACE, [](const HostEvent&) {});
    for (int tag = 0; tag <= 9989; ++tag)
        ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP).code, tag == 5 ? CORVANE_ERR_IMAP_PROTOCOL : 0) << tag;
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP), success);
}

} // namespace
} // namespace corvane::test
