// FileMailerS and HTMLMailerS against aiosmtpd, with Python's `email` package as the reader.
#include "support/hosts/mailers.h"
#include "support/peers/smtp_server.h"
#include "support/tree.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

namespace corvane::test {
namespace {

using testing::ContainsRegex;
using testing::Each;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

/// "Nihon", as Python encodes it.
const std::string shiftJis = "\x93\xfa\x96\x7b";
// ESC $ B switches to the two-byte Japanese set and ESC ( B returns to ASCII, so every byte stays
// below 0x80 and the text can travel as 7bit.
const std::string iso2022Jp = "\x1b$BF|K\\\x1b(B";

/// The parameter that names the root of a multipart/related body (RFC 2387 section 3.1).
const std::string rootType = "; type=\"multipart/alternative\"";

/// Such as "mixed(plain png)".
std::string shapeOf(const MailPart& part) {
    // A type without a slash is kept whole: find gives npos, and npos + 1 wraps round to 0.
    std::string shape = part.contentType.substr(part.contentType.find('/') + 1);
    // The loop variable has to be a reference. The first child is recognised by its address, and a
    // copy would never match, so the opening bracket would be lost.
    for (const MailPart& child : part.parts)
        shape += (&child == &part.parts.front() ? "(" : " ") + shapeOf(child);
    return part.parts.empty() ? shape : shape + ")";
}

// Holds what both mailers share. The server lives in this base class, so it exists before a
// derived fixture's mailer asks for its port, and it outlives that mailer.
class MailerInterop : public testing::Test {
protected:
    // Takes one message from the server and checks two rules that hold after each delivery made
    // this way: the reader finds no defects in the MIME structure, and the mailer leaves no
    // temporary files behind. These are EXPECTs, so the mail is still returned for the test's own
    // checks.
    ReceivedMail receive(const MailerHost& mailer) {
        ReceivedMail mail = server.takeMessage();
        EXPECT_THAT(mail.defects, IsEmpty());
        EXPECT_THAT(mailer.tempFolder.list(), IsEmpty());
        return mail;
    }

    ReceivedMail send(MailerHost& mailer) {
        EXPECT_EQ(mailer.send(), success);
        return receive(mailer);
    }

    // Queues the message, sends the queue, and then applies the same checks as a direct send. The
    // temporary folder is looked at only after processQueue.
    ReceivedMail sendThroughQueue(MailerHost& mailer) {
        EXPECT_EQ(mailer.queue(), success);
        EXPECT_EQ(mailer.processQueue(), success);
        return receive(mailer);
    }

    SmtpServer server;
    TempDir files;
};

class FileMailerInterop : public MailerInterop {
protected:
    void setText(const std::string& text) { mailer.set(CORVANE_FILE_MAILER_PROP_MESSAGE_TEXT, text); }

    FileMailerHost mailer{server.port()};
};

class HtmlMailerInterop : public MailerInterop {
protected:
    void setHtml(const std::string& html) { mailer.set(CORVANE_HTML_MAILER_PROP_MESSAGE_HTML, html); }

    HtmlMailerHost mailer{server.port()};
};

TEST_F(FileMailerInterop, DeliversAttachmentsByteForByte) {
    // The sizes must differ, because each size becomes the name of its file and later the file
    // name expected in the mail. The empty file checks that an attachment without bytes still gets
    // a part.
    const std::string contents[] = {"", noise(54), noise(55), noise(1'000'000)};
    for (const std::string& bytes : contents)
        mailer.attach(files.write(std::to_string(bytes.size()) + ".bin", bytes));
    // Bare line feeds and lines that begin with a dot: as a text part this must arrive with CRLF
    // line ends, and with the dots neither lost nor doubled by SMTP's dot stuffing.
    mailer.attach(files.write("notes.txt", "one\n.\n.two"));
    mailer.set(CORVANE_FILE_MAILER_PROP_OTHER_HEADERS, "X-Job: 7");

    // The attachments and the extra header are set once and must survive both rounds. The text is
    // set anew in each round, since a successful send empties it.
    for (const bool queued : {false, true}) {
        setText("Hello\n.\n");
        const ReceivedMail mail = queued ? sendThroughQueue(mailer) : send(mailer);
        // The first "plain" is the message text and the last is notes.txt. This is an ASSERT
        // because the parts are indexed below.
        ASSERT_EQ(shapeOf(mail), "mixed(plain octet-stream octet-stream octet-stream octet-stream plain)");
        EXPECT_EQ(mail.header("X-Job"), "7");
        EXPECT_EQ(mail.header("MIME-Version"), "1.0");
        // The first CRLF ends the last header, the second is the blank line after the headers, and
        // the third opens the preamble. The two dashes begin the first boundary.
        EXPECT_THAT(mail.data, HasSubstr("\r\n\r\n\r\nThis is a message encoded in MIME format.\r\n\r\n--"));
        EXPECT_EQ(mail.parts.front().body, "Hello\r\n.\r\n");
        // Part 0 is the text, so attachment i arrives as part i + 1. Comparing inside EXPECT_TRUE
        // keeps a failure down to the index instead of printing up to a million bytes.
        for (std::size_t i = 0; i < std::size(contents); ++i) {
            EXPECT_EQ(mail.parts[i + 1].filename, std::to_string(contents[i].size()) + ".bin");
            EXPECT_TRUE(mail.parts[i + 1].body == contents[i]) << i;
        }
        EXPECT_EQ(mail.parts.back().body, "one\r\n.\r\n.two");
        EXPECT_EQ(mailer.text(CORVANE_FILE_MAILER_PROP_MESSAGE_TEXT), "");
    }

    // Without attachments the message falls back to plain mail with no MIME headers, while the
    // extra header stays. The text gains a closing CRLF, because SMTP ends the data with a dot on
    // a line of its own.
    mailer.set(CORVANE_FILE_MAILER_PROP_ATTACHMENT_COUNT, 0);
    setText("..plain");
    const ReceivedMail plain = send(mailer);
    EXPECT_EQ(plain.header("MIME-Version"), "(none)");
    EXPECT_EQ(plain.header("X-Job"), "7");
    EXPECT_EQ(plain.body, "..plain\r\n");
}

// Attaches the same file twice and changes only the second entry, so the first shows the defaults.
// CR and LF in a value must each become a space, or the rest of the name would start a header of
// its own.
TEST_F(FileMailerInterop, NamesAndTypesAttachmentsAsToldButOnOneLine) {
    mailer.attach(files.write("scan.pdf", "x"));
    mailer.attach(files / "scan.pdf");
    // Attachments count from 0, so index 1 is the second file, which arrives as part 2, after the
    // text. The quote inside the name is escaped with a backslash in the header.
    mailer.set(CORVANE_FILE_MAILER_PROP_ATTACHMENT_NAME, "a\"\r\nX-Evil: 1", 1);
    mailer.config("AttachmentType[1]=image/png;\nx=1");

    const ReceivedMail named = send(mailer);
    ASSERT_EQ(shapeOf(named), "mixed(plain pdf png)");
    EXPECT_THAT(named.parts[1].header("Content-Type"), HasSubstr(R"(name="scan.pdf")"));
    EXPECT_THAT(named.parts[2].header("Content-Type"), HasSubstr(R"(name="a\"  X-Evil: 1")"));
    // The name that was set reaches only the Content-Type at first. The disposition keeps the
    // file's own name until OverrideFilename is switched on below.
    EXPECT_EQ(named.parts[2].filename, "scan.pdf");

    mailer.config("OverrideFilename=true");
    const ReceivedMail renamed = send(mailer);
    EXPECT_EQ(renamed.parts.at(1).filename, "scan.pdf");
    EXPECT_EQ(renamed.parts.at(2).filename, "a\"  X-Evil: 1");
}

TEST_F(FileMailerInterop, LabelsTheTextAndTheNamesWithTheCharset) {
    mailer.config("Charset=utf-8");
    mailer.config("MessageTextEncoding=2");
    setText("Grüße");
    mailer.attach(files.write("Résumé.pdf", "x"));
    // The send helper does not fit here, since it expects no defects and the reader reports one
    // kind for the encoded name.
    ASSERT_EQ(mailer.send(), success);

    const ReceivedMail mail = server.takeMessage();
    ASSERT_THAT(mail.parts, SizeIs(2));
    // No CRLF follows the text, unlike in a message without parts: the line break before a
    // boundary belongs to the boundary.
    EXPECT_EQ(mail.parts[0].body, "Grüße");
    EXPECT_EQ(mail.parts[0].charset, "utf-8");
    EXPECT_EQ(mail.parts[0].header("Content-Transfer-Encoding"), "base64");
    EXPECT_EQ(mail.parts[1].filename, "Résumé.pdf");
    // Such a name is an encoded word in quotes. Readers decode that, although RFC 2047 does not provide for it.
    EXPECT_THAT(mail.defects, Each(ContainsRegex("encoded.word")));
}

TEST_F(FileMailerInterop, SendsJapaneseTextInSevenBits) {
    // In this mode the mailer takes Shift_JIS text and sends it as ISO-2022-JP, labelled to match.
    mailer.config("CharsetMode=1");
    setText(shiftJis);
    const ReceivedMail plain = send(mailer);
    EXPECT_EQ(plain.charset, "iso-2022-jp");
    EXPECT_EQ(plain.body, iso2022Jp + "\r\n");

    setText(shiftJis);
    mailer.attach(files.write("a.png", "x"));
    // The part is copied out, because the mail that send returns is gone at the end of this
    // statement. If there are no parts, at() throws instead of reading past the end.
    const MailPart text = send(mailer).parts.at(0);
    EXPECT_EQ(text.charset, "iso-2022-jp");
    EXPECT_EQ(text.header("Content-Transfer-Encoding"), "7bit");
    EXPECT_EQ(text.body, iso2022Jp);
}

TEST_F(FileMailerInterop, SendsTheWholeMessageAgainAfterAnInterrupt) {
    const std::string bytes = noise(300'000);
    mailer.attach(files.write("a.bin", bytes));
    setText("Hello");
    // Argument 2 is the percentage. Waiting until it is above 0 makes the interrupt fall within
    // the transfer and not before it.
    mailer.on(CORVANE_FILE_MAILER_EVENT_TRANSFER, [this](const HostEvent& event) {
        if (event.integer(2) > 0)
            mailer.call(CORVANE_FILE_MAILER_METHOD_INTERRUPT);
    });
    // An interrupted send must also clear up its temporary files. It leaves no message at the
    // server either, or the next take would return that one.
    EXPECT_EQ(mailer.send(), interrupted);
    EXPECT_THAT(mailer.tempFolder.list(), IsEmpty());

    std::vector<int> percentages;
    // This handler takes the place of the interrupting one, which would otherwise stop the second
    // send too.
    mailer.on(CORVANE_FILE_MAILER_EVENT_TRANSFER,
              [&](const HostEvent& event) { percentages.push_back(event.integer(2)); });
    // The text is not set again, so "Hello" in the mail shows that a failed send keeps it, where a
    // successful one empties it.
    const ReceivedMail mail = send(mailer);
    ASSERT_THAT(mail.parts, SizeIs(2));
    EXPECT_EQ(mail.parts[0].body, "Hello");
    EXPECT_TRUE(mail.parts[1].body == bytes);
    EXPECT_TRUE(std::ranges::is_sorted(percentages));
    EXPECT_EQ(percentages.back(), 100);
}

TEST_F(FileMailerInterop, SendsTheWholeMessageInEachTransactionThatTheServersLimitTakes) {
    const std::string bytes = noise(100'000);
    mailer.attach(files.write("a.bin", bytes));
    // Three recipients here and two blind copies below make five. At two for each transaction they
    // go out as 2 + 2 + 1, and the second pair joins the last open recipient with the first blind
    // one.
    mailer.set(CORVANE_FILE_MAILER_PROP_SEND_TO, "a@limited.x, b@limited.x, c@limited.x");
    mailer.set(CORVANE_FILE_MAILER_PROP_BCC, "d@limited.x, e@limited.x");
    for (const bool queued : {false, true}) {
        setText("Hello");
        EXPECT_EQ(queued ? mailer.queue() : mailer.send(), success);
        // In the direct round there is no queue to process, so this compares success with itself.
        EXPECT_EQ(queued ? mailer.processQueue() : success, success);
        std::vector<std::vector<std::string>> recipients;
        // One send gives several messages here, so the helper that takes a single one cannot be
        // used. Each must carry the text and the whole attachment, not just the first.
        for (const ReceivedMail& mail : server.takeMessages()) {
            recipients.push_back(mail.recipients);
            ASSERT_THAT(mail.parts, SizeIs(2));
            EXPECT_EQ(mail.parts[0].body, "Hello");
            EXPECT_TRUE(mail.parts[1].body == bytes);
        }
        EXPECT_EQ(recipients, (std::vector<std::vector<std::string>>{
                                  {"a@limited.x", "b@limited.x"}, {"c@limited.x", "d@limited.x"}, {"e@limited.x"}}));
    }
}

TEST_F(HtmlMailerInterop, EmbedsTheFilesBesideAPageWhereverTheProcessGoes) {
    namespace fs = std::filesystem;
    const std::string logo = noise(3000);
    // The ampersand and the space force the page to write this name as a&amp;b%20c.png. The mailer
    // has to undo both the HTML entity and the percent-encoding to find the file.
    files.write("site/img/a&b c.png", logo);
    files.write("site/style.css", "p { margin: 0 }");
    // The page names a stylesheet, the same image twice, an image on another host and an image by
    // absolute path. Only the files on disk are to be embedded, and the repeated one once.
    files.write("site/page.html", R"(<link href="style.css"><p>News<img src="img/a&amp;b%20c.png">)"
                                  R"(<img src="img/a&amp;b%20c.png"><img src="//cdn.example/x.png">)"
                                  "<img src='" +
                                      files.write("far.gif", "GIF") + "'>");
    const fs::path start = fs::current_path();
    // The page is set by a path relative to this folder, while its own links are relative to
    // site/. Loading must not leave the working folder changed, and the files must still be found
    // at sending, after the test has moved back.
    fs::current_path(files.path());
    mailer.set(CORVANE_HTML_MAILER_PROP_HTML_FILE, "site/page.html");
    EXPECT_TRUE(fs::equivalent(fs::current_path(), files.path()));
    fs::current_path(start);
    mailer.attach(files.write("report.pdf", "PDF"));

    // Both mails are sent, in this order, before the loop body first runs. The page is not set
    // again between them.
    for (const ReceivedMail& mail : {send(mailer), sendThroughQueue(mailer)}) {
        // Images come before the stylesheet, so in the related part index 1 is the png, 2 the gif
        // and 3 the css.
        ASSERT_EQ(shapeOf(mail), "mixed(related(alternative(plain html) png gif css) pdf)");
        EXPECT_THAT(mail.parts[0].header("Content-Type"), HasSubstr(rootType));
        const std::vector<MailPart>& related = mail.parts[0].parts;
        EXPECT_EQ(related[0].parts[0].body, "\r\n\r\nNews");
        const std::string& html = related[0].parts[1].body;
        EXPECT_EQ(html, mailer.text(CORVANE_HTML_MAILER_PROP_MESSAGE_HTML));
        // Each reference in the page must match exactly one part. For src="cid:abc" the id runs up
        // to the closing quote and is looked up as <abc>. Moving past "cid:" first keeps the
        // search from finding the same place again.
        for (std::size_t at = 0; (at = html.find("cid:", at)) != std::string::npos;) {
            at += std::string_view("cid:").size();
            const std::string id = "<" + html.substr(at, html.find_first_of("\"'", at) - at) + ">";
            EXPECT_EQ(std::ranges::count(related, id, [](const MailPart& part) { return part.header("Content-Id"); }),
                      1);
        }
        EXPECT_EQ(related[1].filename, "a&b c.png");
        EXPECT_THAT(related[1].header("Content-Disposition"), StartsWith("inline"));
        EXPECT_TRUE(related[1].body == logo);
        EXPECT_EQ(related[3].body, "p { margin: 0 }");
        EXPECT_EQ(mail.parts[1].body, "PDF");
    }
}

// Works upward from bare text: each kind of content adds just the multipart level it needs, and
// "related" or "mixed" goes around what was there before.
TEST_F(HtmlMailerInterop, LeavesOutTheLevelsThatItDoesNotNeed) {
    mailer.set(CORVANE_HTML_MAILER_PROP_MESSAGE_TEXT, ".Hello");
    const ReceivedMail plain = send(mailer);
    EXPECT_EQ(plain.header("MIME-Version"), "(none)");
    EXPECT_EQ(plain.body, ".Hello\r\n");
    EXPECT_EQ(shapeOf(sendThroughQueue(mailer)), "alternative(plain)");

    setHtml("<img src='" + files.write("a.png", "x") + "'>");
    const ReceivedMail related = send(mailer);
    EXPECT_EQ(shapeOf(related), "related(alternative(plain html) png)");
    EXPECT_THAT(related.header("Content-Type"), HasSubstr(rootType));

    // A new page drops the image embedded for the previous one. The text set next is sent in place
    // of one derived from the page.
    setHtml("<b>Hello</b>");
    mailer.set(CORVANE_HTML_MAILER_PROP_MESSAGE_TEXT, "*Hello*");
    // Clears the events of the earlier sends, so that the count below covers this one alone.
    mailer.events().clear();
    const ReceivedMail mail = send(mailer);
    ASSERT_EQ(shapeOf(mail), "alternative(plain html)");
    EXPECT_EQ(mail.parts[0].body, "*Hello*");
    EXPECT_THAT(mail.data, HasSubstr("This is a message encoded in MIME format."));
    EXPECT_EQ(mailer.count(CORVANE_HTML_MAILER_EVENT_START_TRANSFER), 1);

    mailer.attach(files / "a.png");
    EXPECT_EQ(shapeOf(send(mailer)), "mixed(alternative(plain html) png)");
}

TEST_F(HtmlMailerInterop, EmbedsImagesAsTheHostChangedThem) {
    // Setting the page creates an image entry for "chart". The host then changes its file, type
    // and id before sending.
    setHtml("<img src='chart'>");
    mailer.set(CORVANE_HTML_MAILER_PROP_IMAGE_FILE, files.write("drawn.txt", "a\nb"));
    mailer.set(CORVANE_HTML_MAILER_PROP_IMAGE_TYPE, "image/svg+xml");
    mailer.set(CORVANE_HTML_MAILER_PROP_IMAGE_ID, "chart\r\nX-Evil: 1");
    const MailPart image = send(mailer).parts.at(1);
    EXPECT_EQ(image.contentType, "image/svg+xml");
    // The line feed stays bare, although the file is called .txt: the type that was set decides
    // that this is not text. Compare notes.txt above, which arrives with CRLF.
    EXPECT_EQ(image.body, "a\nb");
    EXPECT_EQ(image.header("Content-Id"), "<chart  X-Evil: 1>");
}

TEST_F(HtmlMailerInterop, ConvertsBothJapaneseTextsOnce) {
    mailer.config("CharsetMode=1");
    setHtml("<b>" + shiftJis + "</b>");
    const ReceivedMail mail = send(mailer);
    ASSERT_THAT(mail.parts, SizeIs(2));
    // The plain text is derived from the page, so it could be converted a second time on its way
    // out. That would spoil the escape sequences.
    EXPECT_EQ(mail.parts[0].body, iso2022Jp);
    EXPECT_EQ(mail.parts[1].body, "<b>" + iso2022Jp + "</b>");
    EXPECT_EQ(mail.parts[1].charset, "iso-2022-jp");
}

TEST(MailerTls, BothLogInOverImplicitTls) {
    const Pki pki;
    SmtpServer server(SmtpTls::Implicit, pki.issue());
    // The two mailers number their properties differently, so the caller passes the numbers in.
    // The rvalue reference lets either kind of mailer be handed over as a temporary.
    const auto deliver = [&](MailerHost&& mailer, int startMode, int user, int password) {
        mailer.config("OpenSSLCAFile=" + pki.rootFile());
        mailer.set(startMode, CORVANE_SSL_IMPLICIT);
        mailer.set(user, SmtpServer::user);
        mailer.set(password, SmtpServer::password);
        mailer.attach(pki.rootFile());
        ASSERT_EQ(mailer.send(), success);
        // The server records the user who logged in, which shows that the credentials were used
        // and not just set.
        EXPECT_EQ(server.takeMessage().user, SmtpServer::user);
    };
    deliver(FileMailerHost(server.port()), CORVANE_FILE_MAILER_PROP_SSL_START_MODE, CORVANE_FILE_MAILER_PROP_USER,
            CORVANE_FILE_MAILER_PROP_PASSWORD);
    deliver(HtmlMailerHost(server.port()), CORVANE_HTML_MAILER_PROP_SSL_START_MODE, CORVANE_HTML_MAILER_PROP_USER,
            CORVANE_HTML_MAILER_PROP_PASSWORD);
}

TEST(MailerExamples, SendTheirFilesOverStartTls) {
    const Pki pki;
    SmtpServer server(SmtpTls::StartTls, pki.issue());
    const TempDir files;
    // The example programs get the test's root certificate through SSL_CERT_FILE, which OpenSSL
    // reads for its default trust store, so they need no option for it.
    const auto runExample = [&](const std::string& name, const std::string& file) {
        return run({"env", "SSL_CERT_FILE=" + pki.rootFile(), buildPath("examples/" + name), "localhost",
                    std::to_string(server.port()), "ann@x.org", "bob@x.org", "News", file});
    };

    EXPECT_THAT(runExample("file_mailer", files.write("a.png", "x")), EndsWith("100% sent\n"));
    EXPECT_EQ(shapeOf(server.takeMessage()), "mixed(plain png)");

    // The page refers to a.png beside it, which the run above wrote. The order of the two runs
    // therefore matters.
    EXPECT_EQ(runExample("html_mailer", files.write("page.html", "<img src=a.png>")), "Embedded a.png\n");
    const ReceivedMail mail = server.takeMessage();
    EXPECT_EQ(shapeOf(mail), "related(alternative(plain html) png)");
    EXPECT_TRUE(mail.secure);
}

} // namespace
} // namespace corvane::test
