#include "foundation/codecs/codec_checks.h"
#include "foundation/codecs/file_codec/uuencode.h"
#include "foundation/codecs/file_codec/yenc.h"
#include "support/process.h"

#include <numeric>

namespace corvane::test {
namespace {

using namespace std::literals;

std::string uudecoded(std::string_view text, UuChecking checking = UuChecking::Strict) {
    return through<UuDecoder>(text, checking, [](const UuHeader&) { return Status(); });
}

std::string ydecoded(std::string_view text) {
    std::string name;
    return through<YencDecoder>(text, name);
}

TEST(Uuencode, AgreesWithSharutils) {
    const TempDir folder;
    for (const std::size_t size : {0, 1, 44, 45, 3000}) {
        const std::string bytes = noise(size);
        const std::string path = folder.write("plain", bytes);
        run({"chmod", "644", path});
        const std::string theirs = run({"uuencode", path, "a b.bin"});
        EXPECT_EQ(through<UuEncoder>(bytes, UuHeader{"644", "a b.bin"}), withCrlf(theirs));
        EXPECT_EQ(uudecoded("Subject: begin here\n\n" + theirs + "-- \nsignature\n"), bytes);
    }
}

TEST(Uuencode, StrictDecodingSkipsWhatIsNoData) {
    EXPECT_EQ(uudecoded("begin 644 a\n#0V%T\n\n#0V%\n#0v%t\n \n#0V%T\nend\n"), "CatCat");
    EXPECT_EQ(uudecoded("begin 644 a\n#0V%T\n!00  \n \n#0V%T\n"), "CatA");
    EXPECT_EQ(uudecoded("begin 644 a\n#0V%TX\n#00\nend\n", UuChecking::Lenient), "CatA\0\0"s);
}

TEST(Uuencode, TextThatIsCutShortFails) {
    EXPECT_EQ(uudecoded("#0V%T\n"), "!18 The starting `begin' was not found. Is this uuencoded data?");
    EXPECT_EQ(uudecoded("begin 644 a\n#0V%T\n"), "!1 Short uuencoded file");
    EXPECT_EQ(uudecoded("begin 644 a\n#0V%T\n`\n"), "!2 The closing `end' was not found");
}

TEST(Yenc, WritesHeaderEscapesAndLines) {
    EXPECT_EQ(through<YencEncoder>("\0"sv, 1, ""), "=ybegin line=128 size=1\r\n*\r\n=yend size=1 crc32=d202ef8d");

    const std::string bytes = "\xD6\xE0\xE3\x13\x04\xDF\xF6" + std::string(115, '\x01') + "\xD6\x01";
    const std::string text = through<YencEncoder>(bytes, 124, "c:\\dir\\file.bin");
    EXPECT_EQ(text.substr(0, text.find("=yend")),
              "=ybegin line=128 size=124 name=file.bin\r\n=@=J=M=}=n\t " + std::string(115, '+') + "=@\r\n+\r\n");
}

TEST(Yenc, AgreesWithUudeview) {
    const TempDir folder;
    // The checksum of these bytes starts with a zero, which we leave out and others write.
    std::string bytes(1011, '\0');
    std::iota(bytes.begin(), bytes.end(), 0);
    const std::string theirs = run({"uuenview", "-y", folder.write("theirs.bin", bytes)});
    ASSERT_TRUE(contains(theirs, " crc32=0"));
    EXPECT_EQ(ydecoded(theirs), bytes);

    const std::string ours = through<YencEncoder>(bytes, std::ssize(bytes), "ours.bin");
    run({"uudeview", "-i", "-q", "-p", folder.path(), folder.write("article", ours + "\r\n")});
    EXPECT_EQ(readFile(folder / "ours.bin"), bytes);
}

TEST(Yenc, ChecksEachBlockAndPartOnItsOwn) {
    // "123456789", whose CRC-32 is the published check value.
    const std::string data = "[\\]^_`abc\r\n";
    const std::string block = "=ybegin size=9 name=a part=b\r\n" + data;
    const std::string part = "=ybegin part=1 name=a\r\nskipped\r\n=ypart begin=1\r\n" + data;
    const std::string corrupt = "!24 CRC check failed when YDecoding (Corrupt data).";
    const std::pair<std::string, std::string> cases[] = {
        {block + "=yend crc32=CBF43926\nbetween\n> " + block + "=yend crc32=cbf43926 x", "123456789123456789"},
        {part + "=yend part=1 pcrc32=cbf43926\n" + part + "=yend part=2 pcrc32=cbf43926 crc32=0", "123456789123456789"},
        {block + "=yend size=9", "123456789"},
        {block + "=yend crc32=cbf43927", corrupt},
        {part + "=yend part=1 pcrc32=0 crc32=cbf43926", corrupt},
        {block + "=yend crc32=", "!432 "},
        {block + "ab=\r\n=yend ", "!23 Escape character found at end of line."},
        {block, "!22 No '=yend' found when YDecoding."},
        {data, "!21 Format error when YDecoding."},
    };
    for (const auto& [text, result] : cases)
        EXPECT_EQ(ydecoded(text), result) << text;
}

TEST(Yenc, ALineMayBeOfAnyLength) {
    std::string line = "k";
    for (int count = 0; count < 2000; ++count)
        line += "=@";
    EXPECT_EQ(ydecoded("=ybegin \r\n" + line + "\r\n=yend "), "A" + std::string(2000, '\xD6'));
}

} // namespace
} // namespace corvane::test
