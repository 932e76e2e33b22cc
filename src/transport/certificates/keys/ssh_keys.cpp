/*
 * Turns SSH2 key blobs into OpenSSL keys and computes the MD5 fingerprint of a key. The loaders
 * take fields off an SshKeyBuffer in the order of the format, pass the numbers to KeyElements and
 * let keyOrFailure turn a null key into a failure. Elements are not checked one by one, because a
 * short field reads as nothing and KeyElements then refuses the whole key. One table of public
 * formats serves both importing and fingerprints, so both use the same order of elements.
 */
#include "transport/certificates/keys/ssh_keys.h"

#include "foundation/escapes/hex.h"
#include "transport/certificates/keys/key_elements.h"
#include "transport/certificates/keys/key_text.h"
#include "transport/certificates/keys/ssh_key_buffer.h"

#include <openssl/core_names.h>
#include <openssl/err.h>

#include <climits>
#include <span>

namespace corvane {
namespace {

constexpr std::uint32_t privateKeyMagic = 0x3F6FF9EB;
// The length is explicit because a view made from the literal alone would end at the first zero.
constexpr std::string_view zeroIv("\0\0\0\0\0\0\0\0", 8);

struct PublicKeyFormat {
    std::string_view type;
    const char* algorithm;
    std::span<const char* const> elements;
};

// The order is that of the blob, with e before n. Changing it would break both import and
// fingerprint.
constexpr const char* rsaPublicElements[] = {OSSL_PKEY_PARAM_RSA_E, OSSL_PKEY_PARAM_RSA_N};
constexpr const char* dsaPublicElements[] = {OSSL_PKEY_PARAM_FFC_P, OSSL_PKEY_PARAM_FFC_Q, OSSL_PKEY_PARAM_FFC_G,
                                             OSSL_PKEY_PARAM_PUB_KEY};
constexpr PublicKeyFormat publicKeyFormats[] = {
    {"ssh-rsa", "RSA", rsaPublicElements},
    {"ssh-dss", "DSA", dsaPublicElements},
};

KeyPtr importPublicKey(std::string_view type, SshKeyBuffer& fields) {
    for (const PublicKeyFormat& format : publicKeyFormats) {
        if (format.type != type)
            continue;
        KeyElements elements;
        // Public blobs count their numbers in bytes, so readString fits here and readMpint does
        // not. A zero byte in front for the sign does not change the value.
        for (const char* name : format.elements)
            elements.add(name, fields.readString());
        return elements.publicKey(format.algorithm);
    }
    return nullptr;
}

KeyPtr importRsaKeyElements(SshKeyBuffer& fields) {
    KeyElements elements;
    // Private blobs have their own order, with d between e and n.
    for (const char* name : {OSSL_PKEY_PARAM_RSA_E, OSSL_PKEY_PARAM_RSA_D, OSSL_PKEY_PARAM_RSA_N})
        elements.add(name, fields.readMpint());
    fields.readMpint(); // The file's coefficient is that of the primes in the other order.
    for (const char* name : {OSSL_PKEY_PARAM_RSA_FACTOR1, OSSL_PKEY_PARAM_RSA_FACTOR2})
        elements.add(name, fields.readMpint());
    // Must follow the loop above, since it looks up both primes and would spoil the key without
    // them.
    elements.addRsaCrtValues();
    return elements.keyPair("RSA");
}

KeyPtr importDsaKeyElements(SshKeyBuffer& fields) {
    fields.readUint32(); // Would name a predefined group; none is in use.
    KeyElements elements;
    // Here g comes before q, unlike in the public blob.
    for (const char* name : {OSSL_PKEY_PARAM_FFC_P, OSSL_PKEY_PARAM_FFC_G, OSSL_PKEY_PARAM_FFC_Q,
                             OSSL_PKEY_PARAM_PUB_KEY, OSSL_PKEY_PARAM_PRIV_KEY})
        elements.add(name, fields.readMpint());
    return elements.keyPair("DSA");
}

KeyPtr importKeyElements(std::string_view type, std::string_view keyData) {
    SshKeyBuffer fields(keyData);
    // The value is not needed, but it has to be read to reach the elements. Padding at the end
    // does no harm, as the importers stop after the last element.
    fields.readUint32(); // The length without the cipher's padding.
    // Only the beginning is compared, so whatever the type says after the algorithm makes no
    // difference.
    if (type.starts_with("if-modn{sign{rsa"))
        return importRsaKeyElements(fields);
    if (type.starts_with("dl-modp{sign{dsa"))
        return importDsaKeyElements(fields);
    return nullptr;
}

KeyPtr importPrivateKey(std::string_view blob, std::string_view password) {
    SshKeyBuffer fields(blob);
    const auto magic = fields.readUint32();
    const auto totalLength = fields.readUint32();
    const auto type = fields.readString();
    const auto cipher = fields.readString();
    const auto keyData = fields.readString();
    // A missing total length does not equal 0, but the buffer is empty by then, so the missing
    // type rejects the blob.
    if (magic != privateKeyMagic || totalLength == 0U || !type || !cipher || !keyData)
        return nullptr;

    if (cipher == "none")
        return importKeyElements(*type, *keyData);
    if (!isTripleDes(*cipher))
        return nullptr;
    const DigestKeyDerivation derivation{.password = password, .order = DerivationOrder::PasswordFirst};
    // A wrong password is not noticed here. It gives wrong bytes, from which the importers cannot
    // be expected to build a matching pair, and the result is then null.
    return importKeyElements(*type, decryptPrivateKey(*keyData, derivation, zeroIv));
}

Result<KeyPtr> keyOrFailure(KeyPtr key, std::string_view text) {
    // Clears the queue on success and failure alike, so that errors from importing are not blamed
    // on a later OpenSSL call.
    ERR_clear_error();
    if (!key)
        return fail(CORVANE_ERR_SSH_KEY, text);
    return key;
}

/// The element in two's complement, so with a zero in front when its top bit is set.
std::string signedBytesOf(const EVP_PKEY& key, const char* name) {
    BIGNUM* element = nullptr;
    if (!EVP_PKEY_get_bn_param(&key, name, &element)) {
        throwIfOpenSslLackedMemory();
        return {};
    }
    // OpenSSL allocated the number because the pointer was null, so it has to be freed here.
    const BigNumberPtr owner(element);
    // An element of 7 bits takes 7 / 8 + 1 = 1 byte, and one of 8 bits takes 8 / 8 + 1 = 2. The
    // value 0x80 thus becomes 00 80 and does not read as negative.
    const int size = BN_num_bits(element) / CHAR_BIT + 1;
    std::string bytes(size, '\0');
    BN_bn2binpad(element, reinterpret_cast<unsigned char*>(bytes.data()), size);
    return bytes;
}

// Rebuilds the blob that loadPublicKey would read, the type and then the elements, and hashes
// that. The 16 bytes of the digest become pairs of digits with colons between them.
std::string fingerprintOf(const EVP_PKEY& key, const PublicKeyFormat& format) {
    std::string blob;
    appendSshString(blob, format.type);
    for (const char* name : format.elements)
        appendSshString(blob, signedBytesOf(key, name));

    std::string text;
    for (const char byte : Md5::of(blob)) {
        if (!text.empty())
            text += ':';
        appendHex(text, byte, LetterCase::Lower);
    }
    return text;
}

} // namespace

Result<KeyPtr> loadPublicKey(std::string_view blob) {
    SshKeyBuffer fields(blob);
    const auto type = fields.readString();
    // A blob too short for its type has a code of its own. An unknown type and bad elements both
    // end in the failure below.
    if (!type)
        return fail(CORVANE_ERR_KEY_TRUNCATED);
    return keyOrFailure(importPublicKey(*type, fields), "Unknown SSH2 public key type");
}

Result<KeyPtr> loadPrivateKey(std::string_view blob, std::string_view password) {
    return keyOrFailure(importPrivateKey(blob, password), "Could not read SSH2 encrypted key");
}

std::string sshKeyFingerprint(const EVP_PKEY& key) {
    // A key of another algorithm, such as Ed25519, has no row and gives an empty text.
    for (const PublicKeyFormat& format : publicKeyFormats)
        if (EVP_PKEY_is_a(&key, format.algorithm))
            return fingerprintOf(key, format);
    return {};
}

} // namespace corvane
