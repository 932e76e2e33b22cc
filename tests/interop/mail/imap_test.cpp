// IMAPS against Dovecot: each way to TLS, each login that Dovecot offers, bodies that must arrive byte for byte, and
// mailboxes with names outside ASCII. Then against Mailutils' imap4d, whose lines do not all end alike.
#include "support/hosts/imap.h"
#include "support/peers/dovecot.h"
#include "support/peers/mailutils.h"
#include "support/tree.h"

#include <gmock/gmock.h>

#include <iostream>

namespace corvane::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Ends with the blank line that closes a header, so greeting + body is a complete message.
const std::string greeting = "Subject: hello\r\nFrom: \"Ann Lee\" <ann@example.com>\r\nTo: bo@example.org\r\n\r\n";
// Has a line of 70000 characters, far longer than a mail line should be, and a line with a single
// dot. The dot ends a message in SMTP and POP3 but means nothing in IMAP, so it must arrive like
// other text.
const std::string body = "first line\r\n" + std::string(70000, 'x') + "\r\n.\r\nlast line\r\n";
const std::string multipartType = "Content-Type: multipart/mixed; boundary=b\r\n";
// The second part is named in its Content-Type, by which a test can tell its header from that of
// the first.
const std::string twoParts = "--b\r\nContent-Type: text/plain\r\n\r\none\r\n--b\r\nContent-Type: text/plain; "
                             "name=b.txt\r\n\r\ntwo\r\n--b--\r\n";

// A Dovecot of its own for each test, so mailboxes start empty and UIDs start anew. Its
// certificate is issued for localhost by the Pki whose root connect() makes the client trust.
class ImapInterop : public testing::Test {
protected:
    // Connecting includes the login, so a refused password comes back as the outcome of this call.
    Outcome connect(ImapHost& imap, int mechanism = CORVANE_IMAP_AUTH_LOGIN,
                    std::string_view password = Dovecot::password) const {
        imap.config("OpenSSLCAFile=" + pki.rootFile());
        imap.logInAs(Dovecot::user, password);
        imap.set(CORVANE_IMAP_PROP_AUTH_MECHANISM, mechanism);
        return imap.connect();
    }

    // Runs before the members are destroyed, while the server's log can still be read. It is
    // printed just for failed tests.
    void TearDown() override {
        if (HasFailure())
            std::cerr << dovecot.log();
    }

    Pki pki;
    Dovecot dovecot{pki.issue({.altNames = "DNS:localhost"})};
};

TEST_F(ImapInterop, LogsInOverEachKindOfTlsWithEachMechanism) {
    const struct {
        int port;
        int startMode;
    } routes[] = {
        {dovecot.imapPort(), CORVANE_SSL_NONE},
        {dovecot.imapPort(), CORVANE_SSL_EXPLICIT},
        {dovecot.imapsPort(), CORVANE_SSL_AUTOMATIC},
        {dovecot.imapsPort(), CORVANE_SSL_IMPLICIT},
    };
    // Four routes with four mechanisms make sixteen sessions, each on a new object, so no setting
    // carries over from one to the next.
    for (const auto& [port, startMode] : routes) {
        for (const int mechanism : {CORVANE_IMAP_AUTH_LOGIN, CORVANE_IMAP_AUTH_PLAIN, CORVANE_IMAP_AUTH_CRAM_MD5,
                                    CORVANE_IMAP_AUTH_DIGEST_MD5}) {
            ImapHost imap(port, startMode);
            ASSERT_EQ(connect(imap, mechanism), success) << port << " " << startMode << " " << mechanism;
            EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_SELECT_MAILBOX), success);
            EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_DISCONNECT), success);
            // LOGIN sends the password as readable text, so the trace has to leave it out.
            EXPECT_THAT(imap.trace, Not(Contains(HasSubstr(Dovecot::password))));
        }
    }
    ImapHost imap(dovecot.imapPort());
    EXPECT_EQ(connect(imap, CORVANE_IMAP_AUTH_LOGIN, "wrong").code, CORVANE_ERR_IMAP_PROTOCOL);
    // A refused login ends the call but not the connection, on which another attempt could follow.
    EXPECT_TRUE(imap.connected());
}

TEST_F(ImapInterop, ReadsAnUnseenMessageWholeAndInPieces) {
    dovecot.deliver(greeting + body);
    ImapHost imap(dovecot.imapPort());
    ASSERT_EQ(connect(imap), success);
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SELECT_MAILBOX), success);
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
    // The first read of an unseen message comes after its new FLAGS.
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT), success);
    EXPECT_EQ(imap.bytes(CORVANE_IMAP_PROP_MESSAGE), body);

    // From here on, reading leaves the flags alone. The \Seen found at the end therefore comes
    // from the first read.
    imap.set(CORVANE_IMAP_PROP_PEEK_MODE, true);
    std::string joined;
    const std::int64_t size = static_cast<std::int64_t>(greeting.size() + body.size());
    // Bytes count from 1 and the end is included, so a piece of 30000 goes from start to start +
    // 29999. The message has 73 + 70028 = 70101 bytes, which gives 1-30000, 30001-60000 and
    // 60001-70101. The long line is cut in two places.
    for (std::int64_t start = 1; start <= size; start += 30000) {
        imap.set(CORVANE_IMAP_PROP_START_BYTE, start);
        imap.set(CORVANE_IMAP_PROP_END_BYTE, std::min(size, start + 29999));
        ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT), success);
        joined += imap.bytes(CORVANE_IMAP_PROP_MESSAGE);
    }
    // A range counts from the first byte of the message, header included, whereas the read without
    // a range returned the body alone.
    EXPECT_EQ(joined, greeting + body);

    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), success);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_SUBJECT), "hello");
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_FROM), "\"Ann Lee\" <ann@example.com>");
    EXPECT_THAT(imap.text(CORVANE_IMAP_PROP_MESSAGE_FLAGS), HasSubstr("\\Seen"));
}

TEST_F(ImapInterop, AppendsSearchesSortsAndMovesByUid) {
    ImapHost imap(dovecot.imapPort());
    ASSERT_EQ(connect(imap), success);
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SELECT_MAILBOX), success);
    for (const char* subject : {"b one", "a b", "c three", "a b again"}) {
        // The header text ends with the line break of its last field. The blank line before the
        // body is not part of either property.
        imap.set(CORVANE_IMAP_PROP_MESSAGE_HEADERS_TEXT, std::string("Subject: ") + subject + "\r\n" + multipartType);
        imap.set(CORVANE_IMAP_PROP_MESSAGE_TEXT, twoParts);
        ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_APPEND_MESSAGE), success);
    }
    // Deletes "b one". The other three move up to sequence numbers 1 to 3 but keep their UIDs.
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_MARK_MESSAGES_DELETED), success);
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_EXPUNGE_MAILBOX), success);

    // Sequence numbers and UIDs differ now: the UIDs are 2, 3 and 4.
    imap.set(CORVANE_IMAP_PROP_UID_MODE, true);
    imap.set(CORVANE_IMAP_PROP_SORT_CRITERIA, "REVERSE SUBJECT");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SEARCH_MAILBOX, "SUBJECT \"a b\""), success);
    // The search replaces MessageSet with its matches, in the order asked for: "a b again" has UID
    // 4 and sorts after "a b" with UID 2, so reversed it comes first.
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_SET), "4,2");
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "Archive");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_CREATE_MAILBOX), success);
    // As a UID this is "a b"; as a sequence number it would be "c three". The subject checked
    // below shows which of them was moved.
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "2");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_MOVE_MESSAGES), success);
    imap.set(CORVANE_IMAP_PROP_SORT_CRITERIA, "");
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "2:4");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), success);
    // Still three: the moved message stays in this mailbox, marked \Deleted, until it is expunged.
    ASSERT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_INFO_COUNT), 3);
    EXPECT_THAT(imap.text(CORVANE_IMAP_PROP_MESSAGE_INFO_FLAGS, 0), HasSubstr("\\Deleted"));
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_INFO_SUBJECT, 0), "a b");
    EXPECT_THAT(imap.text(CORVANE_IMAP_PROP_MESSAGE_INFO_FLAGS, 1), Not(HasSubstr("\\Deleted")));

    // Message 4 exists only as a UID.
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "4");
    // This setting acts like a call: it fetches the header of part 2 and returns its text, and
    // also fills the header rows read below.
    EXPECT_THAT(imap.config("FetchMessageMIMEPartHeaders=2"), HasSubstr("name=b.txt"));
    ASSERT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_HEADER_COUNT), 1);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_HEADER_VALUE, 0), "text/plain; name=b.txt");
}

TEST_F(ImapInterop, ReadsTheStructureAndPartsOfANestedMessage) {
    // Must come back uncut in the message info, although it is far longer than a header line
    // should be.
    const std::string subject(70000, 's');
    const std::string message =
        "Subject: " + subject +
        "\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"outer\"\r\n\r\n"
        "--outer\r\nContent-Type: multipart/alternative; boundary=\"inner\"\r\n\r\n"
        "--inner\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nplain\r\n"
        "--inner\r\nContent-Type: text/html; charset=utf-8\r\n\r\n<p>html</p>\r\n--inner--\r\n"
        "--outer\r\nContent-Type: message/rfc822\r\n\r\nSubject: inside\r\nContent-Type: text/plain\r\n\r\n"
        "inner body\r\n"
        "--outer\r\nContent-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n"
        "Content-Disposition: attachment; filename*=utf-8''na%C3%AFve.bin\r\n\r\n"
        "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4\r\n"
        "OTo7PD0+P0BBQkNERUZHSElKS0xNTk9QUVJTVFVWV1hZWltcXV5fYGFiY2RlZmdoaWprbG1ub3Bx\r\n"
        "cnN0dXZ3eHl6e3x9fn+AgYKDhIWGh4iJiouMjY6PkJGSk5SVlpeYmZqbnJ2en6ChoqOkpaanqKmq\r\n"
        "q6ytrq+wsbKztLW2t7i5uru8vb6/wMHCw8TFxsfIycrLzM3Oz9DR0tPU1dbX2Nna29zd3t/g4eLj\r\n"
        "5OXm5+jp6uvs7e7v8PHy8/T19vf4+fr7/P3+/w==\r\n--outer--\r\n";
    ImapHost imap(dovecot.imapPort());
    // 65001 is UTF-8, so the encoded file name comes back with the two bytes C3 AF for its one
    // letter outside ASCII.
    imap.config("CodePage=65001");
    ASSERT_EQ(connect(imap), success);
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SELECT_MAILBOX), success);
    // Adding 2 keeps the line break of the last field with the header; the body starts another 2
    // further on, behind the blank line. In "A: b\r\n\r\nx" the match is at 4, so the header is
    // the first 6 characters and the body starts at 8.
    const std::size_t headerEnd = message.find("\r\n\r\n") + 2;
    imap.set(CORVANE_IMAP_PROP_MESSAGE_HEADERS_TEXT, message.substr(0, headerEnd));
    imap.set(CORVANE_IMAP_PROP_MESSAGE_TEXT, message.substr(headerEnd + 2));
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_APPEND_MESSAGE), success);

    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), success);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_SUBJECT), subject);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_CONTENT_TYPE), "multipart/mixed");
    std::vector<std::string> parts;
    for (int index = 0; index < imap.integer(CORVANE_IMAP_PROP_MESSAGE_PART_COUNT); ++index)
        parts.push_back(imap.text(CORVANE_IMAP_PROP_MESSAGE_PART_ID, index) + " " +
                        imap.text(CORVANE_IMAP_PROP_MESSAGE_PART_CONTENT_TYPE, index) + " " +
                        imap.text(CORVANE_IMAP_PROP_MESSAGE_PART_MULTIPART_SUBTYPE, index) + " " +
                        imap.text(CORVANE_IMAP_PROP_MESSAGE_PART_FILE_NAME, index));
    // The multiparts have no rows of their own: the inner one is part 1 and appears as 1.1 and
    // 1.2. The third column is the subtype of the multipart around a part, and the fourth, its
    // file name, is empty where there is none. The enclosed message is listed as 2 and its text as
    // 2.1, which takes over "mixed" from outside.
    EXPECT_THAT(parts,
                ElementsAre("1.1 text/plain alternative ", "1.2 text/html alternative ", "2 message/rfc822 mixed ",
                            "2.1 text/plain mixed ", "3 application/octet-stream mixed na\xc3\xafve.bin"));

    imap.set(CORVANE_IMAP_PROP_AUTO_DECODE_PARTS, true);
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_PART, "3"), success);
    std::string octets;
    // The counter is an int because a char could not reach 256 to end the loop. The result holds
    // every byte value once, in order, so a decoder that changes zero bytes, line breaks or high
    // bytes is caught.
    for (int byte = 0; byte < 256; ++byte)
        octets += static_cast<char>(byte);
    EXPECT_EQ(imap.bytes(CORVANE_IMAP_PROP_MESSAGE), octets);
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_PART, "2.1"), success);
    // No line break at the end: in MIME the one before a boundary belongs to the boundary.
    EXPECT_EQ(imap.bytes(CORVANE_IMAP_PROP_MESSAGE), "inner body");
}

TEST_F(ImapInterop, KeepsMailboxNamesOutsideAscii) {
    // Under the default CodePage the host's names are UTF-8.
    ImapHost imap(dovecot.imapPort());
    ASSERT_EQ(connect(imap), success);
    // Each name needs other care on the wire: letters outside ASCII are encoded, "&" starts such
    // an encoding and must itself be encoded, and quotes must be escaped within a quoted string.
    const std::vector<std::string> names = {"\xc3\xa9", "a&b", "\xe6\x97\xa5\xe6\x9c\xac", "say \"hi\""};
    for (const std::string& name : names) {
        imap.set(CORVANE_IMAP_PROP_MAILBOX, name);
        ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_CREATE_MAILBOX), success) << name;
    }
    // IMAP's modified UTF-7: the letter is U+00E9, whose 16 bits, filled up to 18, split into the
    // groups 0, 14 and 36, in base64 the letters A, O and k. "&" and "-" enclose them.
    EXPECT_THAT(imap.trace, Contains(HasSubstr(" CREATE \"&AOk-\"")));
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "a&b");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_RENAME_MAILBOX, "a&b\xc3\xa9"), success);
    // The wildcard lists everything, INBOX included.
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "*");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_LIST_MAILBOXES), success);
    std::vector<std::string> listed;
    for (int index = 0; index < imap.integer(CORVANE_IMAP_PROP_MAILBOX_LIST_COUNT); ++index)
        listed.push_back(imap.text(CORVANE_IMAP_PROP_MAILBOX_LIST_NAME, index));
    // Sorted by byte value, which puts capitals before small letters and the UTF-8 names last.
    std::sort(listed.begin(), listed.end());
    EXPECT_THAT(listed, ElementsAre("INBOX", "a&b\xc3\xa9", "say \"hi\"", "\xc3\xa9", "\xe6\x97\xa5\xe6\x9c\xac"));
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "\xe6\x97\xa5\xe6\x9c\xac");
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_DELETE_MAILBOX), success);

    // Rights of an identifier with a blank, handed back as the server gave it.
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "\xc3\xa9");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SET_MAILBOX_ACL, "bob smith", "lr"), success);
    std::vector<std::string> acl;
    imap.on(CORVANE_IMAP_EVENT_MAILBOX_ACL_ENTRY,
            [&](const HostEvent& event) { acl.push_back(event.text(0) + " " + event.text(1) + " " + event.text(2)); });
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_GET_MAILBOX_ACL), success);
    EXPECT_THAT(acl, Contains("\xc3\xa9 \"bob smith\" lr"));
    // The identifier went in without quotes and was listed with them. The listed form has to work
    // here as it stands, so a host can pass on what the event gave it.
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_DELETE_MAILBOX_ACL, "\"bob smith\""), success);
    // The handler appends, so the first listing must go, or it would still show the entry now
    // deleted.
    acl.clear();
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_GET_MAILBOX_ACL), success);
    EXPECT_THAT(acl, Not(Contains(HasSubstr("bob"))));
    // Another entry must still be there. Otherwise the check above would also pass if no event had
    // fired at all.
    EXPECT_FALSE(acl.empty());
}

TEST_F(ImapInterop, IdlesUntilAnotherSessionDeliversAndStopsAnInterruptedBody) {
    ImapHost imap(dovecot.imapPort());
    imap.config("EnableIMAPIDLE=true");
    ASSERT_EQ(connect(imap), success);
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SELECT_MAILBOX), success);
    ASSERT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_COUNT), 0);

    ImapHost other(dovecot.imapPort());
    ASSERT_EQ(connect(other), success);
    ASSERT_EQ(other.call(CORVANE_IMAP_METHOD_SELECT_MAILBOX), success);
    // 2 << 20 is 2 MiB, so the body arrives over many reads and can be interrupted on the way.
    const std::string text = std::string(2 << 20, 'y') + "\r\n";
    other.set(CORVANE_IMAP_PROP_MESSAGE_HEADERS_TEXT, "Subject: big\r\n");
    other.set(CORVANE_IMAP_PROP_MESSAGE_TEXT, text);
    Outcome appended;
    Outcome ended;
    // Steers the test from within the blocking IDLE. The server's "+" says that idling has begun,
    // and only then does the other session append, so the new message cannot arrive too early. The
    // EXISTS line that follows makes this session call NOOP, which has to end the idling with DONE
    // before it can be sent. The handler replaces the host's own, so it also keeps the trace.
    imap.on(CORVANE_IMAP_EVENT_PROTOCOL_TRACE, [&](const HostEvent& event) {
        imap.trace.push_back(event.text(1));
        if (event.integer(0) == 1 && event.text(1).starts_with("+"))
            appended = other.call(CORVANE_IMAP_METHOD_APPEND_MESSAGE);
        else if (event.integer(0) == 1 && event.text(1).ends_with("EXISTS"))
            ended = imap.call(CORVANE_IMAP_METHOD_NOOP);
    });
    // Returns when the idling is over, so both outcomes below have been filled in by then.
    EXPECT_EQ(imap.trySet(CORVANE_IMAP_PROP_COMMAND, "IDLE"), success);
    EXPECT_EQ(appended, success);
    EXPECT_EQ(ended, success);
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_COUNT), 1);
    EXPECT_THAT(imap.trace, Contains("DONE"));
    // The lines of the fetches below must not set off the append or the NOOP again.
    imap.on(CORVANE_IMAP_EVENT_PROTOCOL_TRACE, [](const HostEvent&) {});

    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
    // Interrupts as soon as a piece of the body is reported, with most of the 2 MiB still to come.
    imap.on(CORVANE_IMAP_EVENT_TRANSFER, [&](const HostEvent&) { imap.call(CORVANE_IMAP_METHOD_INTERRUPT); });
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT), (Outcome{CORVANE_ERR_INTERRUPTED, "Interrupted."}));
    imap.on(CORVANE_IMAP_EVENT_TRANSFER, [](const HostEvent&) {});
    // The rest of the interrupted body must not be taken for the answer to this command. The full
    // fetch after it shows that the message can still be read whole.
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_NOOP), success);
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT), success);
    EXPECT_EQ(imap.bytes(CORVANE_IMAP_PROP_MESSAGE), text);
}

TEST_F(ImapInterop, LeavesAnotherSessionsFlagChangesToTheFlagsAndReadsAnExtendedSearch) {
    for (const char* subject : {"one", "two", "three"})
        dovecot.deliver(std::string("Subject: ") + subject + "\r\n\r\nbody\r\n");
    ImapHost imap(dovecot.imapPort());
    ASSERT_EQ(connect(imap), success);
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SELECT_MAILBOX), success);
    ImapHost other(dovecot.imapPort());
    ASSERT_EQ(connect(other), success);
    ASSERT_EQ(other.call(CORVANE_IMAP_METHOD_SELECT_MAILBOX), success);
    // Changed by the other session, so the server tells this one about message 3 in the answer to
    // its next command.
    other.set(CORVANE_IMAP_PROP_MESSAGE_SET, "3");
    ASSERT_EQ(other.call(CORVANE_IMAP_METHOD_ADD_MESSAGE_FLAGS, "\\Answered"), success);

    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), success);
    // Makes sure that the foreign FETCH line did arrive during the call. Without it, the checks
    // below would prove nothing.
    EXPECT_THAT(imap.trace, Contains(HasSubstr("< * 3 FETCH (FLAGS (\\Answered")));
    // One row, for the message asked for. The line about message 3 carries flags alone and must
    // neither add a row nor replace the ID and subject of message 1.
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_INFO_COUNT), 1);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_ID), "1");
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_SUBJECT), "one");

    // RETURN makes the server answer with ESEARCH, which gives the matches as one set, in place of
    // the plain SEARCH list. Messages 1 and 3 do not have "two" in their subject.
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SEARCH_MAILBOX, "RETURN (ALL) NOT SUBJECT two"), success);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_SET), "1,3");
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_INFO_COUNT), 2);
}

TEST_F(ImapInterop, TheExampleFetchesAMessage) {
    dovecot.deliver("Subject: lunch\r\n\r\nAt noon?\r\n");
    const TempDir folder;
    setenv("IMAP_PASSWORD", Dovecot::password, 1);
    // Tags count up from x0000, so this is the OK to the example's fifth command.
    EXPECT_THAT(run({buildPath("examples/imap_fetch"), "localhost", std::to_string(dovecot.imapPort()), Dovecot::user,
                     "1", folder / "mail.txt", "OpenSSLCAFile=" + pki.rootFile()}),
                HasSubstr("< x0004 OK"));
    // The file gets the body without the header.
    EXPECT_EQ(readFile(folder / "mail.txt"), "At noon?\r\n");
}

// Does not use the fixture, so no Dovecot is started, and the connection is made without a CA
// file.
TEST(ImapMailutils, LogsInWithPlainAndFetchesByUid) {
    Mailutils mailutils;
    mailutils.deliver("Subject: lunch\r\nFrom: bo@example.org\r\n\r\nAt noon?\r\n");
    ImapHost imap(mailutils.imapPort());
    // Its tagged line after AUTHENTICATE PLAIN ends with a LF alone, which must end the line before the timeout.
    imap.set(CORVANE_IMAP_PROP_TIMEOUT, 10);
    imap.logInAs(Mailutils::user, Mailutils::password);
    imap.set(CORVANE_IMAP_PROP_AUTH_MECHANISM, CORVANE_IMAP_AUTH_PLAIN);
    ASSERT_EQ(imap.connect(), success);
    EXPECT_THAT(imap.trace, Contains(HasSubstr("< x0000 OK")));
    // PLAIN sends the password encoded in base64; the trace must not show it in readable form
    // either.
    EXPECT_THAT(imap.trace, Not(Contains(HasSubstr(Mailutils::password))));
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "INBOX");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SELECT_MAILBOX), success);
    EXPECT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_COUNT), 1);

    imap.set(CORVANE_IMAP_PROP_UID_MODE, true);
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT), success);
    EXPECT_EQ(imap.bytes(CORVANE_IMAP_PROP_MESSAGE), "At noon?\r\n");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), success);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_SUBJECT), "lunch");

    // It sends the last message for a UID that it does not have.
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "99");
    // The answer carries the message with UID 1. The client has to compare the UID with the one it
    // asked for and refuse, or the caller would get the text of another message.
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT),
              imapRefusal("No such message: the server sent nothing for MessageSet."));
    // The refusal is the client's own, and the session goes on working after it.
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_DISCONNECT), success);
}

} // namespace
} // namespace corvane::test
