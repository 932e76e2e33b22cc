#include "foundation/digests/key_derivation.h"

#include "foundation/digests/des_modes.h"
#include "foundation/escapes/base64.h"
#include "foundation/escapes/hex.h"
#include "foundation/text/ascii.h"
#include "support/process.h"

#include <gmock/gmock.h>

namespace corvane::test {
namespace {

constexpr std::size_t keyLength = 24;

TEST(KeyDerivation, GivesTheKeyAndIvOfOpenssl) {
    const std::string salt("\1\0\3\4\5\6\7\xFF", 8);
    for (const auto& [name, digest] : {std::pair{"md5", &Md5::of}, {"sha1", &Sha1::of}}) {
        const DigestKeyDerivation derivation{.password = "secret", .salt = salt, .digest = digest};
        const std::string hex = encodeHex(derivation.derive(keyLength + 8), LetterCase::Upper);
        EXPECT_THAT(
            run({"openssl", "enc", "-des-ede3-cbc", "-md", name, "-k", "secret", "-S", encodeHex(salt), "-P"}),
            testing::EndsWith("key=" + hex.substr(0, 2 * keyLength) + "\niv =" + hex.substr(2 * keyLength) + "\n"));
    }
}

TEST(KeyDerivation, CanPutThePasswordFirstAndRepeatTheDigest) {
    const DigestKeyDerivation derivation{
        .password = "secret", .salt = "", .order = DerivationOrder::PasswordFirst, .count = 2};
    EXPECT_EQ(encodeHex(derivation.derive(keyLength)), python(R"(
from hashlib import md5
twice = lambda data: md5(md5(data).digest()).digest()
print((twice(b'secret') + twice(b'secret' + twice(b'secret')))[:24].hex(), end='')
)"));
}

TEST(KeyDerivation, OpensAnEncryptedPemKey) {
    const std::string key = run({"openssl", "genrsa", "1024"});
    const std::string pem = run({"openssl", "rsa", "-traditional", "-des3", "-passout", "pass:secret"}, key);

    std::string_view rest = std::string_view(pem).substr(pem.find("DEK-Info: DES-EDE3-CBC,"));
    takeUntil(rest, ',');
    std::string iv;
    appendHexDecoded(iv, takeUntil(rest, '\n'));
    const DigestKeyDerivation derivation{.password = "secret", .salt = iv};

    EXPECT_THAT(desCbcDecrypt(decodeBase64(takeUntil(rest, '-')), derivation.derive(keyLength), iv),
                testing::StartsWith(run({"openssl", "rsa", "-traditional", "-outform", "DER"}, key)));
}

} // namespace
} // namespace corvane::test
