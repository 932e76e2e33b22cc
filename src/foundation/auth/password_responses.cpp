#include "foundation/auth/password_responses.h"

#include "foundation/digests/hmac.h"
#include "foundation/escapes/base64.h"
#include "foundation/escapes/hex.h"
#include "foundation/text/ascii.h"

namespace corvane {

std::string buildBasicCredentials(std::string_view user, std::string_view password) {
    return encodeBase64(concat({user, ":", password}));
}

std::string buildPlainResponse(std::string_view user, std::string_view password, std::string_view authzid) {
    constexpr std::string_view nul("\0", 1);
    return encodeBase64(concat({authzid, nul, user, nul, password}));
}

std::string buildXoauth2Response(std::string_view user, std::string_view token) {
    constexpr std::string_view separator = "\x01";
    return encodeBase64(concat({"user=", user, separator, "auth=", token, separator, separator}));
}

std::string buildCramMd5Response(std::string_view challengeBase64, std::string_view user, std::string_view password) {
    return encodeBase64(concat({user, " ", encodeHex(Hmac<Md5>::of(password, decodeBase64(challengeBase64)))}));
}

} // namespace corvane
