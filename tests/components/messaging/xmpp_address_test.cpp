#include "components/messaging/xmpp/xmpp_address.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

struct SplitCase {
    std::string_view text;
    std::string_view node;
    std::string_view domain;
    std::string_view resource;
    std::string_view composed;
};

TEST(XmppAddress, SplitsAtTheFirstSlashThenAtTheAt) {
    const SplitCase cases[] = {
        {"alice@server/home", "alice", "server", "home", "alice@server/home"},
        {"a/b@c", "a", "default", "b@c", "a@default/b@c"},
        {"@server", "", "server", "fallback", "server/fallback"},
        {"alice@", "alice", "", "fallback", "alice/fallback"},
        {"alice@server/", "alice", "server", "", "alice@server"},
        {"", "", "default", "fallback", "default/fallback"},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.text);
        const XmppAddress address = XmppAddress::split(c.text, "default", "fallback");
        EXPECT_EQ(address.node, c.node);
        EXPECT_EQ(address.domain, c.domain);
        EXPECT_EQ(address.resource, c.resource);
        EXPECT_EQ(address.plain(), c.composed);
    }
}

TEST(XmppAddress, EscapesTheNodeOnceAndKeepsEscapes) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"  d'artagnan  ", "d\\27artagnan"},
        {"a b", "a\\20b"},
        {"a\\b", "a\\5cb"},
        {"a\\5cb", "a\\5cb"},
        {"a\\4", "a\\5c4"},
        {"\"&'/:<>@", "\\22\\26\\27\\2f\\3a\\3c\\3e\\40"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"\tx", "\tx"},
    };
    for (const auto& [plain, escaped] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(escapeJidNode(plain), escaped);
        EXPECT_EQ(escapeJidNode(escapeJidNode(plain)), escaped);
    }
}

TEST(XmppAddress, UnescapesOnlyTheEscapesOfTheStandard) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"d\\27artagnan", "d'artagnan"},
        {"\\20\\22\\26\\27\\2F\\3a\\3C\\3e\\40\\5c", " \"&'/:<>@\\"},
        {"\\61lice", "\\61lice"},
        {"\\41", "\\41"},
        {"x\\4", "x\\4"},
        {" a\\20b ", "a b"},
    };
    for (const auto& [escaped, plain] : cases) {
        SCOPED_TRACE(escaped);
        EXPECT_EQ(unescapeJidNode(escaped), plain);
    }
}

TEST(XmppAddress, ComposesTheEscapedFormWithoutChangingTheStoredNode) {
    XmppAddress address = XmppAddress::split("d'artagnan@example.org/desk");
    EXPECT_EQ(address.escaped(), "d\\27artagnan@example.org/desk");
    EXPECT_EQ(address.bare(), "d\\27artagnan@example.org");
    EXPECT_EQ(address.plain(), "d'artagnan@example.org/desk");
    EXPECT_EQ(address.node, "d'artagnan");
}

TEST(XmppAddress, QualifiesHostAddressesWithTheUsersDomain) {
    const XmppAddress user = XmppAddress::split("me@example.org/desk");
    XmppDomains domains;
    EXPECT_EQ(qualifyJid("bob", user, domains), "bob@example.org");
    EXPECT_EQ(qualifyJid("sms.example.net", user, domains), "sms.example.net@example.org");
    EXPECT_EQ(qualifyJid("o'hara@example.net/x", user, domains), "o\\27hara@example.net/x");
    domains.userDomain = "corp.example";
    EXPECT_EQ(qualifyJid("bob", user, domains), "bob@corp.example");
}

TEST(XmppAddress, ChoosesTheDomainOfTheAuthenticationIdentity) {
    struct Case {
        std::string_view authDomain, userDomain, serverDomain, imServer, expected;
    };
    const Case cases[] = {
        {"", "corp", "", "chat", "bob@corp"},           {"", "chat", "", "chat", "bob"},
        {"", "HOSTED", "hosted", "chat", "bob@hosted"}, {"", "corp", "hosted", "chat", "bob@corp"},
        {"", "hosted", "hosted", "hosted", "bob"},      {"", "", "", "chat", "bob"},
        {"realm", "corp", "", "chat", "bob@realm"},
    };
    const XmppAddress user = XmppAddress::split("bob@elsewhere");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.userDomain) + " " + std::string(c.serverDomain));
        const XmppDomains domains{std::string(c.userDomain), std::string(c.authDomain), std::string(c.serverDomain),
                                  std::string(c.imServer)};
        EXPECT_EQ(authJid(user, domains), c.expected);
    }
}

TEST(XmppAddress, ReplacingTheUserKeepsTheResource) {
    XmppAddress user = XmppAddress::split("me@example.org/desk");
    XmppDomains domains;
    replaceUser(user, "alice", domains);
    EXPECT_EQ(user.plain(), "alice@example.org/desk");
    replaceUser(user, "bob@example.net", domains);
    EXPECT_EQ(user.plain(), "bob@example.net/desk");
    domains.userDomain = "corp.example";
    replaceUser(user, "carol", domains);
    EXPECT_EQ(user.plain(), "carol@corp.example/desk");
}

} // namespace
} // namespace corvane::test
