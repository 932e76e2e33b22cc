#include "platform/charset.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

TEST(Charset, BothNumberingsNameSetsThatTheSystemHas) {
    for (const int codePage : {8, 932})
        EXPECT_EQ(convertCharset("あ\\", utf8Charset, charsetOfCodePage(codePage)), "\x82\xA0\\");
    for (const int codePage : {12, 1252})
        EXPECT_EQ(convertCharset("€", utf8Charset, charsetOfCodePage(codePage)), "\x80");
    for (const int codePage : {0, -1, 9999})
        EXPECT_EQ(charsetOfCodePage(codePage), "");

    for (int codePage = 0; codePage <= 65001; ++codePage) {
        if (const std::string_view charset = charsetOfCodePage(codePage); !charset.empty()) {
            EXPECT_EQ(convertCharset("abc", charset, utf8Charset), "abc") << charset;
        }
    }
}

TEST(Charset, RefusesWhatItCannotConvertFaithfully) {
    EXPECT_FALSE(convertCharset("あ", utf8Charset, latin1Charset));
    EXPECT_FALSE(convertCharset("a\xFFz", utf8Charset, latin1Charset));
    EXPECT_FALSE(convertCharset("a\x82", "Shift_JIS", utf8Charset));
    for (const char* name : {"", "no-such-set", "ISO-8859-1//IGNORE"})
        EXPECT_FALSE(CharsetConverter::open(utf8Charset, name)) << name;
}

TEST(Charset, ConvertsTextsThatAreCutInsideCharactersOrLong) {
    auto converter = CharsetConverter::open(utf8Charset, "ISO-2022-JP");
    ASSERT_TRUE(converter);
    std::string out;
    for (const char& byte : std::string_view("aあ"))
        ASSERT_TRUE(converter->convert({&byte, 1}, out));
    ASSERT_TRUE(converter->finish(out));
    EXPECT_EQ(out, "a\x1B$B$\"\x1B(B");

    EXPECT_EQ(convertCharset(std::string(50000, '\xE9'), latin1Charset, utf8Charset).value().size(), 100000U);
}

} // namespace
} // namespace corvane::test
