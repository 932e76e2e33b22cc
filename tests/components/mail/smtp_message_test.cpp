// The message as a host builds it: properties, settings and the header block. No server takes part.
#include "support/hosts/smtp.h"
#include "support/process.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::ContainsRegex;
using testing::EndsWith;
using testing::MatchesRegex;

// Reading this property builds the header block, so the call also changes the message: it stores a
// generated date and id, completes a given id and cuts the From property down to its address.
// Several tests call it just for that and then read the properties back.
std::string headersOf(const Host& smtp) {
    return smtp.text(CORVANE_SMTP_PROP_MESSAGE_HEADERS_STRING);
}

// An empty string leaves the line out, whereas the default "*" has it generated. Without these two
// lines the rest of the block is fixed text and can be compared exactly.
void leaveOutGeneratedHeaders(Host& smtp) {
    smtp.set(CORVANE_SMTP_PROP_MESSAGE_DATE, "");
    smtp.set(CORVANE_SMTP_PROP_MESSAGE_ID, "");
}

TEST(SmtpMessage, StartsWithTheDocumentedDefaults) {
    Host smtp(CORVANE_EXPORTS(SMTPS));
    EXPECT_EQ(smtp.integer(CORVANE_SMTP_PROP_MAIL_PORT), 25);
    EXPECT_EQ(smtp.integer(CORVANE_SMTP_PROP_TIMEOUT), 60);
    EXPECT_EQ(smtp.integer(CORVANE_SMTP_PROP_ALLOW_EXTENSIONS), -1);
    EXPECT_EQ(smtp.integer(CORVANE_SMTP_PROP_IDLE), 1);
    EXPECT_EQ(smtp.bytes(CORVANE_SMTP_PROP_SSL_CERT_STORE), "MY");
    EXPECT_EQ(smtp.text(CORVANE_SMTP_PROP_MESSAGE_DATE), "*");
    EXPECT_EQ(smtp.text(CORVANE_SMTP_PROP_MESSAGE_ID), "*");
    EXPECT_EQ(smtp.text(CORVANE_SMTP_PROP_COMMAND), "(null)");
    // Setting names are matched without regard to case: the same setting is read as
    // MaxHeaderLength below.
    EXPECT_EQ(smtp.config("maxheaderlength"), "72");
    EXPECT_EQ(smtp.config("StopOnCcErrors") + smtp.config("StopOnBCCErrors"), "TrueFalse");

    // The number is kept in 16 bits, so a larger one is neither refused nor clamped but wraps:
    // 70000 - 65536 = 4464.
    smtp.config("MaxHeaderLength=70000");
    EXPECT_EQ(smtp.config("MaxHeaderLength"), "4464");
    EXPECT_EQ(smtp.trySet(CORVANE_SMTP_PROP_AUTH_MECHANISM, CORVANE_MAIL_AUTH_GSSAPI),
              (Outcome{306, "This functionality is not available in the Unix edition."}));
    // The refused mechanism must not be stored; the property still reads as the one before.
    EXPECT_EQ(smtp.integer(CORVANE_SMTP_PROP_AUTH_MECHANISM), CORVANE_MAIL_AUTH_LOGIN);
}

TEST(SmtpMessage, RecipientListsAndArraysShowTheSameRecords) {
    SmtpHost smtp;
    // The comma inside the quoted name must not end the record. Cy becomes record 1, behind the
    // recipient in record 0.
    smtp.set(CORVANE_SMTP_PROP_CC, R"("Lee, Cy" <cy@x>)");
    smtp.set(CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_COUNT, 3);
    // A negative count is ignored rather than emptying the list. The three records remain, so
    // index 2 is valid below and index 3 is the first one out of range.
    smtp.set(CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_COUNT, -1);
    smtp.set(CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_ADDRESS, "di@x", 2);
    smtp.set(CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_NAME, "Di", 2);
    smtp.set(CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_TYPE, CORVANE_MAIL_RECIPIENT_BCC, 2);
    // Record 2 was filled field by field through the arrays, and its type alone makes it show up
    // in the Bcc list, with the name put in quotes.
    EXPECT_EQ(smtp.text(CORVANE_SMTP_PROP_BCC), R"("Di" <di@x>)");
    EXPECT_EQ(smtp.text(CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_NAME, 1), "Lee, Cy");
    EXPECT_EQ(smtp.integer(CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_TYPE, 1), CORVANE_MAIL_RECIPIENT_CC);

    // A read past the end gives an empty string or 0, so only lastError tells it from a record
    // that is really empty.
    EXPECT_EQ(smtp.text(CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_ADDRESS, 3), "");
    EXPECT_EQ(smtp.lastError().code, CORVANE_ERR_INVALID_INDEX);
    EXPECT_EQ(smtp.integer(CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_TYPE, 3), 0);
    // A refused write reports through its own result, and lastError reads OK afterwards. SMPPS
    // differs here: its lastError keeps the refusal.
    EXPECT_EQ(smtp.trySet(CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_OPTIONS, "x", 3).code, CORVANE_ERR_INVALID_INDEX);
    EXPECT_EQ(smtp.lastError().code, CORVANE_OK);
    EXPECT_EQ(smtp.checkIndex(CORVANE_SMTP_PROP_MESSAGE_RECIPIENT_TYPE, 3), CORVANE_ERR_INDEX_OUT_OF_RANGE);
}

// The properties are set in another order than the lines appear in, so the order comes from the
// builder and not from the calls.
TEST(SmtpMessage, HeadersComeInOrderAndResetForgetsThem) {
    SmtpHost smtp;
    smtp.set(CORVANE_SMTP_PROP_CC, "cy@x");
    smtp.set(CORVANE_SMTP_PROP_BCC, "di@x");
    smtp.set(CORVANE_SMTP_PROP_SUBJECT, "Lunch");
    smtp.set(CORVANE_SMTP_PROP_REPLY_TO, "reply@x");
    smtp.set(CORVANE_SMTP_PROP_MESSAGE_DATE, "Tue, 15 Nov 1994 08:12:31 GMT");
    smtp.set(CORVANE_SMTP_PROP_MESSAGE_ID, "<1@x>");
    smtp.set(CORVANE_SMTP_PROP_READ_RECEIPT_TO, "read@x");
    smtp.set(CORVANE_SMTP_PROP_DELIVERY_NOTIFICATION_TO, "delivered@x");
    smtp.set(CORVANE_SMTP_PROP_PRIORITY, CORVANE_MAIL_PRIORITY_URGENT);
    smtp.set(CORVANE_SMTP_PROP_IMPORTANCE, CORVANE_MAIL_IMPORTANCE_LOW);
    smtp.set(CORVANE_SMTP_PROP_SENSITIVITY, CORVANE_MAIL_SENSITIVITY_PERSONAL);
    smtp.config("OtherHeaders=X-Last: 1");
    EXPECT_EQ(headersOf(smtp), "To: bob@example.net\r\nFrom: ann@example.org\r\nSubject: Lunch\r\nReply-To: reply@x\r\n"
                               "Date: Tue, 15 Nov 1994 08:12:31 GMT\r\nMessage-Id: <1@x>\r\nCc: cy@x\r\n"
                               "Disposition-Notification-To: read@x\r\nReturn-Receipt-To: delivered@x\r\n"
                               "Priority: Urgent\r\nImportance: Low\r\nSensitivity: Personal\r\nX-Last: 1\r\n\r\n");
    // Thirteen lines from To to X-Last. Bcc has no line among them, because the other recipients
    // would see it. The index counts from 0, which makes Subject number 2.
    EXPECT_EQ(smtp.integer(CORVANE_SMTP_PROP_MESSAGE_HEADER_COUNT), 13);
    EXPECT_EQ(smtp.text(CORVANE_SMTP_PROP_MESSAGE_HEADER_FIELD, 2), "Subject");
    EXPECT_EQ(smtp.text(CORVANE_SMTP_PROP_MESSAGE_HEADER_VALUE, 2), "Lunch");

    EXPECT_EQ(smtp.call(CORVANE_SMTP_METHOD_RESET), success);
    // A priority that has no name is accepted and adds no line. The pattern below must match the
    // whole block, so it also proves that To, From and X-Last are gone and that the date and the
    // id are generated again.
    smtp.set(CORVANE_SMTP_PROP_PRIORITY, 4);
    EXPECT_THAT(headersOf(smtp), MatchesRegex("Date: [^\r]+\r\nMessage-Id: [^\r]+\r\n\r\n"));
    EXPECT_EQ(smtp.bytes(CORVANE_SMTP_PROP_MESSAGE), "");
    EXPECT_EQ(smtp.config("Hello"), "client");
}

TEST(SmtpMessage, GeneratesTheDateOnceAndANewIdForEachBuild) {
    SmtpHost smtp;
    // Called for its effect: the build replaces the "*" in both properties with the text that it
    // generated.
    headersOf(smtp);
    const std::string date = smtp.text(CORVANE_SMTP_PROP_MESSAGE_DATE);
    const std::string id = smtp.text(CORVANE_SMTP_PROP_MESSAGE_ID);
    EXPECT_THAT(id, MatchesRegex("<[0-9]+l\\.[0-9]+l[0-9]+l[0-9]+l@example.org>"));
    // Python reads the date independently, checks that it lies within ten minutes of now and
    // prints it again. Equal text proves the layout too: English names, no leading zero on the
    // day, and GMT.
    EXPECT_EQ(python("import email.utils, sys, time\n"
                     "date = email.utils.parsedate_to_datetime(sys.stdin.read())\n"
                     "assert abs(date.timestamp() - time.time()) < 600\n"
                     "print(date.strftime('%a, %-d %b %Y %T GMT'), end='')",
                     date),
              date);

    // The second build repeats the stored date but makes a new id, although both properties held
    // generated text by then. A message built twice therefore keeps its time and not its identity.
    EXPECT_THAT(headersOf(smtp), ContainsRegex("Date: " + date));
    EXPECT_NE(smtp.text(CORVANE_SMTP_PROP_MESSAGE_ID), id);
}

TEST(SmtpMessage, CompletesAnIdWithTheSendersDomain) {
    SmtpHost smtp;
    // The quoted name holds an @ and even a bracketed address. The domain must come from the real
    // address behind it, so example.org is right and b would be wrong.
    smtp.set(CORVANE_SMTP_PROP_FROM, R"("Ann @home <a@b>" <ann@example.org>)");
    // An id without an @ gets the domain, and missing brackets are added on either side. An id
    // that is already complete stays as given, even with a comment behind it.
    for (const auto& [given, completed] : {std::pair{"abc", "<abc@example.org>"},
                                           {"<abc>", "<abc@example.org>"},
                                           {"a@b", "<a@b>"},
                                           {"a@b>", "<a@b>"},
                                           {"<a@b> (c)", "<a@b> (c)"}}) {
        smtp.set(CORVANE_SMTP_PROP_MESSAGE_ID, given);
        headersOf(smtp);
        EXPECT_EQ(smtp.text(CORVANE_SMTP_PROP_MESSAGE_ID), completed);
    }
}

// A From that begins with \a, or with <\a, carries the full argument of MAIL FROM, parameters such
// as SIZE included. The header takes the address and a name in front of it, and nothing after the
// address.
TEST(SmtpMessage, TheWholeArgumentOfMailFromLeavesOnlyItsAddressToTheHeader) {
    SmtpHost smtp;
    smtp.set(CORVANE_SMTP_PROP_MESSAGE_DATE, "");
    for (const auto& [from, header] : {std::pair{"\a<ann@x.org> SIZE=9", "<ann@x.org>"},
                                       {"<\a<ann@x.org> SIZE=9 BODY=8BITMIME", "<ann@x.org>"},
                                       {"\aAnn <ann@x.org> SIZE=9", "Ann <ann@x.org>"},
                                       {"\a ann@x.org SIZE=9", "ann@x.org"}}) {
        smtp.set(CORVANE_SMTP_PROP_FROM, from);
        smtp.set(CORVANE_SMTP_PROP_MESSAGE_ID, "1");
        EXPECT_EQ(headersOf(smtp),
                  "To: bob@example.net\r\nFrom: " + std::string(header) + "\r\nMessage-Id: <1@x.org>\r\n\r\n");
        EXPECT_EQ(smtp.text(CORVANE_SMTP_PROP_FROM), header);
    }
}

TEST(SmtpMessage, OtherHeadersStayWellFormed) {
    SmtpHost smtp;
    leaveOutGeneratedHeaders(smtp);
    const std::string standard = "To: bob@example.net\r\nFrom: ann@example.org\r\n";
    // Lone CR or LF become CRLF, and a missing space after the colon is added. Blank lines, a
    // field without a value and a continuation with nothing before it are dropped. A line without
    // a colon becomes a continuation. A blank first line makes the given headers replace the
    // standard ones, but only if a header follows: "\n" alone changes nothing.
    const std::pair<const char*, std::string> cases[] = {
        {"A:1\nB:  2\rC: 3", standard + "A: 1\r\nB:  2\r\nC: 3\r\n"},
        {"List: <mailto:x>,\r\n\t<https://x>", standard + "List: <mailto:x>,\r\n\t<https://x>\r\n"},
        {" orphan: 1\r\nA: 1\r\n\r\n \r\nno colon\r\nEmpty:\r\n", standard + "A: 1\r\n no colon\r\n"},
        {"A:\r\n later", standard + "A: \r\n later\r\n"},
        {"\r\norphan\r\nOnly: this", "Only: this\r\n"},
        {"\n", standard},
    };
    for (const auto& [given, lines] : cases) {
        smtp.set(CORVANE_SMTP_PROP_OTHER_HEADERS, given);
        EXPECT_EQ(headersOf(smtp), lines + "\r\n");
        // Building again must not add spaces or lose the leading blank line that asks for
        // replacement, so the same lines have to come out.
        EXPECT_EQ(headersOf(smtp), lines + "\r\n") << "when built again";
    }
}

TEST(SmtpMessage, TheJapaneseModeConvertsAndLabelsTheText) {
    SmtpHost smtp;
    leaveOutGeneratedHeaders(smtp);
    smtp.config("CharsetMode=1");
    smtp.set(CORVANE_SMTP_PROP_SEND_TO, "\x93\xFA <bob@x>");
    smtp.set(CORVANE_SMTP_PROP_MESSAGE_TEXT, ".\x93\xFA\n");
    // Setting the text already doubles a dot at the start of a line, so this property holds the
    // body as it goes over the wire. The two octets become a JIS pair between the escape sequences
    // that switch the character set on and off.
    EXPECT_EQ(smtp.bytes(CORVANE_SMTP_PROP_MESSAGE), "..\x1B$BF|\x1B(B\n");
    EXPECT_EQ(headersOf(smtp), "To: =?ISO-2022-JP?B?GyRCRnwbKEI=?= <bob@x>\r\nFrom: ann@example.org\r\n"
                               "Content-Type: text/plain; charset=iso-2022-jp\r\n\r\n");

    // A content type given by the host takes the place of the generated one. The comparison of
    // names ignores case, and the line keeps the host's spelling.
    smtp.set(CORVANE_SMTP_PROP_OTHER_HEADERS, "content-type: text/html");
    EXPECT_THAT(headersOf(smtp), EndsWith("example.org\r\ncontent-type: text/html\r\n\r\n"));
}

} // namespace
} // namespace corvane::test
