// NNTPS against a scripted server: the exact lines of the dialogue, answers cut in awkward places, and the replies that
// a real server gives only when something is wrong.
#include "support/files.h"
#include "support/hosts/nntp.h"
#include "support/peers/scripted_peer.h"
#include "support/process.h"
#include "support/tree.h"

#include <gmock/gmock.h>

#include <fstream>
#include <future>

namespace corvane::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Drives the NNTP component through its exported properties and methods while a scripted peer
// plays the news server. A script states which lines the client must send and in what order, so a
// command too many or too few shows up as a mismatch there, while the host side checks outcomes,
// events, properties and the trace. Most tests greet, connect and then run a script through one
// shared fixture; those that look at the connecting itself build the peer and the host on their
// own. Several scripts end with one more harmless command, whose reply shows that client and
// server are still in step.
void greet(Wire& client) {
    client.send("200 news.example.com ready\r\n");
}

/// A server that greets and then plays the script.
struct NewsServer {
    // The script is copied into the server's lambda, so a temporary may be passed; locals that the
    // script itself captured by reference must still outlive the fixture. Connecting here means
    // that a test starts with the greeting already read and that its script begins at the first
    // command.
    explicit NewsServer(const ScriptedPeer::Script& script)
        : server([script](Wire& client) {
              greet(client);
              script(client);
          }),
          nntp(server.port()) {
        EXPECT_EQ(nntp.connect(), success);
    }

    // The server is declared before the host because the host's initializer needs its port.
    // Members are destroyed in reverse order, so the host goes while the server still exists.
    ScriptedPeer server;
    NntpHost nntp;
};

TEST(NntpDialogue, StartsWithTheDocumentedDefaults) {
    // A bare host shows the component's own defaults; no server is running, so nothing here may
    // depend on a connection.
    Host nntp(CORVANE_EXPORTS(NNTPS));
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_REMOTE_PORT), 563);
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_SSL_START_MODE), CORVANE_SSL_AUTOMATIC);
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_TIMEOUT), 60);
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_IDLE), 1);
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_OVERVIEW_RANGE), "-");
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_SEARCH_RANGE), "-");
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_NEW_GROUPS_SINCE), "000101 000000");
    EXPECT_EQ(nntp.bytes(CORVANE_NNTP_PROP_SSL_CERT_STORE), "MY");
    EXPECT_EQ(nntp.config("MaxHeaderLength"), "80");
    EXPECT_EQ(nntp.config("GroupInfoLimit"), "-1");
    EXPECT_EQ(nntp.config("GroupOverviewArticleNumber"), "0");
    // Reading with a bad index gives an empty text, and the reason is only found in the last
    // error. The separate index check reports its own code for the same index.
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_GROUP_LIST_GROUP, -1), "");
    EXPECT_EQ(nntp.lastError(), (Outcome{CORVANE_ERR_INVALID_INDEX, "Invalid index (GroupListIndex)."}));
    EXPECT_EQ(nntp.checkIndex(CORVANE_NNTP_PROP_GROUP_LIST_GROUP, -1), CORVANE_ERR_INDEX_OUT_OF_RANGE);
    // Index 0 is out of range too, since there are no headers yet.
    EXPECT_EQ(nntp.checkIndex(CORVANE_NNTP_PROP_HEADER_VALUE, 0), CORVANE_ERR_INDEX_OUT_OF_RANGE);
    // Without a connection nothing is fetched, and nothing connects.
    nntp.set(CORVANE_NNTP_PROP_ARTICLE_TEXT, "kept\r\n");
    // An article number is what a fetch would need. With it set, reading the text below must still
    // return the local value and not try to reach a server.
    nntp.set(CORVANE_NNTP_PROP_CURRENT_ARTICLE, "12");
    nntp.set(CORVANE_NNTP_PROP_ARTICLE_TEXT, "kept\r\n");
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_ARTICLE_TEXT), "kept\r\n");
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_ARTICLE_HEADERS), "");
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_CLEAR_ARTICLE_FIELDS), success);
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_ARTICLE_TEXT), "");
    // Disconnecting without a connection is not an error.
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_DISCONNECT), success);
}

TEST(NntpDialogue, LogsInSelectsAGroupAndQuitsWithThePasswordMasked) {
    // Declared first so that the folder outlives the host that records into it.
    const TempDir folder;
    ScriptedPeer server([](Wire& client) {
        greet(client);
        client.expectLine("AUTHINFO USER ann");
        client.send("381 password please\r\n");
        client.expectLine("AUTHINFO PASS sesame");
        client.send("281 in\r\n");
        client.expectLine("GROUP misc.test");
        client.send("211 1234 3000000000 3000001233 misc.test\r\n");
        // The lower-case login goes out as an ordinary command. It reaches the server unchanged,
        // but the trace below must mask its password just as it does for the component's own
        // login.
        client.expectLine("authinfo pass sesame");
        client.send("502 not now\r\n");
        client.expectLine("QUIT");
        client.send("205 bye\r\n");
    });
    NntpHost nntp(server.port());
    nntp.config("RecordToFile=" + folder / "session");
    nntp.set(CORVANE_NNTP_PROP_USER, "ann");
    nntp.set(CORVANE_NNTP_PROP_PASSWORD, "sesame");
    // Setting the group is the first action on this host, so it has to connect and log in before
    // it can send GROUP, as the order of the trace shows.
    nntp.set(CORVANE_NNTP_PROP_CURRENT_GROUP, "misc.test");
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_ARTICLE_COUNT), 1234);
    // 3000000000 is above 2147483647, the largest int, so the integer property gives -1. The two
    // config settings below give the full numbers as text.
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_FIRST_ARTICLE), -1);
    EXPECT_EQ(nntp.config("FirstArticle"), "3000000000");
    EXPECT_EQ(nntp.config("LastArticle"), "3000001233");
    EXPECT_EQ(nntp.trySet(CORVANE_NNTP_PROP_COMMAND, "authinfo pass sesame"), nntpRefusal("502 not now"));
    // The refused command has left the connection usable, so this still says QUIT and reads the
    // reply.
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_DISCONNECT), success);
    EXPECT_FALSE(nntp.connected());
    EXPECT_THAT(nntp.trace,
                ElementsAre("* Connecting to news server.", "* Connected.", "< 200 news.example.com ready",
                            "> AUTHINFO USER ann", "< 381 password please", "> AUTHINFO PASS ****", "< 281 in",
                            "> GROUP misc.test", "< 211 1234 3000000000 3000001233 misc.test", "> authinfo pass ****",
                            "< 502 not now", "> QUIT", "< 205 bye", "* Disconnected."));
    // The host is destroyed before the file is read, so whatever it writes to the session on its
    // way out is searched as well.
    nntp.destroy();
    EXPECT_THAT(readFile(folder / "session"), Not(HasSubstr("sesame")));
}

TEST(NntpDialogue, SendsNoPasswordAfterAUserIsTakenAndFailsALoginLeftHalfway) {
    // Two scripts for two connections: the first connect below meets the first script, the second
    // connect the other.
    ScriptedPeer server({[](Wire& client) {
                             greet(client);
                             client.expectLine("AUTHINFO USER ann");
                             client.send("281 no password needed\r\n");
                             // A password is set, yet the next line must be DATE: the 281 has
                             // already completed the login, and an AUTHINFO PASS would not match
                             // here.
                             client.expectLine("DATE");
                             client.send("111 20260101000000\r\n");
                         },
                         [](Wire& client) {
                             greet(client);
                             client.expectLine("AUTHINFO USER bob");
                             client.send("381 password please\r\n");
                             client.expectLine("DATE");
                             client.send("111 20260101000000\r\n");
                         }});
    NntpHost nntp(server.port());
    nntp.set(CORVANE_NNTP_PROP_USER, "ann");
    nntp.set(CORVANE_NNTP_PROP_PASSWORD, "sesame");
    EXPECT_EQ(nntp.connect(), success);
    // NNTP's 1xx replies are final.
    EXPECT_EQ(nntp.trySet(CORVANE_NNTP_PROP_COMMAND, "DATE"), success);
    nntp.set(CORVANE_NNTP_PROP_CONNECTED, false);

    nntp.set(CORVANE_NNTP_PROP_USER, "bob");
    nntp.set(CORVANE_NNTP_PROP_PASSWORD, "");
    // The server wants a password and there is none to send, so its 381, otherwise a step of the
    // login, becomes the error that connect returns.
    EXPECT_EQ(nntp.connect(), nntpRefusal("381 password please"));
    // A login left halfway does not close the connection, and commands can still be sent over it.
    EXPECT_TRUE(nntp.connected());
    EXPECT_EQ(nntp.trySet(CORVANE_NNTP_PROP_COMMAND, "DATE"), success);
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_LAST_REPLY), "111 20260101000000");
}

TEST(NntpDialogue, ClosesTheConnectionWhenTheUpgradeIsRefused) {
    ScriptedPeer server([](Wire& client) {
        greet(client);
        client.expectLine("STARTTLS");
        client.send("580 no TLS here\r\n");
        // Nothing may follow the refusal. Any login or GROUP line sent in the clear, or even a
        // QUIT, would make this text non-empty.
        EXPECT_EQ(client.readToEnd(), "");
    });
    NntpHost nntp(server.port(), CORVANE_SSL_EXPLICIT);
    nntp.set(CORVANE_NNTP_PROP_USER, "ann");
    nntp.set(CORVANE_NNTP_PROP_PASSWORD, "sesame");
    // Setting the group starts the connection, so the refused upgrade comes back from the
    // property. The group itself is then left empty, as if it had not been set.
    EXPECT_EQ(nntp.trySet(CORVANE_NNTP_PROP_CURRENT_GROUP, "misc.test"), nntpRefusal("580 no TLS here"));
    EXPECT_FALSE(nntp.connected());
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_CURRENT_GROUP), "");
}

TEST(NntpDialogue, RefusesLineBreaksInEveryTextThatGoesIntoACommand) {
    NewsServer news([](Wire& client) {
        // The one command expected in the whole test. If a refused text reached the server, even
        // in part, it would arrive here first and not match.
        client.expectLine("XOVER 1-2");
        client.send("224 overview\r\n.\r\n");
    });
    NntpHost& nntp = news.nntp;
    // The group is checked when it is set, because setting it sends the command. The texts in the
    // table below can be set freely and are refused by the method that would send them.
    EXPECT_EQ(nntp.trySet(CORVANE_NNTP_PROP_CURRENT_GROUP, "misc.test\r\nPOST"), nntpLineBreak);
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_CURRENT_GROUP), "");
    const std::pair<int, int> texts[] = {
        {CORVANE_NNTP_PROP_CURRENT_ARTICLE, CORVANE_NNTP_METHOD_RETRIEVE_ARTICLE},
        {CORVANE_NNTP_PROP_OVERVIEW_RANGE, CORVANE_NNTP_METHOD_FETCH_OVERVIEW},
        {CORVANE_NNTP_PROP_SEARCH_PATTERN, CORVANE_NNTP_METHOD_SEARCH_ARTICLES},
        {CORVANE_NNTP_PROP_NEW_GROUPS_SINCE, CORVANE_NNTP_METHOD_LIST_GROUPS_SINCE},
    };
    for (const auto& [property, method] : texts) {
        // A lone LF is enough to be refused; it need not be a CR LF pair.
        nntp.set(property, "1\nQUIT");
        EXPECT_EQ(nntp.call(method), nntpLineBreak) << property;
        // Puts a harmless value back, so that each round fails on its own property only. It also
        // leaves the overview range at 1-2, which the XOVER after the loop sends.
        nntp.set(property, "1-2");
    }
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_FETCH_OVERVIEW), success);
    EXPECT_TRUE(nntp.connected());
}

TEST(NntpDialogue, ReadsTheLinesAfterAPreliminaryLookingReplyOneByOne) {
    NewsServer news([](Wire& client) {
        client.expectLine("HELP");
        // The reply line itself ends the HELP command. The two lines after it stay unread until
        // the test asks for them.
        client.send("100 help text follows\r\nPOST to post\r\n.\r\n");
        client.expectLine("MODE READER");
        client.send("201 reading, no posting\r\n");
        // A line whose fourth character is "-" goes on in the next, whatever code that has.
        client.expectLine("X-ONE");
        client.send("200-first\r\n201-second\r\n211 third\r\n");
        client.expectLine("X-TWO");
        // The code of the closing line decides: the 200 before it does not turn the 480 into a
        // success.
        client.send("200-first\r\n480 refused\r\n");
        client.expectLine("DATE");
        client.send("111 20260101000000\r\n");
        client.expectLine("DATE");
        client.send("111 20260101000001\r\n");
    });
    NntpHost& nntp = news.nntp;
    EXPECT_EQ(nntp.trySet(CORVANE_NNTP_PROP_COMMAND, "HELP"), success);
    for (const char* line : {"POST to post", "."}) {
        // An empty command sends nothing and reads one more line, which becomes the last reply.
        // The single dot is handed over like the others, so the caller has to recognise the end.
        EXPECT_EQ(nntp.trySet(CORVANE_NNTP_PROP_COMMAND, ""), success);
        EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_LAST_REPLY), line);
    }
    EXPECT_EQ(nntp.trySet(CORVANE_NNTP_PROP_COMMAND, "MODE READER"), success);
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_LAST_REPLY), "201 reading, no posting");
    EXPECT_EQ(nntp.trySet(CORVANE_NNTP_PROP_COMMAND, "X-ONE"), success);
    // Of the three lines only the last one is kept as the reply.
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_LAST_REPLY), "211 third");
    EXPECT_EQ(nntp.trySet(CORVANE_NNTP_PROP_COMMAND, "X-TWO"), nntpRefusal("480 refused"));
    EXPECT_EQ(nntp.trySet(CORVANE_NNTP_PROP_COMMAND, "DATE"), success);
    // A line looked for with the empty command, which does not come, is owed by nobody.
    nntp.config("TimeoutInMilliseconds=true");
    // With the setting above, the timeout counts in milliseconds, so this waits a fifth of a
    // second.
    nntp.set(CORVANE_NNTP_PROP_TIMEOUT, 200);
    EXPECT_EQ(nntp.trySet(CORVANE_NNTP_PROP_COMMAND, ""), timedOut);
    EXPECT_EQ(nntp.trySet(CORVANE_NNTP_PROP_COMMAND, "DATE"), success);
    // This must be the second date. Had the timed-out read been booked as an outstanding reply,
    // the client would have thrown this line away and gone on waiting.
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_LAST_REPLY), "111 20260101000001");
}

TEST(NntpArticles, PostsStuffedHeadersTextAndFileAsOneArticle) {
    const TempDir folder;
    // The file begins with a dot and has no line end at its end, so both the stuffing and the
    // completion of the last line are exercised.
    std::ofstream(folder / "body", std::ios::binary) << ".file line\r\nend";
    NewsServer news([](Wire& client) {
        client.expectLine("POST");
        client.send("340 send it\r\n");
        // Every line that starts with a dot gets a second one, in the headers, the text and the
        // file alike, while mid.dle stays as it is. The lone LF becomes CR LF, and X-Last and end
        // receive the line end they lack. Only the closing dot stays single.
        client.expect("From: ann@example.com\r\n"
                      "Subject: dots\r\n"
                      "Newsgroups: misc.test\r\n"
                      "References: <1@example.com>\r\n"
                      "..X-Dot: yes\r\n"
                      "X-Last: no end\r\n"
                      "\r\n"
                      "..\r\n"
                      "..leading\r\n"
                      "mid.dle\r\n"
                      "..file line\r\n"
                      "end\r\n"
                      ".\r\n");
        client.send("240 posted\r\n");
    });
    NntpHost& nntp = news.nntp;
    nntp.set(CORVANE_NNTP_PROP_FROM, "ann@example.com");
    nntp.set(CORVANE_NNTP_PROP_SUBJECT, "dots");
    nntp.set(CORVANE_NNTP_PROP_NEWSGROUPS, "misc.test");
    nntp.set(CORVANE_NNTP_PROP_REFERENCES, "<1@example.com>");
    nntp.set(CORVANE_NNTP_PROP_OTHER_HEADERS, ".X-Dot: yes\r\nX-Last: no end");
    nntp.set(CORVANE_NNTP_PROP_ARTICLE_TEXT, ".\n.leading\r\nmid.dle\r\n");
    nntp.set(CORVANE_NNTP_PROP_ARTICLE_FILE, folder / "body");
    // The first line is a lone dot. Sent unstuffed, it would end the article before the rest of
    // the body.
    std::vector<int> transfers;
    nntp.on(CORVANE_NNTP_EVENT_START_TRANSFER, [&](const HostEvent& event) { transfers.push_back(event.integer(0)); });
    nntp.on(CORVANE_NNTP_EVENT_END_TRANSFER,
            [&](const HostEvent& event) { transfers.push_back(10 + event.integer(0)); });
    // Drops the lines of the connecting, so that the trace below covers the post alone.
    nntp.trace.clear();
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_SUBMIT_ARTICLE), success);
    // Ends are recorded with 10 added, so 0, 10, 0, 10 means two transfers one after the other,
    // each ended before the next begins.
    EXPECT_THAT(transfers, ElementsAre(0, 10, 0, 10));
    // The article's lines are not traced; only the closing dot is.
    EXPECT_THAT(nntp.trace, ElementsAre("> POST", "< 340 send it", "> .", "< 240 posted"));
    // Stuffing and line ends are applied on the way out, and the property keeps the text as it was
    // set.
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_ARTICLE_TEXT), ".\n.leading\r\nmid.dle\r\n");
}

TEST(NntpArticles, EndsAPostedFileWithItsOwnLineEnd) {
    const TempDir folder;
    const std::string headers = "From: ann@example.com\r\nSubject: s\r\nNewsgroups: misc.test\r\n\r\n";
    // Pairs of file content and the body expected on the wire. A final CR LF, LF or CR counts as
    // one line end and is not followed by another, while a missing one is added. The list stands
    // before the server because the script refers to it.
    const std::pair<std::string, std::string> cases[] = {
        {"one\r\ntwo\r\n", "one\r\ntwo\r\n.\r\n"},
        {"one\ntwo\n", "one\r\ntwo\r\n.\r\n"},
        {"one\r\ntwo\r", "one\r\ntwo\r\n.\r\n"},
        {"one\r\ntwo", "one\r\ntwo\r\n.\r\n"},
        {"one\r\n.\n", "one\r\n..\r\n.\r\n"},
        {"one\r\n\r\n", "one\r\n\r\n.\r\n"},
        // An empty file adds nothing, and the body is the line end that follows it, as without a file.
        {"", "\r\n.\r\n"},
    };
    NewsServer news([&](Wire& client) {
        for (const auto& [file, wire] : cases) {
            client.expectLine("POST");
            client.send("340 send it\r\n");
            client.expect(headers + wire);
            client.send("240 posted\r\n");
        }
    });
    NntpHost& nntp = news.nntp;
    nntp.set(CORVANE_NNTP_PROP_FROM, "ann@example.com");
    nntp.set(CORVANE_NNTP_PROP_SUBJECT, "s");
    nntp.set(CORVANE_NNTP_PROP_NEWSGROUPS, "misc.test");
    nntp.set(CORVANE_NNTP_PROP_ARTICLE_FILE, folder / "body");
    for (const auto& [file, wire] : cases) {
        // The stream is a temporary, so the file is closed and complete before the post below
        // reads it. The path stays the same and the content is replaced each round, so the file
        // has to be read anew for each post.
        std::ofstream(folder / "body", std::ios::binary) << file;
        EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_SUBMIT_ARTICLE), success) << file;
    }
}

TEST(NntpArticles, ChecksAPostBeforeItSendsAnything) {
    NewsServer news([](Wire& client) {
        // The first four posts below fail before anything is sent, so this line belongs to the
        // fifth.
        client.expectLine("POST");
        client.send("440 posting not permitted\r\n");
        client.expectLine("POST");
        client.send("240 out of step\r\n");
        client.expectLine("POST");
        client.send("340 send it\r\n");
        // With neither text nor file the body is one empty line: the blank line after the headers,
        // a second CR LF, then the dot.
        client.expect("From: ann@example.com\r\nSubject: s\r\nNewsgroups: misc.test\r\n\r\n\r\n.\r\n");
        client.send("441 posting failed\r\n");
        client.expectLine("DATE");
        client.send("111 20260101000000\r\n");
    });
    NntpHost& nntp = news.nntp;
    // Each call gets one check further than the last, as sender, subject, group and file are put
    // right in turn.
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_SUBMIT_ARTICLE),
              (Outcome{CORVANE_ERR_NNTP_NO_SENDER, "Please specify a sender (From)."}));
    nntp.set(CORVANE_NNTP_PROP_FROM, "ann@example.com");
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_SUBMIT_ARTICLE),
              (Outcome{CORVANE_ERR_NNTP_NO_SUBJECT, "Please specify a subject (Subject)."}));
    nntp.set(CORVANE_NNTP_PROP_SUBJECT, "s");
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_SUBMIT_ARTICLE),
              (Outcome{CORVANE_ERR_NNTP_NO_GROUP,
                       "Please specify at least a newsgroup to post to (CurrentGroup or Newsgroups)."}));
    nntp.set(CORVANE_NNTP_PROP_NEWSGROUPS, "misc.test");
    nntp.set(CORVANE_NNTP_PROP_ARTICLE_FILE, "/nonexistent/body");
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_SUBMIT_ARTICLE),
              (Outcome{CORVANE_ERR_SEND_FILE_OPEN,
                       "Can't open file for reading (/nonexistent/body: No such file or directory)."}));
    nntp.set(CORVANE_NNTP_PROP_ARTICLE_FILE, "");
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_SUBMIT_ARTICLE), nntpRefusal("440 posting not permitted"));
    // Only a 3xx asks for the article.
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_SUBMIT_ARTICLE), nntpRefusal("240 out of step"));
    // This refusal comes after the whole article has been sent, and it is reported in the same way
    // as a refusal of the POST itself.
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_SUBMIT_ARTICLE), nntpRefusal("441 posting failed"));
    // The reply matches the command, so none of the failed posts left a line unsent or unread.
    EXPECT_EQ(nntp.trySet(CORVANE_NNTP_PROP_COMMAND, "DATE"), success);
}

// One header is folded onto a second line that starts with a TAB, and one body line is stuffed, so
// both have to be undone when the article is read.
const std::string article = "220 3000 <45223423@example.com>\r\n"
                            "From: ann@example.com\r\n"
                            "Subject: folded\r\n"
                            "References: <1@example.com>\r\n"
                            "\t<2@example.com>\r\n"
                            "Message-ID: <45223423@example.com>\r\n"
                            "\r\n"
                            "first\r\n"
                            "..stuffed\r\n"
                            ".\r\n";

TEST(NntpArticles, FetchesAnArticleWithItsFoldedHeadersJoined) {
    NewsServer news([](Wire& client) {
        client.expectLine("ARTICLE 3000");
        client.send(article);
        // No method below asks for the body. It is the reading of the article text at the end that
        // sends this command.
        client.expectLine("BODY 3000");
        client.send("222 3000 <45223423@example.com>\r\nfirst\r\n..stuffed\r\n.\r\n");
    });
    NntpHost& nntp = news.nntp;
    std::vector<std::string> events;
    // Headers and transfer marks go into one list, which also proves their order: all headers come
    // before the start.
    nntp.on(CORVANE_NNTP_EVENT_HEADER,
            [&](const HostEvent& event) { events.push_back(event.text(0) + "=" + event.text(1)); });
    nntp.on(CORVANE_NNTP_EVENT_START_TRANSFER, [&](const HostEvent&) { events.push_back("start"); });
    nntp.on(CORVANE_NNTP_EVENT_END_TRANSFER, [&](const HostEvent&) { events.push_back("end"); });
    std::vector<std::int64_t> counts;
    nntp.on(CORVANE_NNTP_EVENT_TRANSFER, [&](const HostEvent& event) {
        counts.push_back(event.integer64(1));
        nntp.lines.push_back(event.bytes(3));
    });
    nntp.set(CORVANE_NNTP_PROP_CURRENT_ARTICLE, "3000");
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_RETRIEVE_ARTICLE), success);
    // The event fires for each physical line, so the folded part arrives on its own with an empty
    // name. The stored headers further down have it joined.
    EXPECT_THAT(events, ElementsAre("From=ann@example.com", "Subject=folded", "References=<1@example.com>",
                                    "=<2@example.com>", "Message-ID=<45223423@example.com>", "start", "end"));
    EXPECT_THAT(nntp.lines, ElementsAre("first", ".stuffed"));
    // Every line and its CR LF counts, the headers' too; the stuffed dot does not.
    EXPECT_THAT(counts, ElementsAre(132, 142));
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_REFERENCES), "<1@example.com>\t<2@example.com>");
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_MESSAGE_ID), "<45223423@example.com>");
    // Five header lines but four headers, since the folded line belongs to References. Joining
    // drops the line break and keeps the TAB.
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_HEADER_COUNT), 4);
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_HEADER_VALUE, 2), "<1@example.com>\t<2@example.com>");
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_ARTICLE_TEXT), "first\r\n.stuffed\r\n");
}

TEST(NntpArticles, FailsABodyThatTheConnectionCutsShort) {
    NewsServer news([](Wire& client) {
        client.expectLine("BODY 3000");
        // The connection ends in the middle of a line and without the closing dot, the only thing
        // that marks a body as complete.
        client.send("222 3000 <45223423@example.com>\r\nfirst\r\nsec");
        client.close();
    });
    NntpHost& nntp = news.nntp;
    int ends = 0;
    nntp.on(CORVANE_NNTP_EVENT_END_TRANSFER, [&](const HostEvent&) { ++ends; });
    nntp.set(CORVANE_NNTP_PROP_CURRENT_ARTICLE, "3000");
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_RETRIEVE_BODY).code, CORVANE_ERR_INTERRUPTED);
    // An end event would tell the caller that the body is whole, so a cut-off one must not raise
    // it.
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(nntp.connected());
}

TEST(NntpLists, ReadsOverviewsWithLongLinesEmptyLinesAndLimits) {
    // A line of over ten thousand characters, which must come through uncut.
    const std::string longSubject(10000, 's');
    NewsServer news([&](Wire& client) {
        client.expectLine("XOVER 1-");
        client.send("224 overview follows\r\n"
                    "1\t" +
                    longSubject +
                    "\tann\tdate\t<1@x>\t\t100\t5\r\n"
                    "\r\n"
                    "3000000000\tbig\tbob\tdate\t<2@x>\t<1@x>\t200\t6\tXref: a\tX: b\r\n"
                    "3\tthird\tcy\tdate\t<3@x>\t\t300\t7\r\n"
                    ".\r\n");
        client.expectLine("LIST");
        client.send("215 list follows\r\nmisc.test 4233 3000 y\r\ncomp.risks 9 1 m\r\n.\r\n");
    });
    NntpHost& nntp = news.nntp;
    // Limits how many overviews are stored, not how many are reported: three events arrive below,
    // but the count is 2.
    nntp.config("ArticleInfoLimit=2");
    std::vector<std::string> seen;
    nntp.on(CORVANE_NNTP_EVENT_GROUP_OVERVIEW, [&](const HostEvent& event) {
        // Joins the number as an int, the number in full, the length of the subject and the other
        // headers. For article 3000000000 this gives -1, then the real number.
        seen.push_back(std::to_string(event.integer(0)) + " " + nntp.config("GroupOverviewArticleNumber") + " " +
                       std::to_string(event.text(1).size()) + " " + event.text(8));
    });
    nntp.set(CORVANE_NNTP_PROP_OVERVIEW_RANGE, "1-");
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_FETCH_OVERVIEW), success);
    // Three entries for four lines: the empty line raises no event and does not end the list.
    EXPECT_THAT(seen, ElementsAre("1 1 10000 ", "-1 3000000000 3 Xref: a\tX: b", "3 3 5 "));
    // The full number is only there during the event; afterwards the setting is back at 0.
    EXPECT_EQ(nntp.config("GroupOverviewArticleNumber"), "0");
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_GROUP_OVERVIEW_COUNT), 2);
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_GROUP_OVERVIEW_SUBJECT, 0), longSubject);
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_GROUP_OVERVIEW_REFERENCES, 1), "<1@x>");
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_GROUP_OVERVIEW_ARTICLE_SIZE, 1), 200);
    // The third overview was reported but not stored, so index 2 is invalid and reads as empty.
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_GROUP_OVERVIEW_DATE, 2), "");
    EXPECT_EQ(nntp.lastError(), (Outcome{CORVANE_ERR_INVALID_INDEX, "Invalid index (GroupOverviewIndex)."}));

    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_LIST_ALL_GROUPS), success);
    // Listing the groups has discarded the overviews of the earlier call.
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_GROUP_OVERVIEW_COUNT), 0);
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_GROUP_LIST_COUNT), 2);
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_GROUP_LIST_GROUP, 1), "comp.risks");
    // The server's line has 4233 before 3000, so the second number is the first article.
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_GROUP_LIST_FIRST_ARTICLE, 0), 3000);
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_GROUP_LIST_LAST_ARTICLE, 0), 4233);
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_GROUP_LIST_CAN_POST, 0), 1);
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_GROUP_LIST_CAN_POST, 1), 0);
}

TEST(NntpLists, DisconnectEmptiesTheGroupsAndOverviewsAndKeepsTheHeaders) {
    NewsServer news([](Wire& client) {
        client.expectLine("LIST");
        client.send("215 list follows\r\nmisc.test 2 1 y\r\n.\r\n");
        // No range was set, so the default of a single dash is sent.
        client.expectLine("XOVER -");
        client.send("224 overview follows\r\n1\ta\r\n.\r\n");
        client.expectLine("HEAD 1");
        client.send("221 1 <1@x>\r\nSubject: a\r\n.\r\n");
        client.expectLine("QUIT");
        client.send("205 bye\r\n");
    });
    NntpHost& nntp = news.nntp;
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_LIST_ALL_GROUPS), success);
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_FETCH_OVERVIEW), success);
    nntp.set(CORVANE_NNTP_PROP_CURRENT_ARTICLE, "1");
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_RETRIEVE_HEADERS), success);
    // Setting no group sends nothing and changes no list.
    EXPECT_EQ(nntp.trySet(CORVANE_NNTP_PROP_CURRENT_GROUP, ""), success);
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_HEADER_COUNT), 1);
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_GROUP_LIST_COUNT), 1);
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_DISCONNECT), success);
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_GROUP_LIST_COUNT), 0);
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_GROUP_OVERVIEW_COUNT), 0);
    // The headers belong to the article, not to the server's lists, and can still be read after
    // the connection is gone.
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_HEADER_COUNT), 1);
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_HEADER_VALUE, 0), "a");
}

TEST(NntpLists, DropsTheRestOfAnInterruptedListBeforeTheNextCommand) {
    NewsServer news([](Wire& client) {
        client.expectLine("XOVER -");
        client.send("224 overview follows\r\n1\ta\r\n2\tb\r\n3\tc\r\n.\r\n");
        client.expectLine("LIST");
        client.send("215 list follows\r\nmisc.test 2 1 y\r\n.\r\n");
    });
    NntpHost& nntp = news.nntp;
    std::vector<Outcome> nested;
    nntp.on(CORVANE_NNTP_EVENT_GROUP_OVERVIEW, [&](const HostEvent& event) {
        // Acts on the first article only, so the nested calls are made once.
        if (event.integer(0) != 1)
            return;
        // An action is still running while its event is handled, so both the listing and the
        // closing are refused as busy. The interruption is the one call that takes effect.
        nested.push_back(nntp.call(CORVANE_NNTP_METHOD_LIST_ALL_GROUPS));
        nested.push_back(nntp.trySet(CORVANE_NNTP_PROP_CONNECTED, false));
        nntp.call(CORVANE_NNTP_METHOD_INTERRUPT);
    });
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_FETCH_OVERVIEW), interrupted);
    EXPECT_THAT(nested, ElementsAre(nntpBusy, nntpBusy));
    // Neither the refused call nor the interruption emptied the list.
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_GROUP_OVERVIEW_COUNT), 1);
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_IDLE), 1);
    // The lines for articles 2 and 3 and the dot were sent before this command's reply. They have
    // to be discarded first, or they would be read as the answer to LIST.
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_LIST_ALL_GROUPS), success);
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_GROUP_LIST_COUNT), 1);
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_LAST_REPLY), "215 list follows");
}

TEST(NntpLists, EndsTheActionOnATimeoutSoThatLocalActionsAndDisconnectWork) {
    NewsServer news([](Wire& client) {
        client.expectLine("XOVER -");
        client.send("224 overview follows\r\n1\ta\r\n");
        // Leaves the list without its closing dot and holds the connection open, so the client
        // meets a timeout and not a lost connection.
        client.readToEnd();
    });
    NntpHost& nntp = news.nntp;
    nntp.config("TimeoutInMilliseconds=true");
    nntp.set(CORVANE_NNTP_PROP_TIMEOUT, 200);
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_FETCH_OVERVIEW), timedOut);
    // The action is over although its list is not; otherwise the calls below would be refused as
    // busy.
    EXPECT_EQ(nntp.integer(CORVANE_NNTP_PROP_IDLE), 1);
    // What sends nothing does not wait for the rest of the list.
    nntp.set(CORVANE_NNTP_PROP_SUBJECT, "s");
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_CLEAR_ARTICLE_FIELDS), success);
    EXPECT_EQ(nntp.text(CORVANE_NNTP_PROP_SUBJECT), "");
    // Already connected, so this succeeds without a new greeting or login.
    EXPECT_EQ(nntp.connect(), success);
    EXPECT_EQ(nntp.trySet(CORVANE_NNTP_PROP_CURRENT_GROUP, ""), success);
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_DISCONNECT), success);
    // The list never ended, so a reply to QUIT could not be told from its remaining lines within
    // reach of a normal goodbye; the connection is dropped by force.
    EXPECT_THAT(nntp.trace, Contains("* Forcing disconnection from news server."));
    EXPECT_FALSE(nntp.connected());
}

TEST(NntpLists, KeepsTheRestOfATimedOutListFromDoEvents) {
    // The two promises put the threads in order: the dot is sent only after the client has timed
    // out, and events are handled only after the dot has been sent. They are declared before the
    // server because its script refers to them.
    std::promise<void> expired;
    std::promise<void> endSent;
    NewsServer news([&](Wire& client) {
        client.expectLine("XOVER -");
        client.send("224 overview follows\r\n1\ta\r\n");
        expired.get_future().wait();
        client.send(".\r\n");
        endSent.set_value();
        client.expectLine("LIST");
        client.send("215 list follows\r\n.\r\n");
    });
    NntpHost& nntp = news.nntp;
    nntp.config("TimeoutInMilliseconds=true");
    nntp.set(CORVANE_NNTP_PROP_TIMEOUT, 300);
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_FETCH_OVERVIEW), timedOut);
    expired.set_value();
    endSent.get_future().wait();
    // The late dot may be waiting now, and handling events must leave it to the next command. If
    // it were taken here, LIST would discard its own answer as the rest of the old list and then
    // wait in vain.
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_DO_EVENTS), success);
    EXPECT_EQ(nntp.call(CORVANE_NNTP_METHOD_LIST_ALL_GROUPS), success);
}

TEST(NntpExample, ListsTheArticlesOfAGroup) {
    ScriptedPeer server([](Wire& client) {
        greet(client);
        client.expectLine("GROUP misc.test");
        client.send("211 2 1 2 misc.test\r\n");
        client.expectLine("XOVER -");
        client.send("224 overview follows\r\n1\tfirst\tann\r\n2\tsecond\tbob\r\n.\r\n");
        client.expectLine("QUIT");
        client.send("205 bye\r\n");
    });
    // Runs the built example as a separate process, with host, port, TLS mode and group as
    // arguments. Its output has the number and subject of each article, without the sender, and
    // the script also requires it to say QUIT.
    EXPECT_EQ(run({buildPath("examples/nntp_overview"), "localhost", std::to_string(server.port()),
                   std::to_string(CORVANE_SSL_NONE), "misc.test"}),
              "1 first\n2 second\n");
}

} // namespace
} // namespace corvane::test
