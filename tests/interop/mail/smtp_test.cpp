// SMTPS against aiosmtpd, with Python's `email` package as the reader.
#include "support/hosts/smtp.h"
#include "support/peers/smtp_server.h"
#include "support/tree.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

// Members are built in the order they are declared, so the server must stand before the host,
// whose initializer asks it for the port. Each test gets a new fixture, and with it an empty queue
// folder.
class SmtpInterop : public testing::Test {
protected:
    // The fixture's own host runs the queue, so its settings, trace and connection count, even for
    // a file that another host put there.
    Outcome processQueue() { return smtp.call(CORVANE_SMTP_METHOD_PROCESS_QUEUE, queue.path()); }

    /// Sends the host's message directly, and then through the queue.
    std::vector<ReceivedMail> deliverBothWays(SmtpHost& sender) {
        // The checks are EXPECT because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_EQ(sender.send(), success);
        EXPECT_EQ(sender.call(CORVANE_SMTP_METHOD_QUEUE, queue.path()), success);
        EXPECT_EQ(processQueue(), success);
        // The direct message and the queued one come back together, so a caller's loop holds both
        // to the same expectations. The size check matters: over an empty vector that loop would
        // pass without checking anything.
        std::vector<ReceivedMail> messages = server.takeMessages();
        EXPECT_THAT(messages, SizeIs(2));
        return messages;
    }

    // The file holds the envelope commands, a DATA line, a header, a body of one empty line and
    // the closing dot. The subject repeats the file name, so deliveredSubjects() tells which files
    // went out and in what order.
    void putInQueue(const std::string& name, const std::string& recipient = "bob@x") const {
        queue.write(name, "MAIL FROM: <ann@x>\r\nRCPT TO:<" + recipient + ">\r\nDATA\r\nSubject: " + name +
                              "\r\n\r\n\r\n.\r\n");
    }

    std::vector<std::string> deliveredSubjects() {
        std::vector<std::string> subjects;
        for (const ReceivedMail& mail : server.takeMessages())
            subjects.push_back(mail.header("Subject"));
        return subjects;
    }

    SmtpServer server;
    SmtpHost smtp{server.port()};
    TempDir queue;
};

TEST_F(SmtpInterop, DeliversToEveryRecipientAndNamesNoBlindCopy) {
    smtp.set(CORVANE_SMTP_PROP_FROM, R"("Lee, Ann" <ann@example.org>)");
    // The semicolon between the addresses has to come out as a comma, and the escaped quotes
    // inside the name have to survive.
    smtp.set(CORVANE_SMTP_PROP_SEND_TO, R"("Bob \"B\" Ray" <bob@x.org>; cy@x.org)");
    smtp.set(CORVANE_SMTP_PROP_CC, "di@x.org (Di)");
    smtp.set(CORVANE_SMTP_PROP_BCC, R"("Hidden" <hidden@x.org>)");
    // Four addresses are given, so a count of 5 leaves an entry without one. The envelope is still
    // expected to name just four recipients.
    smtp.set(CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_COUNT, 5);
    for (const ReceivedMail& mail : deliverBothWays(smtp)) {
        EXPECT_EQ(mail.sender, "ann@example.org");
        EXPECT_THAT(mail.recipients, ElementsAre("bob@x.org", "cy@x.org", "di@x.org", "hidden@x.org"));
        EXPECT_EQ(mail.header("From"), R"("Lee, Ann" <ann@example.org>)");
        EXPECT_EQ(mail.header("To"), R"("Bob \"B\" Ray" <bob@x.org>, cy@x.org)");
        // A name given as a trailing comment moves in front of the address.
        EXPECT_EQ(mail.header("Cc"), "Di <di@x.org>");
        EXPECT_THAT(mail.data, Not(HasSubstr("idden")));
        EXPECT_EQ(mail.body, "Hello\r\n");
        EXPECT_THAT(mail.defects, IsEmpty());
    }
    // No connection was opened beforehand, so the send makes its own and has to end it with a
    // proper goodbye.
    EXPECT_THAT(smtp.trace, Contains("< 221 Bye"));
    EXPECT_FALSE(smtp.connected());
    // The placeholder is still there after sending: no computed date has replaced it, which a
    // later message would otherwise repeat.
    EXPECT_EQ(smtp.text(CORVANE_SMTP_PROP_MESSAGE_DATE), "*");
}

TEST_F(SmtpInterop, TheParametersOfMailFromStayOutOfTheHeader) {
    smtp.set(CORVANE_SMTP_PROP_FROM, "\a<ann@example.org> SIZE=1000");
    for (const ReceivedMail& mail : deliverBothWays(smtp)) {
        EXPECT_EQ(mail.sender, "ann@example.org");
        EXPECT_EQ(mail.header("From"), "ann@example.org");
        // The id takes its domain from the sender's address, so a parameter left on that address
        // would show up here too.
        EXPECT_THAT(mail.header("Message-Id"), EndsWith("@example.org>"));
        EXPECT_THAT(mail.defects, IsEmpty());
    }
}

TEST_F(SmtpInterop, NoBodyEndsTheDataEarly) {
    // The dots fall on both sides of the cuts between the pieces in which a text goes out.
    std::string dots = "a";
    // This makes 1 + 30000 * 3 = 90001 bytes. The pattern is three bytes long, so with pieces
    // whose length is no multiple of 3 the cuts fall in turn after the CR, the LF and the dot.
    for (int i = 0; i < 30000; ++i)
        dots += "\r\n.";
    // A lone CR or LF arrives as a full line end. The two properties differ on doubled dots: ".."
    // set as MESSAGE_TEXT arrives whole, while "..c" set as MESSAGE arrives as ".c".
    const struct {
        int property;
        std::string given;
        std::string received;
    } cases[] = {
        {CORVANE_SMTP_PROP_MESSAGE_TEXT, ".\r\n.a\n..\r.\r.b\r\n", ".\r\n.a\r\n..\r\n.\r\n.b\r\n"},
        {CORVANE_SMTP_PROP_MESSAGE, "a\r\n.\r\nQUIT\n.\nb\r.\r..c\n.", "a\r\n.\r\nQUIT\r\n.\r\nb\r\n.\r\n.c\r\n."},
        {CORVANE_SMTP_PROP_MESSAGE, "a\r", "a\r\n"},
        {CORVANE_SMTP_PROP_MESSAGE, dots, dots},
    };
    for (const auto& [property, given, received] : cases) {
        smtp.set(property, given);
        // The host ends the text with a line end of its own, even after one that is there already:
        // "a\r" arrives as "a\r\n\r\n".
        for (const ReceivedMail& mail : deliverBothWays(smtp))
            EXPECT_EQ(mail.body, received + "\r\n");
    }
}

TEST_F(SmtpInterop, ALineBreakInAHeaderStartsNoOther) {
    for (const int property :
         {CORVANE_SMTP_PROP_FROM, CORVANE_SMTP_PROP_SUBJECT, CORVANE_SMTP_PROP_REPLY_TO, CORVANE_SMTP_PROP_CC,
          CORVANE_SMTP_PROP_MESSAGE_DATE, CORVANE_SMTP_PROP_MESSAGE_ID, CORVANE_SMTP_PROP_READ_RECEIPT_TO,
          CORVANE_SMTP_PROP_DELIVERY_NOTIFICATION_TO, CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_NAME}) {
        SCOPED_TRACE(property);
        // A new host for each property keeps one broken value from reaching the next turn.
        SmtpHost sender(server.port());
        sender.config("MaxHeaderLength=0");
        // The value tries all three line breaks, and then an empty line, which would end the
        // header.
        sender.set(property, "<a@x.org>\r\nEvil: 1\nEvil: 2\rEvil: 3\r\n\r\nx");
        for (const ReceivedMail& mail : deliverBothWays(sender)) {
            EXPECT_EQ(mail.header("Evil"), "(none)");
            // Had the empty line got through, the "x" and the headers after it would stand in
            // front of this text.
            EXPECT_EQ(mail.body, "Hello\r\n");
        }
    }
}

TEST_F(SmtpInterop, ALineBreakInACommandStopsEverything) {
    const Outcome lineBreak = refusedWith("Line break in a command");
    for (const int property :
         {CORVANE_SMTP_PROP_FROM, CORVANE_SMTP_PROP_RETURN_PATH, CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_ADDRESS,
          CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_OPTIONS}) {
        SmtpHost sender(server.port());
        // This setting lets a send go on after a refused recipient. A line break must stop it all
        // the same.
        sender.config("StopOnToErrors=false");
        sender.set(property, "\a<a@x>\nRCPT TO:<evil@x>");
        EXPECT_EQ(sender.send(), lineBreak);
        EXPECT_EQ(sender.call(CORVANE_SMTP_METHOD_QUEUE, queue.path()), lineBreak);
        // Even connecting leaves a trace line, so an empty trace shows that the value was refused
        // before any connection was made.
        EXPECT_THAT(sender.trace, IsEmpty());
    }
    smtp.config("Hello=a\rb");
    EXPECT_EQ(smtp.send(), lineBreak);
    EXPECT_THAT(smtp.trace, IsEmpty());
    // This covers the queue calls in the loop as well: none of them left a file behind, not even a
    // partial one.
    EXPECT_THAT(queue.list(), IsEmpty());
}

TEST_F(SmtpInterop, TextsThatAreNotAsciiDecodeToWhatWasSet) {
    std::string subject = "Re:";
    // Twelve repeats are far too long for one encoded word, so the text is split among characters
    // of several bytes. The double space must survive the joining.
    for (int i = 0; i < 12; ++i)
        subject += " Grüße  aus Köln, plain words and 日本語のとても長い件名がここに続いています";
    smtp.set(CORVANE_SMTP_PROP_SUBJECT, subject);
    smtp.set(CORVANE_SMTP_PROP_FROM, "Émile Zola <emile@example.org>");
    smtp.set(CORVANE_SMTP_PROP_SEND_TO, R"("Müller, Jörg" <j@x.org>, cy@x.org)");
    // The second header is folded, and unfolds to "très bien". The quotes around "Zoë Z" are not
    // needed and vanish, while those around "Müller, Jörg" protect a comma and stay.
    smtp.set(CORVANE_SMTP_PROP_OTHER_HEADERS, "Sender: \"Zoë Z\" <z@x.org>\r\nX-Note: très\r\n bien");
    smtp.config("Charset=utf-8");
    ASSERT_EQ(smtp.send(), success);

    const ReceivedMail mail = server.takeMessage();
    EXPECT_EQ(mail.header("Subject"), subject);
    EXPECT_EQ(mail.header("From"), "Émile Zola <emile@example.org>");
    EXPECT_EQ(mail.header("To"), R"("Müller, Jörg" <j@x.org>, cy@x.org)");
    EXPECT_EQ(mail.header("Sender"), "Zoë Z <z@x.org>");
    EXPECT_EQ(mail.header("X-Note"), "très bien");
    // The mask leaves just the top bit, so the result is 0 for ASCII whether char is signed or
    // not.
    EXPECT_THAT(mail.data, Each(testing::ResultOf([](char c) { return c & 0x80; }, 0)));
    EXPECT_THAT(mail.defects, IsEmpty());
}

TEST_F(SmtpInterop, EachKindOfRefusedRecipientHasItsSettingAndTheConnectionGoesOn) {
    ASSERT_EQ(smtp.call(CORVANE_SMTP_METHOD_CONNECT), success);
    // Once the refused recipient becomes a Cc or Bcc, no To is left, as the other one is a Bcc
    // from the start.
    smtp.config("AllowEmptyTo=true");
    smtp.set(CORVANE_SMTP_PROP_SEND_TO, "refused@x, bob@x");
    smtp.set(CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_TYPE, CORVANE_MAIL_RECIPIENT_BCC, 1);
    std::vector<Outcome> errors;
    smtp.on(CORVANE_SMTP_EVENT_ERROR, [&](const HostEvent& event) { errors.push_back(event.outcome()); });

    // The loop relies on the To, Cc and Bcc constants following one another in the order of the
    // settings. Afterwards the variable holds the value after Bcc.
    int type = CORVANE_MAIL_RECIPIENT_TO;
    for (const std::string setting : {"StopOnToErrors", "StopOnCcErrors", "StopOnBCCErrors"}) {
        smtp.set(CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_TYPE, type++);
        smtp.config(setting + "=true");
        EXPECT_EQ(smtp.send(), refusedWith("550 No such user"));
        smtp.config(setting + "=false");
        EXPECT_EQ(smtp.send(), success);
        EXPECT_THAT(server.takeMessage().recipients, ElementsAre("bob@x"));
    }
    // All three settings are false by now, yet none of them covers this type, so the refusal stops
    // the send.
    smtp.set(CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_TYPE, type);
    EXPECT_EQ(smtp.send(), refusedWith("550 No such user"));
    // Seven sends met a refusal, but there are three events, as many as the sends that went on.
    // Those return success, so the event is what tells of the skipped recipient.
    EXPECT_EQ(errors, std::vector(3, refusedWith("550 No such user")));
    EXPECT_THAT(smtp.trace, Contains("* Connected.").Times(1));
}

TEST_F(SmtpInterop, InterruptOrDestroyFromAnyEventDeliversAllOrNothing) {
    // An undisturbed send counts the events, and so the points at which the turns below can break
    // in. Its message is taken away so that it is not counted later.
    ASSERT_EQ(smtp.send(), success);
    server.takeMessage();
    const int eventCount = static_cast<int>(smtp.events().size());

    // The first half of the turns interrupts, the second half destroys. With 20 events, turn 23
    // would destroy the host at its fourth event, when a countdown from 3 reaches 0.
    for (int turn = 0; turn < 2 * eventCount; ++turn) {
        SCOPED_TRACE(turn);
        const bool destroys = turn >= eventCount;
        SmtpHost sender(server.port());
        int countdown = turn % eventCount;
        bool taken = false;
        for (int number = CORVANE_SMTP_EVENT_CONNECTION_STATUS; number <= CORVANE_SMTP_EVENT_TRANSFER; ++number)
            sender.on(number, [&](const HostEvent& event) {
                // This comes before the countdown, so that breaking in at the very event that
                // reports the reply still counts as delivered.
                taken = taken || (event.number == CORVANE_SMTP_EVENT_PROTOCOL_TRACE && event.text(1) == "250 Taken");
                // The countdown goes on below zero, so the action happens once and the second send
                // below runs undisturbed.
                if (countdown-- != 0)
                    return;
                if (destroys)
                    sender.destroy();
                else
                    sender.call(CORVANE_SMTP_METHOD_INTERRUPT);
            });
        const int code = sender.send().code;
        EXPECT_EQ(code, taken ? CORVANE_OK : CORVANE_ERR_INTERRUPTED);
        EXPECT_THAT(server.takeMessages(), SizeIs(taken ? 1 : 0));
        // A destroyed host cannot be used again. An interrupted one must send a whole message at
        // the next call.
        if (!destroys) {
            EXPECT_FALSE(sender.connected());
            EXPECT_EQ(sender.send(), success);
            EXPECT_EQ(server.takeMessage().body, "Hello\r\n");
        }
    }
}

TEST_F(SmtpInterop, AQueueRunStopsAtARefusedFile) {
    // Of these, a and c are due. A file that is being sent and one with nothing before the
    // extension stay untouched.
    for (const char* name : {"a.queued", "c.queued", "d.sending", ".queued"})
        putInQueue(name);
    putInQueue("b.queued", "refused@x");
    smtp.config("StopOnToErrors=false");
    EXPECT_EQ(processQueue(), refusedWith("550 No such user"));
    // The run sent and deleted a, renamed b and stopped, so c still waits.
    EXPECT_THAT(queue.list(), ElementsAre(".queued", "b.failed", "c.queued", "d.sending"));
    EXPECT_FALSE(smtp.connected());

    smtp.config("KeepQueue=yes");
    EXPECT_EQ(processQueue(), success);
    // The second run finds nothing left to do, which is a success, and does not send the kept file
    // again.
    EXPECT_EQ(processQueue(), success);
    EXPECT_THAT(queue.list(), ElementsAre(".queued", "b.failed", "c.sent", "d.sending"));
    EXPECT_THAT(deliveredSubjects(), ElementsAre("a.queued", "c.queued"));
    EXPECT_THAT(smtp.trace, testing::IsSupersetOf({"* Processing queued message file: a.queued",
                                                   "* Queued message succesfully sent.", "* Queue file deleted.",
                                                   "* Error while sending queued file.",
                                                   "* Queue file extension changed to .sent"}));
}

TEST_F(SmtpInterop, AQueueFileThatIsNotWholeFailsBeforeItsEnvelopeIsSent) {
    // The files are empty, without a DATA line, and without the line end after the last dot.
    for (const char* content :
         {"", "MAIL FROM: <a@x>\r\nRCPT TO:<b@x>\r\n.\r\n", "MAIL FROM: <a@x>\r\nDATA\r\nCut\r\n."}) {
        queue.write("a.queued", content);
        EXPECT_EQ(processQueue().code, CORVANE_ERR_MAIL_QUEUE);
        // The single name also shows that a later failure replaces the file left by the one
        // before.
        EXPECT_THAT(queue.list(), ElementsAre("a.failed"));
    }
    EXPECT_THAT(smtp.trace, Each(Not(HasSubstr("MAIL"))));
}

TEST_F(SmtpInterop, FindsADataLineThatSpansTwoBlocksOfAQueueFile) {
    std::string envelope = "MAIL FROM: <a@x>\r\nRCPT TO:<b@x>\r\n";
    // The padding ends at byte 65533, so "DAT" closes the first 64 KiB and "A" opens the next. The
    // empty lines must be passed over.
    envelope.resize(64 * 1024 - 3, '\n');
    // The second DATA line belongs to the message: only the first one ends the envelope.
    queue.write("a.queued", envelope + "DATA\r\nSubject: Far\r\n\r\nDATA\r\n.\r\n");
    EXPECT_EQ(processQueue(), success);
    EXPECT_EQ(server.takeMessage().data, "Subject: Far\r\n\r\nDATA\r\n");
}

TEST_F(SmtpInterop, TwoRunsOverOneFolderSendEachFileOnce) {
    for (const char* name : {"a.queued", "b.queued", "c.queued"})
        putInQueue(name);
    // While the first run is sending a, a second host works through the whole folder. It must pass
    // over a, which its new name marks as taken, and the first run must then cope with b and c
    // being gone.
    smtp.onTrace("DATA", [&] {
        EXPECT_THAT(queue.list(), Contains("a.sending"));
        EXPECT_EQ(SmtpHost(server.port()).call(CORVANE_SMTP_METHOD_PROCESS_QUEUE, queue.path()), success);
    });
    EXPECT_EQ(processQueue(), success);
    EXPECT_THAT(deliveredSubjects(), ElementsAre("b.queued", "c.queued", "a.queued"));
    EXPECT_THAT(queue.list(), IsEmpty());
}

TEST(SmtpSecurity, LogsInWithEachMechanismUnderEachKindOfTls) {
    const Pki pki;
    for (const auto& [tls, startMode] :
         {std::pair(SmtpTls::StartTls, CORVANE_SSL_EXPLICIT), std::pair(SmtpTls::Implicit, CORVANE_SSL_AUTOMATIC)}) {
        SmtpServer server(tls, pki.issue({.altNames = "DNS:localhost"}));
        for (const int mechanism : {CORVANE_MAIL_AUTH_LOGIN, CORVANE_MAIL_AUTH_CRAM_MD5, CORVANE_MAIL_AUTH_NTLM}) {
            SCOPED_TRACE(mechanism);
            SmtpHost smtp(server.port());
            smtp.config("OpenSSLCAFile=" + pki.rootFile());
            smtp.set(CORVANE_SMTP_PROP_SSL_START_MODE, startMode);
            smtp.set(CORVANE_SMTP_PROP_AUTH_MECHANISM, mechanism);
            smtp.logInAs(SmtpServer::user, SmtpServer::password);
            EXPECT_EQ(smtp.call(CORVANE_SMTP_METHOD_CONNECT), success);
            // Connecting again while connected is no error.
            EXPECT_EQ(smtp.call(CORVANE_SMTP_METHOD_CONNECT), success);
            EXPECT_EQ(smtp.call(CORVANE_SMTP_METHOD_DISCONNECT), success);
            // After the disconnect this send opens a connection of its own, so the user seen by
            // the server proves a second login.
            EXPECT_EQ(smtp.send(), success);

            const ReceivedMail mail = server.takeMessage();
            EXPECT_TRUE(mail.secure);
            EXPECT_EQ(mail.user, SmtpServer::user);
            EXPECT_THAT(smtp.trace, Each(Not(HasSubstr("b3BlbiBzZXNhbWU"))));
        }
    }
}

TEST(SmtpSecurity, NothingIsSentAfterTlsOrTheLoginHasFailed) {
    const Pki pki;
    // The server offers no TLS, shows a certificate that the root did not issue, or gets a wrong
    // password. "ertificate" matches with either case of the first letter.
    const struct {
        SmtpTls tls;
        Identity identity;
        std::string_view password;
        std::string text;
    } cases[] = {
        {SmtpTls::None, {}, SmtpServer::password, "454"},
        {SmtpTls::StartTls, pki.selfSigned(), SmtpServer::password, "ertificate"},
        {SmtpTls::StartTls, pki.issue(), "wrong", "535"},
    };
    for (const auto& [tls, identity, password, text] : cases) {
        SmtpServer server(tls, identity);
        SmtpHost smtp(server.port());
        smtp.config("OpenSSLCAFile=" + pki.rootFile());
        smtp.set(CORVANE_SMTP_PROP_SSL_START_MODE, CORVANE_SSL_EXPLICIT);
        smtp.logInAs(SmtpServer::user, password);
        // The second send shows that an earlier failure leaves nothing behind that would let a
        // message through.
        for (const int method : {CORVANE_SMTP_METHOD_CONNECT, CORVANE_SMTP_METHOD_SEND, CORVANE_SMTP_METHOD_SEND}) {
            EXPECT_THAT(smtp.call(method).text, HasSubstr(text));
            EXPECT_FALSE(smtp.connected());
        }
        EXPECT_THAT(server.takeMessages(), IsEmpty());
    }
}

TEST(SmtpExample, SendsAMail) {
    const Pki pki;
    SmtpServer server(SmtpTls::StartTls, pki.issue());
    EXPECT_THAT(run({buildPath("examples/smtp"), "localhost", std::to_string(server.port()), "ann@x.org", "bob@x.org",
                     "Lunch", "At noon?", "OpenSSLCAFile=" + pki.rootFile()}),
                EndsWith("* Disconnected.\n"));
    EXPECT_EQ(server.takeMessage().body, "At noon?\r\n");
}

} // namespace
} // namespace corvane::test
