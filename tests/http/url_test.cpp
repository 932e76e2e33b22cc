/*
 * Checks how a URL is split into its parts, how a reference is resolved against a base, and how
 * the result is written for a request. The tables compare one string per row: partsOf() joins the
 * parts with bars, or names the failure's code.
 */
#include "http/url.h"

#include "support/status.h"

namespace corvane::test {
namespace {

// Supplies what a text lacks: "file.html" gets its scheme, server and port from here, "//h/x" its
// scheme.
const Url fallback{.scheme = "https", .server = "earlier", .port = 443};

std::string partsOf(const Result<Url>& url) {
    if (url.failed())
        return "failure " + std::to_string(url.status().code());
    return url->scheme + "|" + url->user + "|" + url->password + "|" + url->server + "|" + std::to_string(url->port) +
           "|" + url->path;
}

TEST(Url, SplitsWhatTheHostGives) {
    // The last @ before the path ends the credentials and the first colon in them starts the
    // password, so "me@work:p:w@d@h" has the user me@work and the password p:w@d. Port 4294967376
    // is 2^32 + 80, which would pass as 80 if it wrapped to 32 bits.
    const std::pair<const char*, const char*> cases[] = {
        {"http://u:p@Srv:81/a/b?x=1 2", "http|u|p|Srv|81|/a/b?x=1 2"},
        {"HTTP://h", "HTTP|||h|80|/"},
        {"https://h?q=1/2", "https|||h|443|/?q=1/2"},
        {"https://h#part", "https|||h|443|/"},
        {"http://h:/a/../b#part", "http|||h|80|/a/../b"},
        {"http://me@work:p:w@d@h/x@y", "http|me@work|p:w@d|h|80|/x@y"},
        {"http://u@[::1]:444/", "http|u||::1|444|/"},
        {"//h/x", "https|||h|443|/x"},
        {"file.html", "https|||earlier|443|/file.html"},
        {"next?to=http://h/", "https|||earlier|443|/next?to=http://h/"},
        {"http://h:65535/", "http|||h|65535|/"},
        {"http://h:65536/", "failure 152"},
        {"http://h:4294967376/", "failure 152"},
        {"http://h:-80/", "failure 152"},
    };
    for (const auto& [text, parts] : cases)
        EXPECT_EQ(partsOf(splitUrl(text, fallback)), parts) << text;
}

TEST(Url, EncodesOnDemand) {
    // A slash is kept in the path but encoded in the query, and "=" the other way round. An
    // existing escape is encoded again, so %20 becomes %2520.
    EXPECT_EQ(splitUrl("/a b/c=d?k=v/w", fallback, UrlEncoding::PathAndQuery)->path, "/a%20b/c%3Dd?k=v%2Fw");
    EXPECT_EQ(splitUrl("/a%20b?x=1 2", fallback, UrlEncoding::Path)->path, "/a%2520b?x=1 2");
    EXPECT_EQ(splitUrl("/x?", fallback, UrlEncoding::Path)->path, "/x");
}

TEST(Url, ResolvesTheExamplesOfRfc3986) {
    // Expected values are the authority and path without the scheme. Surplus ".." segments stop at
    // the root, dots inside a query stay, and "http:g" counts as relative because the base has the
    // same scheme.
    const std::pair<const char*, const char*> cases[] = {
        {"g", "a/b/c/g"},
        {"./g", "a/b/c/g"},
        {"g/", "a/b/c/g/"},
        {"/g", "a/g"},
        {"//g", "g/"},
        {"?y", "a/b/c/d;p?y"},
        {"g?y", "a/b/c/g?y"},
        {"#s", "a/b/c/d;p?q"},
        {"g?y#s", "a/b/c/g?y"},
        {";x", "a/b/c/;x"},
        {"", "a/b/c/d;p?q"},
        {".", "a/b/c/"},
        {"..", "a/b/"},
        {"../g", "a/b/g"},
        {"../..", "a/"},
        {"../../../../g", "a/g"},
        {"/./g", "a/g"},
        {"/../g", "a/g"},
        {"g.", "a/b/c/g."},
        {"..g", "a/b/c/..g"},
        {"./g/.", "a/b/c/g/"},
        {"g/../h", "a/b/c/h"},
        {"g?y/../x", "a/b/c/g?y/../x"},
        {"g#s/../x", "a/b/c/g"},
        {"http:g", "a/b/c/g"},
    };
    const Url base = *splitUrl("http://a/b/c/d;p?q", fallback);
    for (const auto& [reference, expected] : cases) {
        const Url url = *resolveUrl(reference, base);
        EXPECT_EQ(url.authority() + url.path, expected) << reference;
    }
}

TEST(Url, ResolvingInheritsOnlyWhatItShould) {
    // The slashes in the query must not be taken for the directory, which is /dir/. Credentials
    // are dropped even for the same server, and the port 81 is kept unless the reference names a
    // server.
    const Url base = *splitUrl("http://u:p@a:81/dir/page?from=/x/y", fallback);
    EXPECT_EQ(partsOf(resolveUrl("next", base)), "http|||a|81|/dir/next");
    EXPECT_EQ(partsOf(resolveUrl("HTTP:n:xt?x", base)), "http|||a|81|/dir/n:xt?x");
    EXPECT_EQ(partsOf(resolveUrl("//b", base)), "http|||b|80|/");
    EXPECT_EQ(partsOf(resolveUrl("https://a?q", base)), "https|||a|443|/?q");
}

TEST(Url, WritesAuthorityAndTarget) {
    EXPECT_EQ(splitUrl("http://h:443/", fallback)->authority(), "h:443");
    EXPECT_EQ(splitUrl("https://[fe80::1%eth0]:443/", fallback)->authority(), "[fe80::1]");
    EXPECT_EQ(splitUrl("http://*h/", fallback)->authority(), "h");
    // Encoding CR and LF keeps a path from adding lines to the request; the escape %41 stays as it
    // is and the fragment is cut off.
    EXPECT_EQ(Url{.path = "/a b\r\n%41\x7F#c"}.requestTarget(), "/a%20b%0D%0A%41%7F");
}

} // namespace
} // namespace corvane::test
