#include "components/messaging/xmpp/xmpp_received_file.h"
#include "support/files.h"
#include "support/status.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace corvane::test {
namespace {

TEST(XmppReceivedFile, KeepsOnlyAPlainNameFromTheOffer) {
    const std::pair<std::string_view, std::optional<std::string>> cases[] = {
        {"report.pdf", "report.pdf"},
        {"../../etc/passwd", "passwd"},
        {"/tmp/dir/a b.txt", "a b.txt"},
        {"back\\slash", "back\\slash"},
        {"", std::nullopt},
        {".", std::nullopt},
        {"..", std::nullopt},
        {"dir/..", std::nullopt},
        {"dir/", std::nullopt},
        {std::string_view("a\0b", 3), std::nullopt},
    };
    for (const auto& [offered, name] : cases) {
        SCOPED_TRACE(offered);
        EXPECT_EQ(receivedFileName(offered), name);
    }
}

TEST(XmppReceivedFile, CreatesOrReplacesOnlyAsAllowed) {
    const TempDir dir;
    Result<FileHandle> created = createReceivedFile(dir.path() + "/", "new.txt", false);
    ASSERT_OK(created);
    ASSERT_OK(created->write("fresh"));
    ASSERT_OK(created->close());
    EXPECT_EQ(readFile(dir / "new.txt"), "fresh");

    EXPECT_EQ(outcomeOf(createReceivedFile(dir.path(), "new.txt", false)),
              (Outcome{CORVANE_ERR_XMPP_FILE_EXISTS, "LocalFile exists and Overwrite is set to False."}));
    EXPECT_EQ(readFile(dir / "new.txt"), "fresh");

    Result<FileHandle> replaced = createReceivedFile(dir.path(), "new.txt", true);
    ASSERT_OK(replaced);
    ASSERT_OK(replaced->write("new"));
    ASSERT_OK(replaced->close());
    EXPECT_EQ(readFile(dir / "new.txt"), "new");
}

TEST(XmppReceivedFile, NeverFollowsALinkOrOpensAFifoPlantedThere) {
    const TempDir dir;
    const std::string target = dir.write("outside/precious", "keep me");
    ASSERT_EQ(symlink(target.c_str(), (dir / "planted").c_str()), 0);
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite);
        EXPECT_NE(outcomeOf(createReceivedFile(dir.path(), "planted", overwrite)).code, CORVANE_OK);
        EXPECT_NE(outcomeOf(createReceivedFile(dir.path(), "fifo", overwrite)).code, CORVANE_OK);
        EXPECT_EQ(readFile(target), "keep me");
    }
}

} // namespace
} // namespace corvane::test
