// What FileMailerS does without a server.
#include "support/hosts/mailers.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;

// Properties and config settings report a bad index with this same text but with different codes.
const std::string badIndex = "Invalid attachment index (out of range).";

class FileMailer : public testing::Test {
protected:
    // Declared before the mailer and so destroyed after it, which keeps the attached files in
    // place for as long as the mailer exists.
    TempDir files;
    FileMailerHost mailer;
};

TEST_F(FileMailer, KeepsAListOfAttachments) {
    mailer.attach("one");
    mailer.attach("two");
    mailer.set(CORVANE_FILE_MAILER_PROP_ATTACHMENT_NAME, "second", 1);
    mailer.config("AttachmentType[1]=a/b");
    EXPECT_EQ(mailer.text(CORVANE_FILE_MAILER_PROP_ATTACHMENT_FILE, 1), "two");
    EXPECT_EQ(mailer.text(CORVANE_FILE_MAILER_PROP_ATTACHMENT_NAME, 1), "second");
    EXPECT_EQ(mailer.config("AttachmentType[1]"), "a/b");

    // A failed read returns an empty text, and the reason has to be fetched through lastError().
    EXPECT_EQ(mailer.text(CORVANE_FILE_MAILER_PROP_ATTACHMENT_FILE, 2), "");
    EXPECT_EQ(mailer.lastError(), (Outcome{CORVANE_ERR_INVALID_INDEX, badIndex}));
    EXPECT_EQ(mailer.trySet(CORVANE_FILE_MAILER_PROP_ATTACHMENT_NAME, "x", -1),
              (Outcome{CORVANE_ERR_INVALID_INDEX, badIndex}));
    // A request without any index fails in the same way as one beyond the end.
    for (const char* request : {"AttachmentType[2]=a/b", "AttachmentType"})
        EXPECT_EQ(mailer.tryConfig(request), (Outcome{CORVANE_ERR_MAIL_ATTACHMENT_INDEX, badIndex}));

    // Going to 1 drops "two", going to 3 adds two blank entries, and -1 changes nothing. Index 1
    // is therefore a new entry without the name and type set above.
    for (const int count : {1, 3, -1})
        mailer.set(CORVANE_FILE_MAILER_PROP_ATTACHMENT_COUNT, count);
    EXPECT_EQ(mailer.integer(CORVANE_FILE_MAILER_PROP_ATTACHMENT_COUNT), 3);
    EXPECT_EQ(mailer.text(CORVANE_FILE_MAILER_PROP_ATTACHMENT_FILE, 0), "one");
    EXPECT_EQ(mailer.text(CORVANE_FILE_MAILER_PROP_ATTACHMENT_NAME, 1), "");
    EXPECT_EQ(mailer.config("AttachmentType[1]"), "");
}

TEST_F(FileMailer, AnswersItsSettings) {
    EXPECT_EQ(mailer.config("OverrideFilename"), "FALSE");
    // Any reading gives the normalised form: "yes" comes back as "TRUE".
    mailer.config("OverrideFilename=yes");
    EXPECT_EQ(mailer.config("OverrideFilename"), "TRUE");
    EXPECT_EQ(mailer.config("MessageTextEncoding"), "1");
    EXPECT_THAT(mailer.config("MessageHeadersString"), HasSubstr("From: ann@example.org\r\n"));
    // The composed headers can be read but not set.
    EXPECT_EQ(mailer.tryConfig("MessageHeadersString=x").code, CORVANE_ERR_UNKNOWN);
}

TEST_F(FileMailer, ResetKeepsTheTextAndTheOtherHeaders) {
    mailer.attach("one");
    mailer.set(CORVANE_FILE_MAILER_PROP_MESSAGE_TEXT, "Hello");
    mailer.set(CORVANE_FILE_MAILER_PROP_OTHER_HEADERS, "X-A: 1");
    EXPECT_EQ(mailer.call(CORVANE_FILE_MAILER_METHOD_RESET), success);
    EXPECT_EQ(mailer.integer(CORVANE_FILE_MAILER_PROP_ATTACHMENT_COUNT), 0);
    EXPECT_EQ(mailer.text(CORVANE_FILE_MAILER_PROP_SEND_TO), "");
    EXPECT_EQ(mailer.text(CORVANE_FILE_MAILER_PROP_MESSAGE_TEXT), "Hello");
    // The header was set without a line end and comes back with one.
    EXPECT_EQ(mailer.text(CORVANE_FILE_MAILER_PROP_OTHER_HEADERS), "X-A: 1\r\n");
}

TEST_F(FileMailer, KeepsItsTextAndLeavesNoFileWhenComposingFails) {
    mailer.set(CORVANE_FILE_MAILER_PROP_MESSAGE_TEXT, "Hello");
    mailer.attach(files / "late.bin");
    // The attachment was accepted although the file doesn't exist. It is looked for only when the
    // message is composed.
    EXPECT_EQ(mailer.send(), (Outcome{CORVANE_ERR_MIME_FILE_NOT_FOUND,
                                      "File not found (" + files / "late.bin" + ": No such file or directory)"}));

    // This file opens, and fails at the first read.
    mailer.set(CORVANE_FILE_MAILER_PROP_ATTACHMENT_FILE, "/proc/self/mem");
    EXPECT_EQ(mailer.queue(),
              (Outcome{CORVANE_ERR_CODEC_READ, "Can't read from file (/proc/self/mem: Input/output error)"}));

    // The attachment is made valid so that only the missing temporary folder can fail this time.
    mailer.set(CORVANE_FILE_MAILER_PROP_ATTACHMENT_FILE, files.write("late.bin", "x"));
    mailer.config("TempFilePath=" + files / "nowhere");
    const Outcome noTempFile = mailer.queue();
    EXPECT_EQ(noTempFile.code, CORVANE_ERR_MAIL_TEMP_FILE);
    // The number in the file name varies, so the text is matched as a pattern.
    EXPECT_THAT(noTempFile.text, MatchesRegex("Can't create temp file \\(" + files / "nowhere" +
                                              "/crvtmpfml[0-9]+\\.t0: No such file or directory\\)\\."));

    // After three failures at different stages the message is still there for another try, and
    // neither folder holds a leftover.
    EXPECT_EQ(mailer.text(CORVANE_FILE_MAILER_PROP_MESSAGE_TEXT), "Hello");
    EXPECT_THAT(mailer.tempFolder.list(), IsEmpty());
    EXPECT_THAT(mailer.queueFolder.list(), IsEmpty());
}

TEST_F(FileMailer, RefusesChangesToAMessageUnderWay) {
    mailer.attach(files.write("a.bin", "x"));
    // The event is raised while queue() is still at work, so the calls in the handler re-enter a
    // busy mailer.
    mailer.on(CORVANE_FILE_MAILER_EVENT_PROTOCOL_TRACE, [this](const HostEvent&) {
        // The list makes all the calls, in the order written, before the first outcome is
        // compared.
        for (const Outcome& outcome : {mailer.send(), mailer.queue(), mailer.call(CORVANE_FILE_MAILER_METHOD_RESET),
                                       mailer.call(CORVANE_FILE_MAILER_METHOD_ADD_ATTACHMENT, "b"),
                                       mailer.trySet(CORVANE_FILE_MAILER_PROP_ATTACHMENT_COUNT, 0),
                                       mailer.trySet(CORVANE_FILE_MAILER_PROP_ATTACHMENT_FILE, "b"),
                                       mailer.trySet(CORVANE_FILE_MAILER_PROP_ATTACHMENT_NAME, "b"),
                                       mailer.trySet(CORVANE_FILE_MAILER_PROP_MESSAGE_TEXT, "b")})
            EXPECT_EQ(outcome, mailBusy);
        // Even after this attempt to empty the text, the queued file must contain "Hello".
        mailer.set(CORVANE_FILE_MAILER_PROP_MESSAGE_TEXT, "");
    });
    mailer.set(CORVANE_FILE_MAILER_PROP_MESSAGE_TEXT, "Hello");
    ASSERT_EQ(mailer.queue(), success);
    // Without an event the checks in the handler would never run and the test would pass for
    // nothing.
    EXPECT_GT(mailer.count(CORVANE_FILE_MAILER_EVENT_PROTOCOL_TRACE), 0);
    EXPECT_THAT(readFile(mailer.answer()), HasSubstr("\r\n\r\nHello\r\n"));
    mailer.set(CORVANE_FILE_MAILER_PROP_ATTACHMENT_COUNT, 0);
}

TEST_F(FileMailer, HasAPrivateTemporaryFileThatDestroyRemoves) {
    mailer.attach(files.write("a.bin", "x"));
    mailer.on(CORVANE_FILE_MAILER_EVENT_PROTOCOL_TRACE, [this](const HostEvent&) {
        // If the list doesn't match, the assertion leaves the handler, so front() is not reached
        // with an empty list. It doesn't end the test itself.
        ASSERT_THAT(mailer.tempFolder.list(), ElementsAre(MatchesRegex("crvtmpfml[0-9]+\\.t0")));
        EXPECT_EQ(permissionsOf(mailer.tempFolder / mailer.tempFolder.list().front()), 0600U);
        // Destroying the mailer inside its own event makes the running queue() return as
        // interrupted, and by then the temporary file must be gone.
        mailer.destroy();
    });
    EXPECT_EQ(mailer.queue().code, CORVANE_ERR_INTERRUPTED);
    EXPECT_THAT(mailer.tempFolder.list(), IsEmpty());
    EXPECT_THAT(mailer.queueFolder.list(), IsEmpty());
}

TEST_F(FileMailer, StreamsALargeAttachment) {
    constexpr std::int64_t size = 32 << 20;
    // A sparse file has the full size without 32 MiB having to be written or held by the test.
    mailer.attach(files.writeSparse("large.bin", size));
    const std::int64_t before = resetPeakMemory();
    ASSERT_EQ(mailer.queue(), success);
    // The peak may grow by less than 16 MiB, so the attachment can't be in memory as a whole.
    EXPECT_LT(peakMemory() - before, size / 2);
}

} // namespace
} // namespace corvane::test
