#include "foundation/auth/ntlm_auth.h"

#include "foundation/escapes/base64.h"
#include "foundation/escapes/hex.h"
#include "foundation/text/byte_order.h"
#include "support/process.h"
#include "support/status.h"

namespace corvane::test {
namespace {

using namespace std::string_literals;

// The inputs of MS-NLMP sections 4.2.1 to 4.2.3.
constexpr std::uint32_t version1Flags = 0xE2028233;
constexpr std::uint32_t sessionFlags = 0x820A8233;
const std::string clientNonce(8, '\xAA');

std::string challengeWith(std::uint32_t flags) {
    std::string message = "NTLMSSP\0\2\0\0\0"s + std::string(8, '\0');
    appendLittleEndian(message, flags);
    return message + "\x01\x23\x45\x67\x89\xAB\xCD\xEF" + std::string(24, '\0');
}

NtlmAuth afterNegotiate() {
    NtlmAuth ntlm;
    ntlm.start("Domain\\User", "Password");
    ntlm.buildNegotiate();
    return ntlm;
}

/// What an independent parser reads in an authenticate message.
std::string describe(const Result<std::string>& message) {
    EXPECT_OK(message);
    return python(R"(
import sys
from impacket.ntlm import NTLMAuthChallengeResponse
m = NTLMAuthChallengeResponse()
m.fromString(sys.stdin.buffer.read())
print('%08X' % m['flags'], *(m[name].decode('utf-16le') for name in ('domain_name', 'user_name')), end=' ')
print('LM', m['lanman'].hex(), 'NT', m['ntlm'].hex(), end='')
)",
                  message.ok() ? *message : "");
}

Outcome badToken(const std::string& fault) {
    return {-1, "Could not process server's NTLM authentication token: " + fault + "."};
}

TEST(NtlmAuth, NamesTheDomainInTheNegotiateMessage) {
    NtlmAuth ntlm;
    ntlm.start("CORP\\a\\b", "secret");
    EXPECT_EQ(encodeHex(decodeBase64(*ntlm.buildToken())), "4e544c4d53535000"
                                                           "01000000"
                                                           "079208a2"
                                                           "0400040028000000"
                                                           "0000000000000000"
                                                           "000000000000000f"
                                                           "434f5250");
    ntlm.start("alice", "secret");
    EXPECT_EQ(encodeHex(decodeBase64(*ntlm.buildToken())), "4e544c4d53535000"
                                                           "01000000"
                                                           "078208a2"
                                                           "0000000000000000"
                                                           "0000000000000000"
                                                           "000000000000000f");
}

TEST(NtlmAuth, GivesThePublishedSessionResponse) {
    EXPECT_EQ(describe(afterNegotiate().buildAuthenticate(challengeWith(sessionFlags), clientNonce)),
              "A2088205 Domain User LM aaaaaaaaaaaaaaaa00000000000000000000000000000000"
              " NT 7537f803ae367128ca458204bde7caf81e97ed2683267232");
}

TEST(NtlmAuth, FallsBackToVersion1WithoutGivingAwayTheLmHash) {
    EXPECT_EQ(describe(afterNegotiate().buildAuthenticate(challengeWith(version1Flags), clientNonce)),
              "A2008205 Domain User LM 67c43011f30298a2ad35ece64f16331c44bdbed927841f94"
              " NT 67c43011f30298a2ad35ece64f16331c44bdbed927841f94");
}

TEST(NtlmAuth, TakesANewNonceForEachAnswer) {
    NtlmAuth ntlm = afterNegotiate();
    const std::string challenge = encodeBase64(challengeWith(sessionFlags));
    EXPECT_NE(*ntlm.buildToken(challenge), *ntlm.buildToken(challenge));
}

TEST(NtlmAuth, NamesWhatIsWrongWithAChallenge) {
    const auto answer = [](const std::string& challenge) {
        return outcomeOf(afterNegotiate().buildToken(encodeBase64(challenge)));
    };
    const std::string good = challengeWith(sessionFlags);
    EXPECT_EQ(answer("X" + good), badToken("invalid signature"));
    EXPECT_EQ(answer(afterNegotiate().buildNegotiate()), badToken("invalid message type"));
    EXPECT_EQ(answer(challengeWith(0x00080200)), badToken("no charset negotiated"));
    EXPECT_EQ(answer(challengeWith(0x00000001)), badToken("no NTLM version negotiated"));

    for (std::size_t length = 1; length <= good.size(); ++length) {
        const Outcome expected = length < 8    ? badToken("invalid signature")
                                 : length < 12 ? badToken("invalid message type")
                                 : length < 24 ? badToken("no charset negotiated")
                                               : success;
        EXPECT_EQ(answer(good.substr(0, length)), expected) << "cut at " << length;
    }
}

} // namespace
} // namespace corvane::test
