#include "foundation/digests/des_crypt.h"
#include "foundation/digests/des_modes.h"
#include "foundation/escapes/hex.h"
#include "support/process.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

/// Enough blocks to reach every entry of every S-box.
const std::string plain = noise(2048);

std::string encryptWithOpenssl(Command command) {
    command.insert(command.begin(), {"openssl", "enc", "-nopad", "-provider", "default", "-provider", "legacy"});
    return run(command, plain);
}

TEST(Des, AgreesWithOpensslInEveryModeAndKeyLength) {
    const std::string iv = noise(8, 2);
    for (const auto& [length, name] : {std::pair{8, "-des"}, {16, "-des-ede"}, {24, "-des-ede3"}}) {
        SCOPED_TRACE(name);
        const std::string cipher = name;
        const std::string key = noise(length, 3);

        const std::string ecb = encryptWithOpenssl({cipher + "-ecb", "-K", encodeHex(key)});
        EXPECT_EQ(desEcbEncrypt(plain, key), ecb);
        EXPECT_EQ(desEcbDecrypt(ecb, key), plain);

        const std::string cbc = encryptWithOpenssl({cipher + "-cbc", "-K", encodeHex(key), "-iv", encodeHex(iv)});
        EXPECT_EQ(desCbcEncrypt(plain, key, iv), cbc);
        EXPECT_EQ(desCbcDecrypt(cbc + "partial", key, iv), plain + "partial");
    }
}

TEST(Des, HashesPasswordsAsCryptDoes) {
    EXPECT_EQ(desCrypt("password", "ab"), "abJnggxhB/yWI");
    EXPECT_EQ(desCrypt("password and more", "abc"), "abJnggxhB/yWI");

    const std::string crypt = "import crypt, sys; print(crypt.crypt(*sys.argv[1:]), end='')";
    EXPECT_EQ(desCrypt("José", "Z9"), python(crypt, "", {"José", "Z9"}));
    EXPECT_EQ(desCrypt("", ""), python(crypt, "", {"", ".."}));
}

} // namespace
} // namespace corvane::test
