// The arithmetic of Digest authentication (RFC 2617 section 3.2.2), whose last step SASL DIGEST-MD5 shares.
#pragma once

#include "foundation/status.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

/// The values, beside the secret, that tie a response to one challenge.
struct DigestNonces {
    std::string_view nonce;
    std::string_view cnonce;
    std::uint32_t nonceCount = 1;
    /// Empty for the older form of RFC 2069, which has no count and no cnonce.
    std::string_view qop;
};

struct HttpDigestInput {
    std::string_view user;
    std::string_view password;
    std::string_view realm;
    std::string_view algorithm;
    DigestNonces nonces;
    std::string_view method;
    std::string_view uri;
    /// The MD5 of the request's body in lower-case hex. Only the qop "auth-int" needs it.
    std::string_view bodyHash;
};

/// MD5 or MD5-sess, in any case.
bool isKnownDigestAlgorithm(std::string_view algorithm);

/// The value of the "response" parameter.
Result<std::string> computeHttpDigestResponse(const HttpDigestInput& input);

/// The same from the two texts that the RFCs call A1 and A2.
std::string computeDigestResponse(std::string_view a1, const DigestNonces& nonces, std::string_view a2);

/// The value of the "nc" parameter.
std::string formatNonceCount(std::uint32_t count);

} // namespace corvane
