#include "components/messaging/xmpp/xmpp_mechanisms.h"
#include "support/status.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

XmppMechanismSet setOf(std::initializer_list<XmppMechanism> mechanisms) {
    XmppMechanismSet set{};
    for (const XmppMechanism mechanism : mechanisms)
        set[static_cast<std::size_t>(mechanism)] = true;
    return set;
}

TEST(XmppMechanisms, ReadsAndPrintsMethodLists) {
    struct Case {
        std::string_view text;
        std::string_view printed;
    };
    const Case cases[] = {
        {"*", "*"},         {"Automatic", "*"},
        {"automatic", "*"}, {"sasl/plain, AuthIQ/Digest", "AuthIQ/Digest,SASL/PLAIN"},
        {" ,, ", ""},       {"x-messenger-oauth2 SASL/EXTERNAL", "X-MESSENGER-OAUTH2,SASL/EXTERNAL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        XmppMechanismSet set{};
        ASSERT_OK(parseAuthMethods(c.text, set));
        EXPECT_EQ(formatAuthMethods(set), c.printed);
    }
}

TEST(XmppMechanisms, RefusesUnknownNamesAndEmptyLists) {
    struct Case {
        std::string_view text;
        std::string_view message;
        std::string_view left;
    };
    const Case cases[] = {
        {"", "Invalid argument: authentication method list contained no recognizable methods.", "*"},
        {"SASL/PLAIN;AuthIQ/Digest",
         "Invalid argument: authentication method list contained an unrecognizable method: 'SASL/PLAIN;AuthIQ/Digest'.",
         ""},
        {"SASL/PLAIN\tAuthIQ/Digest",
         "Invalid argument: authentication method list contained an unrecognizable method: "
         "'SASL/PLAIN\tAuthIQ/Digest'.",
         ""},
        {"SASL/PLAIN,SCRAM-SHA-1",
         "Invalid argument: authentication method list contained an unrecognizable method: 'SCRAM-SHA-1'.",
         "SASL/PLAIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        XmppMechanismSet set{};
        set.fill(true);
        EXPECT_EQ(outcomeOf(parseAuthMethods(c.text, set)),
                  (Outcome{CORVANE_ERR_XMPP_INVALID_ARGUMENT, std::string(c.message)}));
        EXPECT_EQ(formatAuthMethods(set), c.left);
    }
}

TEST(XmppMechanisms, KnowsOfferedNamesInAnyCase) {
    EXPECT_EQ(saslMechanismNamed("plain"), XmppMechanism::Plain);
    EXPECT_EQ(saslMechanismNamed("Digest-MD5"), XmppMechanism::DigestMd5);
    EXPECT_EQ(saslMechanismNamed("SCRAM-SHA-1"), std::nullopt);
    EXPECT_EQ(saslMechanismNamed(""), std::nullopt);
    EXPECT_EQ(saslName(XmppMechanism::External), "EXTERNAL");
}

TEST(XmppMechanisms, ChoosesTheBestOfferedMechanismThatCanWork) {
    using M = XmppMechanism;
    XmppMechanismSet all{};
    all.fill(true);
    struct Case {
        std::string_view name;
        XmppMechanismSet allowed;
        XmppMechanismSet offered;
        XmppLoginMeans means;
        std::optional<M> chosen;
    };
    const Case cases[] = {
        {"the higher number first", all, setOf({M::Plain, M::DigestMd5}), {}, M::DigestMd5},
        {"only what is allowed", setOf({M::Plain}), setOf({M::Plain, M::DigestMd5}), {}, M::Plain},
        {"the legacy digest before plain text", all, setOf({M::LegacyPlaintext, M::LegacyDigest}), {}, M::LegacyDigest},
        {"not GSSAPI while PLAIN is there", all, setOf({M::Plain, M::Gssapi}), {}, M::Plain},
        {"not EXTERNAL without a certificate", all, setOf({M::Plain, M::External}), {}, M::Plain},
        {"EXTERNAL with a certificate", all, setOf({M::Plain, M::External}), {true, false}, M::External},
        {"no token mechanism without a token",
         all,
         setOf({M::DigestMd5, M::FacebookPlatform, M::MessengerOAuth2}),
         {},
         M::DigestMd5},
        {"a token mechanism with a token",
         all,
         setOf({M::DigestMd5, M::MessengerOAuth2}),
         {false, true},
         M::MessengerOAuth2},
        {"GSSAPI when nothing else is left", all, setOf({M::Gssapi, M::FacebookPlatform}), {}, M::FacebookPlatform},
        {"nothing in common", setOf({M::Plain}), setOf({M::DigestMd5}), {}, std::nullopt},
        {"Automatic is never offered", all, setOf({M::Automatic}), {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chooseMechanism(c.allowed, c.offered, c.means), c.chosen);
    }
}

TEST(XmppMechanisms, DigestsTheLegacyPasswordWithTheStreamId) {
    // XEP-0078, example 6.
    EXPECT_EQ(legacyPasswordDigest("3EE948B0", "Calli0pe"), "48fc78be9ec8f86d8ce1c39c320c97c21d62334d");
    EXPECT_EQ(legacyPasswordDigest("abc", ""), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

} // namespace
} // namespace corvane::test
