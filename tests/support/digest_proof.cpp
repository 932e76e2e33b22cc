#include "support/digest_proof.h"

#include <openssl/evp.h>

namespace corvane::test {
namespace {

std::string md5(std::string_view text) {
    unsigned char digest[16];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    return std::string(reinterpret_cast<const char*>(digest), size);
}

std::string md5Hex(std::string_view text) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const char byte : md5(text)) {
        out += digits[static_cast<unsigned char>(byte) >> 4];
        out += digits[static_cast<unsigned char>(byte) & 0x0F];
    }
    return out;
}

/// The value of a directive of a DIGEST-MD5 response, quoted or not.
std::string directive(std::string_view response, std::string_view name) {
    const std::size_t at = response.find(std::string(name) + "=");
    if (at == std::string_view::npos)
        return {};
    std::size_t begin = at + name.size() + 1;
    const bool quoted = response[begin] == '"';
    begin += quoted ? 1 : 0;
    const std::size_t end = response.find(quoted ? '"' : ',', begin);
    return std::string(response.substr(begin, end - begin));
}

} // namespace

std::string digestProof(std::string_view response, std::string_view realm, std::string_view password) {
    const std::string nonce = directive(response, "nonce");
    const std::string cnonce = directive(response, "cnonce");
    const std::string a1 =
        md5(directive(response, "username") + ":" + std::string(realm) + ":" + std::string(password)) + ":" + nonce +
        ":" + cnonce;
    const std::string a2 = ":" + directive(response, "digest-uri");
    return md5Hex(md5Hex(a1) + ":" + nonce + ":" + directive(response, "nc") + ":" + cnonce + ":auth:" + md5Hex(a2));
}

} // namespace corvane::test
