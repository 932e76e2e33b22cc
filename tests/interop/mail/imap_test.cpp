// IMAPS against Dovecot: each way to TLS, each login that Dovecot offers, bodies that must arrive byte for byte, and
// mailboxes with names outside ASCII.
#include "support/hosts/imap.h"
#include "support/peers/dovecot.h"
#include "support/tree.h"

#include <gmock/gmock.h>

#include <iostream>

namespace corvane::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

const std::string greeting = "Subject: hello\r\nFrom: \"Ann Lee\" <ann@example.com>\r\nTo: bo@example.org\r\n\r\n";
const std::string body = "first line\r\n" + std::string(70000, 'x') + "\r\n.\r\nlast line\r\n";

class ImapInterop : public testing::Test {
protected:
    Outcome connect(ImapHost& imap, int mechanism = CORVANE_IMAP_AUTH_LOGIN,
                    std::string_view password = Dovecot::password) const {
        imap.config("OpenSSLCAFile=" + pki.rootFile());
        imap.logInAs(Dovecot::user, password);
        imap.set(CORVANE_IMAP_PROP_AUTH_MECHANISM, mechanism);
        return imap.connect();
    }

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
    for (const auto& [port, startMode] : routes) {
        for (const int mechanism : {CORVANE_IMAP_AUTH_LOGIN, CORVANE_IMAP_AUTH_PLAIN, CORVANE_IMAP_AUTH_CRAM_MD5,
                                    CORVANE_IMAP_AUTH_DIGEST_MD5}) {
            ImapHost imap(port, startMode);
            ASSERT_EQ(connect(imap, mechanism), success) << port << " " << startMode << " " << mechanism;
            EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_SELECT_MAILBOX), success);
            EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_DISCONNECT), success);
            EXPECT_THAT(imap.trace, Not(Contains(HasSubstr(Dovecot::password))));
        }
    }
    ImapHost imap(dovecot.imapPort());
    EXPECT_EQ(connect(imap, CORVANE_IMAP_AUTH_LOGIN, "wrong").code, CORVANE_ERR_IMAP_PROTOCOL);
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

    imap.set(CORVANE_IMAP_PROP_PEEK_MODE, true);
    std::string joined;
    const std::int64_t size = static_cast<std::int64_t>(greeting.size() + body.size());
    for (std::int64_t start = 1; start <= size; start += 30000) {
        imap.set(CORVANE_IMAP_PROP_START_BYTE, start);
        imap.set(CORVANE_IMAP_PROP_END_BYTE, std::min(size, start + 29999));
        ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_TEXT), success);
        joined += imap.bytes(CORVANE_IMAP_PROP_MESSAGE);
    }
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
        imap.set(CORVANE_IMAP_PROP_MESSAGE_HEADERS_TEXT, std::string("Subject: ") + subject + "\r\n");
        imap.set(CORVANE_IMAP_PROP_MESSAGE_TEXT, "text\r\n");
        ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_APPEND_MESSAGE), success);
    }
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "1");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_MARK_MESSAGES_DELETED), success);
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_EXPUNGE_MAILBOX), success);

    // Sequence numbers and UIDs differ now: the UIDs are 2, 3 and 4.
    imap.set(CORVANE_IMAP_PROP_UID_MODE, true);
    imap.set(CORVANE_IMAP_PROP_SORT_CRITERIA, "REVERSE SUBJECT");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_SEARCH_MAILBOX, "SUBJECT \"a b\""), success);
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_SET), "4,2");
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "Archive");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_CREATE_MAILBOX), success);
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "2");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_MOVE_MESSAGES), success);
    imap.set(CORVANE_IMAP_PROP_SORT_CRITERIA, "");
    imap.set(CORVANE_IMAP_PROP_MESSAGE_SET, "2:4");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_FETCH_MESSAGE_INFO), success);
    ASSERT_EQ(imap.integer(CORVANE_IMAP_PROP_MESSAGE_INFO_COUNT), 3);
    EXPECT_THAT(imap.text(CORVANE_IMAP_PROP_MESSAGE_INFO_FLAGS, 0), HasSubstr("\\Deleted"));
    EXPECT_EQ(imap.text(CORVANE_IMAP_PROP_MESSAGE_INFO_SUBJECT, 0), "a b");
    EXPECT_THAT(imap.text(CORVANE_IMAP_PROP_MESSAGE_INFO_FLAGS, 1), Not(HasSubstr("\\Deleted")));
}

TEST_F(ImapInterop, KeepsMailboxNamesOutsideAscii) {
    ImapHost imap(dovecot.imapPort());
    imap.config("CodePage=65001");
    ASSERT_EQ(connect(imap), success);
    const std::vector<std::string> names = {"\xc3\xa9", "a&b", "\xe6\x97\xa5\xe6\x9c\xac", "say \"hi\""};
    for (const std::string& name : names) {
        imap.set(CORVANE_IMAP_PROP_MAILBOX, name);
        ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_CREATE_MAILBOX), success) << name;
    }
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "a&b");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_RENAME_MAILBOX, "a&b\xc3\xa9"), success);
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "*");
    ASSERT_EQ(imap.call(CORVANE_IMAP_METHOD_LIST_MAILBOXES), success);
    std::vector<std::string> listed;
    for (int index = 0; index < imap.integer(CORVANE_IMAP_PROP_MAILBOX_LIST_COUNT); ++index)
        listed.push_back(imap.text(CORVANE_IMAP_PROP_MAILBOX_LIST_NAME, index));
    std::sort(listed.begin(), listed.end());
    EXPECT_THAT(listed, ElementsAre("INBOX", "a&b\xc3\xa9", "say \"hi\"", "\xc3\xa9", "\xe6\x97\xa5\xe6\x9c\xac"));
    imap.set(CORVANE_IMAP_PROP_MAILBOX, "\xe6\x97\xa5\xe6\x9c\xac");
    EXPECT_EQ(imap.call(CORVANE_IMAP_METHOD_DELETE_MAILBOX), success);
}

TEST_F(ImapInterop, TheExampleFetchesAMessage) {
    dovecot.deliver("Subject: lunch\r\n\r\nAt noon?\r\n");
    const TempDir folder;
    setenv("IMAP_PASSWORD", Dovecot::password, 1);
    EXPECT_THAT(run({buildPath("examples/imap_fetch"), "localhost", std::to_string(dovecot.imapPort()), Dovecot::user,
                     "1", folder / "mail.txt", "OpenSSLCAFile=" + pki.rootFile()}),
                HasSubstr("< x0004 OK"));
    EXPECT_EQ(readFile(folder / "mail.txt"), "At noon?\r\n");
}

} // namespace
} // namespace corvane::test
