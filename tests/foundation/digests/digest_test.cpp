#include "foundation/digests/digest.h"

#include "foundation/digests/hmac.h"
#include "foundation/escapes/hex.h"
#include "support/process.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

TEST(Digest, GivesThePublishedResults) {
    // RFC 1320 and RFC 1321 appendix A.5, RFC 3174 section 7.3.
    EXPECT_EQ(encodeHex(Md4::of("")), "31d6cfe0d16ae931b73c59d7e0c089c0");
    EXPECT_EQ(encodeHex(Md4::of("message digest")), "d9130a8164549fe818874806e1c7014b");
    EXPECT_EQ(md5HexOf(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5HexOf("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(encodeHex(Sha1::of("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(encodeHex(Sha1::of(std::string(1'000'000, 'a'))), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

template <typename Digest>
void expectSameAs(const Command& oracle) {
    for (const std::size_t length : {55, 56, 63, 64, 65, 120, 5000}) {
        const std::string input = noise(length);
        const std::string whole = encodeHex(Digest::of(input));
        EXPECT_EQ(whole + " ", run(oracle, input).substr(0, whole.size() + 1)) << oracle[0] << ' ' << length;

        for (const std::size_t piece : {1, 63, 100}) {
            Digest digest;
            for (std::size_t at = 0; at < length; at += piece)
                digest.update(input.substr(at, piece));
            EXPECT_EQ(encodeHex(digest.finish()), whole) << length << " in pieces of " << piece;
        }
    }
}

TEST(Digest, AgreesWithOtherProgramsAroundThePaddingHoweverTheInputIsCut) {
    expectSameAs<Md4>({"openssl", "dgst", "-provider", "legacy", "-md4", "-r"});
    expectSameAs<Md5>({"md5sum"});
    expectSameAs<Sha1>({"sha1sum"});
}

TEST(Hmac, GivesTheResultsOfRfc2202) {
    const std::string question = "what do ya want for nothing?";
    EXPECT_EQ(encodeHex(Hmac<Md5>::of("Jefe", question)), "750c783e6ab0b503eaa86e310a5db738");
    EXPECT_EQ(encodeHex(Hmac<Sha1>::of("Jefe", question)), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");

    const std::string longKey(80, '\xAA');
    const std::string text = "Test Using Larger Than Block-Size Key - Hash Key First";
    EXPECT_EQ(encodeHex(Hmac<Md5>::of(longKey, text)), "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd");
    EXPECT_EQ(encodeHex(Hmac<Sha1>::of(longKey, text)), "aa4ae5e15272d00e95705637ce8a3b55ed402112");
}

TEST(Hmac, DigestsOnlyAKeyLongerThanABlock) {
    for (const std::size_t length : {64, 65}) {
        const std::string key(length, 'k');
        EXPECT_EQ(Hmac<Sha1>::of(key, "text"), run({"openssl", "dgst", "-sha1", "-hmac", key, "-binary"}, "text"));
    }
}

} // namespace
} // namespace corvane::test
