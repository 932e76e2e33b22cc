#include "foundation/auth/http_digest.h"

#include "foundation/digests/digest.h"
#include "support/process.h"
#include "support/status.h"

namespace corvane::test {
namespace {

/// RFC 2617 section 3.5.
constexpr HttpDigestInput example{
    .user = "Mufasa",
    .password = "Circle Of Life",
    .realm = "testrealm@host.com",
    .algorithm = "md5",
    .nonces = {.nonce = "dcd98b7102dd2f0e8b11d0f600bfb0c093", .cnonce = "0a4f113b", .nonceCount = 1, .qop = "auth"},
    .method = "GET",
    .uri = "/dir/index.html",
    .bodyHash = "",
};

TEST(HttpDigest, GivesThePublishedResponses) {
    EXPECT_EQ(*computeHttpDigestResponse(example), "6629fae49393a05397450978507c4ef1");

    // RFC 2069 section 2.4, with its erratum.
    HttpDigestInput older = example;
    older.password = "CircleOfLife";
    older.nonces.qop = "";
    EXPECT_EQ(*computeHttpDigestResponse(older), "1949323746fe6a43ef61f9606e7febea");
}

TEST(HttpDigest, CoversTheSessionAndTheBody) {
    const std::string bodyHash = md5HexOf("body");
    HttpDigestInput input = example;
    input.algorithm = "MD5-SESS";
    input.nonces = {.nonce = "n", .cnonce = "c", .nonceCount = 26, .qop = "auth-int"};
    input.bodyHash = bodyHash;
    EXPECT_EQ(*computeHttpDigestResponse(input), python(R"(
import hashlib
h = lambda *parts: hashlib.md5(':'.join(parts).encode()).hexdigest()
session = h(h('Mufasa', 'testrealm@host.com', 'Circle Of Life'), 'n', 'c')
print(h(session, 'n', '0000001a', 'c', 'auth-int', h('GET', '/dir/index.html', h('body'))), end='')
)"));
}

TEST(HttpDigest, RefusesAnUnknownAlgorithm) {
    HttpDigestInput input = example;
    input.algorithm = "SHA-256";
    EXPECT_EQ(outcomeOf(computeHttpDigestResponse(input)),
              (Outcome{151, "Digest authentication error: unknown algorithm."}));
}

} // namespace
} // namespace corvane::test
