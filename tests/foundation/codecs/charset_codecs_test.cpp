#include "foundation/codecs/codec_checks.h"
#include "foundation/codecs/japanese.h"
#include "foundation/codecs/utf7.h"
#include "support/process.h"

namespace corvane::test {
namespace {

using namespace std::literals;

constexpr Utf7Form plain = Utf7Form::Plain;
constexpr Utf7Form modified = Utf7Form::Modified;

TEST(Japanese, AgreesWithIconvOnWholeRowsOfKanji) {
    std::string jis;
    for (char row = 0x30; row <= 0x73; ++row) {
        if (row == 0x4F) // Only half of it is assigned.
            continue;
        jis += "row \x1B$B";
        for (char cell = 0x21; cell <= 0x7E; ++cell)
            jis += {row, cell};
        jis += "\x1B(B\r\n";
    }
    const std::string shiftJis = run({"iconv", "-f", "ISO-2022-JP", "-t", "SHIFT_JIS"}, jis);
    EXPECT_EQ(through<Iso2022JpDecoder>(jis), shiftJis);
    EXPECT_EQ(through<Iso2022JpEncoder>(shiftJis), jis);
}

TEST(Japanese, WidensKatakanaAsNkfDoes) {
    std::string text;
    for (int kana = 0xA1; kana <= 0xDF; ++kana)
        for (const char* mark : {"", "\xDE", "\xDF"})
            append(text, {std::string(1, static_cast<char>(kana)), mark, "\n"});
    EXPECT_EQ(through<Iso2022JpEncoder>(text), run({"nkf", "-S", "-j", "-X"}, text));
}

TEST(Japanese, TextThatIsCutShortStillEndsProperly) {
    EXPECT_EQ(through<Iso2022JpEncoder>("\x82\xA0\x82"), "\x1B$B$\"\x1B(B");
    EXPECT_EQ(through<Iso2022JpEncoder>("\xB6\xDE"), "\x1B$B%,\x1B(B");
    for (const char* end : {"$", "\x1B", "\x1B(", "$\x1B(B"})
        EXPECT_EQ(through<Iso2022JpDecoder>("\x1B$B$\""s + end), "\x82\xA0");
}

TEST(Japanese, EncodedWords) {
    EXPECT_EQ(encodeIso2022JpWord("\x82\xA0"), "=?ISO-2022-JP?B?GyRCJCIbKEI=?=");
    EXPECT_EQ(decodeIso2022JpBWord("=?iso-2022-jp?b?GyRCJCIbKEI=?="), "\x82\xA0");
    EXPECT_EQ(decodeIso2022JpQWord("=?ISO-2022-JP?Q?_=1B$B$=22=1b(B?="), " \x82\xA0");
    EXPECT_EQ(decodeIso2022JpBWord("=?ISO-2022-JP?B?="), "");
}

TEST(Utf7, ConvertsTheExamplesOfTheRfcsBothWays) {
    const struct {
        Utf7Form form;
        std::string_view text, encoded;
    } cases[] = {
        {modified, "~peter/mail/台北/日本語", "~peter/mail/&U,BTFw-/&ZeVnLIqe-"},
        {modified, "A&B+é&", "A&-B+&AOk-&-"},
        {plain, "Hi Mom -☺-!", "Hi Mom -+Jjo--+ACE-"},
        {plain, "A+B&", "A+-B+ACY-"},
    };
    for (const auto& [form, text, encoded] : cases) {
        EXPECT_EQ(through<Utf7Encoder>(text, form, utf8Charset), encoded);
        EXPECT_EQ(through<Utf7Decoder>(encoded, form, utf8Charset), text);
    }
}

TEST(Utf7, AgreesWithIconv) {
    const std::string text = "Entwürfe & \"Отправленные\" 😀😀x\t+ \uFFFDé";
    const std::string mailbox = run({"iconv", "-f", "UTF-8", "-t", "UTF-7-IMAP"}, text);
    EXPECT_EQ(through<Utf7Encoder>(text, modified, utf8Charset), mailbox);
    EXPECT_EQ(through<Utf7Decoder>(mailbox, modified, utf8Charset), text);
    EXPECT_EQ(through<Utf7Decoder>(run({"iconv", "-f", "UTF-8", "-t", "UTF-7"}, text), plain, utf8Charset), text);
    EXPECT_EQ(run({"iconv", "-f", "UTF-7", "-t", "UTF-8"}, through<Utf7Encoder>(text, plain, utf8Charset)), text);
}

TEST(Utf7, ARunNeedsNoClosingDash) {
    EXPECT_EQ(through<Utf7Decoder>("A+ImIDkQ. 1 + 1", plain, utf8Charset), "A≢Α. 1 + 1");
    EXPECT_EQ(through<Utf7Decoder>("x&AOk", modified, utf8Charset), "xé");
}

TEST(Utf7, AListedNameCanBeSentBackInEveryCodePage) {
    const struct {
        int codePage;
        std::string_view encoded, text;
    } cases[] = {
        {0, "caf&AOk-", "caf\xE9"},  {0, "&AOkmOg-", "é☺"},      {0, "&AMMAqQ-", "Ã©"},
        {65001, "caf&AOk-", "café"}, {932, "&MEI-", "\x82\xA0"},
    };
    for (const auto& [codePage, encoded, text] : cases) {
        EXPECT_EQ(*decodeUtf7(encoded, modified, codePage), text);
        EXPECT_EQ(*encodeUtf7(text, modified, codePage), encoded);
    }
}

TEST(Utf7, RefusesWhatItCannotConvert) {
    EXPECT_EQ(decodeUtf7("&MEI-", modified, 1252).status().code(), 434);
    for (const char* broken : {"&2D0-x", "&2D0-", "&AO-"})
        EXPECT_EQ(decodeUtf7(broken, modified, 0).status().code(), 434) << broken;
    EXPECT_EQ(encodeUtf7("\x82", modified, 932).status().code(), 434);
    EXPECT_EQ(encodeUtf7("a\0b"sv, modified, 0).status().code(), 434);
}

} // namespace
} // namespace corvane::test
