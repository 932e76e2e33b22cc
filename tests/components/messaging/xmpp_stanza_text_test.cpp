/*
 * Checks the escaping of text for a stanza, which depends on the code page, and the refusal of
 * characters that XML can't carry. Each test appends to a string that already has content, to see
 * what happens to that content.
 */
#include "components/messaging/xmpp/xmpp_stanza_text.h"
#include "support/status.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

TEST(XmppStanzaText, EscapesMarkupAndKeepsUtf8) {
    struct Case {
        std::string_view text;
        int codePage;
        std::string_view expected;
    };
    // With code page 0, valid UTF-8 stays and a stray byte becomes a reference to its value: E9
    // gives &#233;. With 1252 it passes unchanged. A carriage return is always escaped, since an
    // XML parser would turn a raw one into a line feed.
    const Case cases[] = {
        {"<&'\">", 0, "&lt;&amp;&apos;&quot;&gt;"},
        {"A\r\n\t\xE9", 0, "A&#13;\n\t&#233;"},
        {"A\r\xE9", 1252, "A&#13;\xE9"},
        {"caf\xC3\xA9 \xF0\x9F\x98\x80", 0, "caf\xC3\xA9 \xF0\x9F\x98\x80"},
        {"\xC3", 0, "&#195;"},
        {"\x7F", 0, "&#127;"},
        {"A\xE9", 1252, "A\xE9"},
        {"x' to='evil", 65001, "x&apos; to=&apos;evil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string out = "<";
        ASSERT_OK(appendStanzaText(out, c.text, c.codePage));
        EXPECT_EQ(out, "<" + std::string(c.expected));
    }
}

TEST(XmppStanzaText, RefusesControlCharactersThatXmlForbids) {
    // The literal is split because \x01b would be read as a single escape.
    for (const std::string_view text : {std::string_view("a\x01"
                                                         "b"),
                                        std::string_view("\0", 1), std::string_view("\x1F")}) {
        for (const int codePage : {0, 1252}) {
            std::string out = "kept";
            EXPECT_EQ(outcomeOf(appendStanzaText(out, text, codePage)).code, CORVANE_ERR_XMPP_INVALID_ARGUMENT);
            // A refusal leaves nothing half-written behind.
            EXPECT_EQ(out, "kept");
        }
    }
}

} // namespace
} // namespace corvane::test
