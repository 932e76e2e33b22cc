// Queue files on their way into a folder. tests/interop/mail/smtp_test.cpp sends them.
#include "support/files.h"
#include "support/hosts/smtp.h"
#include "support/resource_limits.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::MatchesRegex;

TEST(SmtpQueue, AFileHoldsTheDialogueAndAppearsOnlyWhenItIsWhole) {
    const TempDir queue;
    SmtpHost smtp;
    smtp.set(CORVANE_SMTP_PROP_BCC, "cy@x");
    // The leading blank line drops the standard headers, so the line that starts with a dot is the
    // first one after DATA.
    smtp.set(CORVANE_SMTP_PROP_OTHER_HEADERS, "\r\n.Dotted: 1");
    smtp.set(CORVANE_SMTP_PROP_MESSAGE, "a\n.\r..b\r\n");
    std::vector<std::string> namesMeanwhile;
    // The trace of the closing dot comes after the content is written and before the file gets its
    // final name, which makes it the moment to look into the folder.
    smtp.onTrace(".", [&] { namesMeanwhile = queue.list(); });

    ASSERT_EQ(smtp.call(CORVANE_SMTP_METHOD_QUEUE, queue.path() + "//"), success);
    EXPECT_THAT(namesMeanwhile, ElementsAre(EndsWith(".writing")));
    ASSERT_THAT(queue.list(), ElementsAre(MatchesRegex("[0-9]+l_[0-9]+l0\\.queued")));
    EXPECT_EQ(smtp.answer(), queue / queue.list().front());
    // Line ends become CRLF, and dots are escaped in headers as well as in the body: "." turns
    // into "..". The line "..b" counts as escaped already and stays.
    EXPECT_EQ(readFile(smtp.answer()), "MAIL FROM: <ann@example.org>\r\nRCPT TO:<bob@example.net>\r\nRCPT TO:<cy@x>\r\n"
                                       "DATA\r\n..Dotted: 1\r\n\r\na\r\n..\r\n..b\r\n\r\n.\r\n");
    EXPECT_EQ(smtp.count(CORVANE_SMTP_EVENT_TRANSFER), 0);
}

// Files made in quick succession need different names. Two messages with one name would leave
// fewer than 500 files.
TEST(SmtpQueue, ABurstOfMessagesLosesNone) {
    const TempDir queue;
    SmtpHost smtp;
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(smtp.call(CORVANE_SMTP_METHOD_QUEUE, queue.path()), success);
    EXPECT_EQ(queue.list().size(), 500U);
}

TEST(SmtpQueue, AFailureLeavesNoFile) {
    const TempDir queue;
    SmtpHost smtp;
    const Outcome noFolder = smtp.call(CORVANE_SMTP_METHOD_QUEUE, queue / "missing");
    EXPECT_EQ(noFolder.code, CORVANE_ERR_MAIL_QUEUE);
    EXPECT_THAT(noFolder.text, MatchesRegex("Can't open queue file \\[.*/missing/.*\\.queued\\]\\."));
    EXPECT_EQ(smtp.call(CORVANE_SMTP_METHOD_PROCESS_QUEUE, queue / "missing"),
              (Outcome{302, "Can't open queue folder"}));

    {
        // The block ends the limit again. Its 100 bytes are fewer than the dialogue needs, so the
        // write fails halfway.
        const FileSizeLimit fullDisk(100);
        smtp.call(CORVANE_SMTP_METHOD_QUEUE, queue.path());
    }
    EXPECT_EQ(smtp.lastError().code, CORVANE_ERR_FILE_WRITE);

    // The interrupt comes at the last moment, when the file is written but still has its temporary
    // name.
    smtp.onTrace(".", [&] { smtp.call(CORVANE_SMTP_METHOD_INTERRUPT); });
    EXPECT_EQ(smtp.call(CORVANE_SMTP_METHOD_QUEUE, queue.path()), interrupted);
    EXPECT_THAT(queue.list(), IsEmpty());

    // Replaces the hook, which would otherwise interrupt this call too.
    smtp.onTrace(".", [] {});
    EXPECT_EQ(smtp.call(CORVANE_SMTP_METHOD_QUEUE, queue.path()), success);
}

} // namespace
} // namespace corvane::test
