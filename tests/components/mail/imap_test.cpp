// IMAPS against a scripted server: the exact lines of the dialogue, literals in every awkward place, and the responses
// that a real server gives only when something is wrong.
#include "support/files.h"
#include "support/hosts/imap.h"
#include "support/peers/scripted_peer.h"
#include "support/wait.h"

#include <gmock/gmock.h>

#include <atomic>
#include <future>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace corvane::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// The greeting and LOGIN use up tag x0000, so a script that starts with this helper goes on at
// x0001. The client must log in as ann with the password ses"ame, whose double quote has to arrive
// escaped as \".
void logIn(Wire& client) {
    client.send("* OK ready\r\n");
    client.expectLine("x0000 LOGIN \"ann\" \"ses\\\"ame\"");
    client.send("x0000 OK in\r\n");
}

// Leaves the client with 3 messages, 1 recent one, two flags and UIDVALIDITY 77. The tag is a
// parameter because some scripts select INBOX a second time later on, for instance as x0003 or
// x0010. Text after the tagged OK is free and is not checked.
void select(Wire& client, const std::string& tag) {
    client.expectLine(tag + " SELECT \"INBOX\"");
    client.send("* 3 EXISTS\r\n* 1 RECENT\r\n* FLAGS (\\Seen \\Deleted)\r\n* OK [UIDVALIDITY 77] ok\r\n" + tag +
                " OK [READ-WRITE] done\r\n");
}

/// A server that logs Ann in, opens INBOX as x0001 and then plays the script.
struct Mailbox {
    // The script passed in starts at tag x0002, because the login takes x0000 and the select
    // x0001. When the constructor returns, INBOX is open with 3 messages, and the script is
    // already waiting for its first command.
    explicit Mailbox(const ScriptedPeer::Script& script)
        : server([script](Wire& client) {
              logIn(client);
              select(client, "x0001");
              script(client);
          }),
          imap(server.port()) {
        // This only stores the credentials. The SELECT method below finds no connection, so it
        // connects and logs in before it sends its own command.
        imap.logInAs("ann", "ses\"ame");
        imap.set(CORVANE_IMAP_PROP_MAILBOX, "INBOX");
        // EXPECT rather than ASSERT, since a fatal GoogleTest assertion returns from the function
        // and cannot be used in a constructor. After a failure here the test body still runs.
        EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_SELECT_MAILBOX), success);
    }

    // Must stay declared before imap: members are initialised in this order, and the constructor
    // of imap reads server.port(). Destruction runs the other way round, so the client goes before
    // its server.
    ScriptedPeer server;
    ImapHost imap;
};

// Needs no server, since properties and settings are answered from local state. Besides the
// defaults it pins what a refused value leaves behind and how an index past the end is told.
TEST(ImapDialogue, StartsWithTheDocumentedDefaults) {
    ImapHost imap;
    EXPECT_EQ(Host(CORVANE_EXPORTS(IMAPS)).integer(CORVANE_IMAP_PROP_REMOTE_PORT), 143);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MAILBOX), "Inbox");
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_TIMEOUT), 60);
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_IDLE), 1);
    EXPECT_EQ(imap.bytes(CORVANE_IMAP_PROP_SSL_CERT_STORE), "MY");
    // A setting name without "=" reads the value, while "Name=value" writes it. A failure prints
    // the name of the setting, as the line number is the same for the whole table.
    for (const auto& [setting, answer] : std::vector<std::pair<std::string, std::string>>{
             {"AlwaysReturnUIDs", "False"},
             {"FetchOption", "(FLAGS INTERNALDATE RFC822.SIZE ENVELOPE BODYSTRUCTURE)"},
             {"AutoDecodeSubject", "True"},
             {"AuthorizationIdentity", ""},
             {"EnableIMAPIDLE", "False"},
             {"FetchAfterSearch", "True"},
             {"OneStepSortSearch", "True"},
             {"MessageSizeLong", "0"},
             {"FetchMessageMIMEPartHeaders", ""},
             {"UTF7MailboxNames", "True"},
             {"AppendToMailboxDateTime", ""},
             {"UseAttachmentNameParam", "True"},
             {"AuthMechanism", "0"},
             {"MaxLineLength", "8192"},
             {"SplitCRLF", "False"}})
        EXPECT_EQ(imap.config(setting), answer) << setting;
    // The property and the setting are two ways to the same mechanism, so both must refuse with
    // the same code and text.
    const Outcome unavailable{CORVANE_ERR_NOT_AVAILABLE, "This functionality is not available in the Unix edition."};
    EXPECT_EQ(imap.trySet(CORVANE_IMAP_PROP_AUTH_MECHANISM, CORVANE_IMAP_AUTH_GSSAPI), unavailable);
    EXPECT_EQ(imap.tryConfig("AuthMechanism=6"), unavailable);
    // A refused mechanism is not stored: after both attempts the value is still the LOGIN default.
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_AUTH_MECHANISM), CORVANE_IMAP_AUTH_LOGIN);
    // Setting an end alone makes the start read as 1. Positions count from 1 here but from 0 on
    // the wire, so an end of 10 is sent as <0.10> and a start of 10 as an offset of 9.
    imap.set(CORVANE_IMAP_PROP_END_BYTE, std::int64_t{500});
    EXPECT_EQ(imap.integer64(CORVANE_IMAP_PROP_START_BYTE), 1);
    // The accepted certificate can be set but not read back.
    imap.set(CORVANE_IMAP_PROP_SSL_ACCEPT_SERVER_CERT, "certificate");
    EXPECT_EQ(imap.bytes(CORVANE_IMAP_PROP_SSL_ACCEPT_SERVER_CERT), "(null)");
    imap.set(CORVANE_IMAP_PROP_LOCAL_FILE, "/tmp/x");
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_LOCAL_FILE + CORVANE_COPY_PARAMETERS), "(null)");
    imap.set(CORVANE_IMAP_PROP_MESSAGE_HEADER_COUNT, 3);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_HEADERS_TEXT), "");
    EXPECT_EQ(imap.call(34), success);
    // All three lists are empty, so index 0 is already too far, but the error is told in different
    // ways. The index check returns the out of range code and leaves code 0 with a message behind
    // as the last error.
    EXPECT_EQ(imap.checkIndex(CORVANE_IMAP_PROP_MAILBOX_LIST_NAME, 0), CORVANE_ERR_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(imap.lastError(), Outcome({0, "Invalid index (MailboxListIndex)."}));
    // Reading a recipient gives an empty text and sets the invalid index code, whereas reading a
    // size, below, gives 0 and leaves code 0 with only the message changed.
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_RECIPIENT_ADDRESS, 0), "");
    EXPECT_EQ(imap.lastError().code, CORVANE_ERR_INVALID_INDEX);
    EXPECT_EQ(imap.integer64(CORVANE_IMAP_PROP_MESSAGE_INFO_SIZE, 0), 0);
    EXPECT_EQ(imap.lastError(), Outcome({0, "Invalid index (MessageInfoIndex)."}));
}

// Follows one plain session from connect to LOGOUT and then looks for the password in both places
// where the dialogue is written down: the trace events and the session file.
TEST(ImapDialogue, LogsInSelectsAndLogsOutWithThePasswordMasked) {
    const TempDir folder;
    ScriptedPeer server([](Wire& client) {
        logIn(client);
        select(client, "x0001");
        // The disconnect method sends LOGOUT and waits for its answer; setting the connected
        // property to false, as other tests do, closes without it.
        client.expectLine("x0002 LOGOUT");
        // The untagged BYE comes before the tagged line and must not be taken for a failure. The
        // lower case "ok" is as good as "OK".
        client.send("* BYE bye\r\nx0002 ok\r\n");
    });
    ImapHost imap(server.port());
    // The slash binds tighter than the plus, so the path of the file is put together first and
    // then appended to the setting. It has to be set before the connection opens for the login to
    // be part of the record.
    imap.config("RecordToFile=" + folder / "session");
    imap.logInAs("ann", "ses\"ame");
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "INBOX");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SELECT_MAILBOX), success);
    // These values come from the untagged lines between SELECT and its tagged answer, so they are
    // complete once the method returns.
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_COUNT), 3);
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_RECENT_COUNT), 1);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MAILBOX_FLAGS), "(\\Seen \\Deleted)");
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_UID_VALIDITY), "77");
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_DISCONNECT), success);
    EXPECT_FALSE(imap.connected());
    // Trace lines start with "> " for what is sent, "< " for what is received and "* " for notes
    // of the client itself.
    EXPECT_EQ(imap.trace[0], "* Connecting to IMAP server.");
    EXPECT_THAT(imap.trace, Contains("> x0000 LOGIN \"ann\" ****"));
    // "ame" is what follows the double quote inside the password. A mask that ended at the escaped
    // quote would let exactly this tail through.
    EXPECT_THAT(imap.trace, Not(Contains(HasSubstr("ame"))));
    // The object is destroyed before the file is read, so nothing can be written to the record
    // after the check.
    imap.destroy();
    EXPECT_THAT(readFile(folder / "session"), Not(HasSubstr("ses")));
}

// One client object goes through four connections, each played by its own script in the order of
// the list. The tags start again at x0000 on each connection. A refused login leaves the
// connection open, while a failure before the login closes it.
TEST(ImapDialogue, ClosesAfterAFailureBeforeTheLoginAndLogsInAgainAfterARefusedOne) {
    ScriptedPeer server({[](Wire& client) {
                             client.send("* OK ready\r\n");
                             client.expectLine("x0000 LOGIN \"ann\" \"wrong\"");
                             client.send("x0000 NO [AUTHENTICATIONFAILED] no\r\n");
                             // The next method logs in before it sends its own command.
                             client.expectLine("x0001 LOGIN \"ann\" \"right\"");
                             client.send("x0001 OK in\r\n");
                             // No mailbox name was set, so the default "Inbox" is what gets
                             // selected.
                             client.expectLine("x0002 SELECT \"Inbox\"");
                             client.send("x0002 OK\r\n");
                             client.expectLine("x0003 NOOP");
                             client.send("x0003 OK\r\n");
                             // Setting the connected property to false closes the socket without a
                             // LOGOUT, so nothing may follow the NOOP.
                             EXPECT_EQ(client.readToEnd(), "");
                         },
                         [](Wire& client) {
                             // In explicit mode STARTTLS has to be the first command, and LOGIN
                             // may only follow once TLS is up.
                             client.send("* OK ready\r\n");
                             client.expectLine("x0000 STARTTLS");
                             client.send("x0000 BAD not here\r\n");
                             // An empty rest shows that neither LOGIN nor LOGOUT was sent after
                             // the refusal.
                             EXPECT_EQ(client.readToEnd(), "");
                         },
                         [](Wire& client) {
                             // BYE in place of the greeting means that the server will not serve
                             // this connection, so the client sends no command at all.
                             client.send("* BYE too busy\r\n");
                             EXPECT_EQ(client.readToEnd(), "");
                         },
                         [](Wire& client) {
                             // PREAUTH says that the session is already authenticated, a state in
                             // which STARTTLS is no longer valid. The client therefore cannot get
                             // the TLS it was told to use and has to give up.
                             client.send("* PREAUTH hello\r\n");
                             EXPECT_EQ(client.readToEnd(), "");
                         }});
    ImapHost imap(server.port());
    imap.logInAs("ann", "wrong");
    // The refusal carries the whole tagged line of the server, tag and response code included.
    EXPECT_EQ(imap.connect(), imapRefusal("x0000 NO [AUTHENTICATIONFAILED] no"));
    // The connection outlives the refused login. That is what lets the next method try again on it
    // with the corrected password.
    EXPECT_TRUE(imap.connected());
    imap.set(CORVANE_IMAP_PROP_PASSWORD, "right");
    // This one call sends two commands: LOGIN as x0001 with the new password, then SELECT as
    // x0002.
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_SELECT_MAILBOX), success);
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP), success);
    imap.set(CORVANE_IMAP_PROP_CONNECTED, false);

    // A refused STARTTLS must not be followed by the password in clear text, now or at the next Connect.
    imap.set(CORVANE_IMAP_PROP_SSL_START_MODE, CORVANE_SSL_EXPLICIT);
    EXPECT_EQ(imap.connect(), imapRefusal("x0000 BAD not here"));
    EXPECT_FALSE(imap.connected());

    // Without TLS in the settings the BYE greeting alone makes the connect fail.
    imap.set(CORVANE_IMAP_PROP_SSL_START_MODE, CORVANE_SSL_NONE);
    EXPECT_EQ(imap.connect(), imapRefusal("* BYE too busy"));
    EXPECT_FALSE(imap.connected());

    // PREAUTH where STARTTLS was to follow: a peer that could be keeping TLS off.
    imap.set(CORVANE_IMAP_PROP_SSL_START_MODE, CORVANE_SSL_EXPLICIT);
    EXPECT_EQ(imap.connect(), imapRefusal("* PREAUTH hello"));
    EXPECT_FALSE(imap.connected());
}

// Connect on an open connection does not open another one but sends a further LOGIN on it, here as
// x0001. The refusal is reported, yet the session stays authenticated as before.
TEST(ImapDialogue, StaysLoggedInWhenTheLoginOfASecondConnectIsRefused) {
    ScriptedPeer server([](Wire& client) {
        logIn(client);
        client.expectLine("x0001 LOGIN \"ann\" \"ses\\\"ame\"");
        client.send("x0001 BAD already logged in\r\n");
        client.expectLine("x0002 NOOP");
        client.send("x0002 OK\r\n");
    });
    ImapHost imap(server.port());
    imap.logInAs("ann", "ses\"ame");
    ASSERT_EQ(imap.connect(), success);
    EXPECT_EQ(imap.connect(), imapRefusal("x0001 BAD already logged in"));
    // The script expects NOOP as x0002 directly after the refused LOGIN. A client that had
    // forgotten its login would send a third LOGIN here.
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP), success);
}

// A command that ran out of time is still open at the server. The next method has to take in the
// answer to x0000 first; as that is an OK, the login counts, and SELECT follows as x0001 with no
// second LOGIN.
TEST(ImapDialogue, TakesTheLateAnswerOfALoginThatTimedOutAsTheLogin) {
    std::promise<void> gaveUp;
    ScriptedPeer server([&](Wire& client) {
        client.send("* OK ready\r\n");
        client.expectLine("x0000 LOGIN \"ann\" \"ses\\\"ame\"");
        // Holds the answer back until the client has given up, so that the order does not depend
        // on how fast either side runs.
        gaveUp.get_future().wait();
        client.send("x0000 OK in\r\n");
        client.expectLine("x0001 SELECT \"INBOX\"");
        client.send("x0001 OK\r\n");
    });
    ImapHost imap(server.port());
    imap.logInAs("ann", "ses\"ame");
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "INBOX");
    // With this setting the timeout counts in milliseconds, so 300 makes the connect fail quickly
    // where the same number would otherwise be seconds.
    imap.config("TimeoutInMilliseconds=true");
    imap.set(CORVANE_IMAP_PROP_TIMEOUT, 300);
    EXPECT_EQ(imap.connect(), interrupted);
    // Must come before the next call, which waits for the answer that the server releases only
    // now.
    gaveUp.set_value();
    // The short limit was for the failing call. What has to succeed gets 5 seconds, so that a slow
    // machine does not fail the test.
    imap.set(CORVANE_IMAP_PROP_TIMEOUT, 5000);
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_SELECT_MAILBOX), success);
}

// After PREAUTH the session is authenticated, so the stored name and password are not sent and
// NOOP gets the first tag. The lines ending in "{1a}", "brace}" and "{}" are ordinary text: read
// as literals, they would make the client swallow the lines after them as data, the tagged OK
// among them.
TEST(ImapDialogue, SkipsTheLoginAfterPreauth) {
    ScriptedPeer server([](Wire& client) {
        client.send("* PREAUTH hello\r\n");
        client.expectLine("x0000 NOOP");
        // Only a final "{digits}" announces a literal.
        client.send("* OK odd {1a}\r\n* OK brace}\r\n* OK {}\r\nx0000 OK\r\n");
    });
    ImapHost imap(server.port());
    imap.logInAs("ann", "x");
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP), success);
}

// A line break inside an argument would end the command early and make the rest a command of its
// own. The client refuses such a text before sending anything, whether the break is CR LF or a LF
// alone.
TEST(ImapDialogue, SendsNoTextWithALineBreak) {
    ScriptedPeer server([](Wire& client) {
        client.send("* OK ready\r\n");
        // The first tag is still free here: neither the refused LOGIN nor the refused CREATE has
        // used one up.
        client.expectLine("x0000 NOOP");
        client.send("x0000 OK\r\n");
        client.expectLine("x0001 LOGIN ann \"se cret\"");
        client.send("x0001 OK\r\n");
    });
    ImapHost imap(server.port());
    const Outcome lineBreak{CORVANE_ERR_IMAP_PROTOCOL, "Command contains a line break."};
    // Sent as it stands, this name would end the LOGIN line after ann and put a separate LOGOUT
    // behind it.
    imap.logInAs("ann\r\nx LOGOUT", "x");
    EXPECT_EQ(imap.connect(), lineBreak);
    // With no mechanism chosen, connect logs in nobody, so the bad user name no longer matters.
    imap.set(CORVANE_IMAP_PROP_AUTH_MECHANISM, CORVANE_IMAP_AUTH_NONE);
    EXPECT_EQ(imap.connect(), success);
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "a\nb");
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_CREATE_MAILBOX), lineBreak);
    // Setting this property sends the text as a command with the next tag and waits for its
    // answer; the result of the set is the result of the command.
    EXPECT_EQ(imap.trySet(CORVANE_IMAP_PROP_COMMAND, "NOOP"), success);
    // A LOGIN written by hand is masked in the trace just like the client's own: the name stays
    // readable and the password does not.
    EXPECT_EQ(imap.trySet(CORVANE_IMAP_PROP_COMMAND, "LOGIN ann \"se cret\""), success);
    EXPECT_THAT(imap.trace, Contains("> x0001 LOGIN ann ****"));
}

// Two rules of the edges of a session: the tab in the password goes out unchanged between its
// escaped quotes, and a LOGOUT that the server rejects still ends the connection.
TEST(ImapDialogue, SendsThePasswordAsItIsAndClosesWhateverLogoutGets) {
    ScriptedPeer server([](Wire& client) {
        client.send("* OK ready\r\n");
        // The user name was given with its own double quotes and arrives as "ann", not quoted a
        // second time. The password is treated differently: its quotes belong to it, so each gets
        // a backslash.
        client.expectLine("x0000 LOGIN \"ann\" \"\\\"p\tw\\\"\"");
        client.send("x0000 OK in\r\n");
        client.expectLine("x0001 LOGOUT");
        client.send("x0001 BAD not now\r\n");
        // Nothing follows the rejected LOGOUT: the client neither repeats it nor goes on with the
        // session.
        EXPECT_EQ(client.readToEnd(), "");
    });
    ImapHost imap(server.port());
    // Only backslashes and double quotes are escaped (RFC 3501 section 4.3).
    imap.logInAs("\"ann\"", "\"p\tw\"");
    ASSERT_EQ(imap.connect(), success);
    // The caller asked to be disconnected and is, so the BAD of the server is not reported as a
    // failure. The last trace line shows that the client closed by itself.
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_DISCONNECT), success);
    EXPECT_FALSE(imap.connected());
    EXPECT_EQ(imap.trace.back(), "* Forcing disconnection from IMAP server.");
}

// A method that needs a mailbox is refused locally, with nothing sent, once none is selected. A
// failed SELECT undoes the earlier selection, and a selection does not carry over to a new
// connection.
TEST(ImapDialogue, ForgetsTheSelectedMailboxWhenASelectIsRefusedOrTheConnectionEnds) {
    const Outcome noMailbox{CORVANE_ERR_IMAP_NO_MAILBOX, "Please select a mailbox first."};
    ScriptedPeer server({[](Wire& client) {
                             logIn(client);
                             select(client, "x0001");
                             client.expectLine("x0002 SELECT \"Other\"");
                             client.send("x0002 NO no such mailbox\r\n");
                             // The tag is x0003 because the information fetch in between was
                             // refused before it reached the wire.
                             select(client, "x0003");
                             EXPECT_EQ(client.readToEnd(), "");
                         },
                         [](Wire& client) {
                             // The second connection gets a login but no FETCH: the method
                             // connects and logs in first, and only then finds that no mailbox is
                             // selected.
                             logIn(client);
                             EXPECT_EQ(client.readToEnd(), "");
                         }});
    ImapHost imap(server.port());
    imap.logInAs("ann", "ses\"ame");
    // The set is filled from the start, so that the errors below can come only from the missing
    // selection and not from an empty set.
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "INBOX");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SELECT_MAILBOX), success);
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "Other");
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_SELECT_MAILBOX), imapRefusal("x0002 NO no such mailbox"));
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), noMailbox);
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "INBOX");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SELECT_MAILBOX), success);
    imap.set(CORVANE_IMAP_PROP_CONNECTED, false);
    // The mailbox property still says INBOX, but naming a mailbox is not selecting it. The client
    // does not select it again on its own.
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), noMailbox);
}

// PLAIN has a single answer to give. When the server asks for more after it, the client cancels
// the exchange, takes the tagged answer to the cancelling and closes.
TEST(ImapDialogue, CancelsAChallengeThatTheMechanismDoesNotExpect) {
    ScriptedPeer server([](Wire& client) {
        client.send("* OK ready\r\n");
        client.expectLine("x0000 AUTHENTICATE PLAIN");
        // The bare "+" without a blank or text is an empty challenge and asks for the PLAIN
        // answer.
        client.send("+\r\n");
        client.expectLine("AHRpbQB0YW5zdGFhZnRhbnN0YWFm");
        client.send("+ more\r\n");
        // A line with a single asterisk is how IMAP cancels an AUTHENTICATE. The server then still
        // has to end the command with a tagged line, here BAD.
        client.expectLine("*");
        client.send("x0000 BAD cancelled\r\n");
        EXPECT_EQ(client.readToEnd(), "");
    });
    ImapHost imap(server.port());
    imap.logInAs("tim", "tanstaaftanstaaf");
    imap.set(CORVANE_IMAP_PROP_AUTH_MECHANISM, CORVANE_IMAP_AUTH_PLAIN);
    EXPECT_EQ(imap.connect().code, CORVANE_ERR_IMAP_PROTOCOL);
    // Unlike after a plain NO to a login, the connection is given up here, since the two sides no
    // longer agree on the exchange.
    EXPECT_FALSE(imap.connected());
}

// Runs 9990 commands, x0000 to x9989, over one connection to reach the wrap. The client has no
// login, so the first NOOP gets x0000.
TEST(ImapDialogue, TagsFromX0000AndWrapsAfterX9989) {
    ScriptedPeer server([](Wire& client) {
        client.send("* OK ready\r\n");
        for (int tag = 0; tag <= 9989; ++tag) {
            char expected[16];
            std::snprintf(expected, sizeof expected, "x%04d", tag);
            client.expectLine(std::string(expected) + " NOOP");
            // The status must be a whole word, in upper or lower case: "ok" passes, while the
            // "okay" sent for tag 5 is a protocol error. That error costs only its own command,
            // and x0006 follows on the same connection.
            client.send(std::string(expected) + (tag == 5 ? " okay\r\n" : " ok\r\n"));
        }
        // The count goes on at x0001 and not at x0000 after the wrap.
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

// The first fetch hides the body among responses for other messages and between other items of its
// own response; the second asks for a range and gets a quoted string in place of a literal. In
// both cases exactly the body must come out.
TEST(ImapMessages, TakesTheBodyWhereverItStandsAndExactlyItsOctets) {
    // A bare LF and a bare CR in the body, and no CR LF at its end.
    const std::string body = "line one\r\nbare\nlf and bare\rcr\r\nend";
    // The two names refer to the members of one unnamed Mailbox, built in place and alive until
    // the end of the test. The script runs with references to the locals above, so these must be
    // declared before it.
    auto [server, imap] = Mailbox([&](Wire& client) {
        client.expectLine("x0002 FETCH 1 RFC822.TEXT");
        // None of these may be taken for the body: flags of message 3, a NIL header of message 2,
        // and a literal of 5 octets that belongs to message 4.
        client.send("* OK still here\r\n* 3 FETCH (UID 7 FLAGS ())\r\n* 2 FETCH (FLAGS () BODY[HEADER] NIL UID 57)\r\n"
                    "* 4 FETCH (BODY[HEADER] {5}\r\nhello)\r\n");
        // The announced size is 34: 10 octets for the first line, 5 for "bare" with its LF, 16 for
        // the line with the CR inside and 3 for "end". The " UID 9)" after them is again part of
        // the response and not of the body.
        client.send("* 1 FETCH (FLAGS (\\Seen \\Recent) RFC822.TEXT {" + std::to_string(body.size()) + "}\r\n" + body +
                    " UID 9)\r\nx0002 OK done\r\n");
        // Start 10 becomes offset 9, and with no end set the count is 2147483647. A range is asked
        // of BODY[], and peek mode adds PEEK so that the server does not mark the message as read.
        client.expectLine("x0003 FETCH 1 BODY.PEEK[]<9.2147483647>");
        // The server repeats the offset but not the count, so the client has to recognise
        // BODY[]<9> as the answer to its longer request.
        client.send("* 1 FETCH (BODY[]<9> \"abc def\")\r\nx0003 OK\r\n");
    });
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
    std::vector<std::string> steps;
    imap.on(CORVANE_IMAP_EVENT_START_TRANSFER, [&](const HostEvent&) { steps.push_back("start"); });
    imap.on(CORVANE_IMAP_EVENT_END_TRANSFER, [&](const HostEvent&) { steps.push_back("end"); });
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT), success);
    EXPECT_EQ(imap.bytes(CORVANE_IMAP_PROP_MESSAGE), body);
    // The body is handed on line by line, cut after each LF. The CR in the middle ends no piece,
    // and the last piece comes without a line break because the body has none there.
    EXPECT_THAT(imap.pieces, ElementsAre("line one\r\n", "bare\n", "lf and bare\rcr\r\n", "end"));
    // There is one start and one end for the whole body, whatever the number of pieces; the
    // literal for message 4 brings no pair of its own.
    EXPECT_THAT(steps, ElementsAre("start", "end"));
    // Body text stays out of the trace, though the lines around it are traced.
    EXPECT_THAT(imap.trace, Not(Contains(HasSubstr("bare"))));

    imap.set(CORVANE_IMAP_PROP_PEEK_MODE, true);
    imap.set(CORVANE_IMAP_PROP_START_BYTE, std::int64_t{10});
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT), success);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_TEXT), "abc def");
}

// Walks through four kinds of fetch in peek mode. The set stays 3 in each command; the UID is only
// one more item in the list, and the fetch of a single part does not ask for it at all.
TEST(ImapMessages, AsksForUidsInTheFormEachFetchTakes) {
    // Under ALWAYS_RETURN_UIDS alone the numbers stay sequence numbers: only the items ask for the UID.
    auto [server, imap] = Mailbox([](Wire& client) {
        client.expectLine("x0002 FETCH 3 (FLAGS INTERNALDATE RFC822.SIZE ENVELOPE BODYSTRUCTURE UID)");
        client.send("* 3 FETCH (UID 30 FLAGS () RFC822.SIZE 10)\r\nx0002 OK\r\n");
        // A fetch of one item has no parentheses of its own, so they are added together with UID.
        // Compare the part fetch below, which goes out bare.
        client.expectLine("x0003 FETCH 3 (BODY.PEEK[TEXT] UID)");
        client.send("* 3 FETCH (UID 30 BODY[TEXT] {2}\r\nhi)\r\nx0003 OK\r\n");
        client.expectLine("x0004 FETCH 3 BODY.PEEK[2]");
        client.send("* 3 FETCH (BODY[2] \"two\")\r\nx0004 OK\r\n");
        client.expectLine("x0005 FETCH 3 (BODY.PEEK[HEADER] UID)");
        client.send("* 3 FETCH (UID 30 BODY[HEADER] {9}\r\nSubject:\r\n)\r\nx0005 OK\r\n");
    });
    imap.config("AlwaysReturnUIDs=true");
    imap.set(CORVANE_IMAP_PROP_PEEK_MODE, true);
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "3");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), success);
    // The ID told to the host is the UID 30 from the response, although the message was asked for
    // by its number 3.
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_ID), "30");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT), success);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_TEXT), "hi");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_PART, "2"), success);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_TEXT), "two");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_HEADERS), success);
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_HEADER_COUNT), 1);
    // Header lines are traced one by one.
    EXPECT_THAT(imap.trace, Contains("< Subject:"));
}

// Writing this setting is an action: it fetches the MIME headers of the part named and returns
// them as the value. The same headers also go out as events and fill the header list.
TEST(ImapMessages, FillsTheHeaderListFromTheHeadersOfAPart) {
    const std::string headers = "Content-Type: text/plain;\r\n charset=us-ascii\r\n\r\n";
    auto [server, imap] = Mailbox([&](Wire& client) {
        // In UID mode the command itself is UID FETCH, and the response must be recognised by the
        // UID it carries, not by the sequence number 3 in front.
        client.expectLine("x0002 UID FETCH 30 BODY.PEEK[1.MIME]");
        // The two responses around the answer carry only flags, one for the same message without
        // its UID and one for another. Neither may end or empty the headers.
        client.send("* 3 FETCH (FLAGS (\\Seen))\r\n* 3 FETCH (UID 30 BODY[1.MIME] {" + std::to_string(headers.size()) +
                    "}\r\n" + headers + ")\r\n* 4 FETCH (UID 31 FLAGS ())\r\nx0002 OK\r\n");
    });
    imap.set(CORVANE_IMAP_PROP_UID_MODE, true);
    imap.set(CORVANE_IMAP_PROP_PEEK_MODE, true);
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "30");
    std::vector<std::string> fields;
    imap.on(CORVANE_IMAP_EVENT_HEADER,
            [&](const HostEvent& event) { fields.push_back(event.text(0) + "=" + event.text(1)); });
    EXPECT_EQ(imap.config("FetchMessageMIMEPartHeaders=1"), headers);
    // Events follow the lines as they come: the folded line has an empty name, and its leading
    // blank is gone.
    EXPECT_THAT(fields, ElementsAre("Content-Type=text/plain;", "=charset=us-ascii"));
    // The list is put together differently from the events: the folded line is joined to its
    // header with a tab, which leaves one entry. The blank line that ends the headers makes none.
    ASSERT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_HEADER_COUNT), 1);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_HEADER_VALUE, 0), "text/plain;\tcharset=us-ascii");
}

// A command sent by hand has no message fetch behind it, so its literal is reported through
// transfer events. The headers method uses a different event and must add nothing to them.
TEST(ImapMessages, TellsTheLinesOfALiteralInAnyOtherResponseAsTransfers) {
    auto [server, imap] = Mailbox([](Wire& client) {
        client.expectLine("x0002 FETCH 1 BODY[]");
        client.send("* 1 FETCH (BODY[] {14}\r\nhello\r\nworld\r\n)\r\nx0002 OK\r\n");
        client.expectLine("x0003 FETCH 1 RFC822.HEADER");
        client.send("* 1 FETCH (RFC822.HEADER {9}\r\nTo: a@b\r\n)\r\nx0003 OK\r\n");
    });
    std::vector<std::string> transfers;
    // The event gives the octets reached so far, the percentage of the literal and the line
    // without its line break.
    imap.on(CORVANE_IMAP_EVENT_TRANSFER, [&](const HostEvent& event) {
        transfers.push_back(std::to_string(event.integer64(1)) + " " + std::to_string(event.integer(2)) + " " +
                            event.bytes(3));
    });
    EXPECT_EQ(imap.trySet(CORVANE_IMAP_PROP_COMMAND, "FETCH 1 BODY[]"), success);
    // The literal has 14 octets. After "hello" 5 of them are counted, which is 35 percent rounded
    // down; after "world" it is 7 + 5 = 12, or 85 percent. The line break counts once the next
    // line is reached.
    EXPECT_THAT(transfers, ElementsAre("5 35 hello", "12 85 world"));
    // A header block is told line by line through HEADER instead.
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_HEADERS), success);
    EXPECT_EQ(transfers.size(), 2U);
}

// Builds a message from header pairs and a text, and checks how the list behaves when it grows,
// shrinks or is replaced as a whole.
TEST(ImapMessages, AppendsTheHeadersSetOneByOne) {
    // The size announced for this is 29: 13 for the subject line, 10 for the To line, 2 for the
    // blank line that ends the headers and 4 for the body, which gets no line break added.
    const std::string literal = "Subject: hi\r\nTo: bo@x\r\n\r\nbody";
    auto [server, imap] = Mailbox([&](Wire& client) {
        client.expectLine("x0002 APPEND \"INBOX\" {" + std::to_string(literal.size()) + "}");
        // The client may send the octets of the literal only after this "+". The CR LF that it
        // sends after them ends the command and is not counted in the size.
        client.send("+ go\r\n");
        client.expect(literal + "\r\n");
        client.send("x0002 OK appended\r\n");
    });
    // New pairs are empty, and a pair without a name is left out of the text.
    imap.set(CORVANE_IMAP_PROP_MESSAGE_HEADER_COUNT, 3);
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_HEADER_COUNT), 3);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_HEADERS_TEXT), "");
    imap.set(CORVANE_IMAP_PROP_MESSAGE_HEADER_FIELD, "Subject", 0);
    imap.set(CORVANE_IMAP_PROP_MESSAGE_HEADER_VALUE, "hi", 0);
    // Skips index 1 on purpose: the pair between the two stays without a name and so leaves no
    // line in the text.
    imap.set(CORVANE_IMAP_PROP_MESSAGE_HEADER_FIELD, "To", 2);
    imap.set(CORVANE_IMAP_PROP_MESSAGE_HEADER_VALUE, "bo@x", 2);
    // With 3 pairs the highest index is 2, so 3 is the first one refused. Writing past the end
    // does not lengthen the list.
    EXPECT_EQ(imap.trySet(CORVANE_IMAP_PROP_MESSAGE_HEADER_FIELD, "Cc", 3).code, CORVANE_ERR_INVALID_INDEX);
    // A negative count is ignored and the list stays as it was.
    imap.set(CORVANE_IMAP_PROP_MESSAGE_HEADER_COUNT, -1);
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_HEADER_COUNT), 3);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_HEADERS_TEXT), "Subject: hi\r\nTo: bo@x\r\n");
    imap.set(CORVANE_IMAP_PROP_MESSAGE_TEXT, "body");
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_APPEND_MESSAGE), success);

    // Lowering the count cuts from the end and keeps the pairs before it.
    imap.set(CORVANE_IMAP_PROP_MESSAGE_HEADER_COUNT, 1);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_HEADERS_TEXT), "Subject: hi\r\n");

    // The host's lines end at CR or LF alone too; empty ones go, and a folded one joins the header before it.
    imap.set(CORVANE_IMAP_PROP_MESSAGE_HEADERS_TEXT, "Subject: a\rTo: b\n\n c\r\n");
    // Four line ends are found in "Subject: a", "To: b", an empty line and " c". The empty line is
    // dropped, so the folded "c" joins To with a tab and two headers remain.
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_HEADER_COUNT), 2);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_HEADERS_TEXT), "Subject: a\r\nTo: b\tc\r\n");
}

// The check for an existing file comes before the command is sent: the three refused fetches leave
// no trace in the script, which sees only the three that were allowed to write. Trouble while
// writing does not disturb the dialogue.
TEST(ImapMessages, WritesTheLocalFileOnlyWhenAllowedAndReportsAFailedWrite) {
    const TempDir folder;
    const std::string existing = folder.write("old.eml", "keep me");
    auto [server, imap] = Mailbox([](Wire& client) {
        client.expectLine("x0002 FETCH 1 RFC822.TEXT");
        client.send("* 1 FETCH (RFC822.TEXT {6}\r\nhello\n)\r\nx0002 OK\r\n");
        client.expectLine("x0003 FETCH 1 RFC822.TEXT");
        client.send("* 1 FETCH (RFC822.TEXT {6}\r\nhello\n)\r\nx0003 OK\r\n");
        // The file in the missing folder is opened only after the command has gone out, so the
        // server sees this FETCH although the method fails.
        client.expectLine("x0004 FETCH 1 RFC822.TEXT");
        client.send("* 1 FETCH (RFC822.TEXT {6}\r\nhello\n)\r\nx0004 OK\r\n");
        client.expectLine("x0005 NOOP");
        client.send("x0005 OK\r\n");
    });
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
    imap.set(CORVANE_IMAP_PROP_LOCAL_FILE, existing);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_LOCAL_FILE), existing);
    EXPECT_EQ(imap.text(10000 + CORVANE_IMAP_PROP_LOCAL_FILE), "(null)");
    const Outcome exists{CORVANE_ERR_IMAP_FILE_EXISTS, "LocalFile already exists and Overwrite is False."};
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT), exists);
    // A file that cannot be read exists all the same.
    const std::string writeOnly = folder.write("write-only", "x");
    ::chmod(writeOnly.c_str(), 0200);
    imap.set(CORVANE_IMAP_PROP_LOCAL_FILE, writeOnly);
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT), exists);
    // Nobody can open a socket, not even root.
    const std::string socketPath = folder / "socket";
    // The socket is there only for the file it leaves on disk. Its path exists but cannot be
    // opened, so a test for existence by opening would wrongly say that the name is free.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    // At most one byte less than the array is copied. As the array was set to zero, the path keeps
    // its terminating null whatever its length.
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    // Binding creates the file, and closing the descriptor does not remove it.
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(listener);
    imap.set(CORVANE_IMAP_PROP_LOCAL_FILE, socketPath);
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT), exists);
    // Checked before overwriting is allowed, to show that the refused fetches did not shorten the
    // file first.
    EXPECT_EQ(readFile(existing), "keep me");

    imap.set(CORVANE_IMAP_PROP_OVERWRITE, true);
    imap.set(CORVANE_IMAP_PROP_LOCAL_FILE, existing);
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT), success);
    EXPECT_EQ(readFile(existing), "hello\n");
    // A body that goes to a file is not kept in memory as well.
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_TEXT), "");

    std::vector<std::string> errors;
    imap.on(CORVANE_IMAP_EVENT_ERROR,
            [&](const HostEvent& event) { errors.push_back(std::to_string(event.integer(0)) + " " + event.text(1)); });
    // On Linux this device can be opened, but writing to it fails with "No space left on device".
    // That gives a failed write without filling a disk.
    imap.set(CORVANE_IMAP_PROP_LOCAL_FILE, "/dev/full");
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT).code, CORVANE_ERR_FILE_WRITE);
    imap.set(CORVANE_IMAP_PROP_LOCAL_FILE, folder / "no such folder/x.eml");
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT).code, CORVANE_ERR_LOCAL_FILE);
    // Each failure fires one error event with its code and a text that names the file and the
    // reason of the system, besides the code that the method returns.
    EXPECT_THAT(errors, ElementsAre("7 Error writing to LocalFile (/dev/full: No space left on device)",
                                    "302 Can't open local file for writing (" + folder / "no such folder/x.eml" +
                                        ": No such file or directory)."));
    // The fetches that failed still read the body and the tagged line to the end. Otherwise the
    // NOOP would find the rest of a body in place of its answer.
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP), success);
}

// After an interruption the client still owes the connection the rest of the response. It has to
// skip that by counting octets and not by looking for a tagged line, since the skipped data
// contains lines that look like one.
TEST(ImapMessages, DropsTheRestOfAnInterruptedBodyBeforeTheNextCommand) {
    // This flag hides the outcome of the same name that other tests compare with, which is why the
    // expected outcome is spelled out below.
    std::atomic<bool> interrupted = false;
    auto [server, imap] = Mailbox([&interrupted](Wire& client) {
        client.expectLine("x0002 FETCH 1 RFC822.TEXT");
        // 7 of the 13 octets announced: enough for one transfer event, in which the host
        // interrupts.
        client.send("* 1 FETCH (RFC822.TEXT {13}\r\nfirst\r\n");
        // The rest comes after the interruption: more of the body, a second literal that looks like the completions
        // of this command and the next, and a response before the tagged line.
        ASSERT_TRUE(eventually([&] { return interrupted.load(); }));
        // The 6 octets of "more" complete the first literal. The second holds 30 octets, two false
        // completions of 15 each, and only the x0002 after them is real.
        client.send("more\r\n BODY[HEADER] {30}\r\nx0002 OK fake\r\nx0003 NO fake\r\n)\r\n* 9 EXISTS\r\nx0002 OK\r\n");
        client.expectLine("x0003 NOOP");
        client.send("* 4 EXISTS\r\nx0003 OK\r\n");
    });
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
    // The handler runs inside the fetch. Another command is refused as busy there, while the
    // interrupt gets through.
    imap.on(CORVANE_IMAP_EVENT_TRANSFER, [&](const HostEvent&) {
        EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP), imapBusy);
        imap.call(CORVANE_IMAP_METHOD_INTERRUPT);
        // Set only after the interrupt call, so that the server cannot send the rest before the
        // client has been told to stop.
        interrupted = true;
    });
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT), (Outcome{CORVANE_ERR_INTERRUPTED, "Interrupted."}));
    // Takes off the handler that interrupts, so that it cannot act on the NOOP below.
    imap.on(CORVANE_IMAP_EVENT_TRANSFER, [](const HostEvent&) {});
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP), success);
    // The 4 comes with the answer to the NOOP. The "9 EXISTS" before the old tagged line was
    // dropped with the rest of the interrupted response and does not show in the trace.
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_COUNT), 4);
    EXPECT_THAT(imap.trace, Not(Contains(HasSubstr("9 EXISTS"))));
}

// A body cut short is an error, but what came of it is kept, in memory in the first round and in
// the file in the second, including the last line without its end.
TEST(ImapMessages, KeepsWhatArrivedOfABodyWhenTheServerCloses) {
    const TempDir folder;
    const std::string file = folder / "body.eml";
    for (const bool toFile : {false, true}) {
        auto [server, imap] = Mailbox([](Wire& client) {
            client.expectLine("x0002 FETCH 1 RFC822.TEXT");
            // 10 of the 20 octets announced, ending in the middle of a line. The close then shows
            // as an end of data within the literal.
            client.send("* 1 FETCH (RFC822.TEXT {20}\r\nfirst\r\nsec");
            client.close();
        });
        // An empty name means that no file is used. In the second round the file does not exist
        // yet, so overwriting need not be allowed.
        imap.set(CORVANE_IMAP_PROP_LOCAL_FILE, toFile ? file : "");
        imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
        // The code is the same as for an interruption; the text tells the two apart, and the
        // connection is gone.
        EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT),
                  (Outcome{CORVANE_ERR_INTERRUPTED, "Disconnected."}));
        EXPECT_FALSE(imap.connected());
        EXPECT_EQ(toFile ? readFile(file) : imap.bytes(CORVANE_IMAP_PROP_MESSAGE), "first\r\nsec") << toFile;
    }
}

// Here the time runs out in the middle of a literal. As long as the rest is missing, no further
// command may go out, so a second method fails in the same way without sending anything.
TEST(ImapMessages, SaysInterruptedWhenTheRestOfACutBodyDoesNotComeInTime) {
    std::promise<void> gaveUp;
    auto [server, imap] = Mailbox([&](Wire& client) {
        client.expectLine("x0002 FETCH 1 RFC822.TEXT");
        // 9 of 13 octets. The 4 that are missing, "re" and a line break, come once the test
        // releases the server.
        client.send("* 1 FETCH (RFC822.TEXT {13}\r\nfirst\r\nmo");
        gaveUp.get_future().wait();
        client.send("re\r\n)\r\nx0002 OK\r\n");
        // NOOP is called twice but arrives once, as x0003: the first call gave up while waiting
        // and used no tag.
        client.expectLine("x0003 NOOP");
        client.send("x0003 OK\r\n");
    });
    imap.config("TimeoutInMilliseconds=true");
    imap.set(CORVANE_IMAP_PROP_TIMEOUT, 300);
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT), interrupted);
    // The piece of a line that had arrived before the timeout belongs to the kept body too.
    EXPECT_EQ(imap.bytes(CORVANE_IMAP_PROP_MESSAGE), "first\r\nmo");
    // The next method waits for the rest of the body before it sends anything.
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP), interrupted);
    // Released only after the second failure. Earlier, the rest could arrive in time for that call
    // and it would succeed.
    gaveUp.set_value();
    imap.set(CORVANE_IMAP_PROP_TIMEOUT, 5000);
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP), success);
}

// An OK alone does not make a fetch of a body or headers succeed: the item asked for must have
// come for a message of the set. Each of the four methods is tried with both ways in which it can
// be missing.
TEST(ImapMessages, FailsAFetchThatTheServerCompletesWithoutTheMessage) {
    // A server passes over a UID that does not exist and says OK (RFC 3501 section 6.4.8), or sends the last message
    // in its place; a FETCH of another item of a message does not count either.
    const struct {
        int method;
        // A null pointer selects the call without an argument in the loop below.
        const char* argument;
        std::string item;
    } fetches[] = {
        {CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT, nullptr, "RFC822.TEXT"},
        {CORVANE_IMAP_METHOD_FETCH_MESSAGE_PART, "2", "BODY[2]"},
        {CORVANE_IMAP_METHOD_FETCH_MESSAGE_HEADERS, nullptr, "RFC822.HEADER"},
        {CORVANE_IMAP_METHOD_FETCH_MESSAGE_PART_HEADERS, "1", "BODY[1.MIME]"},
    };
    // Each entry is fetched twice, which takes the tags x0002 to x0009 and leaves x0010 for the
    // NOOP. The prefix "x000" fits because these tags have one digit.
    auto [server, imap] = Mailbox([&](Wire& client) {
        int tag = 2;
        for (const auto& fetch : fetches) {
            const std::string prefix = "x000" + std::to_string(tag++);
            client.expectLine(prefix + " UID FETCH 90:95,99 " + fetch.item);
            // First way: flags of UID 96, which is not in the set, and then OK.
            client.send("* 2 FETCH (UID 96 FLAGS (\\Seen))\r\n" + prefix + " OK UID FETCH completed\r\n");
            client.expectLine("x000" + std::to_string(tag) + " UID FETCH 90:95,99 " + fetch.item);
            // Second way: the right item, but of UID 98. The set covers 90 to 95 and 99, so 98
            // lies in its gap and must not be accepted.
            client.send("* 3 FETCH (UID 98 " + fetch.item + " {4}\r\nA: b)\r\nx000" + std::to_string(tag++) +
                        " OK\r\n");
        }
        client.expectLine("x0010 NOOP");
        client.send("x0010 OK\r\n");
    });
    imap.set(CORVANE_IMAP_PROP_UID_MODE, true);
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "90:95,99");
    for (const auto& [method, argument, item] : fetches) {
        // Two attempts for each entry, one for each of the two answers in the script. Both must
        // end in the same refusal.
        for (int attempt = 0; attempt < 2; ++attempt)
            EXPECT_EQ(argument ? imap.call(method, argument) : imap.call(method),
                      imapRefusal("No such message: the server sent nothing for MessageSet."))
                << item;
    }
    // The refusals are made by the client after complete responses, so the connection is still in
    // step and usable.
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP), success);
}

// Three fetches show what becomes a record. A response counts if its message was asked for and it
// holds more than flags, unless flags were all that was asked for. A later flags response changes
// the record that exists.
TEST(ImapMessages, TakesOnlyTheMessagesAskedForAsRecordsAndLetsFlagUpdatesChangeOnlyFlags) {
    // Another client's flag changes come as FETCH responses at any time (RFC 3501 section 7.4.2), before, among and
    // after the answer, with a UID and a MODSEQ where the server adds them.
    const std::string structure = "BODYSTRUCTURE ((\"TEXT\" \"PLAIN\" NIL NIL NIL \"7BIT\" 5 1 NIL NIL NIL)(\"TEXT\" "
                                  "\"HTML\" NIL NIL NIL \"7BIT\" 6 1 NIL NIL NIL) \"ALTERNATIVE\")";
    const std::string envelope = "ENVELOPE (\"d\" \"Hello\" ((NIL NIL \"ann\" \"x.org\")) NIL NIL NIL NIL NIL NIL NIL)";
    auto [server, imap] = Mailbox([&](Wire& client) {
        client.expectLine("x0002 FETCH 1 (FLAGS INTERNALDATE RFC822.SIZE ENVELOPE BODYSTRUCTURE)");
        // Message 1 appears three times. The first response has only flags and makes no record,
        // the second is the answer, and the third changes its flags to \Seen \Answered. The two
        // responses for message 3 are outside the set; UID and MODSEQ do not make them an answer.
        client.send("* 1 FETCH (FLAGS (\\Deleted))\r\n* 3 FETCH (FLAGS (\\Answered))\r\n* 1 FETCH (FLAGS (\\Seen) "
                    "RFC822.SIZE 100 " +
                    envelope + " " + structure +
                    ")\r\n* 3 FETCH (UID 9 MODSEQ (12) FLAGS (\\Answered))\r\n"
                    "* 1 FETCH (MODSEQ (13) FLAGS (\\Seen \\Answered))\r\nx0002 OK\r\n");
        // By UID: another message in the place of the one asked for is no record either.
        client.expectLine("x0003 UID FETCH 5 (FLAGS INTERNALDATE RFC822.SIZE ENVELOPE BODYSTRUCTURE)");
        // Both responses look like answers. Only the UID tells them apart: 5 was asked for, 9 was
        // not.
        client.send("* 2 FETCH (UID 9 RFC822.SIZE 7 FLAGS ())\r\n* 1 FETCH (UID 5 RFC822.SIZE 100 FLAGS ())\r\n"
                    "x0003 OK\r\n");
        // Where only flags are asked for, they are the answer.
        client.expectLine("x0004 FETCH 1:2 (FLAGS)");
        // Messages 1 and 2 become records from their flags alone. Message 3 is outside 1:2 and
        // still does not count.
        client.send("* 1 FETCH (FLAGS (\\Seen))\r\n* 3 FETCH (FLAGS ())\r\n* 2 FETCH (FLAGS ())\r\nx0004 OK\r\n");
    });
    std::vector<std::string> records;
    imap.on(CORVANE_IMAP_EVENT_MESSAGE_INFO,
            [&](const HostEvent& event) { records.push_back(event.text(0) + " " + event.text(1)); });
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), success);
    // One event for the message, in spite of three responses about it.
    EXPECT_THAT(records, ElementsAre("1 Hello"));
    ASSERT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_INFO_COUNT), 1);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_INFO_FLAGS, 0), "(\\Seen \\Answered)");
    EXPECT_EQ(imap.integer64(CORVANE_IMAP_PROP_MESSAGE_INFO_SIZE, 0), 100);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_ID), "1");
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_SUBJECT), "Hello");
    // The address has no display name, so it stands alone in angle brackets.
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_FROM), "<ann@x.org>");
    // The later flags must reach both the record in the list and the properties of the current
    // message.
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_FLAGS), "(\\Seen \\Answered)");
    EXPECT_EQ(imap.integer64(CORVANE_IMAP_PROP_MESSAGE_SIZE), 100);
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_PART_COUNT), 2);

    records.clear();
    imap.set(CORVANE_IMAP_PROP_UID_MODE, true);
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "5");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), success);
    // The text after the number is the subject, empty because this answer had no ENVELOPE.
    EXPECT_THAT(records, ElementsAre("5 "));
    EXPECT_EQ(imap.integer64(CORVANE_IMAP_PROP_MESSAGE_SIZE), 100);

    records.clear();
    imap.set(CORVANE_IMAP_PROP_UID_MODE, false);
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1:2");
    imap.config("FetchOption=(FLAGS)");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), success);
    EXPECT_THAT(records, ElementsAre("1 ", "2 "));
}

// The server adds bodies and headers of message 2, which was not asked for, as literals and as a
// quoted string. They come after the right ones, so a client that took the last item received
// would end up with them.
TEST(ImapMessages, KeepsTheBodyAndHeadersOfTheMessageAskedForFromThoseOfAnother) {
    auto [server, imap] = Mailbox([](Wire& client) {
        client.expectLine("x0002 FETCH 1 RFC822.TEXT");
        client.send("* 1 FETCH (RFC822.TEXT {5}\r\nfirst)\r\n* 2 FETCH (RFC822.TEXT {5}\r\nother)\r\n"
                    "* 2 FETCH (RFC822.TEXT \"quoted\")\r\nx0002 OK\r\n");
        client.expectLine("x0003 FETCH 1 RFC822.HEADER");
        client.send("* 1 FETCH (RFC822.HEADER {8}\r\nA: one\r\n)\r\n* 2 FETCH (RFC822.HEADER {8}\r\nB: two\r\n)\r\n"
                    "x0003 OK\r\n");
    });
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
    std::vector<std::string> steps;
    imap.on(CORVANE_IMAP_EVENT_START_TRANSFER, [&](const HostEvent&) { steps.push_back("start"); });
    imap.on(CORVANE_IMAP_EVENT_HEADER, [&](const HostEvent& event) { steps.push_back(event.text(0)); });
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT), success);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_TEXT), "first");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_HEADERS), success);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_HEADERS_TEXT), "A: one\r\n");
    // One start for the body and one header event: the data of message 2 is read to stay in step
    // with the server but raises no events.
    EXPECT_THAT(steps, ElementsAre("start", "A"));
}

// NIL and an empty string are different answers. NIL means that there is no such part, so the
// method fails and the file is left alone; "" is a part of no length, so the method succeeds.
TEST(ImapMessages, FailsAPartThatTheServerSaysIsNilAndKeepsTheLocalFile) {
    const TempDir folder;
    const std::string file = folder.write("part", "keep me");
    auto [server, imap] = Mailbox([](Wire& client) {
        client.expectLine("x0002 FETCH 1 BODY[9]");
        client.send("* 1 FETCH (BODY[9] NIL)\r\nx0002 OK\r\n");
        client.expectLine("x0003 FETCH 1 BODY[1]");
        client.send("* 1 FETCH (BODY[1] \"\")\r\nx0003 OK\r\n");
        client.expectLine("x0004 FETCH 1 BODY[9]<0.10>");
        client.send("* 1 FETCH (BODY[9]<0> NIL)\r\nx0004 OK\r\n");
    });
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
    imap.set(CORVANE_IMAP_PROP_LOCAL_FILE, file);
    imap.set(CORVANE_IMAP_PROP_OVERWRITE, true);
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_PART, "9"), imapRefusal("No such part: 9"));
    // Overwriting is allowed here, so the old content shows that the file was not opened for
    // writing before the answer was known.
    EXPECT_EQ(readFile(file), "keep me");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_PART, "1"), success);
    // The empty part replaces the old content by a file of length 0.
    EXPECT_EQ(readFile(file), "");
    // An end of 10 with no start asks for <0.10>. The NIL must be recognised behind the item name
    // with its <0> as well.
    imap.set(CORVANE_IMAP_PROP_END_BYTE, std::int64_t{10});
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_PART, "9"), imapRefusal("No such part: 9"));
}

// What is held in memory is bounded, and the bound works on the announcement. The first connection
// tries one huge literal, the second two literals that are only too long together.
TEST(ImapMessages, RefusesLiteralsTooLongToHoldAndCloses) {
    // Names and subjects of tens of KB are held (see the mailbox list below); an announcement past 4 MiB, of one
    // literal or of the literals of one response together, closes the connection before its octets are taken.
    const std::string block(1 << 20, 'x');
    // Offers up to 64 blocks of 1 MiB and stops when a send fails. Fewer than 64 must get through,
    // which shows that the client has closed and does not read the announced data away.
    const auto endless = [&block](Wire& client) {
        int sent = 0;
        while (sent < 64 && client.send(block))
            ++sent;
        EXPECT_LT(sent, 64);
    };
    // 3 MiB is under the limit of 4 MiB, so the first literal is held. The second announces
    // another 3145728 octets, and the 6 MiB together are refused.
    const std::string subject(3 << 20, 's');
    ScriptedPeer server({[&](Wire& client) {
                             logIn(client);
                             client.expectLine("x0001 LIST \"\" \"Inbox\"");
                             client.send("* LIST () NIL {99999999999}\r\n");
                             endless(client);
                         },
                         [&](Wire& client) {
                             logIn(client);
                             select(client, "x0001");
                             client.expectLine("x0002 FETCH 1 (FLAGS INTERNALDATE RFC822.SIZE ENVELOPE BODYSTRUCTURE)");
                             client.send("* 1 FETCH (ENVELOPE (NIL {" + std::to_string(subject.size()) + "}\r\n" +
                                         subject + " NIL NIL NIL NIL NIL NIL {" + std::to_string(subject.size()) +
                                         "}\r\n");
                             endless(client);
                         }});
    ImapHost imap(server.port());
    imap.logInAs("ann", "ses\"ame");
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_LIST_MAILBOXES),
              imapRefusal("Literal too long: * LIST () NIL {99999999999}"));
    EXPECT_FALSE(imap.connected());

    imap.set(CORVANE_IMAP_PROP_MAILBOX, "INBOX");
    // The connection was closed by the refusal, so this call opens the second one, logs in and
    // selects.
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SELECT_MAILBOX), success);
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
    // The text quotes the line that made the announcement. That line goes on from the end of the
    // first literal, so it starts with a blank, hence the two blanks after the colon.
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO),
              imapRefusal("Literal too long:  NIL NIL NIL NIL NIL NIL {3145728}"));
    EXPECT_FALSE(imap.connected());
}

// A LF alone is accepted at the end of any line: untagged, tagged or announcing a literal. A CR
// alone is not. Inside the literal the octets are counted and none is treated as a line end.
TEST(ImapDialogue, EndsLinesAtALfAloneAndKeepsTheLiteralAfterOneWhole) {
    // Such a server ends the tagged line of AUTHENTICATE PLAIN with a LF alone.
    ScriptedPeer server([](Wire& client) {
        client.send("* OK ready\r\n");
        client.expectLine("x0000 AUTHENTICATE PLAIN");
        client.send("+ \r\n");
        client.expectLine("AGFubgBzZXNhbWU=");
        client.send("x0000 OK AUTHENTICATE PLAIN authentication successful\n");
        client.expectLine("x0001 SELECT \"INBOX\"");
        client.send("* 1 EXISTS\n* OK a\rb\nx0001 OK done\n");
        client.expectLine("x0002 FETCH 1 RFC822.TEXT");
        // The 7 octets start directly after the LF of the announcement and are themselves CR LF,
        // "body" and LF. A client that skipped one more line break there would lose the first two.
        client.send("* 1 FETCH (RFC822.TEXT {7}\n\r\nbody\n)\nx0002 OK\n");
    });
    ImapHost imap(server.port());
    // A client that kept waiting for CR LF would hang in the first login. Ten seconds make that
    // failure show sooner than the default of 60.
    imap.set(CORVANE_IMAP_PROP_TIMEOUT, 10);
    imap.logInAs("ann", "sesame");
    imap.set(CORVANE_IMAP_PROP_AUTH_MECHANISM, CORVANE_IMAP_AUTH_PLAIN);
    ASSERT_EQ(imap.connect(), success);
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "INBOX");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SELECT_MAILBOX), success);
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_COUNT), 1);
    // A CR alone ends no line.
    EXPECT_THAT(imap.trace, Contains("< * OK a\rb"));
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT), success);
    EXPECT_EQ(imap.bytes(CORVANE_IMAP_PROP_MESSAGE), "\r\nbody\n");
}

// The completion of a timed out command may arrive while the host only lets events be processed.
// That call reads it, and the next command must still learn that x0002 is finished.
TEST(ImapDialogue, KeepsTheLateCompletionOfATimedOutCommandFromDoEvents) {
    std::promise<void> expired;
    std::promise<void> lateSent;
    auto [server, imap] = Mailbox([&](Wire& client) {
        client.expectLine("x0002 NOOP");
        // An untagged line without the completion: the command has begun to be answered but is not
        // done, and the client times out.
        client.send("* 4 EXISTS\r\n");
        expired.get_future().wait();
        client.send("x0002 OK\r\n");
        // Tells the test that the late line is on its way before the events call is made, so that
        // this call is the one that can meet it.
        lateSent.set_value();
        client.expectLine("x0003 NOOP");
        client.send("* 5 EXISTS\r\nx0003 OK\r\n");
    });
    imap.config("TimeoutInMilliseconds=true");
    imap.set(CORVANE_IMAP_PROP_TIMEOUT, 300);
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP), interrupted);
    expired.set_value();
    lateSent.get_future().wait();
    imap.set(CORVANE_IMAP_PROP_TIMEOUT, 5000);
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_DO_EVENTS), success);
    // Were the late completion lost in the call before, this NOOP would go on waiting for the end
    // of x0002 until its own timeout.
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP), success);
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_COUNT), 5);
}

// To decode a part the client must know its encoding, so with automatic decoding one part fetch
// sends two commands: first the information with the body structure, then the part itself.
TEST(ImapMessages, DecodesAPartByItsOwnMessagesEncodingAcrossItsLines) {
    const std::string structure =
        "BODYSTRUCTURE ((\"TEXT\" \"PLAIN\" NIL NIL NIL \"QUOTED-PRINTABLE\" 20 2 NIL NIL NIL)"
        "(\"APPLICATION\" \"OCTET-STREAM\" NIL NIL NIL \"BASE64\" 12 NIL NIL NIL) \"MIXED\")";
    auto [server, imap] = Mailbox([&](Wire& client) {
        client.expectLine("x0002 FETCH 2 (FLAGS INTERNALDATE RFC822.SIZE ENVELOPE BODYSTRUCTURE)");
        client.send("* 2 FETCH (" + structure + ")\r\nx0002 OK\r\n");
        // Lines whose lengths are no multiple of 4.
        client.expectLine("x0003 FETCH 2 BODY[2]");
        // The lines hold 4, 2 and 2 base64 characters. Only together do they form two groups of 4
        // and give the 6 octets expected below, so decoding must carry what is left over from line
        // to line.
        client.send("* 2 FETCH (BODY[2] {14}\r\nAAEC\r\nAw\r\nQF\r\n)\r\nx0003 OK\r\n");
        client.expectLine("x0004 FETCH 2 (FLAGS INTERNALDATE RFC822.SIZE ENVELOPE BODYSTRUCTURE)");
        client.send("* 2 FETCH (" + structure + ")\r\nx0004 OK\r\n");
        client.expectLine("x0005 FETCH 2 BODY[1]");
        // The "=" at the end of a line is a soft break and joins the two lines; "=3D" stands for
        // the equals sign. What remains is one line.
        client.send("* 2 FETCH (BODY[1] {18}\r\nsoft=\r\nbreak =3D\r\n)\r\nx0005 OK\r\n");
        // Another message's structure says nothing of this one's, of which the last still holds.
        client.expectLine("x0006 FETCH 2 (FLAGS INTERNALDATE RFC822.SIZE ENVELOPE BODYSTRUCTURE)");
        // The information is asked for message 2, but the server sends the structure of message 3.
        // The one learnt for message 2 from the fetch before is still valid and is used for x0007.
        client.send("* 3 FETCH (" + structure + ")\r\nx0006 OK\r\n");
        client.expectLine("x0007 FETCH 2 BODY[2]");
        client.send("* 2 FETCH (BODY[2] {6}\r\nAAEC\r\n)\r\nx0007 OK\r\n");
        client.expectLine("x0008 NOOP");
        client.send("x0008 OK\r\n");
    });
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "2");
    imap.set(CORVANE_IMAP_PROP_AUTO_DECODE_PARTS, true);
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_PART, "2"), success);
    // The length is given explicitly, since the first octet is a null and would end the string at
    // once.
    EXPECT_EQ(imap.bytes(CORVANE_IMAP_PROP_MESSAGE), std::string("\0\1\2\3\4\5", 6));
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_PART, "1"), success);
    EXPECT_EQ(imap.bytes(CORVANE_IMAP_PROP_MESSAGE), "softbreak =\r\n");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_PART, "2"), success);
    EXPECT_EQ(imap.bytes(CORVANE_IMAP_PROP_MESSAGE), std::string("\0\1\2", 3));
    // The encoding comes from the information of a set: without one nothing is sent.
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "");
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_PART, "2"),
              (Outcome{CORVANE_ERR_IMAP_EMPTY_SET, "MessageSet cannot be empty for this Action."}));
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP), success);
}

// A body structure is remembered under its sequence number, and the number may later mean another
// message. Each step makes the number doubtful in another way and then fetches the text: decoded
// while the structure holds, as it came once it does not.
TEST(ImapMessages, DecodesByAStructureOnlyWhileItsNumberStillNamesTheMessage) {
    const std::string info = "FETCH 2 (FLAGS INTERNALDATE RFC822.SIZE ENVELOPE BODYSTRUCTURE)";
    const std::string structure =
        "* 2 FETCH (BODYSTRUCTURE (\"APPLICATION\" \"OCTET-STREAM\" NIL NIL NIL \"BASE64\" 6 NIL NIL NIL))\r\n";
    auto [server, imap] = Mailbox([&](Wire& client) {
        // Sends the same 6 octets each time. Whether the result is 3 decoded octets or the raw
        // line therefore depends only on what the client still knows about message 2.
        const auto answer = [&client](const std::string& tag, const std::string& item) {
            client.send("* 2 FETCH (" + item + " {6}\r\nAAEC\r\n)\r\n" + tag + " OK\r\n");
        };
        client.expectLine("x0002 " + info);
        client.send(structure + "x0002 OK\r\n");
        client.expectLine("x0003 FETCH 2 RFC822.TEXT");
        answer("x0003", "RFC822.TEXT");
        // Message 1 goes, and 2 is another message.
        client.expectLine("x0004 EXPUNGE");
        client.send("* 1 EXPUNGE\r\nx0004 OK\r\n");
        client.expectLine("x0005 FETCH 2 RFC822.TEXT");
        answer("x0005", "RFC822.TEXT");
        client.expectLine("x0006 " + info);
        client.send(structure + "x0006 OK\r\n");
        client.expectLine("x0007 NOOP");
        // The same loss as with the EXPUNGE command, but unasked for, in the answer to a NOOP.
        client.send("* 1 EXPUNGE\r\nx0007 OK\r\n");
        client.expectLine("x0008 FETCH 2 RFC822.TEXT");
        answer("x0008", "RFC822.TEXT");
        client.expectLine("x0009 " + info);
        client.send(structure + "x0009 OK\r\n");
        // Selecting the same mailbox again also drops the structure, as its messages may have new
        // numbers.
        select(client, "x0010");
        client.expectLine("x0011 FETCH 2 RFC822.TEXT");
        answer("x0011", "RFC822.TEXT");
        // A range of the body is never decoded.
        client.expectLine("x0012 " + info);
        client.send(structure + "x0012 OK\r\n");
        client.expectLine("x0013 FETCH 2 BODY[1]<0.6>");
        answer("x0013", "BODY[1]<0>");
        // VANISHED (RFC 7162 section 3.2.10) renumbers as EXPUNGE does.
        client.expectLine("x0014 " + info);
        client.send(structure + "x0014 OK\r\n");
        client.expectLine("x0015 NOOP");
        // VANISHED names UIDs, not sequence numbers, so the client cannot tell from the 5 which
        // numbers have moved.
        client.send("* VANISHED 5\r\nx0015 OK\r\n");
        client.expectLine("x0016 FETCH 2 RFC822.TEXT");
        answer("x0016", "RFC822.TEXT");
    });
    const std::string decoded("\0\1\2", 3);
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "2");
    imap.set(CORVANE_IMAP_PROP_AUTO_DECODE_PARTS, true);
    // Fetching the text does not ask for the information itself, unlike the fetch of a part. That
    // is why each step fetches it explicitly before. A lambda that returns a value cannot use
    // ASSERT, hence the EXPECT.
    const auto text = [&imap] {
        EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT), success);
        return imap.bytes(CORVANE_IMAP_PROP_MESSAGE);
    };
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), success);
    EXPECT_EQ(text(), decoded);
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_EXPUNGE_MAILBOX), success);
    EXPECT_EQ(text(), "AAEC\r\n");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), success);
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP), success);
    EXPECT_EQ(text(), "AAEC\r\n");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), success);
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SELECT_MAILBOX), success);
    EXPECT_EQ(text(), "AAEC\r\n");
    // Together with the start that reads as 1, this asks for <0.6>. The six octets are the
    // complete part, yet a range comes back undecoded.
    imap.set(CORVANE_IMAP_PROP_END_BYTE, std::int64_t{6});
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_PART, "1"), success);
    EXPECT_EQ(imap.bytes(CORVANE_IMAP_PROP_MESSAGE), "AAEC\r\n");
    // Both ends go back to 0, so that the last fetch asks for the whole text again; a start left
    // at 1 could still make it a range.
    imap.set(CORVANE_IMAP_PROP_END_BYTE, std::int64_t{0});
    imap.set(CORVANE_IMAP_PROP_START_BYTE, std::int64_t{0});
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), success);
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP), success);
    EXPECT_EQ(text(), "AAEC\r\n");
}

// Asks for UIDs 10 to 12 twice, once with an EXPUNGE in the middle of the answer and once with
// VANISHED. In both rounds all three records must survive with their own sizes and flags.
TEST(ImapMessages, KeepsEachMessagesRecordOfAUidFetchWhileMessagesGoMeanwhile) {
    // During a UID command messages may go (RFC 3501 section 7.4.1), by EXPUNGE or VANISHED (RFC 7162 section
    // 3.2.10), and the sequence numbers of those after them shift down: only UIDs keep naming the same message.
    auto [server, imap] = Mailbox([](Wire& client) {
        for (const std::string gone : {"* 1 EXPUNGE", "* VANISHED 10"}) {
            const std::string tag = gone.ends_with("EXPUNGE") ? "x0002" : "x0003";
            client.expectLine(tag + " UID FETCH 10:12 (FLAGS INTERNALDATE RFC822.SIZE ENVELOPE BODYSTRUCTURE)");
            // At first UID 10 is number 1 and UID 11 is number 2. After the first message has
            // gone, UID 11 is number 1 and UID 12 is number 2, so "2" names two messages in one
            // answer. Records kept by number would overwrite the one of UID 11 and put the \Seen
            // on UID 10.
            client.send("* 1 FETCH (UID 10 FLAGS () RFC822.SIZE 5)\r\n* 2 FETCH (UID 11 FLAGS () RFC822.SIZE 6)\r\n" +
                        gone +
                        "\r\n* 2 FETCH (UID 12 FLAGS () RFC822.SIZE 7)\r\n* 1 FETCH (UID 11 FLAGS (\\Seen))\r\n" + tag +
                        " OK\r\n");
        }
    });
    imap.set(CORVANE_IMAP_PROP_UID_MODE, true);
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "10:12");
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), success);
        ASSERT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_INFO_COUNT), 3) << round;
        // The sizes were chosen to follow the UIDs: index 0 is UID 10 with size 5, and index 2 is
        // UID 12 with size 7. The \Seen may appear only at index 1.
        for (int index = 0; index < 3; ++index) {
            EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_INFO_MESSAGE_ID, index), std::to_string(10 + index));
            EXPECT_EQ(imap.integer64(CORVANE_IMAP_PROP_MESSAGE_INFO_SIZE, index), 5 + index);
            EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_INFO_FLAGS, index), index == 1 ? "(\\Seen)" : "()");
        }
        // The late flags were for UID 11, so they must not change the properties of the current
        // message.
        EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_FLAGS), "()");
    }
}

// A search replaces the message set by its result. What follows depends on the settings: a fetch
// of the information, nothing for an empty result, or a sort of the set before a method works on
// it.
TEST(ImapSearch, KeepsTheNumbersOfTheSearchResponseAndFetchesTheirInformation) {
    auto [server, imap] = Mailbox([](Wire& client) {
        client.expectLine("x0002 SEARCH SUBJECT \"a b\"");
        // The untagged EXISTS after the numbers must not disturb the result, which counts only
        // once the tagged line has come.
        client.send("* SEARCH 2 5 9\r\n* 5 EXISTS\r\nx0002 OK\r\n");
        client.expectLine("x0003 FETCH 2,5,9 (FLAGS INTERNALDATE RFC822.SIZE ENVELOPE BODYSTRUCTURE)");
        client.send("* 2 FETCH (FLAGS (\\Seen) RFC822.SIZE 2048)\r\nx0003 OK\r\n");
        client.expectLine("x0004 SEARCH NEW");
        client.send("* SEARCH\r\nx0004 OK\r\n");
        // With SORT_CRITERIA one SORT, the keys as they stand; an empty set sends nothing more.
        client.expectLine("x0005 UID SORT (DATE) UTF-8 SUBJECT \"a b\"");
        client.send("* SORT 7 3\r\nx0005 OK\r\n");
        // Marking as deleted works on the set 7,3, and because sort criteria are set the client
        // first has the server sort it. The STORE then goes out for 3,7, and that order stays in
        // the property.
        client.expectLine("x0006 UID SORT (DATE) UTF-8 UID 7,3");
        client.send("* SORT 3 7\r\nx0006 OK\r\n");
        client.expectLine("x0007 UID STORE 3,7 +FLAGS (\\Deleted)");
        client.send("x0007 OK\r\n");
        // No keys go as an empty argument, and the server's answer says what is wrong.
        client.expectLine("x0008 UID SEARCH \"\"");
        client.send("x0008 BAD no search keys\r\n");
    });
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SEARCH_MAILBOX, "SUBJECT \"a b\""), success);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_SET), "2,5,9");
    // Three messages were asked for, but the server answered for one, so there is one record. The
    // set keeps all three numbers.
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_INFO_COUNT), 1);
    EXPECT_EQ(imap.integer64(CORVANE_IMAP_PROP_MESSAGE_INFO_SIZE, 0), 2048);
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SEARCH_MAILBOX, "NEW"), success);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_SET), "");

    imap.config("FetchAfterSearch=false");
    imap.set(CORVANE_IMAP_PROP_UID_MODE, true);
    imap.set(CORVANE_IMAP_PROP_SORT_CRITERIA, "DATE");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SEARCH_MAILBOX, "SUBJECT \"a b\""), success);
    // No information was fetched, yet there are two records: each number of the result gets one
    // that holds its ID.
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_INFO_COUNT), 2);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_INFO_MESSAGE_ID, 1), "3");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_MARK_MESSAGES_DELETED), success);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_SET), "3,7");

    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "");
    // The empty set is refused before anything is sent, which leaves the tag x0008 for the search
    // below.
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_MARK_MESSAGES_DELETED),
              (Outcome{CORVANE_ERR_IMAP_EMPTY_SET, "MessageSet cannot be empty for this Action."}));
    imap.set(CORVANE_IMAP_PROP_SORT_CRITERIA, "");
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_SEARCH_MAILBOX, ""), imapRefusal("x0008 BAD no search keys"));
}

// With sorting in two steps, the search comes first and the sort then works on its result. As the
// setting asks for UIDs, all three commands are sent in their UID form although UID mode itself is
// off.
TEST(ImapSearch, SortsAndFetchesByUidAfterATwoStepSearchThatReturnsUids) {
    auto [server, imap] = Mailbox([&](Wire& client) {
        client.expectLine("x0002 UID SEARCH SUBJECT \"a b\"");
        client.send("* SEARCH 40 17\r\nx0002 OK\r\n");
        client.expectLine("x0003 UID SORT (DATE) UTF-8 UID 40,17");
        client.send("* SORT 17 40\r\nx0003 OK\r\n");
        // The set is now made of UIDs, so the fetch after the search must be UID FETCH: taken as
        // sequence numbers, 17 and 40 would be other messages. UID is also added to the items.
        client.expectLine("x0004 UID FETCH 17,40 (FLAGS INTERNALDATE RFC822.SIZE ENVELOPE BODYSTRUCTURE UID)");
        client.send("* 1 FETCH (UID 17 FLAGS () RFC822.SIZE 10)\r\n* 2 FETCH (UID 40 FLAGS () RFC822.SIZE 10)\r\n"
                    "x0004 OK\r\n");
        // Only "UID" as written counts as the item already asked for.
        client.expectLine("x0005 FETCH 17,40 (flags uid UID)");
        // The server sends no data here, and the method still succeeds: for the information,
        // unlike for a body, an answer without any message is no error.
        client.send("x0005 OK\r\n");
        client.expectLine("x0006 FETCH 17,40 (FLAGS UID)");
        client.send("x0006 OK\r\n");
    });
    imap.config("AlwaysReturnUIDs=true");
    imap.config("OneStepSortSearch=false");
    imap.set(CORVANE_IMAP_PROP_SORT_CRITERIA, "DATE");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SEARCH_MAILBOX, "SUBJECT \"a b\""), success);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_SET), "17,40");
    ASSERT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_INFO_COUNT), 2);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_INFO_MESSAGE_ID, 1), "40");
    // With the criteria gone the fetches below are sent without a SORT before them. They use the
    // plain FETCH form again, since UID mode was never switched on.
    imap.set(CORVANE_IMAP_PROP_SORT_CRITERIA, "");
    imap.config("FetchOption=(flags uid)");
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), success);
    imap.config("FetchOption=(FLAGS UID)");
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), success);
}

// The extended form gives the result as ranges. The client spells them out, as the rest of its
// work is by single number, but only within the size of the mailbox; otherwise a few characters
// could stand for billions of numbers.
TEST(ImapSearch, ReadsTheSetOfAnExtendedSearchResponseToItsOwnCommand) {
    // RFC 4731: the set of ALL, by UID after "UID"; an answer with another tag is not this command's.
    auto [server, imap] = Mailbox([](Wire& client) {
        client.expectLine("x0002 SEARCH RETURN (ALL) SUBJECT x");
        // The EXISTS raises the count to 9, which is the bound for the later steps. The answer
        // tagged x0001 is skipped, and 1:2,5:7 of the right one becomes 1,2,5,6,7.
        client.send("* 9 EXISTS\r\n* ESEARCH (TAG \"x0001\") ALL 3\r\n* ESEARCH (TAG \"x0002\") ALL 1:2,5:7\r\n"
                    "x0002 OK\r\n");
        client.expectLine("x0003 FETCH 1,2,5,6,7 (FLAGS INTERNALDATE RFC822.SIZE ENVELOPE BODYSTRUCTURE)");
        client.send("x0003 OK\r\n");
        client.expectLine("x0004 UID SEARCH RETURN (ALL) SUBJECT x");
        // A range may be written with its higher end first: 9:8 means 8 and 9 and is spelled out
        // in ascending order, while 40 keeps its place before them.
        client.send("* ESEARCH (TAG \"x0004\") UID ALL 40,9:8\r\nx0004 OK\r\n");
        client.expectLine("x0005 UID SEARCH RETURN (COUNT) SUBJECT x");
        // A count without ALL names no messages, so the set becomes empty even though 2 were
        // found.
        client.send("* ESEARCH (TAG \"x0005\") UID COUNT 2\r\nx0005 OK\r\n");
        // A UID range may take in UIDs that no longer exist: one that spells out to more numbers than the mailbox
        // holds, or that ends at "*", is kept as the server wrote it.
        client.expectLine("x0006 UID SEARCH RETURN (ALL) SUBJECT x");
        // The second range alone has over four billion numbers and the mailbox holds 9 messages.
        // The whole set is then kept as text, the short 2:3 included.
        client.send("* ESEARCH (TAG \"x0006\") UID ALL 2:3,10:4294967295\r\nx0006 OK\r\n");
        client.expectLine("x0007 UID SEARCH RETURN (ALL) SUBJECT x");
        client.send("* ESEARCH (TAG \"x0007\") UID ALL 5:*\r\nx0007 OK\r\n");
        // Sequence numbers stop at the count of messages.
        client.expectLine("x0008 SEARCH RETURN (ALL) SUBJECT x");
        // For sequence numbers a range beyond the mailbox cannot be right: 10 is more than the 9
        // messages there are, so the search fails.
        client.send("* ESEARCH (TAG \"x0008\") ALL 8:10\r\nx0008 OK\r\n");
    });
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SEARCH_MAILBOX, "RETURN (ALL) SUBJECT x"), success);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_SET), "1,2,5,6,7");

    std::vector<std::string> records;
    imap.on(CORVANE_IMAP_EVENT_MESSAGE_INFO, [&](const HostEvent& event) { records.push_back(event.text(0)); });
    imap.config("FetchAfterSearch=false");
    imap.set(CORVANE_IMAP_PROP_UID_MODE, true);
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SEARCH_MAILBOX, "RETURN (ALL) SUBJECT x"), success);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_SET), "40,8,9");
    // Even without a fetch, each number of the result is told through an event, in the order of
    // the set.
    EXPECT_THAT(records, ElementsAre("40", "8", "9"));
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SEARCH_MAILBOX, "RETURN (COUNT) SUBJECT x"), success);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_SET), "");
    records.clear();
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SEARCH_MAILBOX, "RETURN (ALL) SUBJECT x"), success);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_SET), "2:3,10:4294967295");
    // When the set is kept as it was written, each piece between the commas is one record.
    EXPECT_THAT(records, ElementsAre("2:3", "10:4294967295"));
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SEARCH_MAILBOX, "RETURN (ALL) SUBJECT x"), success);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_SET), "5:*");
    imap.set(CORVANE_IMAP_PROP_UID_MODE, false);
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_SEARCH_MAILBOX, "RETURN (ALL) SUBJECT x"),
              imapRefusal("The search result names more messages than the mailbox holds."));
}

// One response with many of the forms an envelope and a body structure can take: a literal in the
// middle of the envelope, an encoded name, raw 8-bit characters, a group of recipients and a
// multipart inside a multipart.
TEST(ImapMessages, ReadsEnvelopesAndPartsOfNestedBodies) {
    // The subject is a literal of 11 octets, so the response goes on in the middle of the envelope
    // after it. In the To list the entry with only a mailbox opens the group "team" and the one of
    // four NILs closes it, so neither is a recipient.
    const std::string envelope =
        "ENVELOPE (\"Mon, 7 Feb 1994 21:52:25 -0800\" {11}\r\nHello world ((\"Ann Lee\" NIL "
        "\"ann\" \"example.com\")) ((\"=?iso-8859-1?Q?Jos=E9?=\" NIL \"jose\" \"x.org\")) "
        "NIL ((\"Jos\xc3\xa9\" NIL \"jose\" \"example.com\")(NIL NIL \"team\" NIL)(\"'Bo'\" NIL "
        "\"bo\" \"x.org\")(NIL NIL NIL NIL)) "
        "NIL NIL NIL \"<id@x>\")";
    // The outer body has three parts, of which the second is itself a multipart with two. It gets
    // no entry of its own; its parts are numbered 2.1 and 2.2, which makes four in all.
    const std::string body =
        "BODYSTRUCTURE ((\"TEXT\" \"PLAIN\" (\"CHARSET\" \"utf-8\") NIL NIL \"7BIT\" 10 1 NIL NIL NIL)"
        "((\"TEXT\" \"PLAIN\" NIL NIL NIL \"7BIT\" 5 1 NIL NIL NIL)(\"TEXT\" \"HTML\" NIL NIL NIL "
        "\"QUOTED-PRINTABLE\" 6 1 NIL NIL NIL) \"ALTERNATIVE\")"
        "(\"APPLICATION\" \"PDF\" (\"NAME\" \"a b.pdf\") \"<c@x>\" NIL \"BASE64\" 700 NIL "
        "(\"ATTACHMENT\" (\"FILENAME\" \"c.pdf\")) NIL) \"MIXED\")";
    auto [server, imap] = Mailbox([&](Wire& client) {
        client.expectLine("x0002 FETCH 4 (FLAGS INTERNALDATE RFC822.SIZE ENVELOPE BODYSTRUCTURE)");
        // The first item has blanks and parentheses in its name and a literal of no octets as its
        // value. Both must be passed over without losing the place in the list.
        client.send("* 4 FETCH (BODY[HEADER.FIELDS (A B)] {0}\r\n UID 12 FLAGS (\\Seen) RFC822.SIZE 2048 " + envelope +
                    " " + body + ")\r\n* FLAGS (\\Seen \\Draft)\r\nx0002 OK\r\n");
        // A body nested ten thousand deep is a mail, not a reason to fall over.
        client.expectLine("x0003 FETCH 4 (FLAGS INTERNALDATE RFC822.SIZE ENVELOPE BODYSTRUCTURE)");
        // 10000 opening and as many closing parentheses. A reader that calls itself for each level
        // could run out of stack here; the fetch has to succeed.
        client.send("* 4 FETCH (BODYSTRUCTURE " + std::string(10000, '(') + std::string(10000, ')') +
                    ")\r\nx0003 OK\r\n");
    });
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "4");
    imap.config("CodePage=65001");
    std::vector<std::string> parts;
    // The event arguments taken are the section number, the content type and the kind of multipart
    // that holds the part.
    imap.on(CORVANE_IMAP_EVENT_MESSAGE_PART, [&](const HostEvent& event) {
        parts.push_back(event.text(0) + " " + event.text(2) + " " + event.text(6));
    });
    // A request refused while the fetch runs changes nothing of what it has found.
    imap.on(CORVANE_IMAP_EVENT_MESSAGE_INFO,
            [&](const HostEvent&) { EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP), imapBusy); });
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), success);
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_INFO_COUNT), 1);
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_PART_COUNT), 4);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MAILBOX_FLAGS), "(\\Seen \\Draft)");
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_ID), "4");
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_SUBJECT), "Hello world");
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_FLAGS), "(\\Seen)");
    EXPECT_EQ(imap.integer64(CORVANE_IMAP_PROP_MESSAGE_SIZE), 2048);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_FROM), "\"Ann Lee\" <ann@example.com>");
    // A display name keeps its quotes and the bytes of its own character set.
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_SENDER), "\"Jos\xe9\" <jose@x.org>");
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_ID_HEADER), "<id@x>");
    ASSERT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_RECIPIENT_COUNT), 2);
    // The other recipient's name came as raw UTF-8 and is passed on unchanged.
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_RECIPIENT_NAME, 0), "Jos\xc3\xa9");
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_RECIPIENT_ADDRESS, 1), "bo@x.org");
    // The single quotes around the name are removed.
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_RECIPIENT_NAME, 1), "Bo");
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_CONTENT_TYPE), "multipart/mixed");
    EXPECT_THAT(parts, ElementsAre("1 text/plain mixed", "2.1 text/plain alternative", "2.2 text/html alternative",
                                   "3 application/pdf mixed"));
    // The part has two names, and the NAME of its type is chosen over the FILENAME of its
    // disposition.
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_PART_FILE_NAME, 3), "a b.pdf");
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_PART_CONTENT_ID, 3), "<c@x>");
    EXPECT_EQ(imap.integer64(CORVANE_IMAP_PROP_MESSAGE_PART_SIZE, 3), 700);

    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), success);
}

// Follows the size through a body of one part and one of several, then checks that refusals of the
// part header fetch and of CLOSE reach the caller.
TEST(ImapMessages, KeepsTheSizeOfASinglePartBodyAndReportsARefusedPartHeaderFetch) {
    auto [server, imap] = Mailbox([&](Wire& client) {
        client.expectLine("x0002 FETCH 1 (FLAGS INTERNALDATE RFC822.SIZE ENVELOPE BODYSTRUCTURE)");
        client.send("* 1 FETCH (RFC822.SIZE 2048 BODYSTRUCTURE (\"TEXT\" \"PLAIN\" (\"CHARSET\" \"us-ascii\") NIL NIL "
                    "\"7BIT\" 1152 23 NIL NIL NIL))\r\nx0002 OK\r\n");
        client.expectLine("x0003 FETCH 1 (FLAGS INTERNALDATE RFC822.SIZE ENVELOPE BODYSTRUCTURE)");
        client.send(
            "* 1 FETCH (RFC822.SIZE 4096 BODYSTRUCTURE ((\"TEXT\" \"PLAIN\" NIL NIL NIL \"7BIT\" 10 1 NIL NIL NIL) "
            "\"MIXED\"))\r\nx0003 OK\r\n");
        client.expectLine("x0004 FETCH 1 BODY[1.MIME]");
        client.send("x0004 NO no such part\r\n");
        client.expectLine("x0005 CLOSE");
        client.send("x0005 NO cannot\r\n");
    });
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), success);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_CONTENT_TYPE), "text/plain");
    // The body structure says 1152 for the single part, and this takes the place of the 2048 that
    // came as RFC822.SIZE in the same response.
    EXPECT_EQ(imap.integer64(CORVANE_IMAP_PROP_MESSAGE_SIZE), 1152);
    EXPECT_EQ(imap.config("MessageSizeLong"), "1152");
    // The setting has its own value, which may exceed 32 bits. Writing it does not change the size
    // property, which stays at 1152.
    imap.config("MessageSizeLong=5000000000");
    EXPECT_EQ(imap.config("MessageSizeLong"), "5000000000");
    EXPECT_EQ(imap.integer64(CORVANE_IMAP_PROP_MESSAGE_SIZE), 1152);

    // A multipart body gives no size of its own: the single part's stays, and each line empties the message text.
    imap.set(CORVANE_IMAP_PROP_MESSAGE_TEXT, "old");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), success);
    // The single part inside this body is not the body itself, so its 10 octets are not used and
    // the 4096 of RFC822.SIZE stands.
    EXPECT_EQ(imap.integer64(CORVANE_IMAP_PROP_MESSAGE_SIZE), 4096);
    EXPECT_EQ(imap.config("MessageSizeLong"), "5000000000");
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_TEXT), "");

    EXPECT_EQ(imap.tryConfig("FetchMessageMIMEPartHeaders=1"), imapRefusal("x0004 NO no such part"));

    // A refused CLOSE leaves no mailbox selected all the same.
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_CLOSE_MAILBOX), imapRefusal("x0005 NO cannot"));
    // Refused locally: the script ends with the CLOSE, and no further command is sent.
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO),
              (Outcome{CORVANE_ERR_IMAP_NO_MAILBOX, "Please select a mailbox first."}));
}

// In this mode Japanese mail text is turned into Shift-JIS for the host: the subject, the display
// name and the body of a text message. A part of another type is left as it came.
TEST(ImapMessages, TurnsJapaneseSubjectsAndNamesIntoShiftJisUnderCharsetMode1) {
    const std::string word = "=?ISO-2022-JP?B?GyRCJUYlOSVIGyhC?=";
    const std::string shiftJis = "\x83\x65\x83\x58\x83\x67";
    auto [server, imap] = Mailbox([&](Wire& client) {
        client.expectLine("x0002 FETCH 1 (FLAGS INTERNALDATE RFC822.SIZE ENVELOPE BODYSTRUCTURE)");
        // The subject has the encoded word twice with a blank between them, and the sender's name
        // has it once.
        client.send("* 1 FETCH (ENVELOPE (NIL \"" + word + " " + word + "\" ((\"" + word +
                    "\" NIL \"ann\" \"x.jp\")) NIL NIL NIL NIL NIL NIL NIL) BODYSTRUCTURE (\"TEXT\" \"PLAIN\" "
                    "(\"CHARSET\" \"ISO-2022-JP\") NIL NIL \"7BIT\" 16 1 NIL NIL NIL))\r\nx0002 OK\r\n");
        // The text of that message is converted too, with or without AUTO_DECODE_PARTS.
        client.expectLine("x0003 FETCH 1 RFC822.TEXT");
        // The 14 octets are two escape sequences of 3, 6 octets of text and a line break.
        // Converted, the escapes disappear and 6 bytes and the line break remain.
        client.send("* 1 FETCH (RFC822.TEXT {14}\r\n\x1b$B%F%9%H\x1b(B\r\n)\r\nx0003 OK\r\n");
        // A part that is not text is not.
        client.expectLine("x0004 FETCH 1 (FLAGS INTERNALDATE RFC822.SIZE ENVELOPE BODYSTRUCTURE)");
        client.send(
            "* 1 FETCH (BODYSTRUCTURE ((\"TEXT\" \"PLAIN\" NIL NIL NIL \"7BIT\" 1 1 NIL NIL NIL)(\"APPLICATION\" "
            "\"OCTET-STREAM\" NIL NIL NIL \"7BIT\" 14 NIL NIL NIL) \"MIXED\"))\r\nx0004 OK\r\n");
        client.expectLine("x0005 FETCH 1 BODY[2]");
        client.send("* 1 FETCH (BODY[2] {14}\r\n\x1b$B%F%9%H\x1b(B\r\n)\r\nx0005 OK\r\n");
    });
    imap.config("CharsetMode=1");
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), success);
    // The blank between two such words goes.
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_SUBJECT), shiftJis + shiftJis);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_FROM), "\"" + shiftJis + "\" <ann@x.jp>");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT), success);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_TEXT), shiftJis + "\r\n");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), success);
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_PART, "2"), success);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_TEXT), "\x1b$B%F%9%H\x1b(B\r\n");
}

// Mailbox names travel in modified UTF-7 and are shown in the host's code page, here UTF-8. The
// test also covers a very long name, the quoting of arguments and a literal size too large for any
// integer.
TEST(ImapMailboxes, ListsNamesInTheirOwnCharactersAndQuotesWhatIsSent) {
    // 70000 octets is far more than a line would hold, but well below the limit for literals, so
    // the name must come out whole.
    const std::string longName(70000, 'n');
    ScriptedPeer server([&](Wire& client) {
        logIn(client);
        client.expectLine("x0001 LIST \"\" \"*\"");
        client.send("* LIST (\\HasNoChildren) \"/\" \"Entw&APw-rfe\"\r\n* OK [ALERT] a b c\r\n* LIST () NIL {" +
                    std::to_string(longName.size()) + "}\r\n" + longName + "\r\nx0001 OK\r\n");
        client.expectLine("x0002 CREATE \"&AOk-\"");
        client.send("x0002 OK\r\n");
        // The quote in the mailbox name is escaped, the blank forces quotes around the user, and
        // the empty rights go out as "" so that the argument is not missing.
        client.expectLine("x0003 SETACL \"a\\\"b\" \"fred smith\" \"\"");
        client.send("x0003 OK\r\n");
        client.expectLine("x0004 GETACL \"a\\\"b\"");
        client.send("* OK [ALERT] a b c\r\n* ACL \"a\\\"b\" \"fred smith\" lrswi anne lr\r\nx0004 OK\r\n");
        client.expectLine("x0005 NOOP");
        // The number has 20 digits and does not fit into 64 bits. It must not wrap round to a
        // small size: the client reports a protocol error and closes.
        client.send("* 1 FETCH (BODY[] {99999999999999999999}\r\n");
        EXPECT_EQ(client.readToEnd(), "");
    });
    ImapHost imap(server.port());
    imap.logInAs("ann", "ses\"ame");
    imap.config("CodePage=65001");
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "*");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_LIST_MAILBOXES), success);
    ASSERT_EQ(imap.integer(CORVANE_IMAP_PROP_MAILBOX_LIST_COUNT), 2);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MAILBOX_LIST_NAME, 0), "Entw\xc3\xbcrfe");
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MAILBOX_LIST_FLAGS, 0), "(\\HasNoChildren)");
    // The server gave no quoted delimiter, and the bare NIL is passed on as text.
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MAILBOX_LIST_DELIMITER, 1), "NIL");
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MAILBOX_LIST_NAME, 1), longName);

    imap.set(CORVANE_IMAP_PROP_MAILBOX, "\xc3\xa9");
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_CREATE_MAILBOX), success);
    // No UTF-8: nothing is sent.
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "\xff");
    // The tag of the SETACL, x0003 directly after the CREATE as x0002, confirms that this call
    // used none.
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_CREATE_MAILBOX).code, CORVANE_ERR_IMAP_PROTOCOL);
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "a\"b");
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_SET_MAILBOX_ACL, "fred smith", ""), success);
    std::vector<std::string> acl;
    // One event comes for each pair of user and rights. The mailbox name is given unescaped, while
    // the user keeps its quotes.
    imap.on(CORVANE_IMAP_EVENT_MAILBOX_ACL_ENTRY,
            [&](const HostEvent& event) { acl.push_back(event.text(0) + " " + event.text(1) + " " + event.text(2)); });
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_GET_MAILBOX_ACL), success);
    // Identifiers and rights as they came, so that one can be handed back.
    EXPECT_THAT(acl, ElementsAre("a\"b \"fred smith\" lrswi", "a\"b anne lr"));

    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP).code, CORVANE_ERR_IMAP_PROTOCOL);
    EXPECT_FALSE(imap.connected());
}

// The same names are created and listed under four code pages. What goes over the wire is the same
// in each case; only the bytes that the host sees differ, and a name that cannot be shown or
// decoded is passed on as the server wrote it.
TEST(ImapMailboxes, ConvertsNamesToAndFromUtf8UnderACodePageThatNamesNoSet) {
    // Ü is U+00DC, and 日本語 U+65E5 U+672C U+8A9E (RFC 3501 section 5.1.3).
    const std::string utf8 = "\xc3\x9c"
                             "berweisungen";
    const std::string japanese = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e";
    const struct {
        // The number is kept as text because it is appended to the setting as it stands.
        const char* codePage;
        // The name as the host writes it in this code page, and also how the same name must come
        // back from the list.
        std::string created;
        // How the Japanese name must read in the list.
        std::string listed;
    } cases[] = {
        {"0", utf8, japanese},
        {"4711", utf8, japanese},
        {"65001", utf8, japanese},
        // Latin-1 has Ü but no Japanese, whose name comes as the server wrote it.
        {"28591",
         "\xdc"
         "berweisungen",
         "&ZeVnLIqe-"},
    };
    for (const auto& [codePage, created, listed] : cases) {
        ScriptedPeer server([](Wire& client) {
            logIn(client);
            // Each code page must lead to this one form, although the host's bytes for the first
            // letter are two in UTF-8 and one in Latin-1.
            client.expectLine("x0001 CREATE \"&ANw-berweisungen\"");
            client.send("x0001 OK\r\n");
            client.expectLine("x0002 LIST \"\" \"*\"");
            // The last name is in 8-bit bytes, which no modified UTF-7 has.
            client.send("* LIST () \"/\" &ZeVnLIqe-\r\n* LIST () \"/\" &ANw-berweisungen\r\n"
                        "* LIST () \"/\" \"Entw\xc3\xbc&rfe\"\r\nx0002 OK\r\n");
        });
        ImapHost imap(server.port());
        imap.logInAs("ann", "ses\"ame");
        imap.config(std::string("CodePage=") + codePage);
        imap.set(CORVANE_IMAP_PROP_MAILBOX, created);
        EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_CREATE_MAILBOX), success) << codePage;
        imap.set(CORVANE_IMAP_PROP_MAILBOX, "*");
        ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_LIST_MAILBOXES), success) << codePage;
        EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MAILBOX_LIST_NAME, 0), listed) << codePage;
        EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MAILBOX_LIST_NAME, 1), created) << codePage;
        // The 8-bit bytes show that the name is not modified UTF-7, so its "&" starts no encoded
        // run and the name stays as it is under each code page.
        EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MAILBOX_LIST_NAME, 2), "Entw\xc3\xbc&rfe") << codePage;
    }
}

// IDLE has no end of its own: the client stops it with DONE, which may be sent once only and not
// before the "+" of the server. While it runs, a NOOP from an event handler means "stop idling"
// and is not sent as a command.
TEST(ImapDialogue, EndsIdleOnceAfterTheServerHasAcceptedIt) {
    ScriptedPeer server([](Wire& client) {
        logIn(client);
        client.expectLine("x0001 IDLE");
        // The count arrives within the IDLE, and tracing that line is what calls the handler.
        client.send("+ idling\r\n* 4 EXISTS\r\n");
        client.expectLine("DONE");
        // Another count comes after DONE but before the tagged line. The handler runs again and
        // asks to stop twice more, which must not produce a second DONE.
        client.send("* 5 EXISTS\r\nx0001 OK done\r\n");
        client.expectLine("x0002 NOOP");
        client.send("x0002 OK\r\n");
    });
    ImapHost imap(server.port());
    imap.logInAs("ann", "ses\"ame");
    imap.config("EnableIMAPIDLE=true");
    ASSERT_EQ(imap.connect(), success);
    imap.on(CORVANE_IMAP_EVENT_PROTOCOL_TRACE, [&](const HostEvent& event) {
        if (event.text(1).ends_with("EXISTS")) {
            EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP), success);
            EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP), success);
        }
    });
    // Does not return until the tagged answer to IDLE has come, so the handler has to bring about
    // the end from inside.
    EXPECT_EQ(imap.trySet(CORVANE_IMAP_PROP_COMMAND, "IDLE"), success);
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_COUNT), 5);
    // Without the handler the next NOOP is an ordinary command again and goes out as x0002.
    imap.on(CORVANE_IMAP_EVENT_PROTOCOL_TRACE, [](const HostEvent&) {});
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP), success);
}

// Plays the same kind of dialogue for two mechanisms. The untagged CAPABILITY before the tagged OK
// must not be taken for the end or for a challenge, and the client's answer must not show in the
// trace.
TEST(ImapDialogue, LogsInWithSaslPastUntaggedLinesAndMasksEveryAnswer) {
    const struct {
        int mechanism;
        // The lines alternate: what the client must send, then what the server replies. A reply
        // may hold more than one line.
        std::vector<std::string> turns;
    } cases[] = {
        // RFC 2195's example; PLAIN of RFC 4616 after a bare "+" and an untagged CAPABILITY.
        {CORVANE_IMAP_AUTH_CRAM_MD5,
         {"x0000 AUTHENTICATE CRAM-MD5", "+ PDE4OTYuNjk3MTcwOTUyQHBvc3RvZmZpY2UucmVzdG9uLm1jaS5uZXQ+",
          "dGltIGI5MTNhNjAyYzdlZGE3YTQ5NWI0ZTZlNzMzNGQzODkw", "* CAPABILITY IMAP4rev1\r\nx0000 OK"}},
        {CORVANE_IMAP_AUTH_PLAIN,
         {"x0000 AUTHENTICATE PLAIN", "+", "AHRpbQB0YW5zdGFhZnRhbnN0YWFm", "* CAPABILITY IMAP4rev1\r\nx0000 OK"}},
    };
    for (const auto& [mechanism, turns] : cases) {
        // The name from the structured binding is captured through a reference of its own, which
        // refers to the table and stays valid for the whole round.
        ScriptedPeer server([&turns = turns](Wire& client) {
            client.send("* OK ready\r\n");
            for (std::size_t turn = 0; turn < turns.size(); turn += 2) {
                client.expectLine(turns[turn]);
                client.send(turns[turn + 1] + "\r\n");
            }
        });
        ImapHost imap(server.port());
        imap.logInAs("tim", "tanstaaftanstaaf");
        imap.set(CORVANE_IMAP_PROP_AUTH_MECHANISM, mechanism);
        EXPECT_EQ(imap.connect(), success) << mechanism;
        // The third entry is the line in which the client proves itself, and it is made from the
        // password.
        EXPECT_THAT(imap.trace, Not(Contains(HasSubstr(turns[2])))) << mechanism;
    }
}

// Two refused logins on one connection. XOAUTH2 sends its token with the command itself and gets
// the reason for a refusal as a challenge; NTLM sends its answers on lines of their own. Both must
// be masked.
TEST(ImapDialogue, ReportsARefusedXoauth2LoginAndMasksItsToken) {
    ScriptedPeer server([](Wire& client) {
        client.send("* OK ready\r\n");
        client.expectLine("x0000 AUTHENTICATE XOAUTH2 dXNlcj10aW0BYXV0aD1CZWFyZXIgdG9rAQE=");
        client.send("+ eyJzdGF0dXMiOiI0MDEifQ==\r\n");
        // The reason came as a "+", so the server waits for a line before it can finish the
        // command. The client answers with an empty one and then gets the tagged NO.
        client.expectLine("");
        client.send("x0000 NO refused\r\n");
        client.expectLine("x0001 AUTHENTICATE NTLM");
        client.send("+\r\n");
        // The content of the first NTLM message is not compared; it is enough that the client
        // sends something.
        EXPECT_FALSE(client.readLine().empty());
        client.send("x0001 NO no\r\n");
    });
    ImapHost imap(server.port());
    imap.logInAs("tim", "x");
    imap.config("AuthorizationIdentity=Bearer tok");
    imap.set(CORVANE_IMAP_PROP_AUTH_MECHANISM, CORVANE_IMAP_AUTH_XOAUTH2);
    // The error text is built from the server's challenge, which says more than the bare "NO
    // refused" that followed it.
    EXPECT_EQ(imap.connect(),
              imapRefusal("IMAP protocol error. Invalid SASL XOAUTH2 credentials. {\"status\":\"401\"}."));
    EXPECT_THAT(imap.trace, Contains("> x0000 AUTHENTICATE XOAUTH2 ****"));
    imap.set(CORVANE_IMAP_PROP_AUTH_MECHANISM, CORVANE_IMAP_AUTH_NTLM);
    EXPECT_EQ(imap.connect(), imapRefusal("x0001 NO no"));
    EXPECT_THAT(imap.trace, Contains("> ****"));
    // Two refusals in a row still leave the connection open for another attempt.
    EXPECT_TRUE(imap.connected());
}

// In DIGEST-MD5 the server has to prove that it knows the password too. One server gives a wrong
// proof, the other skips the proof and says OK at once; the client must accept neither, even
// though the second reports success.
TEST(ImapDialogue, RefusesADigestLoginWithAWrongProof) {
    const std::string challenge = "cmVhbG09ImVsd29vZC5pbm5vc29mdC5jb20iLG5vbmNlPSJPQTZNRzl0RVFHbTJoaCIscW9wPSJhdXRo"
                                  "IixhbGdvcml0aG09bWQ1LXNlc3MsY2hhcnNldD11dGYtOA==";
    for (const std::string& proof : {std::string("+ cnNwYXV0aD0xMjM0"), std::string("x0000 OK welcome")}) {
        ScriptedPeer server([&](Wire& client) {
            client.send("* OK ready\r\n");
            client.expectLine("x0000 AUTHENTICATE DIGEST-MD5");
            client.send("+ " + challenge + "\r\n");
            // The answer is read but not compared, as it contains a value that the client makes up
            // for each login.
            client.readLine();
            client.send(proof + "\r\n");
            // Only the wrong proof is a challenge that can still be cancelled with "*". After the
            // tagged OK the command is over, and all the client can do is close.
            if (proof.starts_with("+")) {
                client.expectLine("*");
                client.send("x0000 BAD cancelled\r\n");
            }
            EXPECT_EQ(client.readToEnd(), "");
        });
        ImapHost imap(server.port());
        imap.logInAs("chris", "secret");
        imap.set(CORVANE_IMAP_PROP_AUTH_MECHANISM, CORVANE_IMAP_AUTH_DIGEST_MD5);
        // Only the code is compared, because the two cases fail at different points of the
        // exchange.
        EXPECT_EQ(imap.connect().code, CORVANE_ERR_IMAP_PROTOCOL) << proof;
        EXPECT_FALSE(imap.connected());
    }
}

} // namespace
} // namespace corvane::test
