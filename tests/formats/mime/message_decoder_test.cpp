/*
 * Checks the splitting of a MIME message into parts and the decoding of their bodies.
 * decodeMessage() comes first and fills in the parts; decodePart(), getPartText() and
 * decodePartToFile() then fetch a body by index. The source is the message text itself or the path
 * of a file. A message without its final boundary fails but keeps the parts found so far, which
 * the tests then read. The helpers decoded() and bodyOf() expect success, so tests of a failure
 * call the functions directly.
 */
#include "formats/mime/message_decoder.h"

#include "formats/mime/part_bodies.h"
#include "foundation/text/ascii.h"
#include "support/process.h"
#include "support/status.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

MimeMessage decoded(std::string text, MimeSettings settings = {}) {
    MimeMessage message{.settings = std::move(settings), .source = std::move(text)};
    EXPECT_OK(decodeMessage(message));
    return message;
}

std::string bodyOf(MimeMessage& message, int index) {
    const Result<std::string_view> body = decodePart(message, index);
    EXPECT_OK(body);
    return body.ok() ? std::string(*body) : "";
}

std::string multipart(std::string_view body) {
    return concat({"Content-Type: multipart/mixed; boundary=b\r\n\r\n", body});
}

TEST(MessageDecoder, ReadsWhatPythonWrites) {
    const std::string name = "Überraschungen für die ganze Familie – 日本語のとても長いファイル名.bin";
    const std::string bytes = noise(150'000);
    const std::string script = R"(
import email.message, email.policy, sys
message = email.message.EmailMessage(email.policy.default.clone(linesep=sys.argv[2]))
message.set_content('Grüße = ' * 30, cte='quoted-printable')
message.add_attachment(sys.stdin.buffer.read(), 'application', 'x-noise', filename=sys.argv[1], cid='<n@x>')
message.add_attachment('y' * 100000, cte='8bit')
message.preamble, message.epilogue = 'before', 'after'
sys.stdout.buffer.write(message.as_bytes())
)";
    for (const std::string lineEnd : {"\r\n", "\n"}) {
        const TempDir folder;
        const std::string text = python(script, bytes, {name, lineEnd});
        for (const bool inFile : {false, true}) {
            MimeMessage message{.settings = {.requireVersionHeader = true, .tempFilePath = folder.path()},
                                .source = inFile ? folder.write("message", text) : text,
                                .sourceIsFile = inFile};
            ASSERT_OK(decodeMessage(message));
            ASSERT_EQ(message.parts.size(), 3U);
            EXPECT_EQ(message.contentType, "multipart/mixed");
            // The quoted-printable text ends in CRLF even where the message has bare LF, while the
            // 8bit part below keeps the message's own line end.
            EXPECT_THAT(bodyOf(message, 0), testing::MatchesRegex("(Grüße = ){30}\r\n"));
            EXPECT_EQ(message.parts[1].filename, name);
            EXPECT_EQ(message.parts[1].contentId, "<n@x>");
            EXPECT_EQ(*getPartText(message, 2), std::string(100'000, 'y') + lineEnd);

            const Result<std::string> path = decodePartToFile(message, 1);
            ASSERT_OK(path);
            EXPECT_EQ(readFile(*path), bytes);
            // Before decoding, dataSize may be an estimate; from here on it is exact.
            EXPECT_EQ(message.parts[1].dataSize, std::ssize(bytes));
            EXPECT_EQ(*decodePartToFile(message, 1), *path);
        }
        // One file belongs to the message held in memory and one to the message read from a file.
        // The second decodePartToFile() call added none.
        EXPECT_THAT(folder.list(), testing::ElementsAre("crvtmpmim2.t0", "crvtmpmim2.t1", "message"));

        // Cuts the text just before the closing delimiter but keeps the line end in front of it.
        MimeMessage unclosed{.source = text.substr(0, text.rfind("\n--") + 1)};
        EXPECT_EQ(decodeMessage(unclosed).code(), 282);
        ASSERT_EQ(unclosed.parts.size(), 3U);
        EXPECT_EQ(bodyOf(unclosed, 1), bytes);
    }
}

TEST(MessageDecoder, FindsDelimitersOnlyAtLineStarts) {
    // The second line's CR and LF come to lie on both sides of the end of a block.
    for (std::size_t length = fileBlockSize - 62; length < fileBlockSize - 52; ++length) {
        // --bx begins like the delimiter but goes on, so it belongs to the body. The 45 bytes of
        // headers, the 7 of the first delimiter and blank line and the 6 of this line put the CR
        // after the body at 58 + length, from 4 bytes before the block size to 5 after it.
        const std::string body = "--bx\r\n" + std::string(length, 'a');
        MimeMessage message =
            decoded(multipart("--b\r\n\r\n" + body + "\r\n--b \r\n\r\n\r\n--b\r\nContent-Type: a/b\r\n--b--"));
        ASSERT_EQ(message.parts.size(), 3U);
        EXPECT_EQ(bodyOf(message, 0), body);
        EXPECT_EQ(bodyOf(message, 1), "");
        EXPECT_EQ(message.parts[2].contentType, "a/b");
    }
}

TEST(MessageDecoder, ACutMessageFailsAndKeepsItsParts) {
    const std::string text = multipart("--b\r\n\r\none\r\n--b\r\nA: b\r\n\r\ntwo\r\n--b--");
    MimeMessage message;
    // Starts with the headers alone and ends one byte short of the whole, where --b- is still no
    // final delimiter.
    for (std::size_t length = multipart("").size(); length < text.size(); ++length) {
        message.reset();
        message.source = text.substr(0, length);
        EXPECT_EQ(outcomeOf(decodeMessage(message)), (Outcome{282, "Could not find final boundary."})) << length;
    }
    EXPECT_EQ(bodyOf(message, 0), "one");
}

TEST(MessageDecoder, ReadsASinglePartAndReportsItsFields) {
    std::string heard;
    MimeMessage message{.onHeader =
                            [&](std::string_view name, std::string_view value) {
                                append(heard, {name, "=", value, "|"});
                            },
                        .source =
                            "Content-Transfer-Encoding: BASE64\nContent-Type: a/b;\n x=\"name=no\"\nSubject: Café\n"
                            "Content-Disposition: inline; filename=\"=?x?Q?f_1?=\"; name=n\n\n" +
                            std::string(4000, 'A')};
    ASSERT_OK(decodeMessage(message));
    EXPECT_THAT(heard,
                testing::StartsWith("Content-Transfer-Encoding=BASE64|Content-Type=a/b; x=\"name=no\"|Subject=Café|"));
    ASSERT_EQ(message.parts.size(), 1U);
    const Attachment& part = message.parts[0];
    EXPECT_EQ(concat({part.contentType, "|", part.name, "|", part.filename}), "a/b|n|f 1");
    // 4000 base64 characters hold 3000 bytes; the size given before decoding is an estimate, here
    // 10 too high.
    EXPECT_EQ(part.dataSize, 3010);
    EXPECT_EQ(bodyOf(message, 0), std::string(3000, '\0'));

    EXPECT_EQ(decoded("Content-Transfer-Encoding: b\r\n\r\n").parts[0].encoding, TransferEncoding::Unlisted);
}

TEST(MessageDecoder, GivenHeadersMakeAllTheSourceBody) {
    // The blank line that multipart() adds ends the given headers, so the base64 line after it
    // does not count and x is read as it stands.
    MimeMessage message{.messageHeaders = multipart("Content-Transfer-Encoding: base64"),
                        .source = "--b\n\nx\n--b--\n"};
    ASSERT_OK(decodeMessage(message));
    ASSERT_EQ(message.parts.size(), 1U);
    EXPECT_EQ(message.parts[0].contentType, "");
    EXPECT_EQ(bodyOf(message, 0), "x");
}

TEST(MessageDecoder, FollowsItsSettings) {
    const std::string spaced = "Content-Type: multipart/mixed; boundary = b\r\n\r\n--b--";
    // Without the setting the spaced boundary is not recognised, which leaves it empty but is no
    // error.
    EXPECT_EQ(decoded(spaced).boundary, "");
    EXPECT_EQ(decoded(spaced, {.spaceAroundBoundary = true}).boundary, "b");

    decoded("MIME-Version: 1.0 (by hand)\r\n\r\n", {.requireVersionHeader = true});
    for (const char* text : {"MIME-Version: 1.1\r\n\r\n", "Subject: none\r\n\r\n"}) {
        MimeMessage message{.settings = {.requireVersionHeader = true}, .source = text};
        EXPECT_EQ(outcomeOf(decodeMessage(message)), (Outcome{281, "Unknown MIME type."}));
    }
}

TEST(PartBodies, FailuresLeaveNothingBehind) {
    const TempDir folder;
    MimeMessage message =
        decoded("Content-Transfer-Encoding: quoted-printable\r\n\r\na=ZZ", {.tempFilePath = folder.path()});
    EXPECT_EQ(message.parts[0].dataSize, 1023);
    EXPECT_EQ(outcomeOf(getPartText(message, -1)), (Outcome{280, "Invalid PartIdx"}));
    EXPECT_EQ(decodePart(message, 1).status().code(), 280);
    // ZZ is not hexadecimal, so decoding fails in memory and to a file alike, and the folder must
    // still be empty afterwards.
    EXPECT_EQ(decodePart(message, 0).status().code(), -1);
    EXPECT_EQ(decodePartToFile(message, 0).status().code(), -1);
    EXPECT_THAT(folder.list(), testing::IsEmpty());

    // These settings replace the old ones as a whole. The body now decodes, with the bad escape
    // left as written, but the folder none does not exist, so no file can be created in it.
    message.settings = {.ignoreInvalidQpEncoding = true, .tempFilePath = folder / "none"};
    EXPECT_EQ(bodyOf(message, 0), "a=ZZ");
    EXPECT_EQ(decodePartToFile(message, 0).status().code(), 285);

    MimeMessage inFile{.source = folder.write("message", "A: b\r\n\r\nbody"), .sourceIsFile = true};
    ASSERT_OK(decodeMessage(inFile));
    // The body is read from the file when it is asked for, not when the message is decoded. Two of
    // its four bytes are gone by then, which must give an error and not a shorter body.
    folder.write("message", "A: b\r\n\r\nbo");
    EXPECT_EQ(outcomeOf(decodePart(inFile, 0)), (Outcome{286, "Can't read from Message file"}));
}

} // namespace
} // namespace corvane::test
