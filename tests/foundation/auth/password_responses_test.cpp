#include "foundation/auth/password_responses.h"

#include "foundation/escapes/base64.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

using namespace std::string_literals;

TEST(PasswordResponses, GiveThePublishedMessages) {
    // RFC 7617 section 2, RFC 4616 section 4, RFC 2195 section 2.
    EXPECT_EQ(buildBasicCredentials("Aladdin", "open sesame"), "QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
    EXPECT_EQ(decodeBase64(buildPlainResponse("Kurt", "xipj3plmq", "Ursel")), "Ursel\0Kurt\0xipj3plmq"s);
    EXPECT_EQ(
        buildCramMd5Response("PDE4OTYuNjk3MTcwOTUyQHBvc3RvZmZpY2UucmVzdG9uLm1jaS5uZXQ+", "tim", "tanstaaftanstaaf"),
        "dGltIGI5MTNhNjAyYzdlZGE3YTQ5NWI0ZTZlNzMzNGQzODkw");
    EXPECT_EQ(decodeBase64(buildXoauth2Response("u", "Bearer t")), "user=u\1auth=Bearer t\1\1");
}

} // namespace
} // namespace corvane::test
