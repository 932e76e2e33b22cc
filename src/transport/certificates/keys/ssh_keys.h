// RSA and DSA keys in the binary forms of SSH2: the public key blob (RFC 4253 section 6.6), and the body of a private
// key file.
#pragma once

#include "foundation/status.h"
#include "transport/certificates/openssl_types.h"

namespace corvane {

Result<KeyPtr> loadPublicKey(std::string_view blob);
Result<KeyPtr> loadPrivateKey(std::string_view blob, std::string_view password);

/// The MD5 digest of the key's public blob as "xx:xx:...", or the empty text for a key of another algorithm.
std::string sshKeyFingerprint(const EVP_PKEY& key);

} // namespace corvane
