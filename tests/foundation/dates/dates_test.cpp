#include "foundation/dates/date_format.h"
#include "foundation/dates/rfc822_date.h"
#include "support/process.h"
#include "support/status.h"

#include <cstdlib>

namespace corvane::test {
namespace {

/// Gives each test a time zone to change.
class Rfc822Date : public testing::Test {
protected:
    Rfc822Date() {
        if (const char* zone = std::getenv("TZ"))
            zoneBefore_ = zone;
        useZone("UTC");
    }
    ~Rfc822Date() override { zoneBefore_ ? setenv("TZ", zoneBefore_->c_str(), 1) : unsetenv("TZ"); }

    static void useZone(const char* zone) { setenv("TZ", zone, 1); }

    static std::string convert(std::string_view text) {
        const Result<std::string> date = convertRfc822Date(text);
        return date.ok() ? *date : date.status().description();
    }

private:
    std::optional<std::string> zoneBefore_;
};

TEST_F(Rfc822Date, AgreesWithTheDateProgramInSummerAndWinter) {
    for (const char* zone : {"America/New_York", "Pacific/Auckland"}) {
        useZone(zone);
        for (const char* text :
             {"Mon, 15 Jan 2024 08:12:31 GMT", "Mon, 15 Jul 2024 23:59:59 -0330", "10 Mar 2024 02:30:00 PST",
              "3 Nov 2024 05:30 +0000", "31 Dec 2099 12:00:00 +1245", "1 Jul 1950 00:00:00 EDT"})
            EXPECT_EQ(convert(text) + "\n", run({"date", "-d", text, "+%m/%d/%Y %T"})) << text << " in " << zone;
    }
    EXPECT_EQ(convert("15 Jan 2024 00:00:00 GMT"), "01/15/2024 13:00:00") << "Is tzdata installed?";
}

TEST_F(Rfc822Date, AcceptsTheRarerForms) {
    const std::pair<const char*, const char*> cases[] = {
        {"15 Nov 1994 08:12", "11/15/1994 08:12:00"},
        {"15 Nov 1994 08:12 0100", "11/15/1994 07:12:00"},
        {"Tue,15  Nov 1994 08:12:31 +1400 (LINT)", "11/14/1994 18:12:31"},
        {"15 Nov 1994 08:12:31 -0099", "11/15/1994 09:51:31"},
        {"31 Dec 2016 23:59:60 UT", "01/01/2017 00:00:00"},
        {"31 Dec 1969 23:59:59 Z", "12/31/1969 23:59:59"},
        {"15 Nov 1994 24:00:00 UTC", "11/16/1994 00:00:00"},
        // RFC 822 section 5.1 gives the signs of the letters.
        {"15 Nov 1994 12:00:00 A", "11/15/1994 13:00:00"},
        {"15 Nov 1994 12:00:00 K", "11/15/1994 22:00:00"},
        {"15 Nov 1994 12:00:00 Y", "11/15/1994 00:00:00"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(convert(text), expected) << text;
}

TEST_F(Rfc822Date, TellsABadDateFromABadZone) {
    for (const char* text :
         {"", "tue, 15 Nov 1994 08:12:31", "15 nov 1994 08:12:31", "0 Nov 1994 08:12:31", "32 Nov 1994 08:12:31",
          "15 Nov 94 08:12:31", "15 Nov 1899 08:12:31", "15 Nov 1994 08", "15 Nov 1994 25:12:31",
          "15 Nov 1994 08:60:31", "15 Nov 1994 08:12:61", "15 Nov 1994 08:12:xx"})
        EXPECT_EQ(outcomeOf(convertRfc822Date(text)), (Outcome{303, "Input date is not RFC822 compliant."})) << text;
    for (const std::string zone : {"J", "gmt", "+1401", "+100", "+-100", "CEST"})
        EXPECT_EQ(outcomeOf(convertRfc822Date("15 Nov 1994 08:12:31 " + zone)),
                  (Outcome{303, "Invalid offset or timezone abbreviation."}))
            << zone;
}

TEST(DateFormat, ReplacesEachRunOfLetters) {
    const DateTime afternoon{2004, 3, 5, 13, 7, 9};
    EXPECT_EQ(formatDate("y yy yyy yyyy M MM MMM d dd", afternoon), "04 04 2004 2004 3 03 Mar 5 05");
    EXPECT_EQ(formatDate("h hh H HH m mm s ss t tt", afternoon), "1 01 13 13 7 07 9 09 PM PM");
    EXPECT_EQ(formatDate("yyyyy MMMM ddd--x", afternoon), "yyyyy MMMM ddd--x");
    EXPECT_EQ(formatDate("hh tt HH", {2004, 3, 5, 0, 0, 0}), "12 AM 00");
    EXPECT_EQ(formatDate("hh tt HH", {2004, 3, 5, 12, 0, 0}), "12 PM 12");
    EXPECT_EQ(formatDate("MMM", {2004, 13, 5, 0, 0, 0}), "13");
}

TEST(DateFormat, ReadsFourteenDigits) {
    EXPECT_EQ(formatDate("yyyy-M-d H:m:s", parseCompactDate("20240305120709.123").value()), "2024-3-5 12:7:9");
    EXPECT_FALSE(parseCompactDate("2024030512070"));
}

} // namespace
} // namespace corvane::test
