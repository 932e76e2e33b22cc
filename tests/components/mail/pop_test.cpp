// POPS against a scripted server: the exact lines of the dialogue, messages cut in every awkward place, and the replies
// that a real server gives only when something is wrong.
#include "support/files.h"
#include "support/hosts/pop.h"
#include "support/peers/scripted_peer.h"
#include "support/pki.h"

#include <gmock/gmock.h>

#include <fstream>
#include <future>

namespace corvane::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Plays the server's half of a USER/PASS login. The greeting has to go out first because the
// client sends nothing until it has read it, and each command gets its own +OK before the next one
// is expected. A script that runs after this finds the session logged in and no reply outstanding.
void logIn(Wire& client, const std::string& greeting = "+OK ready") {
    client.send(greeting + "\r\n");
    client.expectLine("USER ann");
    client.send("+OK\r\n");
    client.expectLine("PASS sesame");
    client.send("+OK in\r\n");
}

/// A server that logs Ann in and then plays the script.
struct Mailbox {
    // The script is copied into the server's lambda because the peer may run it after the
    // constructor's argument, often a temporary, is gone. Whatever a script itself captures by
    // reference must still outlive the Mailbox.
    explicit Mailbox(const ScriptedPeer::Script& script)
        : server([script](Wire& client) {
              logIn(client);
              script(client);
          }),
          pop(server.port()) {
        pop.logInAs("ann", "sesame");
        // A fatal ASSERT returns from the enclosing function and cannot be used in a constructor,
        // so a failed login is reported here and the test body still runs.
        EXPECT_EQ(pop.connect(), success);
    }

    // The server must be declared before the client: members are initialised in this order, and
    // pop is built from server.port(). Destruction runs the other way, so the client goes before
    // the server.
    ScriptedPeer server;
    PopHost pop;
};

TEST(PopDialogue, StartsWithTheDocumentedDefaults) {
    PopHost pop;
    EXPECT_EQ(Host(CORVANE_EXPORTS(POPS)).integer(CORVANE_POP_PROP_REMOTE_PORT), 110);
    EXPECT_EQ(pop.integer(CORVANE_POP_PROP_MESSAGE_NUMBER), 1);
    EXPECT_EQ(pop.integer(CORVANE_POP_PROP_TIMEOUT), 60);
    EXPECT_EQ(pop.integer(CORVANE_POP_PROP_IDLE), 1);
    EXPECT_EQ(pop.integer(CORVANE_POP_PROP_AUTH_MECHANISM), CORVANE_POP_AUTH_USER_PASS);
    EXPECT_EQ(pop.bytes(CORVANE_POP_PROP_SSL_CERT_STORE), "MY");
    EXPECT_EQ(pop.config("AutoDecodeSubject"), "True");
    EXPECT_EQ(pop.config("GetMessageSize"), "0");
    EXPECT_EQ(pop.config("AllowTerminationOctetInBody"), "0");
    // No message has been read, so even index 0 is invalid. Checking the index yields one error
    // code, while reading the value returns an empty text and leaves a different code in
    // lastError.
    EXPECT_EQ(pop.checkIndex(CORVANE_POP_PROP_MESSAGE_HEADER_FIELD, 0), CORVANE_ERR_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_HEADER_FIELD, 0), "");
    EXPECT_EQ(pop.lastError().code, CORVANE_ERR_INVALID_INDEX);
    // Without a connection the count reads as 0 rather than failing.
    EXPECT_EQ(pop.integer(CORVANE_POP_PROP_MESSAGE_COUNT), 0);
    pop.set(CORVANE_POP_PROP_LOCAL_FILE, "/tmp/x");
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_LOCAL_FILE), "/tmp/x");
    // Adding CORVANE_COPY_PARAMETERS to the property id changes the result of the read: the
    // literal text "(null)" comes back instead of the path that was just set.
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_LOCAL_FILE + CORVANE_COPY_PARAMETERS), "(null)");
    // Interrupting or disconnecting a component that is not connected is a successful no-op.
    EXPECT_EQ(pop.call(CORVANE_POP_METHOD_INTERRUPT), success);
    EXPECT_EQ(pop.call(CORVANE_POP_METHOD_DISCONNECT), success);
}

// The script allows one STAT before the deletion and one after it. The first answer, "2 320", must
// serve three reads (count, total size, count again), and DELE must discard it so that the next
// read asks again and gets 1.
TEST(PopDialogue, LogsInCountsAndQuitsWithThePasswordMasked) {
    const TempDir folder;
    ScriptedPeer server([](Wire& client) {
        logIn(client);
        client.expectLine("STAT");
        client.send("+OK 2 320\r\n");
        client.expectLine("DELE 2");
        client.send("+OK\r\n");
        client.expectLine("STAT");
        client.send("+OK 1 120\r\n");
        client.expectLine("PASS sesame");
        client.send("-ERR not now\r\n");
        client.expectLine("QUIT");
        client.send("+OK bye\r\n");
    });
    PopHost pop(server.port());
    // The slash binds tighter than the plus, so the path is joined first and then appended to the
    // setting's name.
    pop.config("RecordToFile=" + folder / "session");
    pop.logInAs("ann", "sesame");
    ASSERT_EQ(pop.connect(), success);
    EXPECT_EQ(pop.integer(CORVANE_POP_PROP_MESSAGE_COUNT), 2);
    EXPECT_EQ(pop.integer64(CORVANE_POP_PROP_TOTAL_SIZE), 320);
    EXPECT_EQ(pop.integer(CORVANE_POP_PROP_MESSAGE_COUNT), 2);
    pop.set(CORVANE_POP_PROP_MESSAGE_NUMBER, 2);
    EXPECT_EQ(pop.call(CORVANE_POP_METHOD_DELETE), success);
    EXPECT_EQ(pop.integer(CORVANE_POP_PROP_MESSAGE_COUNT), 1);
    // Assigning the Command property sends a raw line, and a -ERR comes back as the outcome of the
    // assignment. The password is masked here too, although this PASS did not come from the login
    // code.
    EXPECT_EQ(pop.trySet(CORVANE_POP_PROP_COMMAND, "PASS sesame"), popRefusal("-ERR not now"));
    EXPECT_EQ(pop.call(CORVANE_POP_METHOD_DISCONNECT), success);
    EXPECT_FALSE(pop.connected());
    EXPECT_THAT(pop.trace,
                ElementsAre("* Connecting to mail server.", "* Connected.", "< +OK ready", "> USER ann", "< +OK",
                            "> PASS ****", "< +OK in", "> STAT", "< +OK 2 320", "> DELE 2", "< +OK", "> STAT",
                            "< +OK 1 120", "> PASS ****", "< -ERR not now", "> QUIT", "< +OK bye", "* Disconnected."));
    // The component is destroyed before its record is read, so that nothing it may still be
    // holding back is missed in the check.
    pop.destroy();
    EXPECT_THAT(readFile(folder / "session"), Not(HasSubstr("sesame")));
}

TEST(PopDialogue, MasksTheSecretsOfRawCommands) {
    const TempDir folder;
    // RFC 4616's PLAIN response for ann and sesame, as an initial response and as the answer to a challenge.
    const std::string plain = "AGFubgBzZXNhbWU=";
    // The client waits for one reply per assignment, however many lines the assignment holds. The
    // server therefore answers "USER ann" and "pass sesame" with a single +OK, and likewise the
    // three lines from NOOP to the credentials.
    ScriptedPeer server([&](Wire& client) {
        logIn(client);
        client.expectLine("AUTH PLAIN " + plain);
        client.send("+OK\r\n");
        client.expectLine("USER ann");
        client.expectLine("pass sesame");
        client.send("+OK\r\n");
        client.expectLine("NOOP");
        client.expectLine("AUTH PLAIN");
        client.expectLine(plain);
        client.send("+OK\r\n");
    });
    PopHost pop(server.port());
    pop.config("RecordToFile=" + folder / "session");
    pop.logInAs("ann", "sesame");
    ASSERT_EQ(pop.connect(), success);
    // Drops the lines of the login, so that the comparison below covers the raw commands alone.
    pop.trace.clear();
    for (const std::string& command :
         {"AUTH PLAIN " + plain, std::string("USER ann\r\npass sesame"), "NOOP\r\nAUTH PLAIN\r\n" + plain})
        EXPECT_EQ(pop.trySet(CORVANE_POP_PROP_COMMAND, command), success) << command;
    // A command of several lines is traced as one entry with its line breaks kept. Masking works
    // line by line inside it: a lower-case "pass" loses its argument, and the line that follows a
    // bare AUTH PLAIN is hidden entirely because it is the credentials.
    EXPECT_THAT(pop.trace, ElementsAre("> AUTH PLAIN ****", "< +OK", "> USER ann\r\npass ****", "< +OK",
                                       "> NOOP\r\nAUTH PLAIN\r\n****", "< +OK"));
    pop.destroy();
    // The recorded file is checked separately from the trace event, for the password both as plain
    // text and in its encoded form.
    const std::string session = readFile(folder / "session");
    EXPECT_THAT(session, Not(HasSubstr("sesame")));
    EXPECT_THAT(session, Not(HasSubstr(plain)));
}

// The peer takes one script per connection, in order. After a refused PASS the session stays
// usable, as the NOOP proves; after a refused STLS the connection is closed and the server reads
// nothing more.
TEST(PopDialogue, KeepsTheConnectionAfterARefusedLoginButNotAfterAFailureBeforeIt) {
    ScriptedPeer server({[](Wire& client) {
                             client.send("+OK ready\r\n");
                             client.expectLine("USER ann");
                             client.send("+OK\r\n");
                             client.expectLine("PASS wrong");
                             client.send("-ERR [AUTH] no\r\n");
                             client.expectLine("NOOP");
                             client.send("+OK\r\n");
                             EXPECT_EQ(client.readToEnd(), "");
                         },
                         [](Wire& client) {
                             client.send("+OK ready\r\n");
                             client.expectLine("STLS");
                             client.send("-ERR not here\r\n");
                             EXPECT_EQ(client.readToEnd(), "");
                         }});
    PopHost pop(server.port());
    pop.logInAs("ann", "wrong");
    EXPECT_EQ(pop.connect(), popRefusal("-ERR [AUTH] no"));
    EXPECT_TRUE(pop.connected());
    EXPECT_EQ(pop.trySet(CORVANE_POP_PROP_COMMAND, "NOOP"), success);
    // Clearing Connected drops the connection without a QUIT: the first script reads to the end
    // and expects to find nothing. The Disconnect method, by contrast, sends QUIT on a session in
    // good order.
    pop.set(CORVANE_POP_PROP_CONNECTED, false);

    // A refused STLS must not be followed by the password in clear text, now or at the next Connect.
    pop.set(CORVANE_POP_PROP_SSL_START_MODE, CORVANE_SSL_EXPLICIT);
    EXPECT_EQ(pop.connect(), popRefusal("-ERR not here"));
    EXPECT_FALSE(pop.connected());
}

// Mailbox is already logged in, so each Connect here repeats the login on the open connection. The
// bad user name is refused before anything is sent. With the bad password "USER ann" still goes
// out and is answered, and then PASS is held back, which is why the server sees exactly one USER
// line before the NOOP.
TEST(PopDialogue, SendsNoArgumentWithALineBreak) {
    auto [server, pop] = Mailbox([](Wire& client) {
        client.expectLine("USER ann");
        client.send("+OK\r\n");
        client.expectLine("NOOP");
        client.send("+OK\r\n");
    });
    const Outcome lineBreak{CORVANE_ERR_POP_PROTOCOL, "Command contains a line break."};
    pop.set(CORVANE_POP_PROP_USER, "ann\r\nDELE 1");
    EXPECT_EQ(pop.connect(), lineBreak);
    // A lone LF is enough for the refusal; the line break need not be a full CRLF.
    pop.logInAs("ann", "x\ny");
    pop.set(CORVANE_POP_PROP_AUTH_MECHANISM, CORVANE_POP_AUTH_USER_PASS);
    EXPECT_EQ(pop.connect(), lineBreak);
    // The server expects NOOP as its next line, so this would fail if any part of the refused
    // arguments had reached it.
    pop.set(CORVANE_POP_PROP_COMMAND, "NOOP");
    EXPECT_TRUE(pop.connected());
}

// Covers listings with missing or odd fields, single-message queries whose answer is kept, and a
// listing read by hand through raw commands.
TEST(PopDialogue, ListsSizesAndUids) {
    auto [server, pop] = Mailbox([](Wire& client) {
        client.expectLine("LIST");
        client.send("+OK 3 messages\r\n1 120\r\n2 3401\r\n7\r\n.\r\n");
        client.expectLine("UIDL");
        client.send("+OK\r\n1 whqtswO00WBw418f9t5JxYwZ\r\n..\r\n.\r\n");
        client.expectLine("UIDL 1");
        client.send("+OK 1  \tabc\r\n");
        client.expectLine("LIST 1");
        client.send("+OK 1 120\r\n");
        client.expectLine("LIST");
        client.send("+OK\r\n1 120\r\n.\r\n");
    });
    std::vector<std::string> listed;
    pop.on(CORVANE_POP_EVENT_MESSAGE_LIST, [&](const HostEvent& event) {
        // Joins number, UID and size as "number/uid/size", so one list can hold the events of both
        // LIST and UIDL.
        listed.push_back(std::to_string(event.integer(0)) + "/" + event.text(1) + "/" +
                         std::to_string(event.integer(2)));
    });
    EXPECT_EQ(pop.call(CORVANE_POP_METHOD_LIST_MESSAGE_SIZES), success);
    EXPECT_EQ(pop.call(CORVANE_POP_METHOD_LIST_MESSAGE_UIDS), success);
    // "7" has no size and yields 0. In the UIDL answer ".." is a stuffed line, not the end of the
    // list: it is reduced to ".", which has no valid number, and gives "0//0". The lone "." after
    // it ends the list.
    EXPECT_THAT(listed, ElementsAre("1//120", "2//3401", "7//0", "1/whqtswO00WBw418f9t5JxYwZ/0", "0//0"));
    // The reply "1  \tabc" separates its fields with two spaces and a tab, and the whole run is
    // skipped.
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_UID), "abc");
    // Read twice against a single "LIST 1" in the script, so the second read must be answered from
    // the stored size.
    EXPECT_EQ(pop.integer(CORVANE_POP_PROP_MESSAGE_SIZE), 120);
    EXPECT_EQ(pop.integer(CORVANE_POP_PROP_MESSAGE_SIZE), 120);

    // A host reads a multi-line answer to a raw command line by line.
    EXPECT_EQ(pop.trySet(CORVANE_POP_PROP_COMMAND, "LIST"), success);
    for (const char* line : {"1 120", "."}) {
        // An empty command sends nothing and just reads one more line from the server. The
        // terminating "." is handed over like any other line, and it must be read too, or it would
        // be taken for the reply to the next command.
        EXPECT_EQ(pop.trySet(CORVANE_POP_PROP_COMMAND, ""), success);
        EXPECT_EQ(pop.text(CORVANE_POP_PROP_LAST_REPLY), line);
    }
}

// Sizes are 64-bit on the wire but an int in the event and in MessageSize. 3000000000 and
// 2147483648 are clamped to 2147483647, 2147483647 passes unchanged, and -5 becomes 0. TotalSize
// is read as 64 bits and keeps 5147483650 intact.
TEST(PopDialogue, GivesSizesOf2GbAndMoreAsTheLargestInt) {
    auto [server, pop] = Mailbox([](Wire& client) {
        client.expectLine("LIST");
        client.send("+OK\r\n1 3000000000\r\n2 2147483648\r\n3 2147483647\r\n4 -5\r\n.\r\n");
        client.expectLine("LIST 1");
        client.send("+OK 1 3000000000\r\n");
        client.expectLine("STAT");
        client.send("+OK 4 5147483650\r\n");
    });
    std::vector<int> sizes;
    pop.on(CORVANE_POP_EVENT_MESSAGE_LIST, [&](const HostEvent& event) { sizes.push_back(event.integer(2)); });
    EXPECT_EQ(pop.call(CORVANE_POP_METHOD_LIST_MESSAGE_SIZES), success);
    EXPECT_THAT(sizes, ElementsAre(2147483647, 2147483647, 2147483647, 0));
    EXPECT_EQ(pop.integer(CORVANE_POP_PROP_MESSAGE_SIZE), 2147483647);
    EXPECT_EQ(pop.integer64(CORVANE_POP_PROP_TOTAL_SIZE), 5147483650);
}

TEST(PopDialogue, LogsInWithEachMechanismAndMasksEveryAnswer) {
    // RFC 2195's example, and RFC 4616's form of PLAIN.
    const struct {
        // The turns alternate, starting with a line expected from the client at an even index and
        // followed by the server's reply at the next odd one. Each list therefore needs an even
        // number of entries.
        int mechanism;
        std::vector<std::string> turns;
    } cases[] = {
        {CORVANE_POP_AUTH_CRAM_MD5,
         {"AUTH CRAM-MD5", "+ PDE4OTYuNjk3MTcwOTUyQHBvc3RvZmZpY2UucmVzdG9uLm1jaS5uZXQ+",
          "dGltIGI5MTNhNjAyYzdlZGE3YTQ5NWI0ZTZlNzMzNGQzODkw", "+OK"}},
        {CORVANE_POP_AUTH_PLAIN, {"AUTH PLAIN", "+ ", "AHRpbQB0YW5zdGFhZnRhbnN0YWFm", "+OK"}},
        {CORVANE_POP_AUTH_APOP, {"APOP tim c4c9334bac560ecc979e58001b3e22fb", "+OK"}},
    };
    for (const auto& [mechanism, turns] : cases) {
        // The binding gets a name of its own in the capture because C++17 does not let a lambda
        // capture a structured binding directly.
        ScriptedPeer server([&turns = turns](Wire& client) {
            // APOP needs the part in angle brackets, brackets included, for its digest. The words
            // behind it check that the timestamp is cut out at the closing bracket rather than
            // taken to the end of the line.
            client.send("+OK POP3 server ready <1896.697170952@dbc.mtview.ca.us> and more\r\n");
            for (std::size_t turn = 0; turn < turns.size(); turn += 2) {
                client.expectLine(turns[turn]);
                client.send(turns[turn + 1] + "\r\n");
            }
        });
        PopHost pop(server.port());
        // The expected APOP digest belongs to a shorter secret than the answers of the other two
        // mechanisms.
        pop.logInAs("tim", mechanism == CORVANE_POP_AUTH_APOP ? "tanstaaf" : "tanstaaftanstaaf");
        pop.set(CORVANE_POP_PROP_AUTH_MECHANISM, mechanism);
        EXPECT_EQ(pop.connect(), success) << mechanism;
        // Starts at 2 because entry 0 is the opening command, which may appear in the trace. APOP
        // has just two entries and skips this loop; its digest is part of the opening command, so
        // the check below looks for the start of that digest instead.
        for (std::size_t turn = 2; turn < turns.size(); turn += 2)
            EXPECT_THAT(pop.trace, Not(Contains(HasSubstr(turns[turn])))) << mechanism;
        EXPECT_THAT(pop.trace, Not(Contains(HasSubstr("c4c9334b"))));
    }
}

TEST(PopDialogue, LogsInWithNtlmInTwoMaskedLines) {
    ScriptedPeer server([](Wire& client) {
        client.send("+OK ready\r\n");
        client.expectLine("AUTH NTLM");
        // A bare "+" without the usual space after it must also be accepted as an empty challenge.
        client.send("+\r\n");
        // The negotiate message, then the answer to the challenge (MS-NLMP section 2.2.1).
        EXPECT_THAT(client.readLine(), testing::StartsWith("TlRMTVNTUAAB"));
        client.send("+ TlRMTVNTUAACAAAAAAAAACgAAAABAggAMTIzNDU2NzgAAAAAAAAAAA==\r\n");
        // Only the start is compared, since the rest of an NTLM answer can differ from run to run.
        EXPECT_THAT(client.readLine(), testing::StartsWith("TlRMTVNTUAAD"));
        client.send("+OK welcome\r\n");
    });
    PopHost pop(server.port());
    pop.logInAs("DOMAIN\\ann", "sesame");
    pop.set(CORVANE_POP_PROP_AUTH_MECHANISM, CORVANE_POP_AUTH_NTLM);
    EXPECT_EQ(pop.connect(), success);
    // Both client messages are reduced to "****", while the command and the server's challenge
    // stay readable.
    EXPECT_THAT(pop.trace,
                testing::ElementsAreArray(
                    {"* Connecting to mail server.", "* Connected.", "< +OK ready", "> AUTH NTLM", "< +", "> ****",
                     "< + TlRMTVNTUAACAAAAAAAAACgAAAABAggAMTIzNDU2NzgAAAAAAAAAAA==", "> ****", "< +OK welcome"}));
}

TEST(PopDialogue, RefusesADigestLoginWithoutTheServersProof) {
    // The challenge of RFC 2831 section 4, with "pop" for the service.
    const std::string challenge = "cmVhbG09ImVsd29vZC5pbm5vc29mdC5jb20iLG5vbmNlPSJPQTZNRzl0RVFHbTJoaCIscW9wPSJhdXRo"
                                  "IixhbGdvcml0aG09bWQ1LXNlc3MsY2hhcnNldD11dGYtOA==";
    // The server either continues with a proof that does not match or reports success without
    // giving any. Both must fail with a protocol error, although the second one is a +OK.
    for (const std::string& proof : {std::string("+ cnNwYXV0aD0xMjM0"), std::string("+OK welcome")}) {
        ScriptedPeer server([&](Wire& client) {
            client.send("+OK ready\r\n");
            client.expectLine("AUTH DIGEST-MD5");
            client.send("+ " + challenge + "\r\n");
            // The answer is read but not compared, because it contains a nonce chosen by the
            // client.
            client.readLine();
            client.send(proof + "\r\n");
            // Nothing may follow, not even a QUIT. Unlike a login refused with -ERR, this failure
            // closes the connection.
            EXPECT_EQ(client.readToEnd(), "");
        });
        PopHost pop(server.port());
        pop.logInAs("chris", "secret");
        pop.set(CORVANE_POP_PROP_AUTH_MECHANISM, CORVANE_POP_AUTH_DIGEST_MD5);
        EXPECT_EQ(pop.connect().code, CORVANE_ERR_POP_PROTOCOL) << proof;
        EXPECT_FALSE(pop.connected());
    }
}

// The greeting has an opening bracket but no closing one, which counts as no timestamp. The
// failure comes before any command is sent, so the server reads nothing.
TEST(PopDialogue, NeedsATimestampForApop) {
    ScriptedPeer server([](Wire& client) {
        client.send("+OK ready <unclosed\r\n");
        EXPECT_EQ(client.readToEnd(), "");
    });
    PopHost pop(server.port());
    pop.set(CORVANE_POP_PROP_AUTH_MECHANISM, CORVANE_POP_AUTH_APOP);
    EXPECT_EQ(pop.connect(), (Outcome{CORVANE_ERR_POP_APOP_TIMESTAMP, "APOP timestamp not found."}));
    // Setting a mechanism that is not available fails at once and leaves the previous choice in
    // force, as the next line checks.
    EXPECT_EQ(pop.trySet(CORVANE_POP_PROP_AUTH_MECHANISM, CORVANE_POP_AUTH_GSSAPI).code, CORVANE_ERR_NOT_AVAILABLE);
    EXPECT_EQ(pop.integer(CORVANE_POP_PROP_AUTH_MECHANISM), CORVANE_POP_AUTH_APOP);
}

// The line is 2048 + 1 + 2951 = 5000 characters long, with its dot at offset 2048. If lines are
// handled in pieces of 2048, the dot opens the second piece, and it must not be mistaken there for
// a stuffed dot or for the end of the message.
const std::string longLine = std::string(2048, 'a') + "." + std::string(2951, 'b');

/// A message with stuffed dots, a line over the connection's limit with a dot where a piece begins, a long folded
/// header and a bare LF.
const std::string wireMessage =
    "Subject: first\r\n\tsecond\r\nTo: Jos\xc3\xa9 <jose@x>, bob@y\r\nX-Long: " + std::string(3000, 'h') +
    "\r\nCc: =?utf-8?q?Caf=C3=A9?= <cafe@x>\r\n\xc9t\xe9: yes\r\n\r\n..dot\r\n" + longLine +
    "\r\nbare\nLF\r\n...\r\n.\r\n";
// What must remain of the message's text: "..dot" loses one dot, "..." becomes "..", the bare LF
// stays inside its line, and the terminating "." is gone.
const std::string body = ".dot\r\n" + longLine + "\r\nbare\nLF\r\n..\r\n";

// The same message is fetched twice, first for the body alone and then with IncludeHeaders, and
// the property and the file must agree each time.
TEST(PopRetrieval, KeepsEveryByteOfAnAwkwardMessage) {
    const TempDir folder;
    auto [server, pop] = Mailbox([](Wire& client) {
        for (int round = 0; round < 2; ++round) {
            client.expectLine("RETR 1");
            client.send("+OK\r\n" + wireMessage);
        }
    });
    std::vector<std::string> headers;
    // Values are cut to seven bytes to keep the expected list short; "Jos\xc3\xa9 <" is exactly
    // seven.
    pop.on(CORVANE_POP_EVENT_HEADER,
           [&](const HostEvent& event) { headers.push_back(event.text(0) + "=" + event.text(1).substr(0, 7)); });
    pop.set(CORVANE_POP_PROP_LOCAL_FILE, folder / "message");
    EXPECT_EQ(pop.retrieve(), success);
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_TEXT), body);
    EXPECT_EQ(readFile(folder / "message"), body);
    // The event fires once per header line as it arrives: a folded continuation comes with an
    // empty name, and an encoded word is still in its raw form. The 3000-character line is one
    // event, not several pieces.
    EXPECT_THAT(headers, ElementsAre("Subject=first", "=second", "To=Jos\xc3\xa9 <", "X-Long=hhhhhhh", "Cc==?utf-8",
                                     "\xc9t\xe9=yes"));
    // The stored headers join the continuation to its field, so six events become five headers.
    // The line break is removed but the tab stays, giving "first\tsecond".
    EXPECT_EQ(pop.integer(CORVANE_POP_PROP_MESSAGE_HEADER_COUNT), 5);
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_HEADER_VALUE, 0), "first\tsecond");
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_HEADER_VALUE, 2), std::string(3000, 'h'));
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_SUBJECT), "first\tsecond");
    // Here the encoded word is decoded, unlike in the Header event.
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_CC), "Caf\xc3\xa9 <cafe@x>");
    // The two addresses of To come first and the one of Cc after them, at index 2.
    EXPECT_EQ(pop.integer(CORVANE_POP_PROP_MESSAGE_RECIPIENT_COUNT), 3);
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_RECIPIENT_NAME, 0), "Jos\xc3\xa9");
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_RECIPIENT_ADDRESS, 2), "cafe@x");
    EXPECT_EQ(pop.integer(CORVANE_POP_PROP_MESSAGE_RECIPIENT_TYPE, 2), CORVANE_MAIL_RECIPIENT_CC);
    // The count is ".dot", three pieces of the long line (2048, 2048 and 904 characters), the line
    // with the bare LF, and "..". A "~" at the end of a recorded entry marks a piece whose line
    // goes on.
    EXPECT_EQ(pop.lines.size(), 6U);
    EXPECT_EQ(pop.lines[1], std::string(2048, 'a') + "~");
    EXPECT_EQ(pop.lines[2], "." + std::string(2047, 'b') + "~");

    pop.set(CORVANE_POP_PROP_INCLUDE_HEADERS, true);
    pop.lines.clear();
    EXPECT_EQ(pop.retrieve(), success);
    // The headers are expected exactly as they were sent, up to and including the blank line; the
    // 4 covers the two CRLFs that were searched for.
    const std::string whole = wireMessage.substr(0, wireMessage.find("\r\n\r\n") + 4) + body;
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_TEXT), whole);
    EXPECT_EQ(readFile(folder / "message"), whole);
}

// Measures the memory a retrieval of 33 MiB adds when the text goes to the property and to a file
// at once.
TEST(PopRetrieval, HoldsALargeMessageOnceWhileItGoesToTheFileToo) {
    // Just above a size at which a string that doubles has to move.
    constexpr std::size_t size = (32 << 20) + (1 << 20);
    const std::string line = std::string(1022, 'x') + "\r\n";
    std::string body;
    // Reserving the full size keeps the test's own string from growing. Each line is 1024 bytes,
    // so 33792 of them fill it exactly.
    body.reserve(size);
    while (body.size() < size)
        body += line;
    const std::string message = "Subject: big\r\n\r\n" + body;
    const std::string wire = "+OK\r\n" + message + ".\r\n";
    const TempDir folder;
    auto [server, pop] = Mailbox([&](Wire& client) {
        client.expectLine("RETR 1");
        client.send(wire);
    });
    std::int64_t received = 0;
    pop.on(CORVANE_POP_EVENT_TRANSFER, [&](const HostEvent& event) { received = event.integer64(1); });
    pop.set(CORVANE_POP_PROP_LOCAL_FILE, folder / "message");
    // Taken after the message and its wire form are built, so the test's own large buffers are
    // part of the starting level and not of the growth.
    const std::int64_t before = resetPeakMemory();
    EXPECT_EQ(pop.retrieve(), success);
    const std::int64_t growth = peakMemory() - before;
    // The limit is 1.3 times the body, about 43 MiB. One copy of 33 MiB fits under it with some
    // room, while two copies, 66 MiB, do not.
    EXPECT_LT(growth, static_cast<std::int64_t>(body.size()) * 13 / 10) << growth;
    // The last event's count includes the header and the blank line, but not the terminating
    // ".\r\n".
    EXPECT_EQ(received, static_cast<std::int64_t>(message.size()));
    // Compared with EXPECT_TRUE because EXPECT_EQ would print both 33 MiB strings on a failure.
    EXPECT_TRUE(pop.bytes(CORVANE_POP_PROP_MESSAGE) == body);
    EXPECT_TRUE(readFile(folder / "message") == body);
}

// The file may be opened for writing only once the server has accepted RETR: a refusal must
// neither truncate an existing file nor create a new one.
TEST(PopRetrieval, LeavesTheLocalFileAloneWhenTheServerRefuses) {
    const TempDir folder;
    auto [server, pop] = Mailbox([](Wire& client) {
        for (int round = 0; round < 2; ++round) {
            client.expectLine("RETR 9");
            client.send("-ERR no such message\r\n");
        }
        client.expectLine("TOP 9 3");
        client.send("+OK\r\nSubject: s\r\n\r\none\r\n.\r\n");
    });
    const std::string old = folder.write("old", "kept");
    pop.set(CORVANE_POP_PROP_MESSAGE_NUMBER, 9);
    pop.set(CORVANE_POP_PROP_LOCAL_FILE, old);
    EXPECT_EQ(pop.retrieve(), popRefusal("-ERR no such message"));
    EXPECT_EQ(readFile(old), "kept");
    pop.set(CORVANE_POP_PROP_LOCAL_FILE, folder / "new");
    EXPECT_EQ(pop.retrieve(), popRefusal("-ERR no such message"));
    EXPECT_FALSE(std::ifstream(folder / "new").good());
    // With MaxLines set, Retrieve sends "TOP 9 3" instead of RETR. LocalFile still names the new
    // path, yet the excerpt goes to the property alone and no file appears.
    pop.set(CORVANE_POP_PROP_MAX_LINES, 3);
    EXPECT_EQ(pop.retrieve(), success);
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_TEXT), "one\r\n");
    EXPECT_FALSE(std::ifstream(folder / "new").good());
}

TEST(PopRetrieval, ReadsToTheEndThenFailsWhenTheFileCannotTakeTheMessage) {
    auto [server, pop] = Mailbox([](Wire& client) {
        client.expectLine("RETR 1");
        client.send("+OK\r\nSubject: s\r\n\r\n" + std::string(100000, 'x') + "\r\n.\r\n");
        client.expectLine("NOOP");
        client.send("+OK\r\n");
    });
    std::vector<Outcome> errors;
    pop.on(CORVANE_POP_EVENT_ERROR, [&](const HostEvent& event) { errors.push_back(event.outcome()); });
    // On Linux /dev/full can be opened, but writes to it fail with "No space left on device", so
    // the error strikes in the middle of the transfer.
    pop.set(CORVANE_POP_PROP_LOCAL_FILE, "/dev/full");
    const Outcome fullDisk{CORVANE_ERR_FILE_WRITE, "Error writing to LocalFile (/dev/full: No space left on device)"};
    EXPECT_EQ(pop.retrieve(), fullDisk);
    EXPECT_THAT(errors, ElementsAre(fullDisk));
    // This succeeds only if the whole message was read despite the write error; otherwise a
    // leftover line would be taken for the reply.
    EXPECT_EQ(pop.trySet(CORVANE_POP_PROP_COMMAND, "NOOP"), success);

    pop.set(CORVANE_POP_PROP_LOCAL_FILE, "/no/such/folder/file");
    // A path that cannot be opened has its own error code. The script holds no answer to another
    // RETR, so the failure has to come without one.
    EXPECT_EQ(pop.retrieve(), (Outcome{CORVANE_ERR_LOCAL_FILE, "Can't open local file for writing "
                                                               "(/no/such/folder/file: No such file or directory)."}));
}

// An interruption ends the action for the host but not the server's sending. What is left, here
// "two", "three" and the final ".", must be skipped before the reply to LIST is read.
TEST(PopRetrieval, ReadsAndDropsTheRestOfAnInterruptedMessage) {
    auto [server, pop] = Mailbox([](Wire& client) {
        client.expectLine("RETR 1");
        client.send("+OK\r\nSubject: s\r\n\r\none\r\n");
        client.send("two\r\nthree\r\n.\r\n");
        client.expectLine("LIST");
        client.send("+OK\r\n1 20\r\n.\r\n");
        client.expectLine("RETR 1");
        client.send("+OK\r\nSubject: s\r\n\r\nfour\r\n");
    });
    pop.on(CORVANE_POP_EVENT_TRANSFER, [&](const HostEvent& event) {
        pop.lines.push_back(event.bytes(3));
        // The component is in the middle of an action while it raises the event. Another action is
        // refused as busy, and a property that would need the server returns 0 with the same error
        // in lastError. Interrupt is the call that must still work.
        EXPECT_EQ(pop.call(CORVANE_POP_METHOD_RETRIEVE), popBusy);
        EXPECT_EQ(pop.integer(CORVANE_POP_PROP_MESSAGE_COUNT), 0);
        EXPECT_EQ(pop.lastError().code, CORVANE_ERR_POP_BUSY);
        EXPECT_EQ(pop.call(CORVANE_POP_METHOD_INTERRUPT), success);
    });
    EXPECT_EQ(pop.retrieve(), interrupted);
    EXPECT_THAT(pop.lines, ElementsAre("one"));
    std::vector<int> listed;
    pop.on(CORVANE_POP_EVENT_MESSAGE_LIST, [&](const HostEvent& event) { listed.push_back(event.integer(2)); });
    EXPECT_EQ(pop.call(CORVANE_POP_METHOD_LIST_MESSAGE_SIZES), success);
    EXPECT_THAT(listed, ElementsAre(20));

    // The server goes away in mid-message: the wait ends at once, whatever the timeout.
    pop.on(CORVANE_POP_EVENT_TRANSFER, [](const HostEvent&) {});
    pop.set(CORVANE_POP_PROP_TIMEOUT, 0);
    // A lost connection gives the same code as Interrupt does. The handler was replaced by an
    // empty one above, so the code can only come from the closed connection.
    EXPECT_EQ(pop.retrieve().code, CORVANE_ERR_INTERRUPTED);
}

TEST(PopRetrieval, KeepsWhatArrivedOfAMessageThatWasInterruptedOrCut) {
    const TempDir folder;
    const std::string file = folder / "message.eml";
    auto [server, pop] = Mailbox([](Wire& client) {
        client.expectLine("RETR 1");
        client.send("+OK\r\nSubject: s\r\n\r\none\r\n");
        client.send("two\r\n.\r\n");
        client.expectLine("RETR 1");
        // The connection is cut in the middle of a line, so "sec" has no line end. The checks
        // below want it kept as it is, without an added CRLF.
        client.send("+OK\r\nSubject: s\r\n\r\nfirst\r\nsec");
        client.close();
    });
    pop.set(CORVANE_POP_PROP_LOCAL_FILE, file);
    pop.on(CORVANE_POP_EVENT_TRANSFER, [&](const HostEvent&) { pop.call(CORVANE_POP_METHOD_INTERRUPT); });
    // The line whose event caused the interruption is still stored, in the property and in the
    // file. "two" is not.
    EXPECT_EQ(pop.retrieve(), interrupted);
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_TEXT), "one\r\n");
    EXPECT_EQ(readFile(file), "one\r\n");

    pop.on(CORVANE_POP_EVENT_TRANSFER, [](const HostEvent&) {});
    EXPECT_EQ(pop.retrieve(), (Outcome{CORVANE_ERR_INTERRUPTED, "Disconnected."}));
    EXPECT_FALSE(pop.connected());
    EXPECT_EQ(pop.bytes(CORVANE_POP_PROP_MESSAGE), "first\r\nsec");
    // The second retrieval replaced the file's earlier content instead of appending to it.
    EXPECT_EQ(readFile(file), "first\r\nsec");
}

// Runs over plain TCP and over TLS because unread data waits in different places. Bytes already
// decrypted by the TLS library no longer make the socket readable, so code that waits on the
// socket before skipping the rest could hang.
TEST(PopRetrieval, DropsAMessageWhoseRetrievalWasInterruptedBeforeItsFirstLine) {
    const Pki pki;
    const Identity identity = pki.issue({.altNames = "DNS:localhost"});
    for (const bool tls : {false, true}) {
        ScriptedPeer server([&](Wire& client) {
            // With implicit TLS the handshake comes before the greeting.
            if (tls)
                client.acceptTls(identity.chainFile, identity.keyFile);
            logIn(client);
            for (const char* body : {"first", "second"}) {
                client.expectLine("RETR 1");
                // Reply and message go out in one send, so the rest of the message may already be
                // with the client when it is interrupted.
                client.send("+OK 52 octets\r\nSubject: s\r\n\r\n" + std::string(body) + "\r\n..\r\n.\r\n");
                if (body == std::string("first")) {
                    client.expectLine("NOOP");
                    client.send("+OK\r\n");
                }
            }
        });
        PopHost pop(server.port(), tls ? CORVANE_SSL_IMPLICIT : CORVANE_SSL_NONE);
        pop.config("OpenSSLCAFile=" + pki.rootFile());
        pop.logInAs("ann", "sesame");
        ASSERT_EQ(pop.connect(), success);
        bool interrupting = true;
        pop.on(CORVANE_POP_EVENT_PROTOCOL_TRACE, [&](const HostEvent& event) {
            // Without TLS the interruption comes as soon as the reply line is traced, before any
            // header or body line. With TLS it comes from the Transfer handler below.
            if (interrupting && !tls && event.text(1) == "+OK 52 octets")
                pop.call(CORVANE_POP_METHOD_INTERRUPT);
        });
        pop.on(CORVANE_POP_EVENT_TRANSFER, [&](const HostEvent&) {
            if (interrupting)
                pop.call(CORVANE_POP_METHOD_INTERRUPT);
        });
        EXPECT_EQ(pop.retrieve(), interrupted);
        interrupting = false;
        // Turns a wait for data that was already received into a failure after five seconds.
        pop.set(CORVANE_POP_PROP_TIMEOUT, 5);
        EXPECT_EQ(pop.trySet(CORVANE_POP_PROP_COMMAND, "NOOP"), success);
        EXPECT_EQ(pop.retrieve(), success) << tls;
        // The text must be that of the second message; "first" here would mean that leftovers of
        // the interrupted one were used. The stuffed ".." arrives as ".".
        EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_TEXT), "second\r\n.\r\n");
    }
}

TEST(PopRetrieval, TakesALoneDotWithMoreBehindItForBodyWhenAsked) {
    auto [server, pop] = Mailbox([](Wire& client) {
        // Each message goes out in a single send, because with the setting on a lone "." counts as
        // body text when more data is behind it.
        for (const char* body : {"one\r\n.\r\nRETR\r\n.\r\n", "one\r\n.\r\ntwo\r\n.\r\n"}) {
            client.expectLine("RETR 1");
            client.send("+OK\r\nS: s\r\n\r\n" + std::string(body));
        }
        client.expectLine("NOOP");
        client.send("+OK\r\n");
    });
    // Without the setting the message ends at the first "." line, and what follows is taken for the next reply.
    EXPECT_EQ(pop.retrieve(), success);
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_TEXT), "one\r\n");
    // Reads the two stray lines so that the next RETR gets its own reply.
    for (const char* line : {"RETR", "."}) {
        EXPECT_EQ(pop.trySet(CORVANE_POP_PROP_COMMAND, ""), success);
        EXPECT_EQ(pop.text(CORVANE_POP_PROP_LAST_REPLY), line);
    }
    pop.config("AllowTerminationOctetInBody=1");
    EXPECT_EQ(pop.retrieve(), success);
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_TEXT), "one\r\n.\r\ntwo\r\n");
    // Shows that the last "." did end the message and that nothing of it is left to be read as a
    // reply.
    EXPECT_EQ(pop.trySet(CORVANE_POP_PROP_COMMAND, "NOOP"), success);
}

// The script has one "LIST 1" for two retrievals of message 1, so the size must be kept. For
// message 2 the size is refused, and the retrieval must go on without it.
TEST(PopRetrieval, AsksForTheSizeOnceForThePercentages) {
    // The message counts 20 bytes, and LIST adds the terminating line.
    const std::string message = "S: s\r\n\r\nabcd\r\nefgh\r\n.\r\n";
    auto [server, pop] = Mailbox([&](Wire& client) {
        client.expectLine("LIST 1");
        client.send("+OK 1 23\r\n");
        for (int round = 0; round < 2; ++round) {
            client.expectLine("RETR 1");
            client.send("+OK\r\n" + message);
        }
        client.expectLine("LIST 2");
        client.send("-ERR not now\r\n");
        client.expectLine("RETR 2");
        client.send("+OK\r\n" + message);
    });
    pop.config("GetMessageSize=1");
    std::vector<int> percents;
    pop.on(CORVANE_POP_EVENT_TRANSFER, [&](const HostEvent& event) { percents.push_back(event.integer(2)); });
    EXPECT_EQ(pop.retrieve(), success);
    EXPECT_EQ(pop.retrieve(), success);
    pop.set(CORVANE_POP_PROP_MESSAGE_NUMBER, 2);
    EXPECT_EQ(pop.retrieve(), success);
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_TEXT), "abcd\r\nefgh\r\n");
    // The 23 bytes of LIST minus the 3 of ".\r\n" give 20. The header and blank line (8) plus
    // "abcd\r\n" (6) make 14 of 20, or 70 percent, and "efgh\r\n" brings it to 100. With an
    // unknown size the percentage stays 0.
    EXPECT_THAT(percents, ElementsAre(70, 100, 70, 100, 0, 0));
}

TEST(PopRetrieval, ForgetsThePreviousMessagesHeaders) {
    auto [server, pop] = Mailbox([](Wire& client) {
        client.expectLine("RETR 1");
        client.send("+OK\r\nCc: a@x\r\nReply-To: b@x\r\n\r\n.\r\n");
        client.expectLine("RETR 1");
        // The message ends within its header, without a blank line. That must still count as a
        // complete message, and its Subject must be kept.
        client.send("+OK\r\nSubject: only\r\n.\r\n");
    });
    EXPECT_EQ(pop.retrieve(), success);
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_REPLY_TO), "b@x");
    EXPECT_EQ(pop.retrieve(), success);
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_CC), "");
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_REPLY_TO), "");
    EXPECT_EQ(pop.text(CORVANE_POP_PROP_MESSAGE_SUBJECT), "only");
    EXPECT_EQ(pop.count(CORVANE_POP_EVENT_START_TRANSFER), 2);
    // Neither message has a body line, so Transfer does not fire although each retrieval raised
    // StartTransfer.
    EXPECT_EQ(pop.count(CORVANE_POP_EVENT_TRANSFER), 0);
}

TEST(PopDialogue, ReadsAndDropsTheReplyOfACommandThatTimedOut) {
    // The next command's reply is its own, whether the late one was to be followed by a message or not.
    std::promise<void> timedOutOnNoop;
    // The server waits on these promises before it answers, so each late reply is certain to come
    // after the client's timeout, whatever the speed of the machine.
    std::promise<void> timedOutOnRetr;
    auto [server, pop] = Mailbox([&](Wire& client) {
        client.expectLine("NOOP");
        timedOutOnNoop.get_future().wait();
        client.send("+OK late\r\n");
        client.expectLine("NOOP");
        client.send("+OK second\r\n");
        client.expectLine("RETR 1");
        timedOutOnRetr.get_future().wait();
        client.send("+OK\r\nS: s\r\n\r\nbody\r\n.\r\n");
        client.expectLine("NOOP");
        client.send("+OK third\r\n");
    });
    pop.config("TimeoutInMilliseconds=1");
    pop.set(CORVANE_POP_PROP_TIMEOUT, 100);
    // The action has already run by the time its outcome is passed in. Only then is the late reply
    // released, and the longer timeout gives the next NOOP time to skip that reply and read its
    // own. The short timeout is restored for the next case.
    const auto nextReplyAfter = [&](const Outcome& outcome, std::promise<void>& timedOut) {
        // The qualified name is needed because the parameter timedOut hides the constant.
        EXPECT_EQ(outcome, corvane::test::timedOut);
        timedOut.set_value();
        pop.set(CORVANE_POP_PROP_TIMEOUT, 10000);
        EXPECT_EQ(pop.trySet(CORVANE_POP_PROP_COMMAND, "NOOP"), success);
        pop.set(CORVANE_POP_PROP_TIMEOUT, 100);
        return pop.text(CORVANE_POP_PROP_LAST_REPLY);
    };
    EXPECT_EQ(nextReplyAfter(pop.trySet(CORVANE_POP_PROP_COMMAND, "NOOP"), timedOutOnNoop), "+OK second");
    // How much to skip depends on the command that timed out: one line after NOOP, but everything
    // up to the final "." after RETR.
    EXPECT_EQ(nextReplyAfter(pop.retrieve(), timedOutOnRetr), "+OK third");
    // The skipped reply and message raise no events: no header was reported, and "+OK late" is not
    // in the trace.
    EXPECT_EQ(pop.count(CORVANE_POP_EVENT_HEADER), 0);
    EXPECT_THAT(pop.trace, Not(Contains("< +OK late")));
}

TEST(PopDialogue, KeepsTheRestOfATimedOutListFromDoEvents) {
    // However much of the list came before the timeout, DoEvents takes none of the rest from the next action.
    const std::string list = "+OK\r\n1 120\r\n.\r\n";
    // The first pass sends nothing before the timeout. The second sends the first 12 bytes, which
    // is everything except the final ".\r\n".
    for (const std::size_t early : {std::size_t(0), list.find('.')}) {
        std::promise<void> expired;
        // Makes sure the rest has been sent before DoEvents is called, so that there is something
        // it could wrongly consume.
        std::promise<void> restSent;
        auto [server, pop] = Mailbox([&](Wire& client) {
            client.expectLine("LIST");
            client.send(list.substr(0, early));
            expired.get_future().wait();
            client.send(list.substr(early));
            restSent.set_value();
            client.expectLine("UIDL");
            client.send("+OK\r\n1 abc\r\n.\r\n");
        });
        // The setting takes "true" as well as "1"; the 300 below are then milliseconds.
        pop.config("TimeoutInMilliseconds=true");
        pop.set(CORVANE_POP_PROP_TIMEOUT, 300);
        EXPECT_EQ(pop.call(CORVANE_POP_METHOD_LIST_MESSAGE_SIZES), timedOut) << early;
        expired.set_value();
        restSent.get_future().wait();
        pop.set(CORVANE_POP_PROP_TIMEOUT, 5000);
        EXPECT_EQ(pop.call(CORVANE_POP_METHOD_DO_EVENTS), success);
        // If DoEvents had taken the end of the old list, this action would still be looking for it
        // and would swallow the answer to UIDL.
        EXPECT_EQ(pop.call(CORVANE_POP_METHOD_LIST_MESSAGE_UIDS), success) << early;
    }
}

// The reply to NOOP is still owed when Disconnect is called, so a QUIT could not be matched with
// its own reply. The connection is closed at once, the server reads nothing more, and the trace
// names the forced close.
TEST(PopDialogue, ClosesWithoutQuitAfterAnInterruption) {
    auto [server, pop] = Mailbox([](Wire& client) {
        client.expectLine("NOOP");
        EXPECT_EQ(client.readToEnd(), "");
    });
    pop.set(CORVANE_POP_PROP_TIMEOUT, 1);
    EXPECT_EQ(pop.trySet(CORVANE_POP_PROP_COMMAND, "NOOP"), timedOut);
    EXPECT_EQ(pop.call(CORVANE_POP_METHOD_DISCONNECT), success);
    EXPECT_THAT(pop.trace, Contains("* Forcing disconnection from mail server."));
    EXPECT_FALSE(pop.connected());
}

} // namespace
} // namespace corvane::test
