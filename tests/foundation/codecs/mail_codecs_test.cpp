#include "foundation/codecs/base64_codec.h"
#include "foundation/codecs/codec_checks.h"
#include "foundation/codecs/file_codec/text_codecs.h"
#include "foundation/codecs/quoted_printable_codec.h"
#include "foundation/text/line_ends.h"
#include "support/process.h"

namespace corvane::test {
namespace {

using namespace std::literals;

TEST(Base64Codec, AgreesWithCoreutils) {
    for (const std::size_t size : {1, 53, 54, 55, 3000}) {
        const std::string bytes = noise(size);
        EXPECT_EQ(through<Base64Encoder>(bytes) + "\r\n", withCrlf(run({"base64", "-w72"}, bytes)));
        EXPECT_EQ(through<Base64Encoder>(bytes, Base64Lines::Unbroken), run({"base64", "-w0"}, bytes));
        EXPECT_EQ(through<Base64Decoder>(run({"base64", "-w61"}, bytes)), bytes);
    }
}

TEST(Base64Codec, SkipsForeignCharactersAndGoesOnAfterPadding) {
    EXPECT_EQ(through<Base64Decoder>(" QU*J\tD\r\nRA==\r\nRUY=Rw"), "ABCDEFG");
}

TEST(QuotedPrintableCodec, BreaksLinesAndProtectsTrailingBlanks) {
    const std::string x74(74, 'x');
    const std::pair<std::string, std::string> cases[] = {
        {"a b \n\xE9=\t\r\nc\rd ", "a b=20\r\n=E9=3D=09\r\nc=0Dd=20"},
        {x74 + "xyz", x74 + "x=\r\nyz"},
        {x74 + "\xE9", x74 + "=\r\n=E9"},
        {x74 + " \n", x74 + "=\r\n=20\r\n"},
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(through<QuotedPrintableEncoder>(text), encoded);
}

TEST(QuotedPrintableCodec, AgreesWithPython) {
    std::string text = noise(5000);
    std::erase(text, '\r');
    text = withCrlf(text);
    const std::string quopri = "import quopri, sys; sys.stdout.buffer.write(quopri.";

    const std::string encoded = through<QuotedPrintableEncoder>(text);
    EXPECT_EQ(python(quopri + "decodestring(sys.stdin.buffer.read()))", encoded), text);
    for (std::string_view rest = encoded; !rest.empty();)
        EXPECT_LE(takeLine(rest).size(), 76U);
    EXPECT_EQ(through<QuotedPrintableDecoder>(python(quopri + "encodestring(sys.stdin.buffer.read()))", text)), text);
}

TEST(QuotedPrintableCodec, ABadEscapeFailsUnlessItIsToBeKept) {
    EXPECT_EQ(through<QuotedPrintableDecoder>("a=\nb==\r\ne9\nc="), "ab\xE9\r\nc");
    EXPECT_EQ(through<QuotedPrintableDecoder>("=4\n"), "!-1 ");
    EXPECT_EQ(through<QuotedPrintableDecoder>("=4\n=zz", BadEscapes::Keep), "=4\r\n=zz");
}

TEST(QuotedPrintableCodec, ReadsBlanksBehindASoftBreakAsPadding) {
    EXPECT_EQ(through<QuotedPrintableDecoder>("a= \t\nb=  \r\nc=  "), "abc");
    EXPECT_EQ(through<QuotedPrintableDecoder>("a=  b\n"), "!-1 ");
    EXPECT_EQ(through<QuotedPrintableDecoder>("a=  b\n", BadEscapes::Keep), "a=  b\r\n");
    EXPECT_EQ(through<QuotedPrintableDecoder>("a=" + std::string(999, ' ') + "\nb", BadEscapes::Keep),
              "a=" + std::string(999, ' ') + "\r\nb");
}

TEST(TextCodecs, SequencesSurviveEveryCut) {
    EXPECT_EQ(through<UrlDecoder>("a+b%2fc%%41%C3%A9%4 100%"), "a b/c%Aé%4 100%");
    EXPECT_EQ(through<HexDecoder>("0G1 a\r\nfF00"), "\x01\xFF\0"s);
    EXPECT_EQ(through<EntityEncoder>("<é😀\xE9\x01>\xF0"), "&lt;é😀&#233;\x01&gt;&#240;");
    EXPECT_EQ(through<EntityDecoder>("&LT;&#65;&foo; and then some more text &#x20AC;&amp"),
              "<A&foo; and then some more text €&amp");
    EXPECT_EQ(through<LineEndReplacer>("a\r\n\nb\r\r\n\r", "|"), "a||b\r|\r");
}

} // namespace
} // namespace corvane::test
