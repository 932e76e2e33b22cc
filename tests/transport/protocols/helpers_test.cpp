// The helpers of protocol engines that need no socket.
#include "support/files.h"
#include "support/status.h"
#include "transport/protocols/file_sender.h"
#include "transport/protocols/header_list.h"
#include "transport/protocols/messaging_client.h"
#include "transport/protocols/numbered_reply.h"
#include "transport/sockets/transcript.h"

#include <unistd.h>

namespace corvane::test {
namespace {

TEST(FileSender, FailsWhenTheFileShrinks) {
    const TempDir folder;
    const std::string path = folder.write("data", noise(40'000));
    FileSender file;
    EXPECT_EQ(outcomeOf(file.open(folder / "missing")),
              (Outcome{302, "Can't open file for reading (" + folder / "missing" + ": No such file or directory)."}));
    ASSERT_OK(file.open(path));
    const Status sent = file.sendAll([&](std::string_view block) {
        EXPECT_EQ(block.size(), 16384U);
        EXPECT_EQ(truncate(path.c_str(), 20'000), 0);
        return Status();
    });
    EXPECT_EQ(sent.code(), 10);
    EXPECT_EQ(file.position(), 16384);
}

TEST(HeaderList, JoinsContinuationsAndFindsTheFirstOfAName) {
    HeaderList headers;
    headers.addHeader("", "orphan");
    headers.addHeader("Subject", "");
    headers.addHeader("", "Hello");
    headers.addHeader("", "world");
    headers.addHeader("SUBJECT", "second");
    EXPECT_EQ(headers.count(), 2U);
    EXPECT_EQ(*headers.findHeader("subject"), "Hello\tworld");
    EXPECT_EQ(headers.findHeader("To"), nullptr);
}

TEST(MessagingClient, WordsItsErrorsAndLeavesEscapingToTheCaller) {
    EXPECT_EQ(outcomeOf(MessagingClient::setProtocolError(660, "bad length")),
              (Outcome{660, "SMPP protocol error (bad length)."}));
    EXPECT_EQ(outcomeOf(MessagingClient::setProtocolError(669)), (Outcome{669, "General unspecified error."}));
    std::string xml;
    MessagingClient::appendElement(xml, "body", "Hi &amp; bye");
    EXPECT_EQ(xml, "<body>Hi &amp; bye</body>");
}

TEST(Transcript, MasksASecretWhereverTheSendWasCut) {
    const TempDir folder;
    const std::string_view message = "a=one b=to.";
    const SecretSpan secrets[] = {{2, 3}, {8, 2}};
    for (std::size_t cut = 0; cut <= message.size(); ++cut) {
        Transcript transcript;
        transcript.open(folder / "transcript");
        transcript.recordSent(message.substr(0, cut), secrets);
        transcript.recordSent(message.substr(cut), secrets, cut);

        std::string shown = readFile(folder / "transcript");
        for (const std::string_view frame : {"\r\nexpect -exact \"", "\"\r\n", "****"})
            while (shown.find(frame) != std::string::npos)
                shown.erase(shown.find(frame), frame.size());
        EXPECT_EQ(shown, "a= b=.") << cut;
    }
}

ReplyKind firstDigitDecides(std::string_view line) {
    return line.front() == '1'   ? ReplyKind::Preliminary
           : line.front() == '5' ? ReplyKind::Refusal
                                 : ReplyKind::Positive;
}

TEST(NumberedReplyReader, EndsABlockOnlyAtItsOwnCodeFollowedByABlankOrNothing) {
    struct Case {
        std::vector<std::string_view> lines;
        std::optional<ReplyKind> verdict;
        std::string_view body;
    };
    const Case cases[] = {
        {{"230 Logged in"}, ReplyKind::Positive, ""},
        {{"", "150 Opening"}, ReplyKind::Preliminary, ""},
        {{"230-Welcome", " inner", "230 Logged in"}, ReplyKind::Positive, " inner\r\n"},
        {{"230-Welcome", "230-more", "2301", "231 other", "230"},
         ReplyKind::Positive,
         "230-more\r\n2301\r\n231 other\r\n"},
        {{"550-No", "550 such file"}, ReplyKind::Refusal, ""},
        {{"211-Features", " MDTM"}, std::nullopt, " MDTM\r\n"},
        {{"230-"}, std::nullopt, ""},
    };
    for (const Case& test : cases) {
        NumberedReplyReader reader(firstDigitDecides);
        std::optional<ReplyKind> verdict;
        for (const std::string_view line : test.lines) {
            ASSERT_FALSE(verdict) << line;
            verdict = reader.take(line);
        }
        EXPECT_EQ(verdict, test.verdict) << test.lines.front();
        EXPECT_EQ(reader.body(), test.body) << test.lines.front();
        EXPECT_EQ(reader.insideBlock(), !verdict);
    }
    EXPECT_EQ(replyCode("226 Done"), 226);
    EXPECT_EQ(replyCode("22"), std::nullopt);
    EXPECT_EQ(replyCode("2x6 Done"), std::nullopt);
}

} // namespace
} // namespace corvane::test
