/*
 * Runs the file classes against real files in a temporary folder: reading by line and by chunk,
 * writing at an offset or in whole, temporary files, and the cleaning of file names. Several line
 * ends are placed at the edge of the 4096 byte buffer, so that one end is split between two
 * fillings.
 */
#include "foundation/files/buffered_file.h"
#include "foundation/files/temp_file.h"
#include "support/files.h"
#include "support/status.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <unistd.h>

namespace corvane::test {
namespace {

using namespace std::literals;
using testing::ElementsAre;

class Files : public testing::Test {
protected:
    /// A piece of an overlong line is marked with "...".
    std::vector<std::string> linesOf(std::string_view bytes) {
        BufferedFile file;
        EXPECT_OK(file.openRead(folder.write("lines", bytes)));
        std::vector<std::string> lines;
        for (auto line = file.readLine(); line.ok() && *line; line = file.readLine())
            lines.push_back(std::string((*line)->text) + ((*line)->complete ? "" : "..."));
        return lines;
    }

    TempDir folder;
    /// With one more byte it fills the buffer of a BufferedFile.
    const std::string almostFull = std::string(4095, 'x');
};

TEST_F(Files, LinesDoNotDependOnTheBuffer) {
    // LF CR counts as one end, as CR LF does, but CR CR is two, hence the empty line.
    EXPECT_THAT(linesOf("a\r\nb\n\rc\r\rlast"), ElementsAre("a", "b", "c", "", "last"));
    // The CR is byte 4096 and its LF comes only with the next filling; taken as an end of its own,
    // it would add an empty line.
    EXPECT_THAT(linesOf(almostFull + "\r\n\r\nb\n"), ElementsAre(almostFull, "", "b"));
    EXPECT_THAT(linesOf("a\n" + almostFull + "\n"), ElementsAre("a", almostFull));
    EXPECT_THAT(linesOf(almostFull + "yz\n"), ElementsAre(almostFull + "y...", "z"));
    EXPECT_THAT(linesOf(""), ElementsAre());
}

TEST_F(Files, ChunksStartBehindTheWholeEndOfTheLastLine) {
    BufferedFile file;
    ASSERT_OK(file.openRead(folder.write("mail", almostFull + "\r\nbody\r\n")));
    ASSERT_OK(file.readLine());
    EXPECT_EQ(*file.readChunk(2), "bo");
    EXPECT_EQ(*file.readChunk(), "dy\r\n");
    EXPECT_EQ(*file.readChunk(), "");
}

TEST_F(Files, FailuresHaveTheirCodes) {
    BufferedFile file;
    EXPECT_EQ(file.openRead(folder / "missing").code(), 3);
    // Linux opens a folder for reading and refuses only the read itself, which brings out the
    // codes for failed reads.
    ASSERT_OK(file.openRead(folder.path()));
    EXPECT_EQ(file.readLine().status().code(), 6);
    EXPECT_EQ(file.readChunk().status().code(), 5);

    EXPECT_EQ(FileHandle().openForWrite(folder / "missing/file").code(), 4);
    EXPECT_EQ(FileHandle().openForWrite(folder / "file", -1).code(), 8);
    // The device /dev/full refuses a write as if the disk were full.
    EXPECT_EQ(writeWholeFile("/dev/full", "x").code(), CORVANE_ERR_FILE_WRITE);
}

TEST_F(Files, WritingAtAnOffsetResumesAndAtTheStartReplaces) {
    const std::string path = folder.write("file", "abcdef");
    FileHandle file;
    ASSERT_OK(file.openForWrite(path, 2));
    EXPECT_EQ(fcntl(file.descriptor(), F_GETFD), FD_CLOEXEC);
    ASSERT_OK(file.write("XY"));
    // The file is read while the handle is still open, so write must not hold the bytes back until
    // closing.
    EXPECT_EQ(readFile(path), "abXYef");

    const std::string blocks = noise(2 * fileBlockSize);
    ASSERT_OK(writeWholeFile(path, blocks));
    EXPECT_EQ(*readWholeFile(path), blocks);

    ASSERT_OK(writeWholeFile(path, "key", FileAccess::OwnerOnly));
    EXPECT_EQ(readFile(path), "key");
    EXPECT_EQ(permissionsOf(path), 0600U);
}

TEST_F(Files, ATempFileIsPrivateFollowsNoLinkAndGoesUnlessReleased) {
    // The first name is taken by a link to a file that does not exist. Following it would create
    // victim, which the listing below would show.
    ASSERT_EQ(symlink((folder / "victim").c_str(), (folder / "crvtmpx.t0").c_str()), 0);
    {
        TempFile kept;
        TempFile dropped;
        ASSERT_OK(kept.create("x", folder.path()));
        ASSERT_OK(dropped.create("x", folder.path() + "/"));
        EXPECT_EQ(dropped.path(), folder / "crvtmpx.t2");
        EXPECT_EQ(permissionsOf(kept.release()), 0600U);
    }
    EXPECT_THAT(folder.list(), ElementsAre("crvtmpx.t0", "crvtmpx.t1"));

    TempFile nowhere;
    EXPECT_EQ(nowhere.create("x", folder / "missing").code(), 12);
    EXPECT_FALSE(nowhere.ranOutOfNames());
}

TEST(FileName, OneFromOutsideCannotLeaveItsFolder) {
    for (const std::string_view path : {"a.bin"sv, "../../a.bin"sv, "/etc/a.bin"sv, "c:\\dir\\a.bin"sv})
        EXPECT_EQ(safeFileName(path), "a.bin");
    // The last one has a zero byte after the dots, where a C function would end the name and see
    // the parent folder.
    for (const std::string_view path : {"."sv, "x/.."sv, "dir/"sv, "..\0x"sv})
        EXPECT_EQ(safeFileName(path), "");
}

} // namespace
} // namespace corvane::test
