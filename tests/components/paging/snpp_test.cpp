// SNPPS against a scripted server: the lines of a page, the replies that RFC 1861 allows, and what a failed page
// leaves behind on the server.
#include "support/files.h"
#include "support/hosts/snpp.h"
#include "support/peers/scripted_peer.h"
#include "support/pki.h"
#include "support/process.h"
#include "support/tree.h"

#include <gmock/gmock.h>

#include <future>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// SNPP servers speak first, so a script that wants a plain one-line greeting opens with this
// before it expects any command.
void greet(Wire& client) {
    client.send("220 SNPP gateway ready\r\n");
}

// Plays the server's half of one page that goes through: PAGE, DATA, the message block and SEND,
// each answered before the next is expected. The block is given as it stands on the wire, with its
// dots stuffed and the closing "." line included, so each caller spells out the framing the client
// has to produce.
void takePage(Wire& client, const std::string& pager, const std::string& block) {
    client.expectLine("PAGE " + pager);
    client.send("250 pager ok\r\n");
    client.expectLine("DATA");
    client.send("354 begin input; end with <CRLF>.<CRLF>\r\n");
    client.expect(block);
    client.send("250 message ok\r\n");
    client.expectLine("SEND");
    // A leading 8 counts as success, so a page that ends here makes sendPage succeed and leaves
    // "860 delivered" as the last reply.
    client.send("860 delivered\r\n");
}

// No server is needed: the host is built straight from the exports, and nothing here opens a
// connection.
TEST(SnppPaging, StartsWithTheDocumentedDefaults) {
    Host snpp(CORVANE_EXPORTS(SNPPS));
    EXPECT_EQ(snpp.integer(CORVANE_SNPP_PROP_REMOTE_PORT), 444);
    EXPECT_EQ(snpp.integer(CORVANE_SNPP_PROP_SSL_START_MODE), CORVANE_SSL_AUTOMATIC);
    EXPECT_EQ(snpp.integer(CORVANE_SNPP_PROP_TIMEOUT), 60);
    EXPECT_EQ(snpp.integer(CORVANE_SNPP_PROP_IDLE), 1);
    EXPECT_EQ(snpp.bytes(CORVANE_SNPP_PROP_SSL_CERT_STORE), "MY");
    EXPECT_EQ(snpp.config("LoginId"), "");
    snpp.set(CORVANE_SNPP_PROP_TIMEOUT, 5);
    EXPECT_EQ(snpp.integer(CORVANE_SNPP_PROP_TIMEOUT), 5);
    // Disconnecting without a connection is a success, not an error.
    EXPECT_EQ(snpp.call(CORVANE_SNPP_METHOD_DISCONNECT), success);
}

// The message has the lines "abc", "." and ".dot". A line that starts with a dot gets one more in
// front, which gives ".." and "..dot", and the client adds the CR LF missing after the last line
// and then the closing "." line. The password has to reach the server as it is, yet show as "****"
// in the trace.
TEST(SnppPaging, LogsInAndSendsAStuffedMessageWithThePasswordMasked) {
    const TempDir folder;
    ScriptedPeer server([](Wire& client) {
        greet(client);
        client.expectLine("LOGI ann sesame");
        client.send("250 logged in\r\n");
        client.expectLine("CALL desk");
        client.send("250 caller ok\r\n");
        takePage(client, "5551234", "abc\r\n..\r\n..dot\r\n.\r\n");
        client.expectLine("HELP");
        // The lines with 214 do not end the reply even though a blank follows their code; the
        // client reads on to the 250 line.
        client.send("214 PAGE <pager>\r\n214 SEND\r\n250 end of help\r\n");
        client.expectLine("QUIT");
        client.send("221 bye\r\n");
    });
    SnppHost snpp(server.port());
    // The slash binds tighter than the plus, so the path is joined first and then put behind the
    // setting's name. The folder is declared before the host and so outlives it.
    snpp.config("RecordToFile=" + folder / "session");
    snpp.config("LoginId=ann sesame");
    snpp.set(CORVANE_SNPP_PROP_CALLER_ID, "desk");
    snpp.set(CORVANE_SNPP_PROP_PAGER_ID, "5551234");
    snpp.set(CORVANE_SNPP_PROP_MESSAGE, "abc\r\n.\r\n.dot");
    std::vector<int> idle;
    // Other tests read snpp.trace without a handler of their own; this one takes that job over, so
    // it has to store the lines itself.
    snpp.on(CORVANE_SNPP_EVENT_PROTOCOL_TRACE, [&](const HostEvent& event) {
        // The event's first number picks the mark: 0 gives ">", 1 gives "<" and 2 gives "*", so 1
        // with "250 pager ok" becomes "< 250 pager ok". The inner parentheses build a std::string
        // first; without them the char would be added to a pointer.
        snpp.trace.push_back("><*"[event.integer(0)] + (" " + event.text(1)));
        idle.push_back(snpp.integer(CORVANE_SNPP_PROP_IDLE));
    });
    EXPECT_EQ(snpp.sendPage(), success);
    // This has to stand before HELP and QUIT, whose events add to the same list. An empty list
    // would pass too; the trace below shows that the handler ran.
    EXPECT_THAT(idle, testing::Each(0));
    EXPECT_EQ(snpp.integer(CORVANE_SNPP_PROP_IDLE), 1);
    EXPECT_EQ(snpp.trySet(CORVANE_SNPP_PROP_COMMAND, "HELP"), success);
    // Only the line that ended the reply is kept here; the two 214 lines are found in the trace
    // alone.
    EXPECT_EQ(snpp.text(CORVANE_SNPP_PROP_LAST_REPLY), "250 end of help");
    EXPECT_EQ(snpp.call(CORVANE_SNPP_METHOD_DISCONNECT), success);
    // The message itself is not traced: the answer to DATA is followed directly by the answer to
    // the block.
    EXPECT_THAT(snpp.trace,
                ElementsAre("* Connecting to SNPP server.", "* Connected.", "< 220 SNPP gateway ready",
                            "> LOGI ann ****", "< 250 logged in", "> CALL desk", "< 250 caller ok", "> PAGE 5551234",
                            "< 250 pager ok", "> DATA", "< 354 begin input; end with <CRLF>.<CRLF>", "< 250 message ok",
                            "> SEND", "< 860 delivered", "> HELP", "< 214 PAGE <pager>", "< 214 SEND",
                            "< 250 end of help", "> QUIT", "< 221 bye", "* Disconnected."));
    // The component goes first, so that nothing is still writing to the recording when it is read.
    snpp.destroy();
    EXPECT_THAT(readFile(folder / "session"), Not(HasSubstr("sesame")));
}

// Four pages over one connection show which failures call for a RESE. The first is refused after
// its pager was accepted, so the server still holds 111 and a reset has to come before 222. The
// second succeeds, the third is refused at PAGE and the fourth at DATA.
TEST(SnppPaging, ResetsTheServerAfterARefusedMessageBeforeTheNextPage) {
    ScriptedPeer server([](Wire& client) {
        greet(client);
        client.expectLine("LOGI ann");
        client.send("250 logged in\r\n");
        client.expectLine("PAGE 111");
        client.send("250 pager ok\r\n");
        client.expectLine("DATA");
        client.send("354 go on\r\n");
        client.expect("too long\r\n.\r\n");
        client.send("550 message too long\r\n");
        client.expectLine("RESE");
        client.send("250 reset\r\n");
        // The login does not outlast the reset, so the client has to repeat it before the next
        // PAGE.
        client.expectLine("LOGI ann");
        client.send("250 logged in\r\n");
        takePage(client, "222", "short\r\n.\r\n");
        // A delivered page leaves nothing on the server, so the next PAGE follows without RESE or
        // LOGI.
        client.expectLine("PAGE 333");
        client.send("550 no such pager\r\n");
        client.expectLine("PAGE 444");
        client.send("250 pager ok\r\n");
        client.expectLine("DATA");
        // A refused DATA means that the server takes no message, so no block may follow.
        client.send("554 no\r\n");
    });
    SnppHost snpp(server.port());
    snpp.config("LoginId=ann");
    snpp.set(CORVANE_SNPP_PROP_PAGER_ID, "111");
    snpp.set(CORVANE_SNPP_PROP_MESSAGE, "too long");
    EXPECT_EQ(snpp.sendPage(), snppRefusal("550 message too long"));
    snpp.set(CORVANE_SNPP_PROP_PAGER_ID, "222");
    snpp.set(CORVANE_SNPP_PROP_MESSAGE, "short");
    EXPECT_EQ(snpp.sendPage(), success);
    // A refused pager was never taken, so no RESE follows it.
    snpp.set(CORVANE_SNPP_PROP_PAGER_ID, "333");
    EXPECT_EQ(snpp.sendPage(), snppRefusal("550 no such pager"));
    snpp.set(CORVANE_SNPP_PROP_PAGER_ID, "444");
    EXPECT_EQ(snpp.sendPage(), snppRefusal("554 no"));
    // Refusals are answers like others: after three of them the connection is still open.
    EXPECT_TRUE(snpp.connected());
}

// A dash after the code means that more lines follow. The greeting, the answer to LOGI, the 354
// and the refusal all come as such blocks here; a client that stopped at a first line would take
// the rest for the answer to its next command.
TEST(SnppPaging, TakesABlockOfLinesAsOneReply) {
    ScriptedPeer server([](Wire& client) {
        client.send("220-Welcome\r\n220-to the gateway\r\n220 ready\r\n");
        client.expectLine("LOGI ann sesame");
        client.send("250-logged\r\n250 in\r\n");
        client.expectLine("PAGE 111");
        client.send("250 pager ok\r\n");
        client.expectLine("DATA");
        client.send("354-begin input\r\n354 end with <CRLF>.<CRLF>\r\n");
        client.expect("hello\r\n.\r\n");
        client.send("250 message ok\r\n");
        client.expectLine("SEND");
        // The outcome carries only the closing line, "550 try later", although the trace shows
        // each line of the block.
        client.send("550-cannot deliver\r\n550 try later\r\n");
        // The server still holds pager 111.
        client.expectLine("RESE");
        client.send("250 reset\r\n");
        client.expectLine("LOGI ann sesame");
        client.send("250 logged in\r\n");
        takePage(client, "222", "hello\r\n.\r\n");
    });
    SnppHost snpp(server.port());
    snpp.config("LoginId=ann sesame");
    snpp.set(CORVANE_SNPP_PROP_PAGER_ID, "111");
    snpp.set(CORVANE_SNPP_PROP_MESSAGE, "hello");
    EXPECT_EQ(snpp.sendPage(), snppRefusal("550 try later"));
    EXPECT_THAT(snpp.trace, testing::IsSupersetOf({"< 220-Welcome", "< 220 ready", "< 550-cannot deliver"}));
    snpp.set(CORVANE_SNPP_PROP_PAGER_ID, "222");
    EXPECT_EQ(snpp.sendPage(), success);
    EXPECT_EQ(snpp.text(CORVANE_SNPP_PROP_LAST_REPLY), "860 delivered");
}

TEST(SnppPaging, AReplyThatGoesOnPastOneMebibyteFailsAndClosesTheConnection) {
    ScriptedPeer server([](Wire& client) {
        client.send("220-Welcome\r\n");
        // One line is 4 + 1000 + 2 = 1006 bytes, so 3000 of them make 3,018,000 bytes, well past
        // the cap of 1,048,576. The loop below ends early once a send fails because the client has
        // closed.
        const std::string line = "220-" + std::string(1000, 'x') + "\r\n";
        // The client stops reading at the cap, and what follows goes nowhere.
        for (int sent = 0; sent < 3000 && client.send(line); ++sent) {
        }
        client.send("220 ready\r\n");
        client.readToEnd();
    });
    SnppHost snpp(server.port());
    // The cap covers the whole reply, not one line: each line here is about 1 KB, and it is their
    // sum that fails the call.
    EXPECT_EQ(snpp.call(CORVANE_SNPP_METHOD_CONNECT),
              (Outcome{CORVANE_ERR_LINE_TOO_LONG, "The server's reply is longer than 1 MiB."}));
    EXPECT_EQ(snpp.integer(CORVANE_SNPP_PROP_CONNECTED), 0);
}

TEST(SnppPaging, DropsEveryLineOfALateBlock) {
    // The script waits on this promise from its own thread, so the rest of the block cannot arrive
    // before the client has given up. It is declared before the server, which holds a reference to
    // it.
    std::promise<void> timedOutOnce;
    ScriptedPeer server([&](Wire& client) {
        greet(client);
        client.expectLine("HELP");
        client.send("214-PAGE <pager>\r\n");
        timedOutOnce.get_future().wait();
        // All three lines still belong to HELP. "214 QUIT" closes the block but not the reply; if
        // the client stopped dropping there, "250 end of help" would pass for the answer to QUIT.
        client.send("214-SEND\r\n214 QUIT\r\n250 end of help\r\n");
        client.expectLine("QUIT");
        client.send("221 bye\r\n");
    });
    SnppHost snpp(server.port());
    // Without this setting the 200 below would mean seconds.
    snpp.config("TimeoutInMilliseconds=true");
    snpp.set(CORVANE_SNPP_PROP_TIMEOUT, 200);
    ASSERT_EQ(snpp.call(CORVANE_SNPP_METHOD_CONNECT), success);
    EXPECT_EQ(snpp.trySet(CORVANE_SNPP_PROP_COMMAND, "HELP"), timedOut);
    timedOutOnce.set_value();
    // The short timeout has done its work; a long one keeps a slow machine from failing the rest.
    snpp.set(CORVANE_SNPP_PROP_TIMEOUT, 60000);
    EXPECT_EQ(snpp.call(CORVANE_SNPP_METHOD_DISCONNECT), success);
    EXPECT_EQ(snpp.text(CORVANE_SNPP_PROP_LAST_REPLY), "221 bye");
}

// A 1 is interim and the client reads on; 2, 3, 8 and 9 succeed, and any other first character
// tried here is a refusal. In case A "100 working" and the empty line are passed over and "250
// done" decides. "3xx go on" succeeds on its 3 alone, while "x-what" has no code that could open a
// block and ends at once.
TEST(SnppPaging, JudgesEachReplyLineByItsFirstDigit) {
    struct Case {
        std::string command;
        std::string reply;
        Outcome outcome;
        std::string lastReply;
    };
    const Case cases[] = {
        {"A", "100 working\r\n\r\n250 done\r\n", success, "250 done"},
        {"B", "421 too busy\r\n", snppRefusal("421 too busy"), "421 too busy"},
        {"C", "960 ok\r\n", success, "960 ok"},
        {"D", "x what\r\n", snppRefusal("x what"), "x what"},
        {"E", "650 odd\r\n", snppRefusal("650 odd"), "650 odd"},
        {"F", "3xx go on\r\n", success, "3xx go on"},
        // A block of lines ends at the first line whose code a blank follows, and that line judges it.
        {"G", "250-first\r\n250 done\r\n", success, "250 done"},
        {"J", "250-first\r\nsecond\r\n554 failed\r\n", snppRefusal("554 failed"), "554 failed"},
        {"K", "214-help\r\n214 more\r\n250 end\r\n", success, "250 end"},
        {"L", "x-what\r\n", snppRefusal("x-what"), "x-what"},
        // Only CR LF ends a line.
        {"H", "250 one\rtwo\r\n", success, "250 one\rtwo"},
        // A NUL in front of a line, as a server that pads its line ends sends it, is not part of the reply.
        {"I", std::string(1, '\0') + "250 padded\r\n", success, "250 padded"},
    };
    // Both sides walk the same table in the same order. If the client ended a reply too early, the
    // lines left over would answer the next command and the following cases would fail as well.
    ScriptedPeer server([&](Wire& client) {
        greet(client);
        for (const Case& c : cases) {
            client.expectLine(c.command);
            client.send(c.reply);
        }
    });
    SnppHost snpp(server.port());
    // A reply wrongly taken for unfinished then fails after five seconds instead of the default
    // sixty.
    snpp.set(CORVANE_SNPP_PROP_TIMEOUT, 5);
    ASSERT_EQ(snpp.call(CORVANE_SNPP_METHOD_CONNECT), success);
    for (const Case& c : cases) {
        // Cleared for each case, so that the last trace line below can only come from this
        // command.
        snpp.trace.clear();
        EXPECT_EQ(snpp.trySet(CORVANE_SNPP_PROP_COMMAND, c.command), c.outcome) << c.command;
        EXPECT_EQ(snpp.text(CORVANE_SNPP_PROP_LAST_REPLY), c.lastReply) << c.command;
        EXPECT_EQ(snpp.trace.back(), "< " + c.lastReply) << c.command;
    }
    EXPECT_TRUE(snpp.connected());
}

TEST(SnppPaging, ChecksThePagerAndRefusesLineBreaks) {
    ScriptedPeer server([](Wire& client) {
        greet(client);
        client.expectLine("QUIT");
        client.send("221 bye\r\n");
    });
    SnppHost snpp(server.port());
    // The missing pager is noticed after the connection is made but before PAGE is sent: the
    // script sees nothing between its greeting and QUIT.
    EXPECT_EQ(snpp.sendPage(), (Outcome{CORVANE_ERR_SNPP_NO_PAGER, "Please specify a PagerId."}));
    EXPECT_TRUE(snpp.connected());
    // Sent as it stands, this would put a second command line on the wire, so the client refuses
    // it before sending.
    snpp.set(CORVANE_SNPP_PROP_PAGER_ID, "111\r\nSEND");
    EXPECT_EQ(snpp.sendPage(), (Outcome{CORVANE_ERR_SNPP_PROTOCOL, "Command contains a line break."}));
    // Set after the last page, so no LOGI goes out; it only gives Reset something to clear.
    snpp.config("LoginId=ann");
    snpp.call(CORVANE_SNPP_METHOD_RESET);
    EXPECT_EQ(snpp.text(CORVANE_SNPP_PROP_PAGER_ID), "");
    EXPECT_EQ(snpp.config("LoginId"), "");
    EXPECT_EQ(snpp.call(CORVANE_SNPP_METHOD_DISCONNECT), success);
}

// With explicit TLS a connection starts in clear text, and neither script accepts TLS. The second
// connection has to start the same way and not carry over any state from the first. Each script
// serves one connection.
TEST(SnppPaging, ConnectsInClearTextAgainAfterAClose) {
    ScriptedPeer server({[](Wire& client) { greet(client); },
                         [](Wire& client) {
                             greet(client);
                             client.expectLine("QUIT");
                             client.send("221 bye\r\n");
                         }});
    SnppHost snpp(server.port(), CORVANE_SSL_EXPLICIT);
    EXPECT_EQ(snpp.call(CORVANE_SNPP_METHOD_CONNECT), success);
    // Clearing the property closes without a QUIT, which is why the first script expects none;
    // Disconnect below does send one.
    snpp.set(CORVANE_SNPP_PROP_CONNECTED, false);
    EXPECT_EQ(snpp.call(CORVANE_SNPP_METHOD_CONNECT), success);
    EXPECT_EQ(snpp.call(CORVANE_SNPP_METHOD_DISCONNECT), success);
}

// The late 550 answers PAGE. It has to be read and dropped before the reply to QUIT is judged, or
// Disconnect would report a refusal and the last reply would be wrong.
TEST(SnppPaging, DropsTheReplyOfAnInterruptedCommand) {
    std::promise<void> timedOutOnce;
    ScriptedPeer server([&](Wire& client) {
        greet(client);
        client.expectLine("PAGE 111");
        timedOutOnce.get_future().wait();
        client.send("550 late refusal\r\n");
        client.expectLine("QUIT");
        client.send("221 bye\r\n");
    });
    SnppHost snpp(server.port());
    snpp.config("TimeoutInMilliseconds=true");
    snpp.set(CORVANE_SNPP_PROP_TIMEOUT, 200);
    snpp.set(CORVANE_SNPP_PROP_PAGER_ID, "111");
    EXPECT_EQ(snpp.sendPage(), timedOut);
    timedOutOnce.set_value();
    snpp.set(CORVANE_SNPP_PROP_TIMEOUT, 60000);
    EXPECT_EQ(snpp.call(CORVANE_SNPP_METHOD_DISCONNECT), success);
    EXPECT_EQ(snpp.text(CORVANE_SNPP_PROP_LAST_REPLY), "221 bye");
}

// After a timeout the client cannot know whether the pager was accepted, so it has to assume that
// it was. It drops the late 250, sends RESE and only then the next PAGE. No LOGI follows the reset
// because no login is set.
TEST(SnppPaging, ResetsTheServerAfterAPagerWhoseAnswerWasNotRead) {
    std::promise<void> expired;
    ScriptedPeer server([&](Wire& client) {
        greet(client);
        client.expectLine("PAGE 111");
        expired.get_future().wait();
        client.send("250 pager ok\r\n");
        // The server has taken pager 111, which the next page would go to as well.
        client.expectLine("RESE");
        client.send("250 reset\r\n");
        takePage(client, "222", "hello\r\n.\r\n");
    });
    SnppHost snpp(server.port());
    snpp.config("TimeoutInMilliseconds=true");
    snpp.set(CORVANE_SNPP_PROP_TIMEOUT, 200);
    snpp.set(CORVANE_SNPP_PROP_PAGER_ID, "111");
    EXPECT_EQ(snpp.sendPage(), timedOut);
    expired.set_value();
    snpp.set(CORVANE_SNPP_PROP_TIMEOUT, 60000);
    snpp.set(CORVANE_SNPP_PROP_PAGER_ID, "222");
    snpp.set(CORVANE_SNPP_PROP_MESSAGE, "hello");
    EXPECT_EQ(snpp.sendPage(), success);
}

TEST(SnppPaging, ClosesWhenAPageStopsInsideItsMessage) {
    const Pki pki;
    const Identity identity = pki.issue();
    // With implicit TLS the handshake comes before the greeting.
    const auto greetOverTls = [&](Wire& client) {
        client.acceptTls(identity.chainFile, identity.keyFile);
        greet(client);
    };
    // Stopped while it reads the answer to DATA, or once it has it: either way the server takes lines for the message
    // by then.
    for (const bool whileReading : {true, false}) {
        // The first script serves the page that is interrupted, the second the new connection that
        // the next sendPage opens.
        ScriptedPeer server({[&](Wire& client) {
                                 greetOverTls(client);
                                 client.expectLine("PAGE 111");
                                 client.send("250 pager ok\r\n");
                                 client.expectLine("DATA");
                                 client.send("354 begin input\r\n");
                                 // Anything more would be taken for the message.
                                 EXPECT_EQ(client.readToEnd(), "");
                             },
                             [&](Wire& client) {
                                 greetOverTls(client);
                                 takePage(client, "111", "again\r\n.\r\n");
                             }});
        SnppHost snpp(server.port(), CORVANE_SSL_IMPLICIT);
        snpp.config("OpenSSLCAFile=" + pki.rootFile());
        snpp.set(CORVANE_SNPP_PROP_TIMEOUT, 5);
        snpp.set(CORVANE_SNPP_PROP_PAGER_ID, "111");
        snpp.set(CORVANE_SNPP_PROP_MESSAGE, "again");
        // Reads are also reported during the handshake and the earlier replies; this flag holds
        // the interrupt back until DATA has gone out.
        bool dataSent = false;
        // By the time the 354 line is traced it has been read, so this is the case where the
        // client already has the answer.
        snpp.on(CORVANE_SNPP_EVENT_PROTOCOL_TRACE, [&](const HostEvent& event) {
            dataSent = dataSent || event.text(1) == "DATA";
            if (!whileReading && event.text(1).starts_with("354"))
                snpp.call(CORVANE_SNPP_METHOD_INTERRUPT);
        });
        snpp.on(CORVANE_SNPP_EVENT_SSL_STATUS, [&](const HostEvent& event) {
            if (whileReading && dataSent && event.text(0).starts_with("Read "))
                snpp.call(CORVANE_SNPP_METHOD_INTERRUPT);
        });
        // Unlike a refused page, this one cannot be repaired with RESE: the server would take that
        // line as message text. Closing the connection is the only way out.
        EXPECT_EQ(snpp.sendPage(), (Outcome{CORVANE_ERR_INTERRUPTED, "Interrupted."})) << whileReading;
        EXPECT_FALSE(snpp.connected()) << whileReading;
        // The old handlers would interrupt the second page as well, so both are replaced with
        // empty ones.
        snpp.on(CORVANE_SNPP_EVENT_PROTOCOL_TRACE, [](const HostEvent&) {});
        snpp.on(CORVANE_SNPP_EVENT_SSL_STATUS, [](const HostEvent&) {});
        EXPECT_EQ(snpp.sendPage(), success) << whileReading;
    }
}

// Two promises fix the order: the refusal is sent only after the timeout, and DoEvents runs only
// after the refusal was sent. DoEvents may come upon it, but it must still count as the answer to
// PAGE and not as that of the next command.
TEST(SnppPaging, KeepsALateReplyFromDoEvents) {
    std::promise<void> expired;
    std::promise<void> lateSent;
    ScriptedPeer server([&](Wire& client) {
        greet(client);
        client.expectLine("PAGE 111");
        expired.get_future().wait();
        client.send("550 late refusal\r\n");
        lateSent.set_value();
        client.expectLine("RESE");
        client.send("250 reset ok\r\n");
    });
    SnppHost snpp(server.port());
    snpp.config("TimeoutInMilliseconds=true");
    snpp.set(CORVANE_SNPP_PROP_TIMEOUT, 200);
    snpp.set(CORVANE_SNPP_PROP_PAGER_ID, "111");
    EXPECT_EQ(snpp.sendPage(), timedOut);
    expired.set_value();
    lateSent.get_future().wait();
    snpp.set(CORVANE_SNPP_PROP_TIMEOUT, 5000);
    EXPECT_EQ(snpp.call(CORVANE_SNPP_METHOD_DO_EVENTS), success);
    EXPECT_EQ(snpp.trySet(CORVANE_SNPP_PROP_COMMAND, "RESE"), success);
    EXPECT_EQ(snpp.text(CORVANE_SNPP_PROP_LAST_REPLY), "250 reset ok");
}

// HELP is never answered, so Disconnect cannot tell a reply to QUIT from the one still owed. It
// gives up after the timeout, sends no QUIT, as the empty rest of the stream shows, and still
// succeeds.
TEST(SnppPaging, ClosesOnDisconnectWhenTheOwedReplyNeverComes) {
    ScriptedPeer server([](Wire& client) {
        greet(client);
        client.expectLine("HELP");
        EXPECT_EQ(client.readToEnd(), "");
    });
    SnppHost snpp(server.port());
    snpp.config("TimeoutInMilliseconds=true");
    snpp.set(CORVANE_SNPP_PROP_TIMEOUT, 200);
    ASSERT_EQ(snpp.call(CORVANE_SNPP_METHOD_CONNECT), success);
    EXPECT_EQ(snpp.trySet(CORVANE_SNPP_PROP_COMMAND, "HELP"), timedOut);
    EXPECT_EQ(snpp.call(CORVANE_SNPP_METHOD_DISCONNECT), success);
    EXPECT_FALSE(snpp.connected());
}

// Here QUIT does go out, but a missing answer to it must not fail Disconnect or leave the
// connection open.
TEST(SnppPaging, ClosesAfterAQuitThatIsNotAnsweredInTime) {
    ScriptedPeer server([](Wire& client) {
        greet(client);
        client.expectLine("QUIT");
        EXPECT_EQ(client.readToEnd(), "");
    });
    SnppHost snpp(server.port());
    snpp.config("TimeoutInMilliseconds=true");
    snpp.set(CORVANE_SNPP_PROP_TIMEOUT, 200);
    ASSERT_EQ(snpp.call(CORVANE_SNPP_METHOD_CONNECT), success);
    EXPECT_EQ(snpp.call(CORVANE_SNPP_METHOD_DISCONNECT), success);
    EXPECT_FALSE(snpp.connected());
    EXPECT_EQ(snpp.trace.back(), "* Disconnected.");
}

// Runs the built example as a process of its own, with host, port, TLS mode, pager and message as
// arguments. Only the end of its output is compared.
TEST(SnppExample, SendsAPage) {
    ScriptedPeer server([](Wire& client) {
        greet(client);
        takePage(client, "5551234", "Call the office.\r\n.\r\n");
        client.expectLine("QUIT");
        client.send("221 bye\r\n");
    });
    EXPECT_THAT(run({buildPath("examples/snpp_page"), "localhost", std::to_string(server.port()),
                     std::to_string(CORVANE_SSL_NONE), "5551234", "Call the office."}),
                testing::EndsWith("< 860 delivered\n> QUIT\n< 221 bye\n* Disconnected.\n"));
}

} // namespace
} // namespace corvane::test
