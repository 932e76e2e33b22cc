/*
 * Compares the request bodies built for PROPFIND, PROPPATCH and LOCK with their expected text,
 * character for character, and checks how lock timeouts are written and read. The builders take
 * lists of namespaces and properties that may be left over from an earlier answer, so the cases
 * mix bound, unbound and repeated prefixes. A builder returns either the body, which starts with
 * the XML declaration, or a failure. Names are checked before they become markup, while property
 * values go in as they are.
 */
#include "components/dav/dav_bodies.h"
#include "support/status.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

constexpr std::string_view declaration = R"(<?xml version="1.0" encoding="utf-8"?>)";

// An empty uri is written as DAV:. Operation 1 puts the property under set and 2 under remove; 0
// keeps it out of an update but does not matter to a propfind.
DavProperty property(std::string name, std::string uri = {}, int operation = 0, std::string value = {}) {
    DavProperty made;
    made.name = std::move(name);
    made.namespaceUri = std::move(uri);
    made.operation = operation;
    made.value = std::move(value);
    return made;
}

std::string withDeclaration(std::string_view body) {
    return std::string(declaration) + std::string(body);
}

TEST(DavBodies, writePropfindsWithOnePrefixEachAndTheDavNamespaceAsTheDefaultOtherwise) {
    const std::vector<DavNamespace> none;
    // With these bindings getetag becomes D:getetag and color becomes Z:color. No prefix stands
    // for urn:second, so size declares that URI on its own element.
    const std::vector<DavNamespace> bound = {{"D", "DAV:"}, {"Z", "urn:x"}};
    // As an answer leaves them: DAV: under two prefixes and the default, one prefix bound twice, and a URI with a
    // quote.
    const std::vector<DavNamespace> leftOver = {
        {"", "DAV:"}, {"lp1", "DAV:"}, {"ns1", "urn:a&\"b"}, {"ns1", "urn:second"}, {"D", "DAV:"}};
    // Against leftOver, DAV: elements take lp1, the first prefix that is not empty, though D is
    // declared as well. The second ns1 is dropped, because one start tag cannot declare a prefix
    // twice, and size in urn:second therefore carries its own xmlns.
    const std::vector<DavProperty> named = {property("getetag"), property("color", "urn:x"),
                                            property("size", "urn:second")};
    struct Case {
        std::span<const DavNamespace> namespaces;
        std::span<const DavProperty> properties;
        // Names asks for propname even where properties are listed; Properties with an empty list
        // asks for allprop.
        PropfindKind kind;
        std::string_view body;
    } cases[] = {
        {none, {}, PropfindKind::Properties, R"(<propfind xmlns="DAV:"><allprop/></propfind>)"},
        {none, named, PropfindKind::Names, R"(<propfind xmlns="DAV:"><propname/></propfind>)"},
        {bound, named, PropfindKind::Properties,
         R"(<D:propfind xmlns:D="DAV:" xmlns:Z="urn:x"><D:prop><D:getetag/><Z:color/>)"
         R"(<size xmlns="urn:second"/></D:prop></D:propfind>)"},
        {leftOver, named, PropfindKind::Properties,
         R"(<lp1:propfind xmlns:lp1="DAV:" xmlns:ns1="urn:a&amp;&quot;b" xmlns:D="DAV:"><lp1:prop><lp1:getetag/>)"
         R"(<color xmlns="urn:x"/><size xmlns="urn:second"/></lp1:prop></lp1:propfind>)"},
    };
    for (const Case& each : cases) {
        const Result<std::string> body = buildPropfind({each.namespaces, each.properties}, each.kind);
        ASSERT_OK(body);
        EXPECT_EQ(*body, withDeclaration(each.body));
    }
}

TEST(DavBodies, writeAPropertyUpdateWithValuesAsMarkup) {
    // The value of color is markup already: its b element and its &amp; must reach the body
    // unchanged, and escaping them would alter the property.
    const std::vector<DavProperty> properties = {property("color", {}, 1, "<b>red</b> &amp; blue"),
                                                 property("skipped", {}, 0, "x"), property("old", "urn:x", 2),
                                                 property("blank", "urn:x", 1)};
    const std::vector<DavNamespace> namespaces = {{"Z", "urn:x"}};
    const Result<std::string> body = buildPropertyUpdate({namespaces, properties});
    ASSERT_OK(body);
    // Properties stay in list order, with a set or remove block around each, because a server
    // carries out the instructions in document order. Grouping both sets would move blank ahead of
    // the removal of old. An empty value gives an empty element.
    EXPECT_EQ(*body, withDeclaration(R"(<propertyupdate xmlns="DAV:" xmlns:Z="urn:x">)"
                                     R"(<set><prop><color><b>red</b> &amp; blue</color></prop></set>)"
                                     R"(<remove><prop><Z:old/></prop></remove><set><prop><Z:blank/></prop></set>)"
                                     R"(</propertyupdate>)"));

    // The operation defaults to 0, so nothing is left to write and the build fails instead of
    // giving an empty update.
    const std::vector<DavProperty> idle = {property("color")};
    EXPECT_EQ(outcomeOf(buildPropertyUpdate({{}, idle})),
              (Outcome{CORVANE_ERR_DAV_NO_PROPERTY_OPERATIONS,
                       "PatchProperties cannot be performed when no property operations are specified."}));
}

TEST(DavBodies, writeALockInfoWithTheOwnerEscapedAndRfcDefaults) {
    const std::vector<DavNamespace> bound = {{"D", "DAV:"}};
    // An empty scope or type becomes exclusive or write. "DAV:shared" loses its namespace and
    // takes the bound prefix, while "local" is written without one. The owner is text, so its
    // markup characters are escaped but its quotes stay; an empty owner still gives an href
    // element.
    struct Case {
        std::span<const DavNamespace> namespaces;
        DavLockInfo lock;
        std::string_view body;
    } cases[] = {
        {{},
         {"", "", "Ann <&> \"B\""},
         R"(<lockinfo xmlns="DAV:"><lockscope><exclusive/></lockscope><locktype><write/></locktype>)"
         R"(<owner><href>Ann &lt;&amp;&gt; "B"</href></owner></lockinfo>)"},
        {bound,
         {"DAV:shared", "DAV:write", ""},
         R"(<D:lockinfo xmlns:D="DAV:"><D:lockscope><D:shared/></D:lockscope><D:locktype><D:write/></D:locktype>)"
         R"(<D:owner><D:href></D:href></D:owner></D:lockinfo>)"},
        {bound,
         {"local", "write", "o"},
         R"(<D:lockinfo xmlns:D="DAV:"><D:lockscope><local/></D:lockscope><D:locktype><D:write/></D:locktype>)"
         R"(<D:owner><D:href>o</D:href></D:owner></D:lockinfo>)"},
    };
    for (const Case& each : cases) {
        const Result<std::string> body = buildLockInfo(each.namespaces, each.lock);
        ASSERT_OK(body);
        EXPECT_EQ(*body, withDeclaration(each.body));
    }
}

TEST(DavBodies, refuseNamesThatAreNoXmlNames) {
    const std::vector<DavNamespace> badPrefix = {{"a b", "urn:x"}};
    const std::vector<DavProperty> badName = {property("x/><evil", {}, 1)};
    // Valid on its own, so that the failure with badPrefix can come from the prefix alone, which
    // no property here uses.
    const std::vector<DavProperty> good = {property("color", {}, 1)};
    EXPECT_EQ(outcomeOf(buildPropfind({{}, badName}, PropfindKind::Properties)).code, CORVANE_ERR_DAV_INVALID_VALUE);
    EXPECT_EQ(outcomeOf(buildPropertyUpdate({{}, badName})).code, CORVANE_ERR_DAV_INVALID_VALUE);
    EXPECT_EQ(outcomeOf(buildPropertyUpdate({badPrefix, good})).code, CORVANE_ERR_DAV_INVALID_VALUE);
    EXPECT_EQ(outcomeOf(buildLockInfo({}, {"excl/><x", "write", ""})).code, CORVANE_ERR_DAV_INVALID_VALUE);
    // A colon would split the name into a prefix and a local part, so "a:b" is refused although
    // XML itself allows it in a name.
    EXPECT_EQ(outcomeOf(buildLockInfo({}, {"exclusive", "a:b", ""})).code, CORVANE_ERR_DAV_INVALID_VALUE);
}

TEST(DavBodies, formatAndReadLockTimeouts) {
    EXPECT_EQ(formatLockTimeout(600), "Second-600");
    EXPECT_EQ(formatLockTimeout(-1), "Infinite");
    EXPECT_EQ(formatLockTimeout(0), "");
    // Case is ignored, and the first entry of a list counts: "second-3600, Infinite" gives 3600.
    // Text of another form gives 0, the same as no timeout, and a negative number keeps its sign.
    const std::pair<std::string_view, int> readings[] = {
        {"Second-600", 600}, {"Infinite", -1}, {"", 0},           {"second-3600, Infinite", 3600},
        {"INFINITE", -1},    {"Second-0", 0},  {"Second--5", -5}, {"bogus", 0}};
    for (const auto& [text, seconds] : readings)
        EXPECT_EQ(parseLockTimeout(text), seconds) << text;
}

} // namespace
} // namespace corvane::test
