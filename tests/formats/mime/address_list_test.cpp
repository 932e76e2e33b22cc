/*
 * Checks how a line of recipients is split into names and addresses, and how recipients are
 * written out again. The helper parsed() reads a line and shows each recipient as [name|address],
 * a form that a short script around Python's email.utils prints as well, so the two are compared
 * as text. Other cases have their results written out.
 */
#include "formats/mime/headers/address_list.h"

#include "foundation/text/ascii.h"
#include "support/process.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

std::string parsed(std::string_view text, CharsetMode mode = CharsetMode::Plain) {
    AddressList list;
    list.setRecipients(text, RecipientType::To, mode);
    std::string shown;
    for (const Recipient& recipient : list.recipients)
        append(shown, {"[", recipient.displayName(mode), "|", recipient.address, "]"});
    return shown;
}

TEST(AddressList, AgreesWithPython) {
    const Command lists = {
        "ann@x.org",
        "Ann Lee <ann@x.org>, bob@y.org",
        R"("Lee, Ann; \"A\"" <ann@x.org>,,  "b@c" <bob@y.org>, )",
        "ann@x.org (Lee, Ann)",
        "José <j@x.org>, 山田 <y@x.org>",
        "Ann\r\n Lee <ann@x.org>",
        R"("ann, lee"@x.org, Bob <"b>b"@y.org>)",
        "Friends: a@x.org, B <b@x.org>;, c@x.org",
        "undisclosed-recipients:;",
        "ann@[IPv6:::1]",
    };
    std::string ours;
    for (const std::string& list : lists)
        append(ours, {parsed(list), "\n"});
    // Pairs without an address are skipped on Python's side, and a list without recipients gives
    // an empty line on both. Strict parsing is turned off where the installed Python has it.
    EXPECT_EQ(ours, python(R"(
import email.utils, sys
for text in sys.argv[1:]:
    pairs = email.utils.getaddresses([text], **({'strict': False} if hasattr(email.utils, 'supports_strict_parsing') else {}))
    sys.stdout.buffer.write((''.join(f'[{name}|{address}]' for name, address in pairs if address) + '\n').encode())
)",
                           "", lists));
}

TEST(AddressList, ReadsWhatPeopleType) {
    EXPECT_EQ(parsed("Ann <ann@x> (work); <b@x>; Carl"), "[Ann|ann@x][b@x|b@x][Carl|]");
    EXPECT_EQ(parsed("Ann (ann@x), \"Bob\" bob@x"), "[Ann|ann@x][Bob|bob@x]");
    // Guessing at a mistyped address would send the mail to someone else.
    EXPECT_EQ(parsed("john smith@x"), "[|john smith@x]");
    // The second byte of this character is a backslash.
    EXPECT_EQ(parsed("\"\x95\x5C\" <a@x>, b@x", CharsetMode::Japanese), "[\x95\x5C|a@x][|b@x]");
}

TEST(AddressList, KeepsTheTypesApart) {
    AddressList list;
    list.setRecipients("old@x", RecipientType::To);
    // The blanks and the line end around name and address are trimmed, and the quote and the
    // backslash in the name come out escaped when the list is written.
    list.addRecipient(" say \"hi\\", " c@x\r\n", "", RecipientType::Cc);
    list.setRecipients(R"("A \"1\"" <a@x>; b@x)", RecipientType::To);
    EXPECT_EQ(list.formatRecipients(RecipientType::To), R"("A \"1\"" <a@x>, b@x)");
    EXPECT_EQ(list.formatRecipients(RecipientType::Cc), R"("say \"hi\\" <c@x>)");

    // An empty line removes the To recipients and leaves the single Cc one.
    list.setRecipients("", RecipientType::To);
    EXPECT_EQ(list.recipients.size(), 1U);
}

} // namespace
} // namespace corvane::test
