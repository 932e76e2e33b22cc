#include "foundation/auth/http_digest.h"

#include "foundation/digests/digest.h"
#include "foundation/text/ascii.h"
#include "foundation/text/numbers.h"

namespace corvane {

bool isKnownDigestAlgorithm(std::string_view algorithm) {
    return equalsNoCase(algorithm, "MD5") || equalsNoCase(algorithm, "MD5-sess");
}

Result<std::string> computeHttpDigestResponse(const HttpDigestInput& input) {
    if (!isKnownDigestAlgorithm(input.algorithm))
        return fail(CORVANE_ERR_DIGEST_CHALLENGE, "Digest authentication error: unknown algorithm.");

    std::string a1 = concat({input.user, ":", input.realm, ":", input.password});
    if (equalsNoCase(input.algorithm, "MD5-sess"))
        a1 = concat({md5HexOf(a1), ":", input.nonces.nonce, ":", input.nonces.cnonce});

    std::string a2 = concat({input.method, ":", input.uri});
    if (input.nonces.qop == "auth-int")
        append(a2, {":", input.bodyHash});
    return computeDigestResponse(a1, input.nonces, a2);
}

std::string computeDigestResponse(std::string_view a1, const DigestNonces& nonces, std::string_view a2) {
    std::string text = concat({md5HexOf(a1), ":", nonces.nonce, ":"});
    if (!nonces.qop.empty())
        append(text, {formatNonceCount(nonces.nonceCount), ":", nonces.cnonce, ":", nonces.qop, ":"});
    return md5HexOf(text + md5HexOf(a2));
}

std::string formatNonceCount(std::uint32_t count) {
    return formatNumber(count, 8, Radix::Hex);
}

} // namespace corvane
