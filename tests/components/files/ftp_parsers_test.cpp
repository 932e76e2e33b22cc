// The FTP parsers that need no socket: listing lines in every layout, their cutting into lines, and passive replies.
#include "components/files/ftp/ftp_listing.h"
#include "components/files/ftp/ftp_passive_reply.h"
#include "components/files/ftp/ftp_reply.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

using testing::ElementsAre;

struct ListingCase {
    std::string_view line;
    ListingFormat format;
    std::string_view name;
    std::int64_t size;
    std::string_view time;
    bool isDirectory;
};

TEST(FtpListing, ReadsEachLayoutIntoNameSizeTimeAndKind) {
    const ListingCase cases[] = {
        {"drwxr-xr-x 2 owner group 512 Jan 1 10:00 My Files", ListingFormat::Long, "My Files", 512, "Jan 1 10:00",
         true},
        {"-rw-r--r--   1 ann  staff  1048576 Mar 14  2023 report;v2.pdf", ListingFormat::Long, "report;v2.pdf", 1048576,
         "Mar 14 2023", false},
        // Without a group column, and with a numeric group.
        {"-rw-r--r-- 1 ann 77 Jun 30 09:15 data.bin", ListingFormat::Long, "data.bin", 77, "Jun 30 09:15", false},
        {"-rw-r--r-- 1 1000 1000 4096 Jun 30 09:15 x", ListingFormat::Long, "x", 4096, "Jun 30 09:15", false},
        {"lrwxrwxrwx 1 root root 7 Feb 2 2020 bin -> usr/bin", ListingFormat::Long, "bin -> usr/bin", 7, "Feb 2 2020",
         false},
        {"12-24-23  07:05PM       <DIR>          Old Stuff", ListingFormat::Long, "Old Stuff", 0, "12-24-23 07:05PM",
         true},
        {"01-02-24  10:00AM              1234 readme.txt", ListingFormat::Long, "readme.txt", 1234, "01-02-24 10:00AM",
         false},
        {"today.txt", ListingFormat::Long, "", 0, "", false},
        {"type=file;size=42;modify=20240102030405.5; a; b.txt", ListingFormat::Facts, "a; b.txt", 42,
         "20240102030405.5", false},
        {"Type=DIR;Modify=20240102030405; sub dir", ListingFormat::Facts, "sub dir", 0, "20240102030405", true},
        {"type=cdir; .", ListingFormat::Facts, ".", 0, "", false},
        {"=odd;size;type=dir; x", ListingFormat::Facts, "x", 0, "", true},
        {" name with blank", ListingFormat::Names, " name with blank", 0, "", false},
    };
    for (const ListingCase& test : cases) {
        const std::optional<DirEntry> entry = parseListingLine(test.line, test.format);
        ASSERT_TRUE(entry) << test.line;
        EXPECT_EQ(entry->line, test.line);
        EXPECT_EQ(entry->name, test.name) << test.line;
        EXPECT_EQ(entry->size, test.size) << test.line;
        EXPECT_EQ(entry->time, test.time) << test.line;
        EXPECT_EQ(entry->isDirectory, test.isDirectory) << test.line;
    }
    EXPECT_FALSE(parseListingLine("", ListingFormat::Names));
    for (const std::string_view total : {"total 12", "Total 12", "TOTAL"})
        EXPECT_FALSE(parseListingLine(total, ListingFormat::Long)) << total;
    EXPECT_TRUE(parseListingLine("tomorrow.txt", ListingFormat::Long));
    EXPECT_TRUE(parseListingLine("total", ListingFormat::Names));
}

TEST(FtpListing, CutsLinesWhateverTheBlocksAndKeepsTheLastUnterminatedOne) {
    const std::string data = "one\r\ntwo\n" + std::string(70'000, 'x') + "\r\n\r\nlast";
    for (const std::size_t piece : {std::size_t{1}, std::size_t{5}, data.size()}) {
        std::vector<std::string> lines;
        ListingSplitter splitter([&](std::string_view line) { lines.emplace_back(line); });
        for (std::size_t at = 0; at < data.size(); at += piece)
            splitter.take(std::string_view(data).substr(at, piece));
        splitter.finish();
        EXPECT_THAT(lines, ElementsAre("one", "two", std::string(70'000, 'x'), "", "last")) << piece;
    }
}

TEST(FtpPassiveReply, TakesOnlyWholeAddressesAndPorts) {
    const std::optional<PasvReply> pasv = parsePasvReply("227 Entering Passive Mode (192,168,1,2,3,4)");
    ASSERT_TRUE(pasv);
    EXPECT_EQ(pasv->host(), "192.168.1.2");
    EXPECT_EQ(pasv->port, 772);
    EXPECT_EQ(parsePasvReply("227 =10,0,0,5,2,10")->port, 522);
    for (const std::string_view bad :
         {"227 (10,0,0,5,2)", "227 (10,0,0,256,2,10)", "227 (10,0,0,5,0,0)", "227 none", "227 (1,2,3,4,5,99999)"})
        EXPECT_FALSE(parsePasvReply(bad)) << bad;

    const std::optional<EpsvReply> epsv = parseEpsvReply("229 Entering Extended Passive Mode (|||644|)");
    ASSERT_TRUE(epsv);
    EXPECT_EQ(epsv->host, "");
    EXPECT_EQ(epsv->port, 644);
    EXPECT_EQ(parseEpsvReply("229 ok (|1|10.0.0.9|65535|)")->host, "10.0.0.9");
    EXPECT_EQ(parseEpsvReply("229 ok (||10.0.0.9|80|)")->host, "");
    for (const std::string_view bad : {"229 (|||0|)", "229 |||644|", "229 (|||644)", "229 (|||65536|)", "229 (!!!5!)",
                                       "229 (|||-5|)", "229 (|||5x|)"})
        EXPECT_FALSE(parseEpsvReply(bad)) << bad;
}

TEST(FtpReply, TakesOneAndTwoAndThreeAsGoingWell) {
    EXPECT_EQ(judgeFtpReply("150 Opening"), ReplyKind::Preliminary);
    EXPECT_EQ(judgeFtpReply("226 Done"), ReplyKind::Positive);
    EXPECT_EQ(judgeFtpReply("331 Password"), ReplyKind::Positive);
    EXPECT_EQ(judgeFtpReply("426 Cut"), ReplyKind::Refusal);
    EXPECT_EQ(judgeFtpReply("550 No"), ReplyKind::Refusal);
    EXPECT_EQ(judgeFtpReply("x"), ReplyKind::Refusal);
}

} // namespace
} // namespace corvane
