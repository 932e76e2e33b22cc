// The exact bytes of the dialogue, and the replies that no real server gives.
#include "support/hosts/smtp.h"
#include "support/peers/scripted_peer.h"
#include "support/pki.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// What the client must send, without its last CR LF, and the answer. The greeting has no command.
struct Turn {
    std::string command;
    std::string reply = "250 OK";
};
using Turns = std::vector<Turn>;

Turns operator+(Turns first, const Turns& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const Turns greeting = {{"", "220 Ready"}, {"EHLO client"}};
const Turns envelope = {{"RSET"}, {"MAIL FROM:<ann@example.org>"}, {"RCPT TO:<bob@example.net>"}};
const Turns goodbye = {{"QUIT", "221 Bye"}};

Turns data(const std::string& reply = "250 Taken", const std::string& body = "Hello") {
    return {{"DATA", "354 Go on"}, {"Subject: S\r\n\r\n" + body + "\r\n.", reply}};
}

void play(Wire& client, const Turns& turns) {
    for (const Turn& turn : turns) {
        if (!turn.command.empty())
            client.expect(turn.command + "\r\n");
        if (!turn.reply.empty())
            client.send(turn.reply + "\r\n");
    }
}

/// A server that plays the turns and then expects nothing but the close, and its client.
struct Dialogue {
    explicit Dialogue(const Turns& turns)
        : Dialogue([turns](Wire& client) {
              play(client, turns);
              EXPECT_EQ(client.readToEnd(), "");
          }) {}
    explicit Dialogue(const ScriptedPeer::Script& script) : server(script), smtp(server.port()) {
        smtp.set(CORVANE_SMTP_PROP_OTHER_HEADERS, "\r\nSubject: S");
    }

    ScriptedPeer server;
    SmtpHost smtp;
};

TEST(SmtpDialogue, TracesEveryLineAndFallsBackToHelo) {
    auto [server, smtp] = Dialogue(
        Turns{{"", "120 Soon\r\n220-Welcome\r\n220 Ready"}, {"EHLO client", "500 What?"}, {"HELO client", "250"}} +
        envelope + data() + goodbye);
    EXPECT_EQ(smtp.send(), success);
    EXPECT_THAT(smtp.trace, testing::ElementsAreArray({"* Connecting to mail server.",
                                                       "* Connected.",
                                                       "< 120 Soon",
                                                       "< 220-Welcome",
                                                       "< 220 Ready",
                                                       "> EHLO client",
                                                       "< 500 What?",
                                                       "> HELO client",
                                                       "< 250",
                                                       "> RSET",
                                                       "< 250 OK",
                                                       "> MAIL FROM:<ann@example.org>",
                                                       "< 250 OK",
                                                       "> RCPT TO:<bob@example.net>",
                                                       "< 250 OK",
                                                       "> DATA",
                                                       "< 354 Go on",
                                                       "> .",
                                                       "< 250 Taken",
                                                       "> QUIT",
                                                       "< 221 Bye",
                                                       "* Disconnected."}));
    EXPECT_EQ(smtp.text(CORVANE_SMTP_PROP_LAST_REPLY), "221 Bye");
}

TEST(SmtpDialogue, WritesTheEnvelopeForEachVerbAndKindOfSender) {
    const struct {
        int method;
        const char* from;
        const char* returnPath;
        const char* command;
    } cases[] = {
        {CORVANE_SMTP_METHOD_SEND, R"("Ann <x@y>" <ann@x>)", "", "MAIL FROM:<ann@x>"},
        {CORVANE_SMTP_METHOD_SEND, R"(5" Disks <ann@x>)", "", "MAIL FROM:<ann@x>"},
        {CORVANE_SMTP_METHOD_SEND, "Ann :( <ann@x>", "", "MAIL FROM:<ann@x>"},
        {CORVANE_SMTP_METHOD_SEND, "<>", "", "MAIL FROM:<>"},
        {CORVANE_SMTP_METHOD_SEND_TO_TERMINAL_AND_EMAIL, "ann@x (Ann)", "bounce@x", "SAML FROM:<bounce@x>"},
        {CORVANE_SMTP_METHOD_SEND_TO_TERMINAL_OR_EMAIL, "\a<ann@x> SIZE=9", "bounce@x", "SOML FROM:<ann@x> SIZE=9"},
        {CORVANE_SMTP_METHOD_SEND_TO_TERMINAL_ONLY, "postmaster", "", "SEND FROM:<postmaster>"},
    };
    for (const auto& [method, from, returnPath, command] : cases) {
        auto [server, smtp] = Dialogue(
            Turns{{"", "220 Ready"}, {"HELO client"}, {"RSET"}, {command}, {"RCPT TO:<bob@example.net> NOTIFY=NEVER"}} +
            data() + goodbye);
        smtp.set(CORVANE_SMTP_PROP_ALLOW_EXTENSIONS, false);
        smtp.set(CORVANE_SMTP_PROP_FROM, from);
        smtp.set(CORVANE_SMTP_PROP_RETURN_PATH, returnPath);
        smtp.set(CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_OPTIONS, "NOTIFY=NEVER");
        smtp.set(CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_COUNT, 2);
        EXPECT_EQ(smtp.call(method), success) << command;
    }
}

TEST(SmtpDialogue, AnIncompleteMessageFailsBeforeConnecting) {
    SmtpHost smtp;
    smtp.set(CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_TYPE, CORVANE_MAIL_RECIPIENT_CC);
    EXPECT_EQ(smtp.send(), (Outcome{165, "Please specify a recipient (To)."}));
    smtp.set(CORVANE_SMTP_PROP_FROM, "");
    EXPECT_EQ(smtp.send(), (Outcome{164, "Please specify a sender (From)."}));
    EXPECT_THAT(smtp.trace, ElementsAre());
}

TEST(SmtpDialogue, OnlyTheRightRepliesMakeAMessageSent) {
    const Turns login = {{"AUTH LOGIN", "334 VXNlcm5hbWU6"}, {"YW5u", "334 UGFzc3dvcmQ6"}};
    const Turns session = greeting + login + Turns{{"cHc=", "235 Welcome"}} + envelope;
    const struct {
        Turns turns;
        Outcome outcome;
        bool staysOpen = false;
    } cases[] = {
        {{{"", "554 Go away"}}, refusedWith("554 Go away")},
        {{{"", "SSH-2.0"}}, interrupted},
        {{{"", "220 Ready"}, {"EHLO client", "500 No"}, {"HELO client", "501 No"}}, refusedWith("501 No")},
        {{{"", "220 Ready"}, {"EHLO client", ""}}, interrupted},
        {greeting + login + Turns{{"cHc=", "334 More"}}, refusedWith("334 More")},
        {session + Turns{{"DATA", "250 Fine"}}, refusedWith("250 Fine")},
        {session + data("354 More"), refusedWith("354 More")},
        {session + data("250-Maybe\r\n452 Full"), refusedWith("452 Full"), true},
        {session + data(""), interrupted},
        {session + data() + Turns{{"QUIT", "500 No"}}, success},
    };
    for (const auto& [turns, outcome, staysOpen] : cases) {
        SCOPED_TRACE(turns.back().command + " / " + turns.back().reply);
        auto [server, smtp] = Dialogue([&turns = turns, &outcome = outcome](Wire& client) {
            play(client, turns);
            if (outcome == interrupted)
                client.shutdownWrite();
            EXPECT_EQ(client.readToEnd(), "");
        });
        smtp.logInAs("ann", "pw");
        EXPECT_EQ(smtp.send(), outcome);
        EXPECT_EQ(smtp.connected(), staysOpen);
    }
}

TEST(SmtpDialogue, SendsNoDataWhenEveryRecipientIsRefused) {
    const Turns refused = {{"RSET"},
                           {"MAIL FROM:<ann@example.org>"},
                           {"RCPT TO:<bob@example.net>", "550 No bob"},
                           {"RCPT TO:<cy@x>", "551 No cy"}};
    auto [server, smtp] = Dialogue(greeting + refused + envelope + Turns{{"RCPT TO:<cy@x>"}} + data() + goodbye);
    smtp.config("StopOnToErrors=false");
    smtp.set(CORVANE_SMTP_PROP_SEND_TO, "bob@example.net, cy@x");
    std::vector<Outcome> errors;
    smtp.on(CORVANE_SMTP_EVENT_ERROR, [&](const HostEvent& event) { errors.push_back(event.outcome()); });

    ASSERT_EQ(smtp.call(CORVANE_SMTP_METHOD_CONNECT), success);
    EXPECT_EQ(smtp.send(), refusedWith("551 No cy"));
    EXPECT_THAT(errors, ElementsAre(refusedWith("550 No bob"), refusedWith("551 No cy")));
    EXPECT_TRUE(smtp.connected());
    EXPECT_EQ(smtp.send(), success);
    EXPECT_EQ(smtp.call(CORVANE_SMTP_METHOD_DISCONNECT), success);
}

/// A server that takes at most `limit` recipients in a transaction, and answers 452 to the others (RFC 5321 section
/// 4.5.3.1.10). It notes the recipients of each message that it takes.
ScriptedPeer::Script limitedServer(std::size_t limit, std::vector<std::vector<std::string>>& messages) {
    return [limit, &messages](Wire& client) {
        client.send("220 Ready\r\n");
        std::vector<std::string> taken;
        for (std::string line = client.readLine(); line != "QUIT"; line = client.readLine()) {
            if (line.starts_with("RCPT") && taken.size() == limit) {
                client.send("452 4.5.3 Too many recipients\r\n");
                continue;
            }
            if (line.starts_with("RCPT"))
                taken.push_back(line.substr(line.find('<')));
            if (line.starts_with("MAIL") || line == "RSET")
                taken.clear();
            if (line == "DATA") {
                client.send("354 Go on\r\n");
                client.readUntil("\r\n.\r\n");
                messages.push_back(std::exchange(taken, {}));
            }
            client.send("250 OK\r\n");
        }
        client.send("221 Bye\r\n");
    };
}

TEST(SmtpDialogue, SendsTheRecipientsBeyondTheServersLimitInFurtherTransactions) {
    using Messages = std::vector<std::vector<std::string>>;
    const TempDir queue;
    Messages sent;
    Messages queued;
    ScriptedPeer server({limitedServer(3, sent), limitedServer(3, queued)});
    SmtpHost smtp(server.port());
    smtp.set(CORVANE_SMTP_PROP_BCC, "c1@x, c2@x, c3@x, c4@x, c5@x, c6@x");
    std::vector<Outcome> errors;
    smtp.on(CORVANE_SMTP_EVENT_ERROR, [&](const HostEvent& event) { errors.push_back(event.outcome()); });

    EXPECT_EQ(smtp.send(), success);
    ASSERT_EQ(smtp.call(CORVANE_SMTP_METHOD_QUEUE, queue.path()), success);
    EXPECT_EQ(smtp.call(CORVANE_SMTP_METHOD_PROCESS_QUEUE, queue.path()), success);
    server.finish();
    const Messages expected = {{"<bob@example.net>", "<c1@x>", "<c2@x>"}, {"<c3@x>", "<c4@x>", "<c5@x>"}, {"<c6@x>"}};
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(queued, expected);
    EXPECT_THAT(queue.list(), testing::IsEmpty());
    EXPECT_THAT(errors, ElementsAre());
}

TEST(SmtpDialogue, A452ToTheFirstRecipientOfATransactionIsARefusal) {
    std::vector<std::vector<std::string>> messages;
    ScriptedPeer server(limitedServer(0, messages));
    SmtpHost smtp(server.port());
    EXPECT_EQ(smtp.send(), refusedWith("452 4.5.3 Too many recipients"));
    EXPECT_EQ(smtp.call(CORVANE_SMTP_METHOD_DISCONNECT), success);
    server.finish();
    EXPECT_THAT(messages, ElementsAre());
}

TEST(SmtpDialogue, SkipsARecipientRefusedForGoodInAFurtherTransaction) {
    const Turns mail = {{"MAIL FROM:<ann@example.org>"}};
    auto [server, smtp] =
        Dialogue(greeting + Turns{{"RSET"}} + mail +
                 Turns{{"RCPT TO:<bob@example.net>"}, {"RCPT TO:<c1@x>", "452 Full"}} + data() + mail +
                 Turns{{"RCPT TO:<c1@x>"}, {"RCPT TO:<gone@x>", "550 No such user"}, {"RCPT TO:<c2@x>", "452 Full"}} +
                 data() + mail + Turns{{"RCPT TO:<c2@x>"}} + data() + goodbye);
    smtp.set(CORVANE_SMTP_PROP_BCC, "c1@x, gone@x, c2@x");
    std::vector<Outcome> errors;
    smtp.on(CORVANE_SMTP_EVENT_ERROR, [&](const HostEvent& event) { errors.push_back(event.outcome()); });
    EXPECT_EQ(smtp.send(), success);
    EXPECT_THAT(errors, ElementsAre(refusedWith("550 No such user")));
}

TEST(SmtpDialogue, EndsTheDialogueAtA421WhereverItComes) {
    const std::string closing = "421 4.3.0 Closing";
    const Turns mail = {{"RSET"}, {"MAIL FROM:<ann@example.org>"}};
    const Turns recipients = mail + Turns{{"RCPT TO:<bob@example.net>"}, {"RCPT TO:<c1@x>"}, {"RCPT TO:<c2@x>"}};
    const Turns cases[] = {
        {{"", "220 Ready"}, {"EHLO client", closing}},
        greeting + Turns{{"RSET", closing}},
        greeting + Turns{{"RSET"}, {"MAIL FROM:<ann@example.org>", closing}},
        greeting + mail + Turns{{"RCPT TO:<bob@example.net>", closing}},
        greeting + mail + Turns{{"RCPT TO:<bob@example.net>"}, {"RCPT TO:<c1@x>", closing}},
        greeting + recipients + Turns{{"DATA", closing}},
        greeting + recipients + Turns{{"DATA", "354 Go on"}, {"Subject: S\r\n\r\nHello\r\n.", closing}},
        greeting + mail + Turns{{"RCPT TO:<bob@example.net>"}, {"RCPT TO:<c1@x>", "452 Full"}} + data() +
            Turns{{"MAIL FROM:<ann@example.org>", closing}},
    };
    for (const Turns& turns : cases) {
        SCOPED_TRACE(turns.back().command);
        auto [server, smtp] = Dialogue(turns);
        smtp.set(CORVANE_SMTP_PROP_BCC, "c1@x, c2@x");
        EXPECT_EQ(smtp.send(), refusedWith(closing));
        EXPECT_FALSE(smtp.connected());
        EXPECT_EQ(smtp.count(CORVANE_SMTP_EVENT_ERROR), 0);
    }
}

TEST(SmtpDialogue, SendsQueuedSendersWithoutABlankAfterTheColon) {
    const TempDir queue;
    queue.write("a.queued", "MAIL FROM: <ann@example.org>\r\nRCPT TO:<bob@example.net>\r\nDATA\r\n"
                            "Subject: S\r\n\r\nHello\r\n.\r\n");
    // The file that the host writes has a name of digits, and goes first.
    auto [server, smtp] =
        Dialogue(greeting + Turns{{"RSET"}, {"MAIL FROM:<ann@x> SIZE=9"}, {"RCPT TO:<bob@example.net>"}} + data() +
                 envelope + data() + goodbye);
    smtp.set(CORVANE_SMTP_PROP_FROM, "\a<ann@x> SIZE=9");
    ASSERT_EQ(smtp.call(CORVANE_SMTP_METHOD_QUEUE, queue.path()), success);
    EXPECT_THAT(readFile(smtp.answer()), testing::StartsWith("MAIL FROM: <ann@x> SIZE=9\r\n"));
    EXPECT_EQ(smtp.call(CORVANE_SMTP_METHOD_PROCESS_QUEUE, queue.path()), success);
    EXPECT_THAT(queue.list(), testing::IsEmpty());
}

TEST(SmtpDialogue, ATimeoutClosesTheConnection) {
    auto [server, smtp] = Dialogue(greeting);
    ASSERT_EQ(smtp.trySet(CORVANE_SMTP_PROP_CONNECTED, true), success);
    smtp.config("TimeoutInMilliseconds=true");
    smtp.set(CORVANE_SMTP_PROP_TIMEOUT, 20);
    EXPECT_EQ(smtp.trySet(CORVANE_SMTP_PROP_COMMAND, ""), interrupted);
    EXPECT_FALSE(smtp.connected());
}

TEST(SmtpDialogue, ReportsAFailedConnectAndAFailedGoodbye) {
    const ReservedPort closed;
    SmtpHost unheard(closed.number());
    Outcome reported;
    unheard.on(CORVANE_SMTP_EVENT_ERROR, [&](const HostEvent& event) { reported = event.outcome(); });
    EXPECT_EQ(unheard.send().code, CORVANE_ERR_CONNECTION_REFUSED);
    EXPECT_EQ(reported.code, CORVANE_ERR_SMTP_CONNECTION);
    EXPECT_THAT(reported.text, testing::MatchesRegex("Failed to connect: .*refused.*"));
    EXPECT_EQ(unheard.call(CORVANE_SMTP_METHOD_DISCONNECT), success);

    auto [server, smtp] = Dialogue(greeting + Turns{{"QUIT", "500 No"}});
    ASSERT_EQ(smtp.call(CORVANE_SMTP_METHOD_CONNECT), success);
    EXPECT_EQ(smtp.call(CORVANE_SMTP_METHOD_DISCONNECT), refusedWith("500 No"));
    EXPECT_THAT(smtp.trace, Contains("* Forcing disconnection from mail server."));
    EXPECT_FALSE(smtp.connected());
}

TEST(SmtpDialogue, DropsWhatComesInClearTextBehindTheStartTlsReply) {
    const Pki pki;
    const Identity identity = pki.issue();
    auto [server, smtp] = Dialogue([&](Wire& client) {
        play(client, greeting + Turns{{"STARTTLS", "220 Go on\r\n250 Injected"}});
        client.acceptTls(identity.chainFile, identity.keyFile);
        play(client, {{"EHLO client", "250 Genuine"}});
    });
    smtp.config("OpenSSLCAFile=" + pki.rootFile());
    smtp.set(CORVANE_SMTP_PROP_SSL_START_MODE, CORVANE_SSL_EXPLICIT);
    EXPECT_EQ(smtp.call(CORVANE_SMTP_METHOD_CONNECT), success);
    EXPECT_EQ(smtp.text(CORVANE_SMTP_PROP_LAST_REPLY), "250 Genuine");
}

TEST(SmtpDialogue, TheTranscriptHoldsNothingThatWentThroughTls) {
    const Pki pki;
    const Identity identity = pki.issue();
    const TempDir folder;
    for (const int mode : {CORVANE_SSL_EXPLICIT, CORVANE_SSL_IMPLICIT}) {
        auto [server, smtp] = Dialogue([&](Wire& client) {
            if (mode == CORVANE_SSL_EXPLICIT)
                play(client, greeting + Turns{{"STARTTLS", "220 Go on"}});
            client.acceptTls(identity.chainFile, identity.keyFile);
            play(client, mode == CORVANE_SSL_EXPLICIT ? Turns{{"EHLO client", "250 Secret"}} : greeting);
        });
        smtp.config("OpenSSLCAFile=" + pki.rootFile());
        smtp.config("RecordToFile=" + folder / "session");
        smtp.set(CORVANE_SMTP_PROP_SSL_START_MODE, mode);
        EXPECT_EQ(smtp.call(CORVANE_SMTP_METHOD_CONNECT), success);
        smtp.destroy();
        const std::string transcript = readFile(folder / "session");
        if (mode == CORVANE_SSL_EXPLICIT)
            EXPECT_THAT(transcript, testing::AllOf(HasSubstr("STARTTLS\r\n"), HasSubstr("220 Go on\r\n"),
                                                   Not(HasSubstr("Secret"))));
        else
            EXPECT_EQ(transcript, "");
    }
}

TEST(SmtpDialogue, TheAutomaticModeAsksForStartTlsOnPort25) {
    // Only root may listen on that port, so the server poses as a proxy that leads there.
    auto [server, smtp] = Dialogue([](Wire& client) {
        EXPECT_THAT(client.readUntil("\r\n\r\n"), testing::StartsWith("CONNECT mail.example:25 "));
        client.send("HTTP/1.1 200 OK\r\n\r\n");
        play(client, greeting + Turns{{"STARTTLS", "454 Not now"}});
        EXPECT_EQ(client.readToEnd(), "");
    });
    smtp.set(CORVANE_SMTP_PROP_FIREWALL_TYPE, CORVANE_FIREWALL_TUNNEL);
    smtp.set(CORVANE_SMTP_PROP_FIREWALL_HOST, "127.0.0.1");
    smtp.set(CORVANE_SMTP_PROP_FIREWALL_PORT, server.port());
    smtp.set(CORVANE_SMTP_PROP_MAIL_SERVER, "mail.example");
    smtp.set(CORVANE_SMTP_PROP_MAIL_PORT, 25);
    smtp.set(CORVANE_SMTP_PROP_SSL_START_MODE, CORVANE_SSL_AUTOMATIC);
    EXPECT_EQ(smtp.send(), refusedWith("454 Not now"));
}

TEST(SmtpDialogue, ExpandsVerifiesAndRunsFreeCommands) {
    auto [server, smtp] = Dialogue(greeting + Turns{{"EXPN staff", "250-Cy <cy@x>\r\n250 di@x"},
                                                    {"EXPN bob@example.net", "550 No list"},
                                                    {"VRFY smith", "250 Al Smith <al@x>"},
                                                    {"NOOP\r\nagain", "250 Fine"}});
    std::vector<std::string> members;
    smtp.on(CORVANE_SMTP_EVENT_EXPAND_REPLY, [&](const HostEvent& event) { members.push_back(event.text(0)); });
    EXPECT_EQ(smtp.call(CORVANE_SMTP_METHOD_EXPAND, "staff"), success);
    EXPECT_EQ(smtp.call(CORVANE_SMTP_METHOD_EXPAND, ""), refusedWith("550 No list"));
    EXPECT_EQ(smtp.call(CORVANE_SMTP_METHOD_VERIFY_ADDRESSES, "smith"), success);
    EXPECT_EQ(smtp.text(CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_ADDRESS, 1), "Al Smith <al@x>");
    EXPECT_THAT(members, ElementsAre("Cy <cy@x>", "di@x"));

    for (const int method : {CORVANE_SMTP_METHOD_EXPAND, CORVANE_SMTP_METHOD_VERIFY_ADDRESSES})
        EXPECT_EQ(smtp.call(method, "a@x\r\nQUIT"), refusedWith("Line break in a command"));
    EXPECT_EQ(smtp.trySet(CORVANE_SMTP_PROP_COMMAND, "NOOP\r\nagain"), success);
    smtp.set(CORVANE_SMTP_PROP_CONNECTED, false);
    EXPECT_FALSE(smtp.connected());
}

TEST(SmtpDialogue, CountsTheBodyUpToItsEndWhateverTheHostSetsMeanwhile) {
    const std::string body(20000, 'x');
    auto [server, smtp] = Dialogue(greeting + envelope + data("250 Taken", body) + goodbye);
    smtp.set(CORVANE_SMTP_PROP_MESSAGE_TEXT, body);
    std::vector<std::pair<std::int64_t, int>> progress;
    smtp.on(CORVANE_SMTP_EVENT_TRANSFER, [&, &smtp = smtp](const HostEvent& event) {
        progress.emplace_back(event.integer64(1), event.integer(2));
        smtp.set(CORVANE_SMTP_PROP_MESSAGE_TEXT, "other");
        EXPECT_EQ(smtp.integer(CORVANE_SMTP_PROP_IDLE), 0);
        for (const int method : {CORVANE_SMTP_METHOD_SEND, CORVANE_SMTP_METHOD_RESET, CORVANE_SMTP_METHOD_QUEUE})
            EXPECT_EQ(smtp.call(method, "/"), mailBusy);
    });
    EXPECT_EQ(smtp.send(), success);
    EXPECT_THAT(progress, ElementsAre(std::pair(8192, 40), std::pair(16384, 81), std::pair(20000, 100)));
    EXPECT_EQ(smtp.count(CORVANE_SMTP_EVENT_START_TRANSFER), 1);
    EXPECT_EQ(smtp.count(CORVANE_SMTP_EVENT_END_TRANSFER), 1);
}

TEST(SmtpDialogue, KeepsThePasswordOutOfTheTranscript) {
    const TempDir folder;
    auto [server, smtp] = Dialogue(
        greeting + Turns{{"AUTH LOGIN", "334 VXNlcm5hbWU6"}, {"YW5u", "334 UGFzc3dvcmQ6"}, {"c2VjcmV0", "235 Hi"}});
    smtp.config("RecordToFile=" + folder / "session");
    smtp.logInAs("ann", "secret");
    EXPECT_EQ(smtp.call(CORVANE_SMTP_METHOD_CONNECT), success);
    smtp.destroy();
    EXPECT_THAT(readFile(folder / "session"),
                testing::AllOf(HasSubstr("AUTH LOGIN"), Not(HasSubstr("YW5u")), Not(HasSubstr("c2VjcmV0"))));
}

} // namespace
} // namespace corvane::test
