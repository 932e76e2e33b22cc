#include "http/cookie_jar.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

std::string cookiesFor(const CookieJar& jar, std::string_view text) {
    const Url url = *splitUrl(text, {});
    return jar.headerValue(url, url.isSecure()).value();
}

TEST(CookieJar, SendsACookieOnlyWhereItBelongs) {
    struct Case {
        const char* header;
        const char* url;
        bool sent;
    };
    const Case cases[] = {
        {"a=1", "http://WWW.site.example/any", true},
        {"a=1", "http://sub.www.site.example/", false},
        {"a=1; Domain=.site.example", "http://other.site.example/", true},
        {"a=1; Domain=site.example", "http://offsite.example/", false},
        {"a=1; Domain=bank.example", "http://bank.example/", false},
        {"a=1; Path=/app", "http://www.site.example/app?x", true},
        {"a=1; Path=/app", "http://www.site.example/app/x", true},
        {"a=1; Path=/app", "http://www.site.example/apple", false},
        {"a=1;  \tsecure ; Path=/", "http://www.site.example/", false},
        {"a=1; Secure", "https://www.site.example/", true},
        {"a=1; Expires=Thu, 01 Jan 1970 00:00:00 GMT", "http://www.site.example/", true},
        {"a=1\rInjected: x", "http://www.site.example/", false},
    };
    for (const auto& [header, url, sent] : cases) {
        CookieJar jar;
        jar.receive(Cookie::parse(header), "www.site.example");
        EXPECT_EQ(cookiesFor(jar, url), sent ? "a=1" : "") << header << " to " << url;
    }
}

TEST(CookieJar, ReplacesByNameDomainPathAndSetter) {
    CookieJar jar;
    for (const char* header : {"id=1; Path=/", "id=2; Path=/a", "ID=3; Path=/"})
        jar.receive(Cookie::parse(header), "one");
    jar.receive(Cookie::parse("id=4; Path=/"), "two");
    EXPECT_EQ(cookiesFor(jar, "http://one/a"), "id=3; id=2");
    EXPECT_EQ(cookiesFor(jar, "http://two/a"), "id=4");
}

TEST(CookieJar, AServersValueForTheHostsCookieGoesToThatServerAlone) {
    CookieJar jar;
    jar.add("session", "anonymous");
    jar.receive(Cookie::parse("session=secret"), "one");
    jar.prune();
    EXPECT_EQ(cookiesFor(jar, "http://one/"), "session=secret");
    EXPECT_EQ(cookiesFor(jar, "http://two/"), "");

    jar.add("session", "anonymous");
    EXPECT_EQ(cookiesFor(jar, "http://two/"), "session=anonymous");
}

TEST(CookieJar, PruningKeepsTheHostsOwnOrElseAll) {
    CookieJar jar;
    jar.add("mine", "1");
    jar.receive(Cookie::parse("theirs=2"), "one");

    jar.sharedAcrossServers = true;
    jar.prune();
    EXPECT_EQ(cookiesFor(jar, "http://two/"), "mine=1; theirs=2");
    jar.sharedAcrossServers = false;
    jar.prune();
    EXPECT_EQ(cookiesFor(jar, "http://one/"), "mine=1");
}

} // namespace
} // namespace corvane::test
