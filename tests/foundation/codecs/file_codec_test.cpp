#include "foundation/codecs/file_codec/file_codec.h"
#include "foundation/escapes/hex.h"
#include "support/files.h"
#include "support/status.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

using namespace std::literals;
using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;
using enum CodecFormat;

class FileCodecs : public testing::Test {
protected:
    Outcome encode(CodecFormat format) { return runCodec(format, CodecDirection::Encode); }
    Outcome decode(CodecFormat format) { return runCodec(format, CodecDirection::Decode); }

    std::string encoded(CodecFormat format, std::string_view data) {
        codec.decodedData = data;
        EXPECT_EQ(encode(format), success);
        return codec.encodedData;
    }

    std::string decoded(CodecFormat format, std::string_view data) {
        codec.encodedData = data;
        EXPECT_EQ(decode(format), success);
        return codec.decodedData;
    }

    Outcome runCodec(CodecFormat format, CodecDirection direction) {
        codec.format = format;
        return outcomeOf(codec.runCodec(direction));
    }

    TempDir folder;
    FileCodec codec;
};

TEST_F(FileCodecs, EachFormatConvertsBothWays) {
    const struct {
        int format;
        std::string_view plain, text;
    } cases[] = {
        {1, "Cat", "Q2F0"},
        {2, "\xE9\r\n", "=E9\r\n"},
        {3, "a b/\n", "a%20b%2F%0A"},
        {4, "\x82\xA0", "\x1B$B$\"\x1B(B"},
        {5, "", "=ybegin line=128 size=0\r\n=yend size=0 crc32=0"},
        {8, "\0\xFF"sv, "00ff"},
        {9, "<é>\n", "&lt;é&gt;\r\n"},
        {12, "\xE9", "+AOk-"},
        {12, "☺", "+Jjo-"},
    };
    for (const auto& [format, plain, text] : cases) {
        EXPECT_EQ(encoded(CodecFormat{format}, plain), text);
        EXPECT_EQ(decoded(CodecFormat{format}, text), plain);
    }
    EXPECT_EQ(decoded(Url, "a%2\r\n0b\n"), "a b");
    EXPECT_EQ(encoded(None, "anything"), "");
}

TEST_F(FileCodecs, SettingsShapeTheOutput) {
    for (const char* setting : {"Base64LineBreak=no", "UseModifiedUTF7=yes", "CodePage=932", "MaxFileSize=100"})
        ASSERT_OK(codec.config(setting));
    EXPECT_EQ(encoded(Base64, std::string(57, '\0')), std::string(76, 'A'));
    EXPECT_EQ(encoded(Utf7, "\x82\xA0"), "&MEI-");
    EXPECT_EQ(*codec.config("UseModifiedUTF7"), "1");
    EXPECT_EQ(*codec.config("MaxFileSize"), "0");
}

TEST_F(FileCodecs, DigestsMatchTheirRfcs) {
    EXPECT_EQ(encoded(Md5, ""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(encoded(Sha1, "abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");

    const struct {
        std::string algorithm, key;
        std::string_view code;
    } cases[] = {
        {"MD5-", "Jefe", "750c783e6ab0b503eaa86e310a5db738"},
        {"MD5-64", "0x4a656665", "750c783e6ab0b503"},
        {"SHA1", "Jefe", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {"SHA1/96", "Jefe", "effcdf6ae5eb2fa2d27416d5"},
    };
    for (const auto& [algorithm, key, code] : cases) {
        ASSERT_OK(codec.config("HMACAlgorithm=" + algorithm));
        ASSERT_OK(codec.config("HMACKey=" + key));
        EXPECT_EQ(encodeHex(encoded(Hmac, "what do ya want for nothing?")), code);
    }
}

TEST_F(FileCodecs, ARequestThatCannotBeMetCreatesNoFile) {
    codec.encodedFile = folder / "out";
    ASSERT_OK(codec.config("HMACAlgorithm=sha1"));
    EXPECT_EQ(encode(Hmac), (Outcome{500, "Invalid HMACAlgorithm."}));
    EXPECT_EQ(encode(Uuencode), (Outcome{7, "Please supply a filename for uuencoded data"}));
    EXPECT_EQ(encode(CodecFormat{13}), (Outcome{25, "Output buffer length was not calculated."}));
    codec.decodedFile = std::exchange(codec.encodedFile, {});
    EXPECT_EQ(decode(Md5), (Outcome{19, "The current format does not support decoding."}));
    EXPECT_THAT(folder.list(), ElementsAre());
}

TEST_F(FileCodecs, FileFailuresHaveTheirCodes) {
    codec.decodedData = "data";
    const std::pair<std::string, Outcome> outputs[] = {
        {folder / "missing/out",
         {3, "Can't create the file for write (illegal name ?) (" + folder / "missing/out" +
                 ": No such file or directory)"}},
        {folder.write("old", "longer text"), {8, "File exists and Overwrite is set to FALSE."}},
        {folder / std::string(1024, 'x'),
         {16, "The given filename doesn't exist (" + folder / std::string(1024, 'x') + ": File name too long)"}},
    };
    for (const auto& [path, outcome] : outputs) {
        codec.encodedFile = path;
        EXPECT_EQ(encode(Hex), outcome);
    }

    codec.existingFile = ExistingFile::Replace;
    codec.encodedFile = folder / "old";
    EXPECT_EQ(encode(Hex), success);
    EXPECT_EQ(readFile(codec.encodedFile), "64617461");
    codec.encodedFile = "/dev/full";
    EXPECT_EQ(encode(Hex), (Outcome{6, "Can't write to file (/dev/full: No space left on device)"}));

    codec.encodedFile = folder / "missing";
    EXPECT_EQ(decode(Hex), (Outcome{4, "Can't open the file for read (doesn't exist?) (" + folder / "missing" +
                                           ": No such file or directory)"}));
    codec.encodedFile = folder.path();
    EXPECT_EQ(decode(Hex), (Outcome{5, "Can't read from file (" + folder.path() + ": Is a directory)"}));
}

TEST_F(FileCodecs, OutputBeforeAFailureStays) {
    codec.encodedData = "good=zz";
    codec.decodedFile = folder / "out";
    EXPECT_EQ(decode(QuotedPrintable).code, -1);
    EXPECT_EQ(readFile(codec.decodedFile), "good");
}

TEST_F(FileCodecs, OnlyTheLastByteOfATextFileCanMarkItsEnd) {
    codec.decodedFile = folder.write("text", "a\x1A\n\x1A");
    EXPECT_EQ(encoded(QuotedPrintable, {}), "a=1A\r\n");
    EXPECT_EQ(encoded(Hex, {}), "611a0a1a");
}

TEST_F(FileCodecs, SplitsOverNumberedFilesAndJoinsThemAgain) {
    const struct {
        CodecFormat format;
        std::string_view lineBreak, secondName, secondStart, secondEnd;
    } cases[] = {
        {Base64, "Base64LineBreak=1", "part01.B64", "\r\neHh4", "eHh4"},
        {Base64, "Base64LineBreak=0", "part01.B64", "eHh4", "eHh4"},
        {QuotedPrintable, "Base64LineBreak=1", "part01.Q_P", "xxx", "x=\r\n"},
        {Uuencode, "Base64LineBreak=1", "part01.UUE", "------------ Part 2 of 6 ------------\r\nM",
         "\r\n-------- End of part 2 of 6 --------\r\n"},
    };
    const std::string data(3000, 'x');
    codec.fileName = "x.txt";
    ASSERT_OK(codec.config("MaxFileSize=1000"));
    for (const auto& [format, lineBreak, secondName, secondStart, secondEnd] : cases) {
        const TempDir parts;
        ASSERT_OK(codec.config(lineBreak));
        codec.encodedFile = parts / "part??.txt";
        encoded(format, data);
        for (const std::string& name : parts.list())
            EXPECT_LE(readFile(parts / name).size(), 1000U);
        EXPECT_THAT(readFile(parts / secondName),
                    AllOf(StartsWith(std::string(secondStart)), EndsWith(std::string(secondEnd))));
        EXPECT_EQ(decoded(format, {}), data);
    }
}

TEST_F(FileCodecs, SplittingNeedsNamesThatAreNumberedAndFree) {
    codec.decodedData = noise(1000);
    ASSERT_OK(codec.config("MaxFileSize=244"));
    codec.encodedFile = folder / "single";
    EXPECT_EQ(encode(Base64), (Outcome{17, "There are no more files where to read from or write to"}));

    folder.write("%s%n1.B64", "taken");
    codec.encodedFile = folder / "%s%n?";
    EXPECT_EQ(encode(Base64).code, 8);

    codec.fileName = "too small a limit to split at";
    codec.encodedFile = folder / "whole?";
    EXPECT_EQ(encode(Uuencode), success);
    EXPECT_THAT(folder.list(), ElementsAre("%s%n0.B64", "%s%n1.B64", "single", "whole0.UUE"));
}

TEST_F(FileCodecs, NamesInTheDataCarryNoFolders) {
    codec.decodedFile = folder.write("private/cat.txt", "Cat");
    EXPECT_EQ(encoded(Uuencode, {}), "begin 755 cat.txt\r\n#0V%T\r\n`\r\nend\r\n");

    codec.decodedFile = folder / "private/";
    decoded(Uuencode, "begin 0644  ../x.bin \r\n#0V%T\r\n`\r\nend\r\n");
    EXPECT_EQ(readFile(folder / "private/x.bin"), "Cat");
    EXPECT_EQ(codec.fileName, "../x.bin");
    EXPECT_EQ(codec.fileMode, "0644");

    codec.decodedFile = folder / "private/";
    codec.encodedData = "begin 644 ..\n`\nend\n";
    EXPECT_EQ(decode(Uuencode).code, 3);

    for (const auto& [sent, taken] : {std::pair("/etc/passwd ", "passwd"), {"a/..", ""}}) {
        codec.decodedFile.clear();
        decoded(Yenc, "=ybegin name="s + sent + "\n=yend \n");
        EXPECT_EQ(codec.decodedFile, taken);
    }
}

TEST_F(FileCodecs, ReportsEachStepOfProgressOnce) {
    std::vector<int> percents;
    codec.progress = {25, [&](int percent) { percents.push_back(percent); }};
    encoded(Utf7, std::string(100000, 'x'));
    EXPECT_THAT(percents, ElementsAre(0, 25, 50, 75, 100));
}

TEST_F(FileCodecs, MemoryDoesNotGrowWithTheFile) {
    constexpr std::int64_t size = 48 << 20;
    codec.encodedFile = folder.writeSparse("one endless line", size, "begin 644 a\n");
    const std::int64_t before = resetPeakMemory();
    EXPECT_EQ(decode(Uuencode).code, 1);
    EXPECT_LT(peakMemory() - before, size / 2);
}

TEST(FileSource, ARangeMustLieInsideTheFile) {
    const TempDir folder;
    const std::string path = folder.write("file", "0123456789");
    FileSource source;
    ASSERT_OK(source.openRange(path, 2, 3));
    EXPECT_EQ(*source.read(), "234");
    EXPECT_EQ(*source.read(), "");
    ASSERT_OK(source.openRange(path, 8, 3));
    EXPECT_EQ(source.read().status().code(), 5);
}

} // namespace
} // namespace corvane::test
