// The mail senders, against a server that only counts.
#include "cases/cases.h"
#include "harness/object.h"
#include "peers/curl.h"
#include "peers/mail_sink.h"

#include <corvane/file_mailer.h>
#include <corvane/smtp.h>

namespace corvane::bench {
namespace {

// Times the sending of 200 small messages against curl, and measures the memory growth of mailing
// a 1 GiB attachment. The sink is given the text of the line to expect, and after a run it yields
// its counts of messages and lines. Those are put into words by the same function that words the
// expected account, so the two texts can be compared.
constexpr int mailCount = 200;
constexpr int linesPerMail = 10;
constexpr const char* sender = "ann@example.org";
constexpr const char* recipient = "bob@example.org";
constexpr const char* textLine = "Your order has left our warehouse and will reach you tomorrow.";

std::string account(std::int64_t messages, std::int64_t lines) {
    return counted(messages, "messages, ") + counted(lines, "lines");
}

// The expected account covers a single run, so both counts are taken after every run and must not
// carry over into the next.
std::string takeAccount(MailSink& sink) {
    return account(sink.takeMessageCount(), sink.takeLineCount());
}

std::string mailText() {
    std::string text;
    for (int i = 0; i < linesPerMail; ++i)
        text.append(textLine).append("\r\n");
    return text;
}

std::string subjectOf(int number) {
    return "Order " + std::to_string(number);
}

void sendOurMails(int port, const std::string& text) {
    Object smtp(CORVANE_EXPORTS(SMTPS), CORVANE_SMTP_METHOD_CONFIG);
    smtp.set(CORVANE_SMTP_PROP_SSL_START_MODE, CORVANE_SSL_NONE);
    smtp.set(CORVANE_SMTP_PROP_MAIL_SERVER, "127.0.0.1");
    smtp.set(CORVANE_SMTP_PROP_MAIL_PORT, port);
    // One connection serves all the messages, and opening and closing it is part of each run.
    smtp.call(CORVANE_SMTP_METHOD_CONNECT);
    for (int i = 0; i < mailCount; ++i) {
        // Each message sets all its fields again, just as sendMail is given all of them anew on
        // curl's side.
        smtp.set(CORVANE_SMTP_PROP_FROM, sender);
        smtp.set(CORVANE_SMTP_PROP_SEND_TO, recipient);
        smtp.set(CORVANE_SMTP_PROP_SUBJECT, subjectOf(i));
        smtp.set(CORVANE_SMTP_PROP_MESSAGE_TEXT, text);
        smtp.call(CORVANE_SMTP_METHOD_SEND);
    }
    smtp.call(CORVANE_SMTP_METHOD_DISCONNECT);
}

void sendPeerMails(int port, const std::string& text) {
    const std::string url = "smtp://127.0.0.1:" + std::to_string(port);
    // Ends within the subject line: the loop adds the subject, then the line break and the empty
    // line that separate the headers from the text.
    const std::string head = std::string("From: ") + sender + "\r\nTo: " + recipient +
                             "\r\nDate: Mon, 2 Feb 2026 10:00:00 +0000\r\nMessage-Id: <1@example.org>\r\nSubject: ";
    // Shared by all the messages, so that curl can keep its connection too.
    Curl curl;
    for (int i = 0; i < mailCount; ++i)
        curl.sendMail(url, sender, recipient, head + subjectOf(i) + "\r\n\r\n" + text);
}

} // namespace

Figure smallMails() {
    MailSink sink(textLine);
    const std::string text = mailText();
    const auto sendWith = [&](auto send) {
        send(sink.port(), text);
        return takeAccount(sink);
    };
    // The product is formed in 64 bits: 200 messages of 10 lines make 2000 lines.
    return timeRatio(
        account(mailCount, std::int64_t{mailCount} * linesPerMail), [&] { return sendWith(sendOurMails); },
        [&] { return sendWith(sendPeerMails); });
}

Figure attachmentMemory() {
    // Base64 turns each 54 zeros into a line of 72 "A".
    constexpr std::int64_t bytesPerLine = 54;
    // Base64 turns 3 bytes into 4 characters, so 54 bytes become 54 / 3 * 4 = 72.
    constexpr std::size_t lineLength = 72;
    MailSink sink(std::string(lineLength, 'A'));
    const test::TempDir folder;
    writeSparseFile(folder / "huge", gibibyte);

    // The division drops the remainder on purpose: 1073741824 / 54 gives 19884107 full lines and
    // leaves 46 bytes, whose shorter, padded line is not the one the sink was given.
    return memoryGrowth(account(1, gibibyte / bytesPerLine), [&] {
        Object mailer(CORVANE_EXPORTS(FileMailerS), CORVANE_FILE_MAILER_METHOD_CONFIG);
        mailer.set(CORVANE_FILE_MAILER_PROP_SSL_START_MODE, CORVANE_SSL_NONE);
        mailer.set(CORVANE_FILE_MAILER_PROP_MAIL_SERVER, "127.0.0.1");
        mailer.set(CORVANE_FILE_MAILER_PROP_MAIL_PORT, sink.port());
        mailer.set(CORVANE_FILE_MAILER_PROP_FROM, sender);
        mailer.set(CORVANE_FILE_MAILER_PROP_SEND_TO, recipient);
        // Passes the path and not the contents, so reading the file is up to the mailer, and its
        // memory shows in the growth.
        mailer.call(CORVANE_FILE_MAILER_METHOD_ADD_ATTACHMENT, folder / "huge");
        mailer.call(CORVANE_FILE_MAILER_METHOD_SEND);
        return takeAccount(sink);
    });
}

} // namespace corvane::bench
