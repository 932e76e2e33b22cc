/*
 * Checks that headers with non-ASCII text are written as encoded words that other software can
 * read, and where their lines are folded. The round-trip tests collect the headers in one block
 * and let Python's email package decode it. Exact layouts are checked with withWords(), which
 * turns a readable pattern into the ISO-2022-JP form. The source is UTF-8 while the Japanese mode
 * takes Shift_JIS, so its input goes through shiftJis() first.
 */
#include "formats/mime/headers/header_encoding.h"

#include "formats/mime/headers/header_decoding.h"
#include "formats/mime/headers/header_folding.h"
#include "foundation/escapes/base64.h"
#include "foundation/text/ascii.h"
#include "foundation/text/line_ends.h"
#include "platform/charset.h"
#include "support/process.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

constexpr HeaderCharset utf8{.name = "UTF-8"};
constexpr HeaderCharset japanese{.mode = CharsetMode::Japanese};

std::string shiftJis(std::string_view text) {
    return convertCharset(text, "UTF-8", "Shift_JIS").value();
}

/// A line for each header: its text, or its names and addresses. Every encoded word must be whole and short.
std::string readByPython(std::string_view headers) {
    // Decoding the block as ASCII fails on a raw non-ASCII byte. Each word is decoded by itself,
    // so a character cut in two between words raises an error. 75 is the longest encoded word that
    // RFC 2047 allows.
    return python(R"(
import base64, email, email.policy, re, sys
block = sys.stdin.buffer.read()
for word in re.finditer(r'=\?([^?]+)\?B\?([^?]*)\?=', block.decode('ascii')):
    assert len(word[0]) <= 75, word[0]
    base64.b64decode(word[2]).decode(word[1])
for name, value in email.message_from_bytes(block + b'\r\n', policy=email.policy.default).items():
    assert not value.defects, value.defects
    text = ''.join(f'[{each.display_name}|{each.addr_spec}]' for each in value.addresses) if name == 'To' else value
    sys.stdout.buffer.write(f'{text}\n'.encode())
)",
                  headers);
}

TEST(HeaderEncoding, SubjectsReadBack) {
    // The line breaks in the last two subjects must not reach the header, or Bcc would become a
    // header of its own. In Shift_JIS the second byte of 表 and of ソ is a backslash.
    const std::string subjects[] = {
        "plain words that go on for long enough to be folded, with 1,000,000,000,000 commas at the fold",
        "日本語 の 件名  two blanks, then 日本",
        "aあいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよ表示ソフト",
        "件 https://example.org/a/very/long/word/that/no/line/can/hold/at/all/in/one/piece end",
        "一,二 a,日本,b 1,000, bbbbbbbbbbbbbbbbbbbbbb,c,dddddddddddddddddddddd end",
        "a plain start long enough to fold,\tthen two blanks  日本  and two more  end",
        "改行\r\nBcc: victim@example.org",
        "line\nBcc: victim@example.org",
    };
    std::string headers;
    std::string expected;
    for (const std::string& subject : subjects) {
        for (const int foldLength : {0, 20, 72}) {
            const std::string inJapanese = encodeHeaderValue(shiftJis(subject), foldLength, japanese);
            append(headers,
                   {"Subject: ", encodeHeaderValue(subject, foldLength, utf8), "\r\nSubject: ", inJapanese, "\r\n"});
            append(expected, {onOneLine(subject), "\n", onOneLine(subject), "\n"});
            EXPECT_EQ(decodeEncodedWords(unfoldHeaderText(inJapanese)), shiftJis(onOneLine(subject)));
        }
    }
    EXPECT_EQ(readByPython(headers), expected);
}

TEST(HeaderEncoding, NamesAreEncodedWholeAndAddressesNever) {
    const std::string list = "\"山田, 表\" <a@x.org>,能 b <b@x.org>, \"Lee, Ann\" <c@x.org>, 山田 太郎<d@x.org>";
    const std::string expected = "[山田, 表|a@x.org][能 b|b@x.org][Lee, Ann|c@x.org][山田 太郎|d@x.org]\n";
    EXPECT_EQ(readByPython(concat({"To: ", encodeAddressHeader(list, 30, utf8),
                                   "\r\nTo: ", encodeAddressHeader(shiftJis(list), 30, japanese), "\r\n"})),
              expected + expected);
    EXPECT_EQ(encodeAddressHeader("José <j@x>", 72), "José <j@x>");
}

/// A pattern with each [text] as an ISO-2022-JP word.
std::string withWords(std::string_view pattern) {
    std::string wire;
    while (!pattern.empty()) {
        wire += takeUntil(pattern, '[');
        // Once no bracket is left, the first take uses up the pattern and this one gives an empty
        // text, for which no word is written.
        if (const std::string_view text = takeUntil(pattern, ']'); !text.empty())
            append(wire,
                   {"=?ISO-2022-JP?B?", encodeBase64(convertCharset(text, "UTF-8", "ISO-2022-JP").value()), "?="});
    }
    return wire;
}

TEST(HeaderEncoding, JapaneseTextsAreCutAtTheirPlaces) {
    // A fold length of 40 gives chunks of 10 bytes.
    const std::pair<std::string_view, std::string_view> subjects[] = {
        {"Re: 日本 and more short words 語", "Re: [日本] and more short words [語]"},
        {"あいうえおかきく", "[あいうえおか]\r\n\t[きく]"},
        {"あいうえおa", "[あいうえお]\r\n\t[a]"},
        {"あいうえおか,き,く", "[あいうえおか,]\r\n\t[き,く]"},
        {"日  本 あいうえお 語", "[日] [  本] [ あいうえお]\r\n\t[ 語]"},
        {"あいうえお next 0123456789 語 ", "[あいうえお]\r\n next 0123456789\r\n [語] "},
        {"0123456789abc 1,000,000,000 語", "[0123456789]\r\n\t[abc] 1,000,000,000 [語]"},
    };
    // A cut inside the text comes as a line end and a tab, which readers drop between two encoded
    // words. Blanks of the subject therefore go into a word when both neighbours are encoded, as
    // in [日] [  本].
    for (const auto& [text, wire] : subjects)
        EXPECT_EQ(encodeHeaderValue(shiftJis(text), 40, japanese), withWords(wire));

    // The quotes around the last name and its escapes go, because inside an encoded word they
    // would be read as part of the name.
    EXPECT_EQ(encodeAddressHeader(shiftJis("山田 Taro <a@x> (work), b@x (太郎),\"表 \\\"A\\\"\"<c@x>"), 0, japanese),
              withWords("[山田] Taro <a@x> (work), b@x ([太郎]), [表 \"A\"] <c@x>"));
    EXPECT_EQ(encodeAddressHeader(shiftJis("日@x, <本@x>"), 0, japanese), shiftJis("日@x, <本@x>"));
    EXPECT_EQ(encodeHeaderParameter("name", shiftJis("あいうえおかきくけこさしすせそたちつてと.txt"), japanese),
              withWords("\r\n\tname=\"[あいうえおかきくけこさしすせそたちつ]\r\n\t[てと.txt]\""));
}

TEST(HeaderEncoding, ShortWordsShareALineThatServersTake) {
    EXPECT_EQ(encodeHeaderValue("é a é", 72, utf8), "=?UTF-8?B?w6k=?= a =?UTF-8?B?w6k=?=");

    std::string subject;
    for (int count = 0; count < 100; ++count)
        subject += "日 a ";
    // 76 is the limit that RFC 2047 sets for a line with encoded words, 998 the one that the mail
    // standards set for any line. The field name is put in front because it takes room on the
    // first line.
    for (const auto& [value, limit] : {std::pair(encodeHeaderValue(subject, 72, utf8), 76U),
                                       std::pair(encodeHeaderValue(shiftJis(subject), 72, japanese), 998U)}) {
        const std::string header = "Subject: " + value;
        for (std::string_view rest = header; !rest.empty();)
            EXPECT_LE(takeLine(rest).size(), limit);
    }
}

TEST(HeaderFolding, FoldsAtTheFirstPointFromTheLengthOn) {
    // With a length of 4, the blank after ab comes too early and the one at 5, after ab cd, is
    // taken; it stays as the start of the next line. The comma in ef,gh is no place to fold here.
    // It is one for foldHeaderList, which passes over commas in quotes.
    EXPECT_EQ(foldHeaderText("ab cd ef,gh\tij", 4), "ab cd\r\n ef,gh\r\n\tij");
    EXPECT_EQ(foldHeaderText("\"c:\\ d", 4), "\"c:\\\r\n d");
    EXPECT_EQ(foldHeaderText("abcd ", 4), "abcd");
    EXPECT_EQ(foldHeaderText("a   b   ", 1), "a\r\n   b");
    EXPECT_EQ(foldHeaderList("abcd,\"ef\\\",gh\",ij,", 2), "abcd,\r\n \"ef\\\",gh\",\r\n ij,");
}

} // namespace
} // namespace corvane::test
