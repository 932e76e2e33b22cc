// Messages that the library writes, as Python's email package and Werkzeug read them.
#include "formats/mime/message_encoder.h"

#include "formats/mime/dot_stuffing.h"
#include "foundation/escapes/hex.h"
#include "foundation/text/ascii.h"
#include "platform/charset.h"
#include "support/process.h"
#include "support/status.h"

#include <gmock/gmock.h>
#include <unistd.h>

namespace corvane::test {
namespace {

// The type and the encoding are in place before setData runs, because setData guesses only when no
// type was set: "\x80" alone becomes application/octet-stream, while "\x80" with "text/x" stays
// SevenBit.
Attachment dataPart(std::string data, std::string type = {}, TransferEncoding encoding = TransferEncoding::SevenBit) {
    Attachment part{.encoding = encoding, .contentType = std::move(type)};
    part.setData(std::move(data));
    return part;
}

// A failed setFile is reported here, and the part is returned all the same, so the test runs on
// and may fail again further down.
Attachment filePart(const std::string& path) {
    Attachment part;
    EXPECT_OK(part.setFile(path));
    return part;
}

// The message is not const because encoding writes to it: it fills in boundary, when that is
// empty, and messageHeaders.
std::string encoded(MimeMessage& message) {
    std::string text;
    MemorySink sink(text);
    EXPECT_OK(encodeMessage(message, sink));
    return text;
}

/// A line for each part, indented by its depth: its type and, for a leaf, its file name and its bytes in hex.
std::string outlineByPython(std::string_view message) {
    // The script fails on a defect that the parser notes in a part or a header value, and on a
    // header that starts with neither Content- nor MIME-, so a stray header line cannot pass
    // unseen. A leaf without a file name shows "-".
    return python(R"(
import email, email.policy, sys
def show(part, depth):
    assert not part.defects and not any(value.defects for value in part.values()), part.items()
    assert all(name.startswith(('Content-', 'MIME-')) for name in part.keys()), part.keys()
    leaf = [] if part.is_multipart() else [part.get_filename('-'), part.get_payload(decode=True).hex()]
    sys.stdout.buffer.write((' ' * depth + '|'.join([part.get_content_type()] + leaf) + '\n').encode())
    for child in part.iter_parts():
        show(child, depth + 1)
show(email.message_from_bytes(sys.stdin.buffer.read(), policy=email.policy.default), 0)
)",
                  message);
}

TEST(MessageEncoder, NestedMultipartsReadBackFromMemoryAndFromAFile) {
    const TempDir folder;
    const std::string image = noise(100'000);
    // In quoted-printable each of these bytes takes three characters, "=E9", so the 9000
    // characters need soft line breaks, which the reader must remove again.
    const std::string eightBit(3000, '\xE9');
    const Attachment alternative{.contentType = "multipart/alternative",
                                 .parts = {dataPart(eightBit, "text/plain", TransferEncoding::QuotedPrintable),
                                           dataPart("<p>Hi</p>\r\n", "text/html")}};
    const Attachment related{.contentType = "multipart/related",
                             .parts = {alternative, filePart(folder.write("Photo.JPG", image))}};
    // Python learns the boundary from the message headers, so they have to be part of the output
    // here.
    MimeMessage message{.settings = {.includeHeaders = true}};
    message.parts = {related, filePart(folder.write("notes.txt", "a \nb=c\n")), filePart(folder.write("empty", ""))};

    // The spaces before a type give its depth: mixed at 0, related at 1, alternative at 2 and its
    // two texts at 3.
    std::string expected = "multipart/mixed\n multipart/related\n  multipart/alternative\n";
    append(expected, {"   text/plain|-|", encodeHex(eightBit), "\n"});
    append(expected, {"   text/html|-|", encodeHex("<p>Hi</p>\r\n"), "\n"});
    // The type comes from the file extension, whatever its case: "JPG" gives image/jpeg.
    append(expected, {"  image/jpeg|Photo.JPG|", encodeHex(image), "\n"});
    // A text file's bare line feeds arrive as CRLF, while the blank before the line end and the
    // "=" survive the transfer encoding.
    append(expected, {" text/plain|notes.txt|", encodeHex("a \r\nb=c\r\n"), "\n"});
    expected += " application/octet-stream|empty|\n";
    EXPECT_EQ(outlineByPython(encoded(message)), expected);

    const std::string path = folder / "message";
    ASSERT_OK(encodeMessageToFile(message, path));
    EXPECT_EQ(outlineByPython(readFile(path)), expected);
    // Only the owner may read or write the message file.
    EXPECT_EQ(permissionsOf(path), 0600U);
}

TEST(MessageEncoder, WritesTheExactFrame) {
    // A boundary set beforehand is used as it stands, which is what lets the whole output be
    // compared.
    MimeMessage message{.boundary = "B"};
    // Of the 55 zero bytes, 54 make 18 groups of three, or 72 characters, which fill one base64
    // line. The byte left over becomes "AA==" on the next line.
    message.parts = {dataPart("one"), dataPart(std::string(55, '\0')),
                     dataPart("raw", "x/y", TransferEncoding::Unknown)};
    message.parts[1].name = "n";
    message.parts[1].filename = "f";
    message.parts[1].contentId = "<id>";
    message.parts[1].contentDisposition = "inline";
    // Ready-made headers take the place of the generated ones: neither "x/y" nor a transfer
    // encoding appears for this part, and its data goes out unchanged.
    message.parts[2].headers = "X: y\r\n";
    EXPECT_EQ(encoded(message), "--B\r\nContent-Type: text/plain\r\nContent-Transfer-Encoding: 7bit\r\n\r\none\r\n"
                                "--B\r\nContent-Type: application/octet-stream; name=\"n\"\r\nContent-Id: <id>\r\n"
                                "Content-Disposition: inline; name=\"n\"; filename=\"f\"\r\n"
                                "Content-Transfer-Encoding: base64\r\n\r\n" +
                                    std::string(72, 'A') +
                                    "\r\nAA==\r\n"
                                    "--B\r\nX: y\r\n\r\nraw\r\n--B--\r\n");
    // The headers are left here for the caller even when the output does not begin with them. They
    // have no line end after the last one.
    EXPECT_EQ(message.messageHeaders, "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"B\"");

    // A single part without alwaysMultipart needs no boundary: its own headers follow MIME-Version
    // directly, and no line end is added after the data.
    message.parts.resize(1);
    message.settings = {.alwaysMultipart = false, .includeHeaders = true};
    EXPECT_EQ(encoded(message),
              "MIME-Version: 1.0\r\nContent-Type: text/plain\r\nContent-Transfer-Encoding: 7bit\r\n\r\none");
}

TEST(MessageEncoder, KeepsItsBoundaryUntilReset) {
    MimeMessage message{.parts = {dataPart("x")}};
    // The first encoding fills the empty boundary and the second finds it set, so both give the
    // same bytes.
    const std::string first = encoded(message);
    EXPECT_THAT(message.boundary, testing::MatchesRegex("--boundary\\.crv\\.[0-9]+\\.[0-9]+\\.0"));
    EXPECT_EQ(encoded(message), first);

    // reset drops the parts and the boundary but not the count behind it, so the next boundary
    // ends in .1 instead of repeating .0.
    message.reset();
    EXPECT_EQ(encoded(message), "");
    message.parts = {dataPart("x")};
    encoded(message);
    EXPECT_THAT(message.boundary, testing::EndsWith(".1"));
}

TEST(MessageEncoder, NamesReadBackAndAddNoHeader) {
    const std::string longName = "Überraschungen für die ganze Familie – 日本語のとても長いファイル名.pdf";
    MimeMessage message{.settings = {.includeHeaders = true, .charset = "UTF-8"}};
    // The three names try different paths: non-ASCII text too long for one encoded word,
    // characters that need a backslash inside quotes, and a line break that could start a header
    // of its own.
    for (const std::string& name : {longName, std::string(R"(say "hi"; a\b.txt)"), std::string("a\r\nBcc: x")})
        message.parts.push_back(
            {.contentType = "a/b", .contentId = "<i>\r\n", .contentDisposition = "inline\r\n", .filename = name});

    // Strictly, a quoted string holds no encoded words; every mail reader decodes them all the same.
    const std::string script = R"(
import email, email.header, sys
for part in email.message_from_bytes(sys.stdin.buffer.read()).get_payload():
    name = email.header.make_header(email.header.decode_header(part.get_filename()))
    sys.stdout.buffer.write(f'{len(part.keys())} {name}\n'.encode())
)";
    // The 4 counts the headers of each part: type, id, disposition and transfer encoding. It would
    // be higher if "Bcc: x" or the line ends in the id and the disposition had started another. CR
    // and LF each become a space, hence the two blanks after "a".
    EXPECT_EQ(python(script, encoded(message)), "4 " + longName + "\n4 say \"hi\"; a\\b.txt\n4 a  Bcc: x\n");

    const std::string japaneseName = "表示ソフトの、二つの語に分かれるほど長いファイル名.pdf";
    // In this mode the file name is handed over as Shift_JIS bytes, so it is converted first; the
    // UTF-8 original is what must come back.
    message.settings.charsetMode = CharsetMode::Japanese;
    message.parts.resize(1);
    message.parts[0].filename = convertCharset(japaneseName, "UTF-8", "Shift_JIS").value();
    EXPECT_EQ(python(script, encoded(message)), "4 " + japaneseName + "\n");
}

TEST(MessageEncoder, FormDataReadsBack) {
    // The data ends in CRLF just before the CRLF that belongs to the delimiter, so a reader must
    // strip exactly one of them.
    const std::string bytes = noise(5000) + "\r\n";
    MimeMessage message{.boundaries = BoundaryMaker("---------------------------boundary")};
    message.parts = {dataPart(bytes, "image/png", TransferEncoding::Binary)};
    message.parts[0].contentDisposition = "form-data";
    message.parts[0].name = "up\"load";
    message.parts[0].filename = "a;b.png";
    // The body is made in a statement of its own because encoding fills message.boundary, which
    // the call below passes on. Inside one call the order of the two would not be fixed.
    const std::string body = encoded(message);
    EXPECT_EQ(python(R"(
import io, sys, werkzeug.formparser
body = sys.stdin.buffer.read()
_, files = werkzeug.formparser.MultiPartParser().parse(io.BytesIO(body), sys.argv[1].encode(), len(body))
for name, file in files.items():
    print(name, file.filename, file.read().hex())
)",
                     body, {message.boundary}),
              "up\"load a;b.png " + encodeHex(bytes) + "\n");
}

TEST(MessageEncoder, StreamsALargeFileAndReportsProgress) {
    // Counts the bytes and drops them, so that the output itself adds nothing to the peak memory
    // measured below.
    struct CountingSink : ByteSink {
        Status write(std::string_view bytes) override {
            count += std::ssize(bytes);
            return {};
        }
        std::int64_t count = 0;
    };
    constexpr std::int64_t size = 96 << 20;
    const TempDir folder;
    const std::string path = folder.writeSparse("large.bin", size);
    std::vector<int> progress;
    MimeMessage message{.onProgress = [&](int percent) { progress.push_back(percent); },
                        .parts = {dataPart("x"), filePart(path)}};

    // The baseline is taken after the parts are set up, so only the encoding counts.
    const std::int64_t before = resetPeakMemory();
    CountingSink sink;
    ASSERT_OK(encodeMessage(message, sink));
    // Base64 turns 96 MiB into 128 MiB, and the line ends push the count above that.
    EXPECT_GT(sink.count, size * 4 / 3);
    // The limit is 12 MiB, far below what holding the whole file would take.
    EXPECT_LT(peakMemory() - before, size / 8);
    // The calls are matched in order and with repeats: 50 comes twice for these two parts.
    EXPECT_THAT(progress, testing::ElementsAre(0, 25, 50, 50, 75, 100));
}

TEST(MessageEncoder, ReportsFileFailures) {
    const TempDir folder;
    EXPECT_EQ(outcomeOf(Attachment().setFile(folder / "none")),
              (Outcome{283, "File not found (" + folder / "none" + ": No such file or directory)"}));

    MimeMessage message{.parts = {filePart(folder.write("a", "x"))}};
    // /dev/full can be opened but refuses every write, which separates a write failure, 6, from an
    // output file that cannot be opened, 3.
    EXPECT_EQ(outcomeOf(encodeMessageToFile(message, "/dev/full")),
              (Outcome{6, "Can't write to file (/dev/full: No space left on device)"}));
    EXPECT_EQ(encodeMessageToFile(message, folder / "none/out").code(), 3);
    // setFile keeps the path and not the bytes, so a file removed afterwards fails only when the
    // message is encoded.
    ASSERT_EQ(unlink((folder / "a").c_str()), 0);
    EXPECT_EQ(outcomeOf(encodeMessageToFile(message, folder / "out")),
              (Outcome{4, "Can't open the file for read (doesn't exist?) (" + folder / "a" +
                              ": No such file or directory)"}));
}

TEST(Attachment, GuessesOnlyWhatWasNotSet) {
    EXPECT_EQ(dataPart("a\x7F").encoding, TransferEncoding::QuotedPrintable);
    EXPECT_EQ(dataPart("\x80").contentType, "application/octet-stream");
    EXPECT_EQ(dataPart("\x80", "text/x").encoding, TransferEncoding::SevenBit);

    const TempDir folder;
    // On this platform a backslash is an ordinary character in a file name, so this is one file in
    // the folder. The part's name still keeps only what follows the backslash.
    const std::string path = folder.write("dir\\a.gif", "GIF");
    // With a type set beforehand, the header block gets no disposition and no file name from
    // setFile, and the encoding stays 7bit.
    Attachment typed{.contentType = "a/b"};
    ASSERT_OK(typed.setFile(path));
    EXPECT_EQ(typed.headerBlock(), "Content-Type: a/b\r\nContent-Transfer-Encoding: 7bit\r\n");

    Attachment part = filePart(path);
    EXPECT_EQ(part.filename, "a.gif");
    // New data replaces what setFile had guessed: the image type, the file name and the source
    // path all go.
    part.setData("text");
    EXPECT_EQ(part.headerBlock(), "Content-Type: text/plain\r\nContent-Transfer-Encoding: 7bit\r\n");
    EXPECT_EQ(part.sourceFile, "");
}

// A dot is doubled at the start of the text and after CRLF, a lone LF or a lone CR. The dot behind
// "a" stays single because it does not begin a line.
TEST(DotStuffing, DoublesTheDotAfterEveryKindOfLineEnd) {
    EXPECT_EQ(dotStuffText(".a.\r\n.\n.\r.\r\n\r\nb"), "..a.\r\n..\n..\r..\r\n\r\nb");
    EXPECT_EQ(encodeMessageText("\x93\xFA\n.", CharsetMode::Japanese), "\x1B$BF|\x1B(B\n..");
}

} // namespace
} // namespace corvane::test
