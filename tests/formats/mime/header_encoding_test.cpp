#include "formats/mime/headers/header_encoding.h"

#include "formats/mime/headers/header_decoding.h"
#include "formats/mime/headers/header_folding.h"
#include "foundation/text/ascii.h"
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
    const std::string subjects[] = {
        "plain words that go on for long enough to be folded, with 1,000,000,000,000 commas at the fold",
        "日本語 の 件名  two blanks, then 日本",
        "aあいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよ表示ソフト",
        "件 https://example.org/a/very/long/word/that/no/line/can/hold/at/all/in/one/piece end",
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
    const std::string list = "\"山田, 表\" <a@x.org>,能 b <b@x.org>, \"Lee, Ann\" <c@x.org>, d@x.org (太郎)";
    const std::string expected = "[山田, 表|a@x.org][能 b|b@x.org][Lee, Ann|c@x.org][太郎|d@x.org]\n";
    EXPECT_EQ(readByPython(concat({"To: ", encodeAddressHeader(list, 30, utf8),
                                   "\r\nTo: ", encodeAddressHeader(shiftJis(list), 30, japanese), "\r\n"})),
              expected + expected);
    EXPECT_EQ(encodeAddressHeader("José <j@x>", 72), "José <j@x>");
}

TEST(HeaderEncoding, LongJapaneseParametersAreFolded) {
    const std::string name = shiftJis("あいうえおかきくけこさしすせそたちつてとなにぬねの.txt");
    const std::string parameter = encodeHeaderParameter("name", name, japanese);
    EXPECT_TRUE(parameter.starts_with("\r\n\tname=\"=?ISO-2022-JP?B?"));
    EXPECT_TRUE(contains(parameter, "?=\r\n\t=?"));
    EXPECT_EQ(decodeEncodedWords(parameter), "\r\n\tname=\"" + name + "\"");
}

TEST(HeaderFolding, FoldsAtTheFirstPointFromTheLengthOn) {
    EXPECT_EQ(foldHeaderText("ab cd ef,gh\tij", 4), "ab cd\r\n ef,gh\r\n ij");
    EXPECT_EQ(foldHeaderText("abcd ", 4), "abcd");
    EXPECT_EQ(foldHeaderText("a   b   ", 1), "a\r\n   b");
    EXPECT_EQ(foldHeaderList("abcd,\"ef\\\",gh\",ij,", 2), "abcd,\r\n \"ef\\\",gh\",\r\n ij,");
}

} // namespace
} // namespace corvane::test
